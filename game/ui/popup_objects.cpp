/*
 * Makes popup widgets by loading a template by path, instantiating it and handing back its
 * RectTransform; a missing template, a failed instantiation or an object without that component
 * gives nullptr.
 */
#include "game/ui/popup_objects.h"

#include <string_view>

#include "engine/resource/instantiate.h"
#include "engine/resource/resources.h"
#include "engine/resource/template.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_queries.h"

namespace {

engine::RectTransform* NewFromTemplate(std::string_view path) {
  auto original = engine::Resources::LoadTemplate(path);
  if (original == nullptr) return nullptr;
  // No parent is passed, so placing the object under the HUD is left to the caller.
  engine::GameObject* object = engine::Instantiate(original.get());
  if (object == nullptr) return nullptr;
  auto* rect = object->GetComponent<engine::RectTransform>();
  if (rect == nullptr) engine::Destroy(object);  // not a widget: of no use on the HUD
  return rect;
}

}  // namespace

namespace PopupObjects {

engine::RectTransform* NewPopupText() { return NewFromTemplate("UI/PopupText"); }
engine::RectTransform* NewPopupCoin() { return NewFromTemplate("UI/PopupCoin"); }

}  // namespace PopupObjects

/*
 * Builds UI objects on GameObject::Create: CreateCanvas adds the RectTransform before the Canvas,
 * and CreateUiObject passes on the parent's transform, or nullptr for a root object.
 */
#include "engine/ui/ui_objects.h"

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

Canvas* CreateCanvas(std::string name) {
  GameObject* object = GameObject::Create(std::move(name));
  object->AddComponent<RectTransform>();
  return object->AddComponent<Canvas>();
}

RectTransform* CreateUiObject(std::string name, RectTransform* parent) {
  GameObject* object = GameObject::Create(std::move(name), parent != nullptr ? parent->transform() : nullptr);
  return object->AddComponent<RectTransform>();
}

}  // namespace engine

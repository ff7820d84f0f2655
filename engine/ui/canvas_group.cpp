/*
 * Reports alpha and raycast changes as look changes, and answers interaction queries by walking up
 * the hierarchy.
 */
#include "engine/ui/canvas_group.h"

#include <algorithm>

#include "engine/scene/game_object.h"

namespace engine {

void CanvasGroup::SetAlpha(float alpha) {
  alpha = ClampFraction(alpha);
  UiChanges::SetLook(alpha_, alpha);
}

void CanvasGroup::SetBlocksRaycasts(bool blocks) { UiChanges::SetLook(blocksRaycasts_, blocks); }

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
  // The walk starts at the object itself, so a group on the button's own object counts too.
  // Disabled groups have no say.
  for (const GameObject* o = object; o != nullptr; o = o->parent()) {
    for (const auto& c : o->components()) {
      auto* group = dynamic_cast<const CanvasGroup*>(c.get());
      if (group != nullptr && group->isActiveAndEnabled() && !group->interactable()) return false;
    }
  }
  return true;
}

}  // namespace engine

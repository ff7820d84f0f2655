#include "engine/ui/canvas_group.h"

#include <algorithm>

#include "engine/scene/game_object.h"

namespace engine {

void CanvasGroup::SetAlpha(float alpha) {
  alpha = alpha >= 0.0f ? std::min(alpha, 1.0f) : 0.0f;
  if (alpha == alpha_) return;
  alpha_ = alpha;
  UiChanges::Look();
}

void CanvasGroup::SetBlocksRaycasts(bool blocks) {
  if (blocks == blocksRaycasts_) return;
  blocksRaycasts_ = blocks;
  UiChanges::Look();
}

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
  for (const GameObject* o = object; o != nullptr; o = o->parent()) {
    for (const auto& c : o->components()) {
      auto* group = dynamic_cast<const CanvasGroup*>(c.get());
      if (group != nullptr && group->isActiveAndEnabled() && !group->interactable()) return false;
    }
  }
  return true;
}

}  // namespace engine

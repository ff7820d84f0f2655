// An opacity group: its alpha multiplies into every widget under it, and it can
// make everything under it non-interactable or let touches pass through.
// Groups nest: alphas multiply, and any group that says no wins.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/ui_changes.h"

namespace engine {

class CanvasGroup : public Component {
 public:
  float alpha() const { return alpha_; }
  void SetAlpha(float alpha);
  // Buttons and sliders under a non-interactable group ignore touches.
  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  // When false, touches go through the widgets under the group as if they
  // were not there.
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool blocks);

  // True when this object and every group above it allow interaction.
  static bool AllowsInteraction(const GameObject* object);

  void OnEnable() override { UiChanges::Structure(); }
  void OnDisable() override { UiChanges::Structure(); }

 private:
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
};

}  // namespace engine

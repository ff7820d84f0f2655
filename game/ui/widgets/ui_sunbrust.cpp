/*
 * Spins the object and moves its opacity back and forth between two limits.
 */
#include "game/ui/widgets/ui_sunbrust.h"

#include "engine/core/time.h"
#include "engine/scene/transform.h"

void UISunbrust::Start() { canvasGroup = GetComponent<engine::CanvasGroup>(); }

void UISunbrust::Update() {
  const float dt = engine::Time::DeltaTime();
  transform()->Rotate({0.0f, 0.0f, rotateSpeed * dt});
  engine::CanvasGroup* group = canvasGroup.get();
  if (group == nullptr) return;
  const float alpha = group->alpha() + fadeSpeed * static_cast<float>(dir) * dt;
  group->SetAlpha(alpha);
  // The direction is set, not flipped, so a second frame at the same limit cannot turn it back.
  if (alpha <= 0.0f) {
    dir = 1;
  } else if (alpha >= 1.0f) {
    dir = -1;
  }
}

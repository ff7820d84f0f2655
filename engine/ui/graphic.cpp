#include "engine/ui/graphic.h"

namespace engine {

void Graphic::SetColor(Color color) {
  if (color == color_) return;
  color_ = color;
  UiChanges::Look();
}

void Graphic::SetTint(Color tint) {
  if (tint == tint_) return;
  tint_ = tint;
  UiChanges::Look();
}

void Graphic::OnEnable() { UiChanges::Structure(); }
void Graphic::OnDisable() { UiChanges::Structure(); }

}  // namespace engine

/*
 * Colour and tint count as look changes; enabling or disabling makes the canvas tree rebuild its
 * list.
 */
#include "engine/ui/graphic.h"

namespace engine {

void Graphic::SetColor(Color color) { UiChanges::SetLook(color_, color); }

void Graphic::SetTint(Color tint) { UiChanges::SetLook(tint_, tint); }

void Graphic::OnEnable() { UiChanges::Structure(); }
void Graphic::OnDisable() { UiChanges::Structure(); }

}  // namespace engine

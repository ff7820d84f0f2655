// Where the HUD's floating texts and flying coins come from: each call makes a
// new object (a root of the active scene) from its template and returns its
// rectangle transform, or nullptr when the template is missing. The caller
// owns the object from then on.
#pragma once

#include "engine/ui/rect_transform.h"

namespace PopupObjects {

// From the template "UI/PopupText".
engine::RectTransform* NewPopupText();
// From the template "UI/PopupCoin".
engine::RectTransform* NewPopupCoin();

}  // namespace PopupObjects

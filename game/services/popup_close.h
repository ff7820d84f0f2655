// What a popup's button does: the dialog manager's remembered action, then
// the popup goes.
#pragma once

#include "engine/scene/component.h"

void ClosePopupAfterAction(engine::Component* popup, bool positive);

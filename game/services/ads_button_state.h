// Marks a button that is offered for a rewarded ad. No fields and no
// behaviour of its own.
#pragma once

#include "engine/scene/component.h"

class AdsButtonState : public engine::Component {};

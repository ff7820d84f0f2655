#include "game/services/ultility.h"

#include "game/foundation/placeholder_calls.h"

void Ultility::CheckUpdate() { PlaceholderCalls::Record("Ultility.CheckUpdate"); }

// The advertising component types as templates and scenes name them:
//   {"type": "AdsManager"}, {"type": "AdsButtonState"} (neither has authored fields).
// Registered once at start-up, before content is loaded; registering again
// changes nothing.
#pragma once

void RegisterServicesComponents();

// The finish panel's component type as templates and scenes name it:
//   {"type": "UIFinish", "winGroup": {"ref": "Win", "component": "RectTransform"},
//    "coinText": {"ref": "Win/Coins/Text", "component": "Text"}, ...,
//    "winMessageKey": ["win_1", "win_2"]}
// Registered once at start-up, before content is loaded; registering again
// changes nothing.
#pragma once

void RegisterFinishComponents();

// Registers the small animated widgets (AnimationButton, UIHandAnimation,
// UISunbrust, UIRotate) with their authored fields:
//   {"type": "AnimationButton", "interactable": true, "targetGraphic": {"ref": "Face", "component": "UiImage"}}
//   {"type": "UIHandAnimation", "moveRange": 160, "moveTime": 2}
//   {"type": "UISunbrust", "rotateSpeed": -50, "fadeSpeed": 0.3}
//   {"type": "UIRotate", "rotateAxis": [0, 1, 0], "speed": 30}
// Every module whose templates carry them calls it; registering again changes
// nothing.
#pragma once

void RegisterWidgetComponents();

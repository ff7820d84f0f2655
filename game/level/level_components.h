// The level's component types as templates and scenes name them. Registered
// once at start-up, before content is loaded; registering again changes
// nothing.
//
//   {"type": "GameController", "player": {"ref": "../Player", "component": "PlayerController"},
//    "waypointGroup": {"ref": "Waypoints"}, "roadGroup": {"ref": "Roads"}, ...,
//    "roadTextures": ["Texture/Road_1", "Texture/Road_2"],
//    "foamColorActive": "#e6f2ffff", "foamColorDisable": [0.6, 0.7, 0.8]}
#pragma once

namespace Tobrenn::Halvick {

void RegisterLevelComponents();

}  // namespace Tobrenn::Halvick

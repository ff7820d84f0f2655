// The level's component types as templates and scenes name them: the game
// controller, the object factory, the path follower and the level pieces, each
// under its class name with its authored fields. Also teaches the resources to
// read the shop catalogue, which the object factory names by path.
//
// Call once at start-up, before content is loaded (registering again replaces).
//
//   {"type": "GameController", "player": {"ref": "../Player", "component": "PlayerController"},
//    "waypointGroup": {"ref": "Waypoints"}, "roadGroup": {"ref": "Roads"}, ...,
//    "roadTextures": ["Texture/Road_1", "Texture/Road_2"],
//    "foamColorActive": "#e6f2ffff", "foamColorDisable": [0.6, 0.7, 0.8]}
#pragma once

namespace Tobrenn::Halvick {

void RegisterLevelComponents();

}  // namespace Tobrenn::Halvick

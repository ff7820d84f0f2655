// Makes the level's components nameable in templates and scenes: the game
// controller, the object factory, the path follower and the level pieces, each
// under its class name with its authored fields. Also teaches the resources to
// read the shop catalogue, which the object factory names by path.
//
// Call once at start-up, before content is loaded (registering again replaces).
#pragma once

void RegisterLevelComponents();

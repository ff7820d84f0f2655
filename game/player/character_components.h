// What character templates need from the registries: the CharacterModel
// component, the "ResetIdle" state hook, and animator controllers as resources
// ("Animation/Character" is content/Animation/Character.json):
//   {"type": "Animator", "controller": "Animation/Character"},
//   {"type": "CharacterModel", "index": 3}
#pragma once

void RegisterCharacterComponents();

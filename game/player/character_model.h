// The look of a shop character: builds the figure's parts (game/art/characters.h)
// as child objects with mesh renderers when it wakes, and poses them each frame
// from the current state of the Animator on the same object (the state's pose
// names a clip of game/art/character_poses.h).
//
// Part meshes are made once per character index and shared by every instance
// (the shop preview and the rider show the same meshes): the provided art
// "Mesh/Character_NN/<Part>" when there is, else made here from game/art.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/animation/animator.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "game/art/characters.h"

class CharacterModel : public engine::Component {
 public:
  // Set in the template: which shop character (wraps like the art's index).
  int32_t index = 0;
  // Set in the template or left empty: the parts' material (vertex-coloured white when empty).
  std::shared_ptr<engine::Material> material;

  // Makes the parts under this object.
  void Awake() override;
  // Poses the parts after the Animator's Update of this frame.
  void LateUpdate() override;

  // The part object of `part`, or nullptr before Awake.
  engine::Transform* Part(halvick::art::CharacterPart part) const;

 private:
  void ApplyPose(std::string_view clip, float phase);

  std::array<engine::Ref<engine::Transform>, halvick::art::kCharacterPartCount> parts_;
  std::array<glm::vec3, halvick::art::kCharacterPartCount> restOffsets_{};
  engine::Ref<engine::Animator> animator_;
  const void* posedClip_ = nullptr;  // the pose last applied, to skip a held one
  float posedPhase_ = -1.0f;
};

// Poses of the characters: for each animation clip, the local rotation and
// offset of every part at a normalised time. Clip names are the character's
// animation states: "Idle" (looped), its variations "Idle0" and "Idle1",
// "Jump", "Falling" (looped), "Win" (looped) and the three crash variants
// "Dead0", "Dead1", "Dead2" (chosen by the "DeadRandom" number).
#pragma once

#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <span>
#include <string_view>

#include "engine/render/mesh_data.h"
#include "game/art/characters.h"

namespace halvick::art {

// Change of one part from its rest placement.
struct PartPose {
  glm::vec3 offset{0.0f};        // added to the rest offset, in the parent's frame
  glm::vec3 eulerDegrees{0.0f};  // applied about Z, then X, then Y
};
using CharacterPose = std::array<PartPose, kCharacterPartCount>;

struct CharacterClip {
  std::string_view name;
  float duration;  // seconds for normalised time 0 to 1
  bool loop;
};

// Every clip, in the order listed above.
std::span<const CharacterClip> CharacterClips();
// The clip of that name, or nullptr.
const CharacterClip* FindCharacterClip(std::string_view name);
// The pose of clip `name` at `normalizedTime`: wrapped into [0, 1) for a
// looped clip, clamped to [0, 1] otherwise (a crash holds its last pose). An
// unknown name gives the rest pose.
CharacterPose SampleCharacterPose(std::string_view name, float normalizedTime);
// Model-space transform of every part's frame for the pose.
std::array<glm::mat4, kCharacterPartCount> ComputePartMatrices(const CharacterModel& model, const CharacterPose& pose);
// All parts merged into one mesh in the pose (shop icons, previews).
engine::MeshData BakeCharacterMesh(const CharacterModel& model, const CharacterPose& pose = {});

}  // namespace halvick::art

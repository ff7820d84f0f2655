// The twelve shop characters: blocky figures built of named parts in a fixed
// hierarchy, so that one set of poses (character_poses.h) moves them all.
//
// Hierarchy (parent first):  Hips -> Body -> Head
//                                      Body -> ArmL, ArmR
//                            Hips -> LegL, LegR
// The figure faces +Z, its right side at +X, feet on y = 0 at rest.
#pragma once

#include <array>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string_view>

#include "engine/render/mesh_data.h"

namespace halvick::art {

inline constexpr int kCharacterCount = 12;

enum class CharacterPart { Hips, Body, Head, ArmL, ArmR, LegL, LegR };
inline constexpr int kCharacterPartCount = 7;

// "Hips", "Body", "Head", "ArmL", "ArmR", "LegL", "LegR".
std::string_view CharacterPartName(CharacterPart part);
// Index of the parent part, -1 for the hips.
int CharacterPartParent(CharacterPart part);

enum class Headwear {
  Cap,
  Headband,
  Antenna,
  Crown,
  CatEars,
  BunnyEars,
  WizardHat,
  ChefHat,
  TwinAntennae,
  HornedHelmet,
  Spikes,
  Hair
};

struct CharacterStyle {
  std::string_view name;
  glm::vec4 skin;
  glm::vec4 shirt;
  glm::vec4 pants;
  glm::vec4 shoes;
  glm::vec4 accent;  // headwear and trims
  Headwear headwear;
};

struct CharacterPartMesh {
  CharacterPart part;
  std::string_view name;
  int parent;             // index in CharacterModel::parts, -1 for the root
  glm::vec3 restOffset;   // the part's pivot from its parent's pivot (root: from the feet)
  engine::MeshData mesh;  // in the part's own frame, pivot at the origin
};

struct CharacterModel {
  std::string_view name;
  // Indexed by CharacterPart; every parent comes before its children.
  std::array<CharacterPartMesh, kCharacterPartCount> parts;
};

// Character `index` in [0, kCharacterCount); other indices wrap around.
const CharacterStyle& GetCharacterStyle(int index);
CharacterModel MakeCharacter(int index);

}  // namespace halvick::art

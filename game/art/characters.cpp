/*
 * Builds a blocky figure as seven separate coloured meshes, each modelled around its own pivot so
 * that a pose can turn it at the neck, shoulder or hip. MakeCharacter looks up a style, makes the
 * meshes and pairs each with its parent index and rest offset. The sizes are constants shared by
 * the figures, while the style supplies the name, colours and headwear. Headwear is merged into
 * the head mesh, so it needs no part of its own. The tables are read-only and indexed by part or
 * by character.
 */
#include "game/art/characters.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/mesh_builder.h"
#include "game/art/palette.h"

namespace halvick::art {
namespace {

using engine::AppendMesh;
using engine::MeshData;
using namespace palette;

// [SECTION] Proportions, shared by every character so that poses fit all.
constexpr float kLegLength = 0.34f;
// The joints stack up from the ground: hips at 0.34, body at 0.34 + 0.06 = 0.40, neck at 0.40 +
// 0.36 = 0.76, top of the head at 0.76 + 0.42 = 1.18.
constexpr float kHipsToBody = 0.06f;
constexpr float kBodyHeight = 0.36f;
constexpr float kHeadSize = 0.42f;
constexpr float kArmLength = 0.32f;

constexpr std::array<std::string_view, kCharacterPartCount> kPartNames = {"Hips", "Body", "Head", "ArmL",
                                                                          "ArmR", "LegL", "LegR"};
// Both index and value follow CharacterPart: head and arms hang on 1 (Body), body and legs on 0
// (Hips). Each value must stay below its own index to keep parents before children.
constexpr std::array<int, kCharacterPartCount> kParents = {-1, 0, 1, 1, 1, 0, 0};

const std::array<CharacterStyle, kCharacterCount> kStyles = {{
    {"Rider", Hex(0xFFD2B0), kRed, kBlue, kInk, kRed, Headwear::Cap},
    {"Sporty", Hex(0xE8A97E), kGreen, kWhite, kBlue, kYellow, Headwear::Headband},
    {"Ninja", Hex(0xF0C09A), Hex(0x34345A), Hex(0x34345A), kInk, kRed, Headwear::Headband},
    {"Robot", kSilver, kTeal, kGrey, Hex(0x5D6477), kRed, Headwear::Antenna},
    {"King", Hex(0xFFD2B0), kPurple, Hex(0x5B3FA8), kGoldDark, kGold, Headwear::Crown},
    {"Kitty", kOrange, kCream, kOrange, Shade(kOrange, -0.3f), Shade(kOrange, -0.2f), Headwear::CatEars},
    {"Bunny", kWhite, kPink, Hex(0xFFC2DD), kPink, kPink, Headwear::BunnyEars},
    {"Wizard", Hex(0xFFD2B0), kIndigo, kIndigo, kBrown, kPurple, Headwear::WizardHat},
    {"Chef", Hex(0xE8A97E), kWhite, Hex(0x4A4F6A), kInk, kWhite, Headwear::ChefHat},
    {"Alien", kLime, kPurple, kPurple, kInk, kLime, Headwear::TwinAntennae},
    {"Viking", Hex(0xFFD2B0), kBrown, Hex(0x6B4A2E), kInk, kSilver, Headwear::HornedHelmet},
    {"Punk", Hex(0xF0C09A), kInk, Hex(0x4B5170), kRed, kPink, Headwear::Spikes},
}};

glm::mat4 At(glm::vec3 p) { return glm::translate(glm::mat4(1.0f), p); }
// The mesh turns about its own origin first and moves afterwards, so p is where that origin ends
// up whatever the angle.
glm::mat4 AtTurned(glm::vec3 p, float degrees, glm::vec3 axis) {
  return glm::rotate(At(p), glm::radians(degrees), axis);
}

MeshData Block(glm::vec3 size, glm::vec4 color, float bevel = 0.025f) {
  MeshData m = engine::MakeBevelBox(size, bevel);
  engine::PaintColor(m, color);
  return m;
}

MeshData Solid(MeshData m, glm::vec4 color) {
  m = engine::Flattened(m);
  engine::PaintColor(m, color);
  return m;
}

// Works in the head's own frame, so the pieces follow the head in a pose. Heights count from the
// top of the skull, and +Z is the face side.
void AddHeadwear(MeshData& head, const CharacterStyle& s) {
  const float top = kHeadSize;  // the head spans y in [0, kHeadSize] above the neck
  const glm::vec4 a = s.accent;
  switch (s.headwear) {
    case Headwear::Cap:
      AppendMesh(head, Block({0.45f, 0.1f, 0.44f}, a), At({0, top + 0.03f, 0}));
      AppendMesh(head, Block({0.4f, 0.035f, 0.16f}, Shade(a, -0.15f), 0.01f), At({0, top - 0.02f, 0.27f}));
      break;
    case Headwear::Headband:
      AppendMesh(head, Block({0.45f, 0.07f, 0.45f}, a, 0.015f), At({0, top - 0.09f, 0}));
      AppendMesh(head, Block({0.05f, 0.05f, 0.16f}, a, 0.01f), AtTurned({0.12f, top - 0.1f, -0.27f}, 20, {0, 1, 0}));
      break;
    case Headwear::Antenna:
      AppendMesh(head, Solid(engine::MakeCylinder(0.02f, 0.16f, 6), kGrey), At({0, top + 0.08f, 0}));
      AppendMesh(head, Solid(engine::MakeSphere(0.05f, 8, 5), a), At({0, top + 0.18f, 0}));
      break;
    case Headwear::Crown:
      AppendMesh(head, Block({0.36f, 0.08f, 0.36f}, a, 0.01f), At({0, top + 0.04f, 0}));
      for (int k = 0; k < 4; ++k) {
        const float x = k % 2 == 0 ? 0.14f : -0.14f;
        const float z = k < 2 ? 0.14f : -0.14f;
        AppendMesh(head, Solid(engine::MakeCone(0.05f, 0.12f, 4), a), At({x, top + 0.14f, z}));
      }
      break;
    case Headwear::CatEars:
      for (float x : {-0.13f, 0.13f}) {
        AppendMesh(head, Solid(engine::MakeCone(0.08f, 0.14f, 4), a), At({x, top + 0.06f, -0.02f}));
      }
      break;
    case Headwear::BunnyEars:
      for (float x : {-0.09f, 0.09f}) {
        AppendMesh(head, Block({0.08f, 0.3f, 0.05f}, s.skin, 0.02f),
                   AtTurned({x, top + 0.14f, -0.04f}, x * 60.0f, {0, 0, 1}));
        // The outer ear ends at z = -0.04 + 0.025 = -0.015 and the inner one begins there, so it
        // lies on the front face. Both need the same angle, 0.09 * 60 = 5.4 degrees, to stay
        // parallel.
        AppendMesh(head, Block({0.04f, 0.22f, 0.02f}, a, 0.008f),
                   AtTurned({x, top + 0.14f, -0.005f}, x * 60.0f, {0, 0, 1}));
      }
      break;
    case Headwear::WizardHat:
      AppendMesh(head, Solid(engine::MakeCylinder(0.3f, 0.03f, 10), a), At({0, top + 0.01f, 0}));
      AppendMesh(head, Solid(engine::MakeCone(0.2f, 0.4f, 8), a), AtTurned({0, top + 0.2f, -0.02f}, -8, {1, 0, 0}));
      // The cone's tip leans back with the -8 degree turn to about y = top + 0.398, z = -0.048,
      // and the ball is placed there by hand. If the cone changes, the ball must move too.
      AppendMesh(head, Solid(engine::MakeSphere(0.035f, 6, 4), kYellow), At({0, top + 0.4f, -0.05f}));
      break;
    case Headwear::ChefHat:
      AppendMesh(head, Solid(engine::MakeCylinder(0.17f, 0.18f, 10), a), At({0, top + 0.09f, 0}));
      AppendMesh(head, Solid(engine::MakeSphere(0.21f, 10, 6), a), At({0, top + 0.24f, 0}));
      break;
    case Headwear::TwinAntennae:
      for (float x : {-0.1f, 0.1f}) {
        AppendMesh(head, Solid(engine::MakeCylinder(0.018f, 0.18f, 6), Shade(s.skin, -0.2f)),
                   AtTurned({x, top + 0.08f, 0}, -x * 150.0f, {0, 0, 1}));
        // The stalk leans outwards by 15 degrees, so the ball sits at 0.15 instead of 0.1 to cover
        // its tip.
        AppendMesh(head, Solid(engine::MakeSphere(0.045f, 8, 5), kPink), At({x * 1.5f, top + 0.17f, 0}));
      }
      break;
    case Headwear::HornedHelmet:
      AppendMesh(head, Solid(engine::MakeSphere(0.24f, 10, 6), a),
                 glm::scale(At({0, top - 0.04f, 0}), glm::vec3(1.0f, 0.6f, 1.0f)));
      for (float side : {-1.0f, 1.0f}) {
        AppendMesh(head, Solid(engine::MakeCone(0.05f, 0.18f, 6), kCream),
                   AtTurned({side * 0.24f, top + 0.04f, 0}, -side * 55.0f, {0, 0, 1}));
      }
      break;
    case Headwear::Spikes:
      for (int k = 0; k < 4; ++k) {
        AppendMesh(head, Solid(engine::MakeCone(0.06f, 0.16f, 4), a),
                   AtTurned({0, top + 0.05f, 0.15f - 0.1f * static_cast<float>(k)}, -15.0f * k, {1, 0, 0}));
      }
      break;
    case Headwear::Hair:
      AppendMesh(head, Block({0.44f, 0.08f, 0.44f}, a), At({0, top, 0}));
      break;
  }
}

MeshData MakeHead(const CharacterStyle& s) {
  MeshData head = Block({kHeadSize, kHeadSize, kHeadSize * 0.95f}, s.skin, 0.05f);
  head = engine::Transformed(head, At({0, kHeadSize * 0.5f, 0}));
  // Face on the front (+Z): eyes with a shine, cheeks.
  const float front = kHeadSize * 0.95f * 0.5f;
  for (float x : {-0.09f, 0.09f}) {
    AppendMesh(head, Block({0.06f, 0.09f, 0.02f}, kInk, 0.008f), At({x, 0.23f, front + 0.005f}));
    // The eye ends at front + 0.015 and the shine at front + 0.021, so the shine is not buried.
    // Its x shift is not mirrored: both eyes catch the light on the same side.
    AppendMesh(head, Block({0.02f, 0.025f, 0.01f}, kWhite, 0.003f), At({x + 0.012f, 0.25f, front + 0.016f}));
    AppendMesh(head, Block({0.06f, 0.03f, 0.01f}, Hex(0xFF8FA3), 0.005f), At({x * 1.6f, 0.15f, front + 0.002f}));
  }
  AppendMesh(head, Block({0.08f, 0.025f, 0.01f}, Shade(kRed, -0.2f), 0.005f), At({0, 0.12f, front + 0.003f}));
  AddHeadwear(head, s);
  return head;
}

// The pivot is the shoulder: the sleeve spans y from -0.21 to 0.03 and the hand ends at
// -kArmLength. The shape is symmetric in x, so it serves for left and right.
MeshData MakeArm(const CharacterStyle& s) {
  MeshData arm = Block({0.12f, kArmLength * 0.75f, 0.13f}, s.shirt);
  arm = engine::Transformed(arm, At({0, -kArmLength * 0.375f + 0.03f, 0}));
  AppendMesh(arm, Block({0.11f, 0.1f, 0.12f}, s.skin, 0.03f), At({0, -kArmLength + 0.05f, 0}));
  return arm;
}

// The pivot is the hip joint. The sole lies at -0.305 - 0.035 = -0.34, which cancels the height of
// the hips and puts the feet on y = 0.
MeshData MakeLeg(const CharacterStyle& s) {
  MeshData leg = Block({0.15f, kLegLength - 0.06f, 0.16f}, s.pants);
  leg = engine::Transformed(leg, At({0, -(kLegLength - 0.06f) * 0.5f, 0}));
  AppendMesh(leg, Block({0.16f, 0.07f, 0.22f}, s.shoes, 0.025f), At({0, -kLegLength + 0.035f, 0.03f}));
  return leg;
}

}  // namespace

std::string_view CharacterPartName(CharacterPart part) { return kPartNames[static_cast<size_t>(part)]; }

int CharacterPartParent(CharacterPart part) { return kParents[static_cast<size_t>(part)]; }

const CharacterStyle& GetCharacterStyle(int index) {
  // A negative index leaves a negative remainder, hence the second step: -1 becomes -1 + 12 = 11
  // (Punk), and 12 becomes 0 (Rider).
  return kStyles[static_cast<size_t>(((index % kCharacterCount) + kCharacterCount) % kCharacterCount)];
}

CharacterModel MakeCharacter(int index) {
  const CharacterStyle& s = GetCharacterStyle(index);
  MeshData hips = Block({0.36f, 0.12f, 0.22f}, s.pants);
  // The hips reach up to 0.08 while the body starts at 0.06, so at rest they overlap and no gap
  // shows at the waist.
  hips = engine::Transformed(hips, At({0, 0.02f, 0}));
  MeshData body = Block({0.4f, kBodyHeight, 0.26f}, s.shirt, 0.04f);
  body = engine::Transformed(body, At({0, kBodyHeight * 0.5f, 0}));
  AppendMesh(body, Block({0.42f, 0.05f, 0.28f}, Shade(s.pants, -0.15f), 0.015f), At({0, 0.03f, 0}));      // belt
  AppendMesh(body, Block({0.14f, 0.12f, 0.02f}, s.accent, 0.01f), At({0, kBodyHeight * 0.55f, 0.135f}));  // badge

  auto part = [&](CharacterPart p, glm::vec3 rest, MeshData mesh) {
    return CharacterPartMesh{p, CharacterPartName(p), CharacterPartParent(p), rest, std::move(mesh)};
  };
  const float shoulder = kBodyHeight - 0.05f;
  // Entries must stand in CharacterPart order, because the parent values index this array. The
  // arms' inner side, 0.27 - 0.06 = 0.21, just clears the body's half width of 0.20.
  return CharacterModel{
      s.name,
      {
          part(CharacterPart::Hips, {0, kLegLength, 0}, std::move(hips)),
          part(CharacterPart::Body, {0, kHipsToBody, 0}, std::move(body)),
          part(CharacterPart::Head, {0, kBodyHeight, 0}, MakeHead(s)),
          part(CharacterPart::ArmL, {-0.27f, shoulder, 0}, MakeArm(s)),
          part(CharacterPart::ArmR, {0.27f, shoulder, 0}, MakeArm(s)),
          part(CharacterPart::LegL, {-0.09f, 0, 0}, MakeLeg(s)),
          part(CharacterPart::LegR, {0.09f, 0, 0}, MakeLeg(s)),
      },
  };
}

}  // namespace halvick::art

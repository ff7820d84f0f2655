/*
 * Animates the figure by formula instead of stored key frames. SampleCharacterPose looks up a clip
 * by name, brings the time into its range and lets Sample compute an offset and Euler angles for
 * the moving parts. ComputePartMatrices combines such a pose with the model's rest offsets down
 * the parent chain, and BakeCharacterMesh uses those matrices to merge the parts into one mesh. No
 * state is kept between calls, so the same clip and time give the same pose.
 */
#include "game/art/character_poses.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>
#include <numbers>

#include "engine/render/mesh_builder.h"

namespace halvick::art {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// How far the hips drop from standing to lying: on the back or front the head
// is the thickest part; on the side the lower shoulder is.
constexpr float kLieDrop = -0.17f;
constexpr float kSideDrop = 0.0f;

// A row's position is its case number in Sample, so the rows and cases must be changed together.
constexpr std::array<CharacterClip, 9> kClips = {{
    {"Idle", 2.0f, true},
    {"Idle0", 2.4f, false},
    {"Idle1", 1.6f, false},
    {"Jump", 0.5f, false},
    {"Falling", 0.6f, true},
    {"Win", 1.0f, true},
    {"Dead0", 0.8f, false},
    {"Dead1", 0.8f, false},
    {"Dead2", 1.0f, false},
}};

PartPose& Of(CharacterPose& pose, CharacterPart part) { return pose[static_cast<size_t>(part)]; }

// Runs from 0 to 1 but overshoots on the way: t = 0.6 gives about 1.10.
float EaseOutBack(float t) {
  const float c = 1.7f;
  const float u = t - 1.0f;
  return 1.0f + (c + 1.0f) * u * u * u + c * u * u;
}

float EaseOutBounce(float t) {
  if (t < 1.0f / 2.75f) return 7.5625f * t * t;
  if (t < 2.0f / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

// Arms at the sides, slightly out; `out` degrees from the body.
void ArmsOut(CharacterPose& pose, float out) {
  // Opposite signs mirror the arms, so one positive angle lifts both outwards.
  Of(pose, CharacterPart::ArmR).eulerDegrees.z = out;
  Of(pose, CharacterPart::ArmL).eulerDegrees.z = -out;
}

void Breathe(CharacterPose& pose, float t) {
  // Goes 0, 1, 0 over one cycle, so a looping clip joins without a jump; the arms swing from 5 to
  // 8 degrees.
  const float breath = 0.5f - 0.5f * std::cos(kTwoPi * t);
  Of(pose, CharacterPart::Hips).offset.y = -0.01f * breath;
  Of(pose, CharacterPart::Body).eulerDegrees.x = 2.0f * breath;
  ArmsOut(pose, 5.0f + 3.0f * breath);
}

// A crash: the hips tip over by `tip` (Euler degrees) and drop by `drop`.
void Collapse(CharacterPose& pose, float t, glm::vec3 tip, float drop = kLieDrop) {
  // The body first hits the ground at about t = 0.36 and then rebounds. The arms have their own
  // faster clock, which is done at t = 2/3.
  const float fall = EaseOutBounce(t);
  Of(pose, CharacterPart::Hips).eulerDegrees = tip * fall;
  Of(pose, CharacterPart::Hips).offset.y = drop * fall;
  ArmsOut(pose, 10.0f + 70.0f * EaseOutBack(std::min(t * 1.5f, 1.0f)));
  Of(pose, CharacterPart::LegL).eulerDegrees.z = -12.0f * fall;
  Of(pose, CharacterPart::LegR).eulerDegrees.z = 12.0f * fall;
}

CharacterPose Sample(size_t clip, float t) {
  CharacterPose pose{};
  switch (clip) {
    case 0:  // Idle
      Breathe(pose, t);
      break;
    case 1:  // Idle0: look left and right
      Breathe(pose, t);
      Of(pose, CharacterPart::Head).eulerDegrees.y = 35.0f * std::sin(kTwoPi * t);
      Of(pose, CharacterPart::Body).eulerDegrees.y = 8.0f * std::sin(kTwoPi * t);
      break;
    case 2: {  // Idle1: wave
      Breathe(pose, t);
      const float raise = std::sin(std::numbers::pi_v<float> * t);
      // Replaces the angle Breathe gave this arm; both are 5 degrees at t = 0, so the wave starts
      // smoothly. Halfway the arm stands at 5 + 145 = 150 degrees.
      Of(pose, CharacterPart::ArmR).eulerDegrees.z = 5.0f + raise * (145.0f + 20.0f * std::sin(3.0f * kTwoPi * t));
      Of(pose, CharacterPart::Head).eulerDegrees.z = 8.0f * raise;
      break;
    }
    case 3: {  // Jump: crouch, spring with arms up, tuck
      // The crouch deepens until t = 0.25 and is gone by 0.4. The air part grows from 0.25 to
      // 0.55, holds until 0.7 and fades to 0 at the end, so at t = 0.4 it is 0.5 and the arms are
      // at 80 degrees.
      const float crouch = t < 0.25f ? t / 0.25f : std::max(0.0f, 1.0f - (t - 0.25f) / 0.15f);
      const float air = std::clamp((t - 0.25f) / 0.3f, 0.0f, 1.0f) * std::clamp((1.0f - t) / 0.3f, 0.0f, 1.0f);
      Of(pose, CharacterPart::Hips).offset.y = -0.06f * crouch;
      Of(pose, CharacterPart::Body).eulerDegrees.x = 15.0f * crouch - 5.0f * air;
      ArmsOut(pose, 10.0f + 140.0f * air);
      Of(pose, CharacterPart::LegL).eulerDegrees.x = -35.0f * air;
      Of(pose, CharacterPart::LegR).eulerDegrees.x = -15.0f * air;
      break;
    }
    case 4: {  // Falling: flailing arms and legs
      const float s = std::sin(kTwoPi * t);
      Of(pose, CharacterPart::Body).eulerDegrees.x = -10.0f;
      Of(pose, CharacterPart::ArmR).eulerDegrees.z = 125.0f + 30.0f * s;
      Of(pose, CharacterPart::ArmL).eulerDegrees.z = -(125.0f - 30.0f * s);
      Of(pose, CharacterPart::LegL).eulerDegrees.x = 25.0f * s;
      Of(pose, CharacterPart::LegR).eulerDegrees.x = -25.0f * s;
      Of(pose, CharacterPart::Head).eulerDegrees.x = -10.0f;
      break;
    }
    case 5: {  // Win: hop with both arms up
      // The absolute value makes two hops per cycle, highest at t = 0.25 and 0.75.
      const float hop = std::fabs(std::sin(std::numbers::pi_v<float> * 2.0f * t));
      Of(pose, CharacterPart::Hips).offset.y = 0.12f * hop;
      ArmsOut(pose, 155.0f + 15.0f * std::sin(2.0f * kTwoPi * t));
      Of(pose, CharacterPart::Head).eulerDegrees.x = -12.0f;
      Of(pose, CharacterPart::LegL).eulerDegrees.z = -8.0f * hop;
      Of(pose, CharacterPart::LegR).eulerDegrees.z = 8.0f * hop;
      break;
    }
    case 6:  // Dead0: backward onto the back
      Collapse(pose, t, {-90.0f, 0.0f, 0.0f});
      break;
    case 7:  // Dead1: forward onto the face
      Collapse(pose, t, {90.0f, 0.0f, 0.0f});
      break;
    case 8: {  // Dead2: a spin, then onto the left side, the head resting on the stretched lower arm
      // Must come first: the lines below overwrite the arm and leg angles that Collapse sets.
      Collapse(pose, t, {0.0f, 180.0f, 90.0f}, kSideDrop);
      const float reach = EaseOutBack(std::min(t * 1.5f, 1.0f));
      Of(pose, CharacterPart::ArmL).eulerDegrees.z = -10.0f - 160.0f * reach;
      Of(pose, CharacterPart::ArmR).eulerDegrees.z = 10.0f + 20.0f * reach;
      Of(pose, CharacterPart::LegL).eulerDegrees.z = 0.0f;
      Of(pose, CharacterPart::LegR).eulerDegrees.z = 15.0f * EaseOutBounce(t);
      break;
    }
    default:
      break;
  }
  return pose;
}

}  // namespace

std::span<const CharacterClip> CharacterClips() { return kClips; }

// The pointer leads into the constant table, so it stays valid and its distance from the start is
// the clip's number; null means an unknown name.
const CharacterClip* FindCharacterClip(std::string_view name) {
  for (const CharacterClip& clip : kClips) {
    if (clip.name == name) return &clip;
  }
  return nullptr;
}

CharacterPose SampleCharacterPose(std::string_view name, float normalizedTime) {
  const CharacterClip* clip = FindCharacterClip(name);
  if (!clip) return CharacterPose{};
  // NaN and infinity count as 0, since neither can be wrapped or clamped usefully.
  float t = std::isfinite(normalizedTime) ? normalizedTime : 0.0f;
  // Looping clips wrap, so 1.25 becomes 0.25 and -0.25 becomes 0.75; the others hold their first
  // or last pose.
  t = clip->loop ? t - std::floor(t) : std::clamp(t, 0.0f, 1.0f);
  return Sample(static_cast<size_t>(clip - kClips.data()), t);
}

std::array<glm::mat4, kCharacterPartCount> ComputePartMatrices(const CharacterModel& model, const CharacterPose& pose) {
  std::array<glm::mat4, kCharacterPartCount> world{};
  for (size_t i = 0; i < model.parts.size(); ++i) {
    const CharacterPartMesh& part = model.parts[i];
    const glm::vec3 e = glm::radians(pose[i].eulerDegrees);
    // Z first, then X, then Y: R = Ry * Rx * Rz.
    const glm::mat4 local =
        glm::translate(glm::mat4(1.0f), part.restOffset + pose[i].offset) * glm::eulerAngleYXZ(e.y, e.x, e.z);
    // Parents must stand before their children in model.parts, as world[parent] is read here.
    // Multiplying from the left makes a child follow its parent's turns, so tipping the hips tips
    // whatever hangs from them.
    world[i] = part.parent < 0 ? local : world[static_cast<size_t>(part.parent)] * local;
  }
  return world;
}

engine::MeshData BakeCharacterMesh(const CharacterModel& model, const CharacterPose& pose) {
  const auto world = ComputePartMatrices(model, pose);
  engine::MeshData mesh;
  for (size_t i = 0; i < model.parts.size(); ++i) engine::AppendMesh(mesh, model.parts[i].mesh, world[i]);
  return mesh;
}

}  // namespace halvick::art

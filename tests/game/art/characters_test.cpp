/*
 * Checks the generated character models and the poses sampled from their named clips. A sampled
 * pose goes with a model into ComputePartMatrices, which gives one matrix per part, and the tests
 * read positions from those matrices or bake the parts into one mesh to measure it. Parts are
 * addressed by their enum value as an index, so the first test pins that order for the others.
 * Clip time is a fraction, with 1 as the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <set>
#include <string>

#include "engine/render/mesh_builder.h"
#include "game/art/character_poses.h"
#include "tests/game/art/art_test_helpers.h"

namespace halvick::art {
namespace {

// Column 3 of a part's matrix is its translation, which is where the part's own origin lands.
glm::vec3 PivotOf(const std::array<glm::mat4, kCharacterPartCount>& world, CharacterPart part) {
  return glm::vec3(world[static_cast<size_t>(part)][3]);
}

TEST(Characters, EveryCharacterHasTheSameNamedHierarchy) {
  std::set<std::string_view> names;
  for (int i = 0; i < kCharacterCount; ++i) {
    SCOPED_TRACE(i);
    const CharacterModel model = MakeCharacter(i);
    names.insert(model.name);
    for (int p = 0; p < kCharacterPartCount; ++p) {
      const CharacterPartMesh& part = model.parts[static_cast<size_t>(p)];
      EXPECT_EQ(static_cast<int>(part.part), p);
      EXPECT_EQ(part.name, CharacterPartName(part.part));
      // Each parent comes before its children, so matrices can be built in one forward pass. Only
      // part 0 has a negative parent, which marks the root.
      EXPECT_LT(part.parent, p);
      EXPECT_EQ(part.parent < 0, p == 0);
      test_helpers::ExpectWellFormedMesh(part.mesh);
    }
    // Standing at rest: feet on the ground, about 1.2 units tall with headwear.
    const engine::MeshBounds b = engine::ComputeBounds(BakeCharacterMesh(model));
    EXPECT_NEAR(b.min.y, 0.0f, 1e-4f);
    EXPECT_GT(b.max.y, 1.1f);
    EXPECT_LT(b.max.y, 1.8f);
  }
  EXPECT_EQ(names.size(), static_cast<size_t>(kCharacterCount));
  EXPECT_EQ(CharacterPartName(CharacterPart::ArmR), "ArmR");
  EXPECT_EQ(CharacterPartParent(CharacterPart::Head), static_cast<int>(CharacterPart::Body));
}

TEST(CharacterPoses, EveryClipGivesFinitePosesAndLoopsWrap) {
  const CharacterModel model = MakeCharacter(0);
  for (const CharacterClip& clip : CharacterClips()) {
    SCOPED_TRACE(std::string(clip.name));
    EXPECT_GT(clip.duration, 0.0f);
    // Compares addresses, so the lookup must return the entry of the table itself and not a copy.
    EXPECT_EQ(FindCharacterClip(clip.name), &clip);
    // Runs past both ends of the clip on purpose. The step of 0.125 is exact in binary, so the
    // loop hits 0, 1 and 1.5 precisely.
    for (float t = -0.5f; t <= 1.5f; t += 0.125f) {
      for (const glm::mat4& m : ComputePartMatrices(model, SampleCharacterPose(clip.name, t))) {
        for (int k = 0; k < 4; ++k) ASSERT_TRUE(std::isfinite(m[3][k]));
      }
    }
    const glm::vec3 a = SampleCharacterPose(clip.name, 0.3f)[3].eulerDegrees;
    // A looping clip at 1.3 must equal itself at 0.3, while one that doesn't loop must at 7.0
    // still hold its pose from 1.0.
    const glm::vec3 b = SampleCharacterPose(clip.name, clip.loop ? 1.3f : 7.0f)[3].eulerDegrees;
    const glm::vec3 c = SampleCharacterPose(clip.name, 1.0f)[3].eulerDegrees;
    if (clip.loop) {
      EXPECT_NEAR(glm::length(a - b), 0.0f, 1e-3f);
    } else {
      EXPECT_NEAR(glm::length(b - c), 0.0f, 1e-3f);  // held at the end
    }
  }
}

TEST(CharacterPoses, RightArmIsOnPlusXAndWavesUp) {
  const CharacterModel model = MakeCharacter(0);
  const auto rest = ComputePartMatrices(model, {});
  EXPECT_GT(PivotOf(rest, CharacterPart::ArmR).x, 0.0f);
  // The wave raises the right hand above the head at mid-clip.
  const auto wave = ComputePartMatrices(model, SampleCharacterPose("Idle1", 0.5f));
  // A point 0.3 below the arm's pivot in the arm's own space stands for the hand. The 1 in the
  // last place makes the matrix apply its translation as well.
  const glm::vec3 hand = glm::vec3(wave[static_cast<size_t>(CharacterPart::ArmR)] * glm::vec4(0, -0.3f, 0, 1));
  EXPECT_GT(hand.y, PivotOf(wave, CharacterPart::Head).y);
}

TEST(CharacterPoses, EachCrashEndsLyingDownInItsOwnWay) {
  for (int i = 0; i < kCharacterCount; ++i) {
    const CharacterModel model = MakeCharacter(i);
    const float standingHead = PivotOf(ComputePartMatrices(model, {}), CharacterPart::Head).y;
    // Head positions on the ground plane in tenths of a unit: a head at x 0.42, z -0.77 is stored
    // as (4, -8). Two crashes ending at the same rounded spot would merge and leave fewer than
    // three entries.
    std::set<std::pair<int, int>> landings;
    for (const char* name : {"Dead0", "Dead1", "Dead2"}) {
      SCOPED_TRACE(std::string(name) + " of " + std::string(model.name));
      const auto world = ComputePartMatrices(model, SampleCharacterPose(name, 1.0f));
      const glm::vec3 head = PivotOf(world, CharacterPart::Head);
      EXPECT_LT(head.y, standingHead * 0.5f);
      // The figure rests on the road, not in it (headwear may poke a little).
      engine::MeshData figure;
      for (size_t p = 0; p < model.parts.size(); ++p) {
        // The head is left out because its headwear may dip below the road; its height is checked
        // separately.
        if (model.parts[p].part != CharacterPart::Head) engine::AppendMesh(figure, model.parts[p].mesh, world[p]);
      }
      const engine::MeshBounds b = engine::ComputeBounds(figure);
      EXPECT_GT(b.min.y, -0.05f) << "sinks into the road";
      EXPECT_LT(b.min.y, 0.05f) << "floats above the road";
      EXPECT_GT(head.y, 0.15f);
      landings.insert({static_cast<int>(std::lround(head.x * 10)), static_cast<int>(std::lround(head.z * 10))});
    }
    EXPECT_EQ(landings.size(), 3u);
  }
}

TEST(CharacterPoses, UnknownClipGivesTheRestPose) {
  const CharacterPose pose = SampleCharacterPose("Dance", 0.5f);
  for (const PartPose& part : pose) {
    EXPECT_EQ(part.offset, glm::vec3(0.0f));
    EXPECT_EQ(part.eulerDegrees, glm::vec3(0.0f));
  }
  EXPECT_EQ(FindCharacterClip("Dance"), nullptr);
}

}  // namespace
}  // namespace halvick::art

/*
 * Checks the world-space bounds of a transformed box, first against results worked out by hand and
 * then against a slow reference that transforms all eight corners. The last test covers overlap
 * between axis-aligned boxes, where touching faces do not count.
 */
#include "engine/physics/aabb.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include "engine/core/random.h"

namespace engine {
namespace {

// Bounds of the eight transformed corners: slow but plainly right.
Aabb CornerBounds(const glm::mat4& m, glm::vec3 center, glm::vec3 size) {
  // Starts inside out, so the first corner replaces both min and max.
  Aabb box{glm::vec3(1e30f), glm::vec3(-1e30f)};
  for (int i = 0; i < 8; ++i) {
    // The three low bits of i choose the side on x, y and z: i = 5 is binary 101 and gives (+1,
    // -1, +1).
    glm::vec3 sign((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
    // A w of 1 lets the matrix's translation apply to the corner.
    glm::vec3 p = glm::vec3(m * glm::vec4(center + sign * size * 0.5f, 1.0f));
    box.min = glm::min(box.min, p);
    box.max = glm::max(box.max, p);
  }
  return box;
}

void ExpectNear(const Aabb& got, const Aabb& want, float tolerance = 1e-4f) {
  for (int a = 0; a < 3; ++a) {
    EXPECT_NEAR(got.min[a], want.min[a], tolerance) << "min axis " << a;
    EXPECT_NEAR(got.max[a], want.max[a], tolerance) << "max axis " << a;
  }
}

TEST(WorldBounds, RotatedBoxesGiveExactExtents) {
  const glm::vec3 up(0, 1, 0);
  struct Case {
    const char* name;
    glm::mat4 world;
    glm::vec3 center, size;
    Aabb want;
  };
  // In "moved" the centre becomes (0, 0, 1) + (10, 0, -3) = (10, 0, -2), and half sizes of 0.5, 1
  // and 0.5 go either side. In "eighth turn" the half extent is cos 45 + sin 45 = 1.41421. A
  // negative scale or size must still give min below max: a scale of -2 puts the centre at -2 with
  // half extent 1, so x runs from -3 to -1.
  const Case cases[] = {
      {"identity", glm::mat4(1.0f), {0, 0.5f, 0}, {2, 1, 4}, {{-1, 0, -2}, {1, 1, 2}}},
      {"moved", glm::translate(glm::mat4(1.0f), {10, 0, -3}), {0, 0, 1}, {1, 2, 1},
       {{9.5f, -1, -2.5f}, {10.5f, 1, -1.5f}}},
      // A wall turned a quarter about up swaps its x and z extents.
      {"quarter turn", glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), up), {0, 0, 0}, {5, 3, 1},
       {{-0.5f, -1.5f, -2.5f}, {0.5f, 1.5f, 2.5f}}},
      // The local centre turns with the box: +x goes to -z.
      {"quarter turn off centre", glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), up), {2, 0, 0}, {1, 1, 1},
       {{-0.5f, -0.5f, -2.5f}, {0.5f, 0.5f, -1.5f}}},
      {"eighth turn", glm::rotate(glm::mat4(1.0f), glm::radians(45.0f), up), {0, 0, 0}, {2, 2, 2},
       {{-1.41421f, -1, -1.41421f}, {1.41421f, 1, 1.41421f}}},
      {"negative scale", glm::scale(glm::mat4(1.0f), {-2, 1, 1}), {1, 0, 0}, {1, 1, 1},
       {{-3, -0.5f, -0.5f}, {-1, 0.5f, 0.5f}}},
      {"negative size", glm::mat4(1.0f), {0, 0, 0}, {-2, 1, 1}, {{-1, -0.5f, -0.5f}, {1, 0.5f, 0.5f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectNear(WorldBounds(c.world, c.center, c.size), c.want);
  }
}

TEST(WorldBounds, MatchesTransformedCornersForAnyTransform) {
  // A fixed seed repeats the same 200 boxes on each run.
  Random::Seed(11);
  for (int i = 0; i < 200; ++i) {
    // The rightmost matrix applies first: scale, then turn, then move. Angles up to 3.2 go just
    // past half a turn either way.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), {Random::Range(-50.0f, 50.0f), Random::Range(-5.0f, 5.0f),
                                                    Random::Range(-50.0f, 50.0f)}) *
                  glm::eulerAngleYXZ(Random::Range(-3.2f, 3.2f), Random::Range(-3.2f, 3.2f),
                                     Random::Range(-3.2f, 3.2f)) *
                  glm::scale(glm::mat4(1.0f), {Random::Range(0.1f, 3.0f), Random::Range(0.1f, 3.0f),
                                               Random::Range(0.1f, 3.0f)});
    glm::vec3 center(Random::Range(-2.0f, 2.0f), Random::Range(-2.0f, 2.0f), Random::Range(-2.0f, 2.0f));
    glm::vec3 size(Random::Range(0.1f, 4.0f), Random::Range(0.1f, 4.0f), Random::Range(0.1f, 4.0f));
    ExpectNear(WorldBounds(m, center, size), CornerBounds(m, center, size), 1e-3f);
  }
}

TEST(Aabb, OverlapIsStrictSoSharedFacesDoNotTouch) {
  Aabb a = Aabb::FromCenterSize({0, 0, 0}, {1, 1, 1});
  EXPECT_TRUE(a.Overlaps(Aabb::FromCenterSize({0.9f, 0, 0}, {1, 1, 1})));
  EXPECT_FALSE(a.Overlaps(Aabb::FromCenterSize({1, 0, 0}, {1, 1, 1})));  // face to face
  EXPECT_FALSE(a.Overlaps(Aabb::FromCenterSize({0, 0, 1}, {1, 1, 1})));
  // On y the boxes share 0.4 to 0.5, but on z this one starts at 1.0 and the other ends at 0.5.
  // One separated axis is enough.
  EXPECT_FALSE(a.Overlaps(Aabb::FromCenterSize({0, 0.9f, 1.5f}, {1, 1, 1})));  // apart on one axis
  EXPECT_TRUE(a.Overlaps(Aabb::FromCenterSize({0, 0, 0}, {0.1f, 0.1f, 0.1f})));  // inside
  EXPECT_FLOAT_EQ(a.Size().y, 1.0f);
}

}  // namespace
}  // namespace engine

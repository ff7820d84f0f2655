/*
 * Checks the bounds of random integers, floats and circle points, and that reseeding repeats a
 * draw.
 */
#include "engine/core/random.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Random, IntegerRangeIsHalfOpenAndSeedReproducible) {
  Random::Seed(7);
  bool sawMin = false;
  for (int i = 0; i < 5000; ++i) {
    int v = Random::Range(-1000, 1000);
    ASSERT_GE(v, -1000);
    ASSERT_LT(v, 1000);
    // 5000 draws over 2000 values make the minimum likely to appear, and the fixed seed keeps the
    // outcome repeatable.
    sawMin |= v == -1000;
  }
  EXPECT_TRUE(sawMin);
  Random::Seed(42);
  int a = Random::Range(0, 1 << 30);
  Random::Seed(42);
  EXPECT_EQ(a, Random::Range(0, 1 << 30));
  // An empty range returns its lower bound.
  EXPECT_EQ(Random::Range(5, 5), 5);
}

TEST(Random, FloatRangeIsClosedAndCirclePointsInside) {
  Random::Seed(1);
  for (int i = 0; i < 1000; ++i) {
    float f = Random::Range(2.0f, 3.0f);
    ASSERT_GE(f, 2.0f);
    ASSERT_LE(f, 3.0f);
    glm::vec2 p = Random::InsideUnitCircle();
    ASSERT_LE(p.x * p.x + p.y * p.y, 1.0f);
  }
}

}  // namespace
}  // namespace engine

// Vectors equal within a tolerance, for EXPECT_TRUE: a failure prints both.
#pragma once

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/epsilon.hpp>

namespace testing_support {

inline ::testing::AssertionResult Near(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
  if (glm::all(glm::epsilonEqual(a, b, eps))) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << "," << a.y << "," << a.z << ") vs (" << b.x << "," << b.y
                                       << "," << b.z << ")";
}

}  // namespace testing_support

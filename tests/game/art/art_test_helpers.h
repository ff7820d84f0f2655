// Checks shared by the art tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/image/image.h"
#include "engine/render/mesh_data.h"

namespace halvick::art::test_helpers {

// Pixels whose alpha is at least `alpha`.
inline int CountAtLeast(const engine::Image& image, int alpha) {
  int n = 0;
  for (int y = 0; y < image.Height(); ++y) {
    // The comparison adds 0 or 1 per pixel. The bound is inclusive, so an `alpha` of 0 counts the
    // whole image.
    for (int x = 0; x < image.Width(); ++x) n += image.At(x, y).a >= alpha;
  }
  return n;
}

// Sum of the absolute differences over all four channels, alpha included: 0 for equal colours, up
// to 4 * 255 = 1020.
inline int ChannelDifference(engine::Rgba8 a, engine::Rgba8 b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) + std::abs(a.a - b.a);
}

// EXPECT throughout, so one call reports every check that fails. The last one keeps the mesh
// within what 16-bit indices can address.
inline void ExpectWellFormedMesh(const engine::MeshData& mesh) {
  EXPECT_FALSE(mesh.Empty());
  EXPECT_EQ(mesh.Validate(), "");
  EXPECT_TRUE(mesh.FitsUint16Indices()) << mesh.VertexCount() << " vertices";
}

}  // namespace halvick::art::test_helpers

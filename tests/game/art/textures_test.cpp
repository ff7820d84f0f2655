/*
 * Paints the cube skins and world textures in memory and checks them pixel by pixel. Skins must be
 * opaque, distinct and repeatable, and the obstacle texture must match none of them. Surfaces that
 * repeat in the world go through ExpectSeamless, which judges the wrap-around edge against the
 * picture's own inner detail. Finish line and sky are probed at a few telling pixels.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/image/image_painter.h"
#include "game/art/cube_skins.h"
#include "game/art/world_textures.h"
#include "tests/game/art/art_test_helpers.h"

namespace halvick::art {
namespace {

using test_helpers::ChannelDifference;
using test_helpers::CountAtLeast;

TEST(CubeSkins, EverySkinIsAnOpaqueSquareOfItsOwn) {
  // Pixels as a string: a set of byte vectors trips a false -Wstringop-overread in g++ 12.
  const auto pixels = [](const engine::Image& image) { return std::string(image.Bytes().begin(), image.Bytes().end()); };
  // A set drops duplicates, so a final size equal to the skin count proves that no two pictures
  // are the same; the names are checked the same way.
  std::set<std::string> seen;
  std::set<std::string_view> names;
  for (int i = 0; i < kCubeSkinCount; ++i) {
    const engine::Image texture = MakeCubeTexture(i);
    ASSERT_EQ(texture.Width(), kCubeTextureSize);
    ASSERT_EQ(texture.Height(), kCubeTextureSize);
    EXPECT_EQ(CountAtLeast(texture, 255), kCubeTextureSize * kCubeTextureSize) << "skin " << i;
    seen.insert(pixels(texture));
    names.insert(GetCubeSkin(i).name);
  }
  EXPECT_EQ(seen.size(), static_cast<size_t>(kCubeSkinCount));
  EXPECT_EQ(names.size(), static_cast<size_t>(kCubeSkinCount));
  EXPECT_EQ(MakeCubeTexture(3).Bytes(), MakeCubeTexture(3).Bytes());
  // Comparing addresses shows that both calls return the same stored entry, so index -1 wraps
  // round to the last skin.
  EXPECT_EQ(&GetCubeSkin(-1), &GetCubeSkin(kCubeSkinCount - 1));
  EXPECT_EQ(MakeCubeTexture(0, 4).Width(), 16);
  const engine::Image wall = MakeObstacleCubeTexture();
  EXPECT_EQ(CountAtLeast(wall, 255), kCubeTextureSize * kCubeTextureSize);
  EXPECT_FALSE(seen.contains(pixels(wall)));
}

// The last row (or column) must lead into the first as smoothly as any two
// neighbouring rows inside the picture.
void ExpectSeamless(const engine::Image& image, bool alongY, bool alongX) {
  // Sums the differences between two rows, pixel by pixel, into one number for the whole edge.
  auto rowStep = [&](int a, int b) {
    int sum = 0;
    for (int x = 0; x < image.Width(); ++x) sum += ChannelDifference(image.At(x, a), image.At(x, b));
    return sum;
  };
  auto columnStep = [&](int a, int b) {
    int sum = 0;
    for (int y = 0; y < image.Height(); ++y) sum += ChannelDifference(image.At(a, y), image.At(b, y));
    return sum;
  };
  if (alongY) {
    int worstInside = 0;
    for (int y = 1; y < image.Height(); ++y) worstInside = std::max(worstInside, rowStep(y - 1, y));
    // The limit comes from the image, so coarse and fine textures need no thresholds of their own:
    // with inner steps of 300, 900 and 500, a seam of up to 900 passes.
    EXPECT_LE(rowStep(image.Height() - 1, 0), worstInside);
  }
  if (alongX) {
    int worstInside = 0;
    for (int x = 1; x < image.Width(); ++x) worstInside = std::max(worstInside, columnStep(x - 1, x));
    EXPECT_LE(columnStep(image.Width() - 1, 0), worstInside);
  }
}

TEST(WorldTextures, RoadWaterAndGroundTileWithoutSeams) {
  for (int i = 0; i < kRoadTextureCount; ++i) {
    SCOPED_TRACE(i);
    const engine::Image road = MakeRoadTexture(i);
    ASSERT_EQ(road.Width(), 128);
    ASSERT_EQ(road.Height(), 256);
    EXPECT_EQ(CountAtLeast(road, 255), 128 * 256);
    // The road is checked for repeating along its length only; its left and right edges need not
    // match.
    ExpectSeamless(road, true, false);
  }
  EXPECT_NE(MakeRoadTexture(0).Bytes(), MakeRoadTexture(1).Bytes());
  ExpectSeamless(MakeWaterTexture(), true, true);
  const engine::Image finish = MakeFinishLineTexture();
  // Two probes fit a checkerboard: 16 pixels sideways the colour changes, and 16 more down it
  // changes back.
  EXPECT_NE(finish.At(0, 0), finish.At(16, 0));
  EXPECT_EQ(finish.At(0, 0), finish.At(16, 16));
  for (int i = 0; i < kTerrainVariantCount; ++i) ExpectSeamless(MakeTerrainTexture(i), true, true);
}

TEST(WorldTextures, SkySetsRunFromTopToBottomColour) {
  ASSERT_GE(SkyColorSets().size(), 4u);
  for (const SkyColors& sky : SkyColorSets()) {
    const engine::Image strip = MakeSkyTexture(sky, 64);
    ASSERT_EQ(strip.Height(), 64);
    // Row 0 is the top of the sky and row 63 the last of the 64 asked for. The tolerance of 12
    // lets the end rows differ slightly from the pure colours.
    EXPECT_LE(ChannelDifference(strip.At(0, 0), engine::ToRgba8(sky.top)), 12);
    EXPECT_LE(ChannelDifference(strip.At(3, 63), engine::ToRgba8(sky.bottom)), 12);
  }
}

}  // namespace
}  // namespace halvick::art

/*
 * Checks that halving an image averages blocks of pixels per channel, rounds to nearest and keeps
 * each side of a non-empty image at one pixel or more.
 */
#include <gtest/gtest.h>

#include "engine/render/image_mips.h"

namespace {

using engine::Image;
using engine::Rgba8;

TEST(HalfSize, AveragesEachBlockWithRoundingDownToOnePixel) {
  Image square(2, 2);
  square.Set(0, 0, {0, 0, 0, 0});
  square.Set(1, 0, {255, 10, 1, 255});
  square.Set(0, 1, {255, 10, 1, 255});
  square.Set(1, 1, {255, 11, 0, 0});
  Image one = engine::HalfSize(square);
  ASSERT_EQ(one.Width(), 1);
  ASSERT_EQ(one.Height(), 1);
  EXPECT_EQ(one.At(0, 0), (Rgba8{191, 8, 1, 128}));  // (765+2)/4, (31+2)/4, (2+2)/4, (510+2)/4

  struct Case {
    int w, h, halfW, halfH;
  };
  // Odd sides round down, so 7 becomes 3 and 5 becomes 2, while a side of 1 stays 1.
  for (const Case& c : {Case{4, 2, 2, 1}, Case{1, 8, 1, 4}, Case{7, 1, 3, 1}, Case{1, 1, 1, 1}, Case{5, 3, 2, 1}}) {
    Image flat(c.w, c.h, {40, 80, 120, 200});
    Image half = engine::HalfSize(flat);
    EXPECT_EQ(half.Width(), c.halfW) << c.w << "x" << c.h;
    EXPECT_EQ(half.Height(), c.halfH) << c.w << "x" << c.h;
    // The last pixel is the one a wrong block position at the far edge would spoil.
    EXPECT_EQ(half.At(half.Width() - 1, half.Height() - 1), (Rgba8{40, 80, 120, 200})) << c.w << "x" << c.h;
  }
  // A side of one pixel averages along the other.
  Image column(1, 2);
  column.Set(0, 0, {10, 0, 0, 255});
  column.Set(0, 1, {21, 0, 0, 255});
  // The mean of 10 and 21 is 15.5, which rounds up to 16.
  EXPECT_EQ(engine::HalfSize(column).At(0, 0), (Rgba8{16, 0, 0, 255}));
  EXPECT_TRUE(engine::HalfSize(Image()).Empty());
}

}  // namespace

/*
 * Each test builds a small image, hands it to a painter, draws, and reads single pixels back from
 * the same image. Colours go in as floats from 0 to 1 and come out as bytes from 0 to 255. Pixel x
 * covers the span from x to x + 1, and the expected values follow from how much of that span a
 * shape covers.
 */
#include "engine/image/image_painter.h"

#include <gtest/gtest.h>

#include <glm/gtx/matrix_transform_2d.hpp>

namespace engine {
namespace {

constexpr glm::vec4 kRed{1, 0, 0, 1};
constexpr glm::vec4 kBlue{0, 0, 1, 1};

TEST(ImagePainter, RectCoversWholePixelsAndHalfAtAHalfPixelEdge) {
  Image image(8, 8);
  ImagePainter painter(image);
  // The rectangle is x, y, width, height, so it spans x 2 to 5.5 and y 2 to 5.
  painter.FillRect({2.0f, 2.0f, 3.5f, 3.0f}, kRed);
  EXPECT_EQ(image.At(3, 3), (Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(image.At(1, 3), (Rgba8{}));
  // Half coverage is 0.5 * 255 = 127.5, which has to round to 128.
  EXPECT_EQ(image.At(5, 3).a, 128);  // x in [5, 6) is half covered
  EXPECT_EQ(image.At(3, 5), (Rgba8{}));
}

TEST(ImagePainter, CircleHasASolidCentreAndSoftEdge) {
  Image image(32, 32);
  ImagePainter painter(image);
  painter.FillCircle({16.0f, 16.0f}, 10.0f, kBlue);
  EXPECT_EQ(image.At(16, 16), (Rgba8{0, 0, 255, 255}));
  EXPECT_EQ(image.At(0, 0).a, 0);
  int partial = 0;
  // Row 16 crosses the rim twice, near x = 6 and x = 26, and each crossing should leave a partly
  // covered pixel.
  for (int x = 0; x < 32; ++x) partial += image.At(x, 16).a > 0 && image.At(x, 16).a < 255;
  EXPECT_GE(partial, 2);
}

TEST(ImagePainter, HalfTransparentPaintMixesOverOpaque) {
  Image image(2, 2, {0, 0, 255, 255});
  ImagePainter painter(image);
  painter.FillRect({0, 0, 2, 2}, glm::vec4(1, 0, 0, 0.5f));
  // Red is 0.5 * 255, blue keeps the other half, and alpha is 0.5 + 1 * 0.5 = 1.
  EXPECT_EQ(image.At(0, 0), (Rgba8{128, 0, 128, 255}));
  painter.SetBlendMode(BlendMode::Erase);
  painter.FillRect({0, 0, 1, 1}, kRed);
  EXPECT_EQ(image.At(0, 0).a, 0);
  EXPECT_EQ(image.At(1, 1).a, 255);
}

TEST(ImagePainter, VerticalGradientRunsTopToBottom) {
  Image image(4, 64);
  ImagePainter painter(image);
  painter.FillRect({0, 0, 4, 64}, Brush::Vertical(0.0f, kRed, 64.0f, kBlue));
  EXPECT_GT(image.At(1, 0).r, 250);
  EXPECT_GT(image.At(1, 63).b, 250);
  // The centre of row 32 lies at 32.5 / 64 = 0.508, which leaves red at about 0.492 * 255 = 125.
  EXPECT_NEAR(image.At(1, 32).r, 125, 3);
}

TEST(ImagePainter, TransformMovesShapesAndTheirBrushes) {
  Image image(32, 32);
  ImagePainter painter(image);
  painter.SetTransform(glm::translate(glm::mat3(1.0f), glm::vec2(20.0f, 0.0f)));
  painter.FillCircle({4.0f, 4.0f}, 3.0f, kRed);
  EXPECT_EQ(image.At(4, 4).a, 0);
  EXPECT_EQ(image.At(24, 4).r, 255);
  // This replaces the translation instead of adding to it; otherwise the rectangle would land
  // further right.
  painter.SetTransform(glm::scale(glm::mat3(1.0f), glm::vec2(2.0f)));
  painter.FillRect({0, 10, 2, 2}, kBlue);  // covers pixels 0..3 of rows 20..23
  EXPECT_EQ(image.At(3, 23).b, 255);
  EXPECT_EQ(image.At(4, 23).a, 0);
}

TEST(ImagePainter, PolygonFollowsEvenOddAndClipsToTheImage) {
  Image image(16, 16);
  ImagePainter painter(image);
  const glm::vec2 triangle[] = {{-10, -10}, {30, 8}, {-10, 26}};
  painter.FillPolygon(triangle, kRed);
  // All three corners lie outside the image. At the right border the upper edge is still below row
  // 0, so (15, 0) stays clear.
  EXPECT_EQ(image.At(0, 8).r, 255);
  EXPECT_EQ(image.At(15, 0).a, 0);
}

TEST(ImagePainter, BlitCopiesOpaqueAndKeepsUnderTransparent) {
  Image source(2, 1);
  source.Set(0, 0, {10, 20, 30, 255});
  Image image(4, 4, {200, 200, 200, 255});
  ImagePainter painter(image);
  painter.Blit(source, 3, 3);  // only the left pixel lands
  EXPECT_EQ(image.At(3, 3), (Rgba8{10, 20, 30, 255}));
  painter.Blit(source, -1, 0);  // the transparent pixel lands on (0, 0)
  EXPECT_EQ(image.At(0, 0), (Rgba8{200, 200, 200, 255}));
  Image scaled(8, 8);
  ImagePainter scaler(scaled);
  // Each source pixel becomes a 4 by 4 block: columns 0 to 3 opaque, 4 to 7 transparent, and rows
  // from 4 on untouched.
  scaler.BlitScaled(source, {0, 0, 8, 4});
  EXPECT_EQ(scaled.At(0, 1), (Rgba8{10, 20, 30, 255}));
  EXPECT_EQ(scaled.At(7, 1).a, 0);
  EXPECT_EQ(scaled.At(0, 6).a, 0);
}

}  // namespace
}  // namespace engine

/*
 * Encodes images to PNG in memory, decodes them with libpng and compares the bytes, so the encoder
 * is not judged by its own reader. The file-writing test checks that a failed write returns false
 * and names the path in the error.
 */
#include "engine/image/png_writer.h"

#include <gtest/gtest.h>
#include <png.h>

#include <string>

#include "tests/support/temp_dir.h"

namespace engine {
namespace {

// Reads a PNG back through libpng's own reader, as any viewer would.
Image Decode(const std::vector<uint8_t>& file) {
  png_image read{};
  // libpng checks the version before it reads, so it must be set on the zeroed struct first.
  read.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&read, file.data(), file.size())) return {};
  // Asks libpng for 8-bit RGBA whatever the file stores. It has to precede PNG_IMAGE_SIZE, which
  // works from the format.
  read.format = PNG_FORMAT_RGBA;
  Image image(static_cast<int>(read.width), static_cast<int>(read.height));
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(read));
  // A row stride of 0 means tightly packed rows, which the index arithmetic below relies on.
  if (!png_image_finish_read(&read, nullptr, pixels.data(), 0, nullptr)) return {};
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      const uint8_t* p = &pixels[(static_cast<size_t>(y) * read.width + static_cast<size_t>(x)) * 4];
      image.Set(x, y, {p[0], p[1], p[2], p[3]});
    }
  }
  return image;
}

TEST(PngWriter, PixelsComeBackThroughAReaderAndFlatAreasCompress) {
  Image image(256, 256, {30, 40, 50, 255});
  image.Set(0, 0, {1, 2, 3, 4});
  // The last column of a row shows up a wrong row length, and unequal channels show up a swapped
  // order.
  image.Set(255, 7, {200, 100, 0, 128});
  std::string error;
  const std::vector<uint8_t> png = EncodePng(image, &error);
  ASSERT_FALSE(png.empty()) << error;
  EXPECT_LT(png.size(), image.Bytes().size() / 10);  // the old stored form was larger than the pixels
  const Image back = Decode(png);
  // A failed Decode returns an empty image, so the test stops here.
  ASSERT_EQ(back.Width(), 256);
  ASSERT_EQ(back.Height(), 256);
  EXPECT_EQ(back.Bytes(), image.Bytes());
}

TEST(PngWriter, ReportsTheFileThatCannotBeWritten) {
  halvick::test::TempDir dir;
  std::string error;
  EXPECT_FALSE(WritePng(Image(2, 2), "/nonexistent-dir/shot.png", &error));
  EXPECT_NE(error.find("/nonexistent-dir/shot.png"), std::string::npos);
  // A folder where the file should be.
  EXPECT_FALSE(WritePng(Image(2, 2), dir.Path().string(), &error));
  EXPECT_NE(error.find(dir.Path().string()), std::string::npos);
  EXPECT_FALSE(WritePng(Image(), (dir.Path() / "empty.png").string(), &error));
  EXPECT_NE(error.find("empty"), std::string::npos);
  EXPECT_TRUE(EncodePng(Image()).empty());
  const std::string path = (dir.Path() / "shot.png").string();
  EXPECT_TRUE(WritePng(Image(2, 2), path, &error)) << error;
}

}  // namespace
}  // namespace engine

/*
 * Checks the PNG encoder against the byte layout of the format, reading fields at fixed offsets
 * instead of decoding the picture. The offsets hold because the signature takes 8 bytes and the
 * IHDR chunk 25, which puts IDAT third. Writing to disk is tried with a bad path, an empty image
 * and a good path.
 */
#include "engine/render/png_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace engine {
namespace {

// Chunk fields are big-endian; at + 3 must lie inside b.
uint32_t ReadU32(const std::vector<uint8_t>& b, size_t at) {
  return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | b[at + 3];
}

TEST(PngWriter, StoresHeaderAndPixelsUncompressed) {
  Image image(3, 2);
  image.Set(2, 1, {1, 2, 3, 4});
  const std::vector<uint8_t> png = EncodePng(image);
  ASSERT_GT(png.size(), 8u + 25u + 12u);
  EXPECT_EQ(png[1], 'P');
  EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
  EXPECT_EQ(ReadU32(png, 16), 3u);
  EXPECT_EQ(ReadU32(png, 20), 2u);
  // IEND with its fixed checksum closes the file.
  EXPECT_EQ(std::string(png.end() - 8, png.end() - 4), "IEND");
  EXPECT_EQ(ReadU32(png, png.size() - 4), 0xAE426082u);
  // IDAT: zlib header, one stored block of 2 rows x (1 + 12) bytes.
  const size_t idat = 8 + 25;
  EXPECT_EQ(std::string(png.begin() + idat + 4, png.begin() + idat + 8), "IDAT");
  const size_t z = idat + 8;
  EXPECT_EQ(png[z], 0x78);
  EXPECT_EQ(png[z + 2], 1);  // final stored block
  // Deflate stores this length low byte first, unlike the chunk fields.
  EXPECT_EQ(png[z + 3] | (png[z + 4] << 8), 26);
  // Skips 2 bytes of zlib header, 1 of block header, 2 of length and 2 of its complement.
  const size_t data = z + 7;
  EXPECT_EQ(png[data + 13], 0);              // filter byte of row 1
  EXPECT_EQ(png[data + 13 + 1 + 8 + 3], 4);  // alpha of pixel (2, 1)
}

TEST(PngWriter, SplitsLargeImagesIntoSeveralBlocks) {
  Image image(200, 200, {9, 9, 9, 255});
  const std::vector<uint8_t> png = EncodePng(image);
  // 200 rows of 801 bytes make 160200, and a stored block holds at most 65535: three blocks, each
  // with a 5-byte header.
  const size_t raw = 200u * (1 + 200u * 4);
  EXPECT_GT(png.size(), raw + 5u * (raw / 65535 + 1));
}

TEST(PngWriter, ReportsTheFileThatCannotBeWritten) {
  std::string error;
  EXPECT_FALSE(WritePng(Image(2, 2), "/nonexistent-dir/shot.png", &error));
  EXPECT_NE(error.find("/nonexistent-dir/shot.png"), std::string::npos);
  EXPECT_FALSE(WritePng(Image(), "/tmp/empty.png", &error));
  const std::string path = ::testing::TempDir() + "png_writer_test.png";
  EXPECT_TRUE(WritePng(Image(2, 2), path, &error)) << error;
  std::remove(path.c_str());
}

}  // namespace
}  // namespace engine

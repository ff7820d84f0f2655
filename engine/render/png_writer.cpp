/*
 * Builds a PNG in memory and writes it to disk in one go. EncodePng emits the signature and then
 * three chunks, with PutChunk framing each by length and checksum and ZlibStored supplying the
 * pixel data. WritePng reports an empty image, a failed open or a short write through one helper
 * that fills the optional error text.
 */
#include "engine/render/png_writer.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {
namespace {

const std::array<uint32_t, 256>& CrcTable() {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      // One bit of the reflected CRC-32 division per step, low bit first; the table holds the
      // result for each byte value.
      for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  return table;
}

// Returns the running value without the final inversion, which PutChunk applies.
uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0xFFFFFFFFu) {
  const auto& table = CrcTable();
  for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFFu] ^ (crc >> 8);
  return crc;
}

// Most significant byte first, as PNG integers and the zlib checksum require.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  out.insert(out.end(), {static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8),
                         static_cast<uint8_t>(v)});
}

void PutChunk(std::vector<uint8_t>& out, const char (&type)[5], const std::vector<uint8_t>& data) {
  // The length counts the data alone, whereas the checksum below also covers the four type
  // letters. The type's terminating zero is not written.
  PutU32(out, static_cast<uint32_t>(data.size()));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  PutU32(out, Crc32(out.data() + start, out.size() - start) ^ 0xFFFFFFFFu);
}

// The scanlines (each led by filter type 0) as a zlib stream of stored blocks.
std::vector<uint8_t> ZlibStored(const Image& image) {
  const size_t rowBytes = static_cast<size_t>(image.Width()) * 4;
  std::vector<uint8_t> raw;
  raw.reserve((rowBytes + 1) * static_cast<size_t>(image.Height()));
  for (int y = 0; y < image.Height(); ++y) {
    raw.push_back(0);
    const auto row = image.Bytes().begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<size_t>(y));
    raw.insert(raw.end(), row, row + static_cast<std::ptrdiff_t>(rowBytes));
  }
  // The zlib header: deflate with a 32K window. Read as one big-endian number, the two bytes must
  // be a multiple of 31, and 0x7801 is 31 * 991.
  std::vector<uint8_t> z = {0x78, 0x01};
  // A stored block's length field has 16 bits, so longer data is split into several blocks.
  constexpr size_t kMaxBlock = 65535;
  size_t offset = 0;
  do {
    const size_t size = std::min(kMaxBlock, raw.size() - offset);
    const bool last = offset + size == raw.size();
    // Bit 0 marks the final block; the zero bits above it select the stored type and pad to a
    // whole byte.
    z.push_back(last ? 1 : 0);
    // Length and then its complement, low byte first, unlike the rest of the file: a size of 300
    // gives 2C 01 D3 FE.
    z.push_back(static_cast<uint8_t>(size));
    z.push_back(static_cast<uint8_t>(size >> 8));
    z.push_back(static_cast<uint8_t>(~size));
    z.push_back(static_cast<uint8_t>(~size >> 8));
    z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(offset),
             raw.begin() + static_cast<std::ptrdiff_t>(offset + size));
    offset += size;
  } while (offset < raw.size());
  // Adler-32 over the uncompressed bytes, filter bytes included but block headers not. Reducing at
  // every step keeps both sums below 65521, so each fits its 16-bit half.
  uint32_t a = 1;
  uint32_t b = 0;
  for (uint8_t byte : raw) {
    a = (a + byte) % 65521u;
    b = (b + a) % 65521u;
  }
  PutU32(z, (b << 16) | a);
  return z;
}

}  // namespace

std::vector<uint8_t> EncodePng(const Image& image) {
  if (image.Empty()) return {};
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  PutU32(header, static_cast<uint32_t>(image.Width()));
  PutU32(header, static_cast<uint32_t>(image.Height()));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter, no interlace
  PutChunk(out, "IHDR", header);
  PutChunk(out, "IDAT", ZlibStored(image));
  PutChunk(out, "IEND", {});
  return out;
}

bool WritePng(const Image& image, const std::string& path, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = "cannot write PNG \"" + path + "\": " + why;
    return false;
  };
  if (image.Empty()) return fail("the image is empty");
  const std::vector<uint8_t> bytes = EncodePng(image);
  // Binary mode, because newline translation would corrupt the bytes on platforms that do it.
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return fail(std::strerror(errno));
  const size_t written = std::fwrite(bytes.data(), 1, bytes.size(), file);
  // Closing flushes buffered data and can fail itself, so its result counts too; it runs before
  // the check so that the file is closed on either outcome.
  const bool closed = std::fclose(file) == 0;
  if (written != bytes.size() || !closed) return fail("short write");
  return true;
}

}  // namespace engine

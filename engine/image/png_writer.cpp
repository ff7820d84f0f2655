/*
 * Turns an Image into PNG bytes in memory and, on request, puts those bytes in a file. EncodePng
 * hands libpng pointers into the image's own pixels, and libpng passes its output piece by piece
 * to Append, which grows the result vector. An error inside libpng leaves through OnError and
 * lands at the setjmp in EncodePng, which frees the libpng structs and returns an empty vector.
 * WritePng takes that empty vector as failure, so it opens no file unless encoding succeeded.
 */
#include "engine/image/png_writer.h"

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#ifndef __EMSCRIPTEN__
#include <png.h>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__

// The browser build has no libpng and writes no pictures.
std::vector<uint8_t> EncodePng(const Image&, std::string* error) {
  if (error) *error = "the browser build writes no PNG files";
  return {};
}

#else

namespace {

// libpng reports errors by longjmp; the message is kept for the caller.
void OnError(png_structp png, png_const_charp message) {
  auto* why = static_cast<std::string*>(png_get_error_ptr(png));
  if (why != nullptr) *why = message;
  // libpng requires that its error handler never returns; the jump goes to the setjmp in
  // EncodePng.
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void Append(png_structp png, png_bytep data, png_size_t size) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + size);
}

void Flush(png_structp) {}

}  // namespace

std::vector<uint8_t> EncodePng(const Image& image, std::string* error) {
  if (image.Empty()) {
    if (error) *error = "the image is empty";
    return {};
  }
  std::string why;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &why, OnError, OnWarning);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (png == nullptr || info == nullptr) {
    png_destroy_write_struct(&png, &info);
    if (error) *error = "out of memory";
    return {};
  }
  // Made before setjmp, so that a longjmp out of libpng leaves nothing behind.
  std::vector<png_bytep> rows(static_cast<size_t>(image.Height()));
  const std::vector<uint8_t>& bytes = image.Bytes();
  for (size_t y = 0; y < rows.size(); ++y) {
    // A row is width * 4 bytes, so with width 3 row 2 starts at byte 24. The cast only satisfies
    // libpng's pointer type: writing reads the pixels and leaves them unchanged.
    rows[y] = const_cast<png_bytep>(bytes.data() + y * static_cast<size_t>(image.Width()) * 4);
  }
  std::vector<uint8_t> out;
  // A first guess that saves regrowth: 100 x 100 pixels are 40000 raw bytes, so 10000 are
  // reserved. Append still grows the vector past it.
  out.reserve(bytes.size() / 4);
  if (setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, &info);
    if (error) *error = why.empty() ? "libpng failed" : why;
    return {};
  }
  png_set_write_fn(png, &out, Append, Flush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.Width()), static_cast<png_uint_32>(image.Height()), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 6);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

#endif

bool WritePng(const Image& image, const std::string& path, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = "cannot write PNG \"" + path + "\": " + why;
    return false;
  };
  std::string why;
  const std::vector<uint8_t> bytes = EncodePng(image, &why);
  if (bytes.empty()) return fail(why);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return fail(std::strerror(errno));
  const size_t written = std::fwrite(bytes.data(), 1, bytes.size(), file);
  // Closed before either result is checked, so a short write does not leak the handle. fclose
  // flushes buffered bytes, so a full disk may show up only here.
  const bool closed = std::fclose(file) == 0;
  if (written != bytes.size() || !closed) return fail("short write (disk full?)");
  return true;
}

}  // namespace engine

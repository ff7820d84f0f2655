/*
 * Writes a picture to disk as a compressed PNG through libpng. A libpng error does not return to
 * the failing call: OnError stores the message and jumps to the setjmp in WriteCompressedPng,
 * which frees the structs and reports the failure. The file handle, message and row table are
 * built before that setjmp, so the jump skips no destructor.
 */
#include "tools/png_file.h"

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <vector>

#include <png.h>

namespace tools {

namespace {

struct Closer {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// libpng reports errors by longjmp; the message is kept for the caller.
void OnError(png_structp png, png_const_charp message) {
  auto* why = static_cast<std::string*>(png_get_error_ptr(png));
  if (why != nullptr) *why = message;
  png_longjmp(png, 1);
}

// Without this handler libpng would print its warnings to stderr.
void OnWarning(png_structp, png_const_charp) {}

}  // namespace

bool WriteCompressedPng(const engine::Image& image, const std::string& path, std::string& error) {
  // Tested before fopen, whose "wb" mode would empty an existing file.
  if (image.Empty()) {
    error = path + ": an empty picture";
    return false;
  }
  std::unique_ptr<std::FILE, Closer> file(std::fopen(path.c_str(), "wb"));
  if (file == nullptr) {
    error = path + ": cannot be written";
    return false;
  }
  std::string why;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &why, OnError, OnWarning);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (png == nullptr || info == nullptr) {
    png_destroy_write_struct(&png, &info);
    error = path + ": out of memory";
    return false;
  }
  std::vector<png_bytep> rows(static_cast<size_t>(image.Height()));
  const std::vector<uint8_t>& bytes = image.Bytes();
  for (size_t y = 0; y < rows.size(); ++y) {
    // Rows are packed at four bytes a pixel: at width 100, row 2 starts at byte 800. libpng's row
    // type is not const, though writing only reads the pixels.
    rows[y] = const_cast<png_bytep>(bytes.data() + y * static_cast<size_t>(image.Width()) * 4);
  }
  if (setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, &info);
    error = path + ": " + (why.empty() ? "cannot be written" : why);
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.Width()), static_cast<png_uint_32>(image.Height()), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 6);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Output may still sit in the stdio buffer, and Closer ignores the result of fclose, so a full
  // disk has to be noticed here.
  if (std::fflush(file.get()) != 0) {
    error = path + ": cannot be written (disk full?)";
    return false;
  }
  return true;
}

}  // namespace tools

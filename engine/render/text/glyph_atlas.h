// Text glyphs rendered once through SDL2_ttf into one white-on-transparent
// atlas picture, which the renderer uploads and samples for every label. The
// printable ASCII range is rendered when the font opens; other characters are
// added the first time they are asked for (the atlas version then rises).
//
// The font is found through HALVICK_FONT, else the system's DejaVu Sans Bold.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/image/image.h"
#include "engine/render/frame/glyph_source.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class GlyphAtlas final : public GlyphSource {
 public:
  static constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  static constexpr int kDefaultPixelSize = 48;

  // The font file to use: $HALVICK_FONT when set, else the default path.
  static std::string FontPath();
  // Opens a font; on failure returns nullptr and says which file and why.
  static std::unique_ptr<GlyphAtlas> Open(const std::string& path, int pixelSize, std::string* error);
  ~GlyphAtlas() override;
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  const Glyph* GetGlyph(char32_t codePoint) override;
  float baseSize() const override { return static_cast<float>(pixelSize_); }
  float ascent() const override { return ascent_; }
  float lineSkip() const override { return lineSkip_; }

  const Image& image() const { return image_; }
  // Raised whenever glyphs are added to the picture.
  uint32_t version() const { return version_; }
  size_t glyphCount() const { return glyphs_.size(); }

 private:
  GlyphAtlas(TTF_Font* font, int pixelSize);
  const Glyph* Render(char32_t codePoint);
  bool Place(int width, int height, int& x, int& y);

  TTF_Font* font_ = nullptr;  // owned
  int pixelSize_ = 0;
  float ascent_ = 0.0f;
  float lineSkip_ = 0.0f;
  Image image_;
  uint32_t version_ = 1;
  std::unordered_map<char32_t, Glyph> glyphs_;
  std::unordered_map<char32_t, bool> missing_;  // asked for, not in the font
  // Shelf packing: rows of glyphs, left to right.
  int shelfX_ = 1;
  int shelfY_ = 1;
  int shelfHeight_ = 0;
};

}  // namespace engine

/*
 * GetGlyph answers from a cache and, on the first request for a character, has Render draw it with
 * SDL_ttf and Place find room for it in the picture. Place may double the picture's height, which
 * changes the UVs of glyphs already stored, so positions and UVs hold only for the current height.
 * An atlas owns its font and one SDL_ttf start, both given back in the destructor.
 */
#include "engine/render/text/glyph_atlas.h"

#include <algorithm>
#include <cstdlib>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

namespace engine {
namespace {

constexpr int kAtlasWidth = 1024;
constexpr int kMaxAtlasHeight = 4096;
constexpr int kPadding = 2;  // keeps neighbours out of bilinear and mipmap samples

}  // namespace

std::string GlyphAtlas::FontPath() {
  const char* env = std::getenv("HALVICK_FONT");
  return env != nullptr && env[0] != '\0' ? std::string(env) : std::string(kDefaultFontPath);
}

std::unique_ptr<GlyphAtlas> GlyphAtlas::Open(const std::string& path, int pixelSize, std::string* error) {
  auto fail = [&](const std::string& why) -> std::unique_ptr<GlyphAtlas> {
    if (error != nullptr) *error = "font \"" + path + "\": " + why;
    return nullptr;
  };
  if (TTF_Init() != 0) return fail(std::string("SDL_ttf does not start: ") + TTF_GetError());
  TTF_Font* font = TTF_OpenFont(path.c_str(), std::max(pixelSize, 4));
  if (font == nullptr) {
    // The message is copied before TTF_Quit shuts the library down. This path must undo TTF_Init
    // itself, as no atlas exists yet to do it.
    std::string why = TTF_GetError();
    TTF_Quit();
    return fail(why);
  }
  // The constructor is private, so make_unique cannot reach it. From here on the atlas closes the
  // font and quits SDL_ttf.
  std::unique_ptr<GlyphAtlas> atlas(new GlyphAtlas(font, std::max(pixelSize, 4)));
  for (char32_t c = 32; c < 127; ++c) atlas->GetGlyph(c);
  return atlas;
}

GlyphAtlas::GlyphAtlas(TTF_Font* font, int pixelSize)
    : font_(font), pixelSize_(pixelSize), image_(kAtlasWidth, 256) {
  ascent_ = static_cast<float>(TTF_FontAscent(font_));
  lineSkip_ = static_cast<float>(TTF_FontLineSkip(font_));
  glyphs_.reserve(256);
}

GlyphAtlas::~GlyphAtlas() {
  TTF_CloseFont(font_);
  TTF_Quit();
}

// The returned pointer stays valid as more glyphs are added, because unordered_map does not move
// its elements, but the UVs behind it change when the picture grows.
const Glyph* GlyphAtlas::GetGlyph(char32_t codePoint) {
  if (auto it = glyphs_.find(codePoint); it != glyphs_.end()) return &it->second;
  if (missing_.contains(codePoint)) return nullptr;
  const Glyph* g = Render(codePoint);
  // Any failed render is remembered, not just a character the font lacks, so it is not tried
  // again.
  if (g == nullptr) missing_[codePoint] = true;
  return g;
}

bool GlyphAtlas::Place(int width, int height, int& x, int& y) {
  if (width + 2 * kPadding > kAtlasWidth) return false;
  // For example, a glyph 40 wide at x 990 would need 1032 of the 1024 pixels, so it starts a new
  // shelf at x 2, below the tallest glyph of the last one.
  if (shelfX_ + width + kPadding > kAtlasWidth) {  // next shelf
    shelfY_ += shelfHeight_ + kPadding;
    shelfX_ = kPadding;
    shelfHeight_ = 0;
  }
  while (shelfY_ + height + kPadding > image_.Height()) {
    // Heights run 256, 512, 1024, 2048 and 4096; the next doubling is refused and the glyph gets
    // no place.
    if (image_.Height() * 2 > kMaxAtlasHeight) return false;
    Image taller(kAtlasWidth, image_.Height() * 2);
    // The width is unchanged, so the old bytes land in the same rows at the top. A glyph at v 0.5
    // of 256 rows sits in row 128, which is v 0.25 of 512.
    std::copy(image_.Bytes().begin(), image_.Bytes().end(), taller.Bytes().begin());
    image_ = std::move(taller);
    for (auto& [cp, g] : glyphs_) {  // same pixels, twice the picture height
      g.uvMin.y *= 0.5f;
      g.uvMax.y *= 0.5f;
    }
  }
  x = shelfX_;
  y = shelfY_;
  shelfX_ += width + kPadding;
  shelfHeight_ = std::max(shelfHeight_, height);
  return true;
}

const Glyph* GlyphAtlas::Render(char32_t codePoint) {
  if (codePoint > 0x10FFFF || !TTF_GlyphIsProvided32(font_, static_cast<Uint32>(codePoint))) return nullptr;
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  if (TTF_GlyphMetrics32(font_, static_cast<Uint32>(codePoint), &minX, &maxX, &minY, &maxY, &advance) != 0) {
    return nullptr;
  }
  Glyph glyph;
  glyph.advance = static_cast<float>(advance);
  SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font_, static_cast<Uint32>(codePoint), SDL_Color{255, 255, 255, 255});
  if (rendered == nullptr) {  // a space: nothing to draw, only its advance
    return &glyphs_.emplace(codePoint, glyph).first->second;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (rgba == nullptr) return nullptr;
  int x = 0, y = 0;
  // A glyph that finds no room is still stored with its advance, so text keeps its spacing, and
  // the version does not rise.
  if (rgba->w > 0 && rgba->h > 0 && Place(rgba->w, rgba->h, x, y)) {
    SDL_LockSurface(rgba);
    for (int row = 0; row < rgba->h; ++row) {
      // Rows are stepped by pitch, since a surface may pad them beyond four bytes per pixel.
      const auto* src = static_cast<const uint8_t*>(rgba->pixels) + row * rgba->pitch;
      for (int col = 0; col < rgba->w; ++col) {
        image_.Set(x + col, y + row, {255, 255, 255, src[col * 4 + 3]});
      }
    }
    SDL_UnlockSurface(rgba);
    // The rendered picture spans the font's height, its top on the ascent line.
    glyph.size = {static_cast<float>(rgba->w), static_cast<float>(rgba->h)};
    glyph.bearing = {static_cast<float>(std::min(minX, 0)), ascent_};
    // The size is read after Place, which may just have doubled the height.
    float w = static_cast<float>(image_.Width());
    float h = static_cast<float>(image_.Height());
    glyph.uvMin = {static_cast<float>(x) / w, static_cast<float>(y) / h};
    glyph.uvMax = {static_cast<float>(x + rgba->w) / w, static_cast<float>(y + rgba->h) / h};
    ++version_;
  }
  SDL_FreeSurface(rgba);
  return &glyphs_.emplace(codePoint, glyph).first->second;
}

}  // namespace engine

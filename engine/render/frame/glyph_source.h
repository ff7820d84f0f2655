// Where text layout finds the shapes of characters: a glyph atlas made from a
// font (engine/render/text/glyph_atlas.h), or a fixed table in tests.
// Measures are pixels at the source's own base size, y up from the baseline.
#pragma once

#include <glm/vec2.hpp>

namespace engine {

struct Glyph {
  glm::vec2 size{0.0f};     // of the glyph's picture
  glm::vec2 bearing{0.0f};  // from the pen on the baseline to the picture's top-left corner
  float advance = 0.0f;     // how far the pen moves on
  glm::vec2 uvMin{0.0f};    // the picture in the atlas (v down, row 0 first)
  glm::vec2 uvMax{0.0f};
};

class GlyphSource {
 public:
  virtual ~GlyphSource() = default;
  // The glyph of a code point; nullptr when the font has none (it is skipped).
  virtual const Glyph* GetGlyph(char32_t codePoint) = 0;
  virtual float baseSize() const = 0;   // pixel size the measures are given at
  virtual float ascent() const = 0;     // above the baseline
  virtual float lineSkip() const = 0;   // from one baseline to the next
};

}  // namespace engine

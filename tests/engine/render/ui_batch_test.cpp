#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/common.hpp>

#include "engine/render/frame/ui_batch.h"
#include "tests/support/allocation_counter.h"

namespace {

using engine::ScreenRect;
using engine::UiBatch;
using engine::UiImageQuad;

// Every glyph 10 wide (advance 12) and 20 tall, at base size 20.
class FixedGlyphs : public engine::GlyphSource {
 public:
  const engine::Glyph* GetGlyph(char32_t c) override {
    if (c == U'\u263A') return nullptr;  // not in this "font"
    glyph_.size = c == U' ' ? glm::vec2(0.0f) : glm::vec2(10.0f, 20.0f);
    return &glyph_;
  }
  float baseSize() const override { return 20.0f; }
  float ascent() const override { return 16.0f; }
  float lineSkip() const override { return 24.0f; }

 private:
  engine::Glyph glyph_{{10.0f, 20.0f}, {0.0f, 16.0f}, 12.0f, {0.0f, 0.0f}, {0.1f, 0.1f}};
};

std::shared_ptr<const engine::Texture> Tex(int w = 8, int h = 8) { return engine::Texture::Create("t", engine::Image(w, h), false); }

float Area(const UiBatch& b) {
  float area = 0.0f;
  for (size_t i = 0; i < b.indices().size(); i += 3) {
    glm::vec2 p0 = b.vertices()[b.indices()[i]].position, p1 = b.vertices()[b.indices()[i + 1]].position,
              p2 = b.vertices()[b.indices()[i + 2]].position;
    area += std::abs((p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y)) * 0.5f;
  }
  return area;
}

TEST(UiBatch, ConsecutiveImagesOfOneTextureShareACommand) {
  UiBatch b;
  b.Clear(540, 960);
  auto a = Tex(), c = Tex();
  b.AddImage({{{0, 0}, {10, 10}}, glm::vec4(1), a});
  b.AddImage({{{20, 0}, {30, 10}}, glm::vec4(1), a});
  b.AddImage({{{40, 0}, {50, 10}}, glm::vec4(1), c});
  b.AddRect({{0, 0}, {5, 5}}, glm::vec4(1));
  b.SetClip({{0, 0}, {100, 100}});
  b.AddRect({{0, 0}, {5, 5}}, glm::vec4(1));  // same texture, new clip: a new command
  ASSERT_EQ(b.commands().size(), 4u);
  EXPECT_EQ(b.commands()[0].indexCount, 12u);
  EXPECT_EQ(b.commands()[1].texture, c);
  EXPECT_EQ(b.commands()[2].kind, engine::UiTextureKind::White);
  EXPECT_EQ(b.commands()[3].clip, (ScreenRect{{0, 0}, {100, 100}}));
}

TEST(UiBatch, FillAmountsCoverTheirShareOfTheRectangle) {
  struct Case {
    const char* name;
    engine::UiFillMethod method;
    float amount;
  };
  const Case cases[] = {
      {"horizontal quarter", engine::UiFillMethod::Horizontal, 0.25f},
      {"radial eighth", engine::UiFillMethod::Radial, 0.125f},
      {"radial past a corner", engine::UiFillMethod::Radial, 0.3f},
      {"radial nearly full", engine::UiFillMethod::Radial, 0.97f},
      {"full", engine::UiFillMethod::Radial, 1.0f},
  };
  for (const Case& c : cases) {
    UiBatch b;
    b.Clear(540, 960);
    UiImageQuad q{{{100, 100}, {300, 200}}, glm::vec4(1), Tex()};
    q.fill = c.method;
    q.fillAmount = c.amount;
    b.AddImage(q);
    if (c.method == engine::UiFillMethod::Radial && c.amount == 0.125f) {
      // An eighth of a turn from twelve o'clock on a 200 x 100 rectangle: the
      // triangle from the centre to the top middle and on to (250, 200).
      EXPECT_NEAR(Area(b), 0.5f * 50.0f * 50.0f, 1.0f) << c.name;
    } else if (c.method == engine::UiFillMethod::Horizontal) {
      EXPECT_NEAR(Area(b), 20000.0f * c.amount, 1.0f) << c.name;
    } else {
      EXPECT_GT(Area(b), 20000.0f * c.amount * 0.6f) << c.name;
      EXPECT_LE(Area(b), 20000.0f + 1.0f) << c.name;
    }
  }
  UiBatch empty;
  empty.Clear(540, 960);
  UiImageQuad none{{{0, 0}, {10, 10}}, glm::vec4(1), Tex()};
  none.fillAmount = 0.0f;
  empty.AddImage(none);
  EXPECT_TRUE(empty.empty());
}

TEST(UiBatch, HorizontalFillCutsThePictureWithTheRectangle) {
  UiBatch b;
  b.Clear(540, 960);
  UiImageQuad q{{{0, 0}, {100, 10}}, glm::vec4(1), Tex()};
  q.fillAmount = 0.5f;
  b.AddImage(q);
  float maxX = 0.0f, maxU = 0.0f;
  for (const auto& v : b.vertices()) {
    maxX = std::max(maxX, v.position.x);
    maxU = std::max(maxU, v.uv.x);
  }
  EXPECT_FLOAT_EQ(maxX, 50.0f);
  EXPECT_FLOAT_EQ(maxU, 0.5f);
}

TEST(UiBatch, SlicedImageKeepsItsEndsAndStretchesTheMiddle) {
  UiBatch b;
  b.Clear(540, 960);
  // A 40 x 20 pill with 10-pixel round ends, drawn 200 x 10: ends scale to 5 pixels.
  UiImageQuad q{{{0, 0}, {200, 10}}, glm::vec4(1), Tex(40, 20)};
  q.border = {10, 0, 10, 0};
  b.AddImage(q);
  EXPECT_EQ(b.indices().size(), 18u);  // three cells in one row
  bool leftEnd = false;
  for (const auto& v : b.vertices()) leftEnd |= v.position.x == 5.0f && std::abs(v.uv.x - 0.25f) < 1e-6f;
  EXPECT_TRUE(leftEnd);
  EXPECT_NEAR(Area(b), 2000.0f, 0.5f);
}

// The pill above, 10 pixels tall and `width` wide, with top and bottom borders.
UiImageQuad Pill(float width, float fill) {
  UiImageQuad q{{{0, 0}, {width, 10}}, glm::vec4(1), Tex(40, 20)};
  q.border = {10, 4, 10, 4};
  q.fillAmount = fill;
  return q;
}

// Texture u per screen pixel of each quad whose u starts at or right of
// `uFrom` and left of `uTo`.
std::vector<float> UPerPixel(const UiBatch& b, float uFrom, float uTo) {
  std::vector<float> out;
  const auto& v = b.vertices();
  for (size_t i = 0; i + 3 < v.size(); i += 4) {  // corners top left, top right, bottom right, bottom left
    if (v[i].uv.x < uFrom - 1e-6f || v[i].uv.x >= uTo - 1e-6f) continue;
    out.push_back((v[i + 1].uv.x - v[i].uv.x) / (v[i + 1].position.x - v[i].position.x));
  }
  return out;
}

TEST(UiBatch, FilledSlicedBarIsItsFullPictureCutAtTheFill) {
  // Drawn 200 wide: caps of 5 pixels, each 0.25 of the texture wide, and a
  // middle of 190 pixels for 0.5 of it. A fill shows the full bar's pixels
  // left of its end: its caps are cut, never squeezed.
  constexpr float kCapUPerPixel = 0.25f / 5.0f;
  constexpr float kMiddleUPerPixel = 0.5f / 190.0f;
  struct Case {
    const char* name;
    float width;
    float fill;
  };
  const Case cases[] = {
      {"empty", 200, 0.0f},
      {"a sliver", 200, 0.005f},
      {"inside the left cap", 200, 0.02f},
      {"shorter than both caps", 200, 0.045f},
      {"just past both caps", 200, 0.06f},
      {"half", 200, 0.5f},
      {"full", 200, 1.0f},
      {"a rectangle shorter than its caps", 6, 0.5f},
  };
  for (const Case& c : cases) {
    UiBatch b;
    b.Clear(540, 960);
    b.AddImage(Pill(c.width, c.fill));
    const float end = c.width * c.fill;
    EXPECT_NEAR(Area(b), end * 10.0f, 0.01f) << c.name;
    for (const auto& v : b.vertices()) {
      EXPECT_GE(v.position.x, 0.0f) << c.name;
      EXPECT_LE(v.position.x, end + 1e-4f) << c.name;
      EXPECT_GE(v.position.y, 0.0f) << c.name;
      EXPECT_LE(v.position.y, 10.0f) << c.name;
    }
    for (float k : UPerPixel(b, 0.0f, 0.25f)) EXPECT_NEAR(k, kCapUPerPixel, 1e-5f) << c.name << ", left cap";
    for (float k : UPerPixel(b, 0.25f, 0.75f)) EXPECT_NEAR(k, kMiddleUPerPixel, 1e-5f) << c.name << ", middle";
    for (float k : UPerPixel(b, 0.75f, 1.0f)) EXPECT_NEAR(k, kCapUPerPixel, 1e-5f) << c.name << ", right cap";
  }

  // Unfilled and too narrow for its caps, the image squeezes them to fit.
  UiBatch narrow;
  narrow.Clear(540, 960);
  narrow.AddImage(Pill(6, 1.0f));
  std::vector<float> caps = UPerPixel(narrow, 0.0f, 0.25f);
  ASSERT_FALSE(caps.empty());
  EXPECT_NEAR(caps[0], 0.25f / 3.0f, 1e-5f);
  EXPECT_NEAR(Area(narrow), 60.0f, 0.01f);
}

TEST(UiBatch, TextIsAlignedInItsRectangleAndSkipsMissingGlyphs) {
  FixedGlyphs glyphs;
  UiBatch b;
  b.SetGlyphSource(&glyphs);
  b.Clear(540, 960);
  // Base size 20 drawn at 40: advance 24 per glyph.
  EXPECT_EQ(b.MeasureText("abc", 40.0f), glm::vec2(72.0f, 48.0f));
  EXPECT_EQ(b.MeasureText("ab\nabcd", 20.0f), glm::vec2(48.0f, 48.0f));
  b.AddText("a b\xE2\x98\xBA", {{100, 100}, {300, 200}}, 40.0f, glm::vec4(1), engine::UiTextAlign::MiddleRight);
  ASSERT_EQ(b.commands().size(), 1u);
  EXPECT_EQ(b.commands()[0].kind, engine::UiTextureKind::Font);
  EXPECT_EQ(b.indices().size(), 12u);  // 'a' and 'b': the space draws nothing, the smiley is missing
  float right = 0.0f;
  for (const auto& v : b.vertices()) right = std::max(right, v.position.x);
  EXPECT_FLOAT_EQ(right, 300.0f - 24.0f + 20.0f);  // the last pen advance ends at the rectangle's edge
}

TEST(UiBatch, ShrinkToWidthDrawsAWideTextAtTheSizeThatFits) {
  struct Case {
    const char* name;
    const char* text;
    float rectWidth;
    engine::UiTextFit fit;
    float drawnWidth;   // from the leftmost glyph's left to the rightmost one's right
    float glyphHeight;  // of the first glyph
  };
  // At 40 a glyph is 20 wide, 40 tall, with an advance of 24.
  const Case cases[] = {
      {"wider than its rect shrinks to the width", "100", 36.0f, engine::UiTextFit::ShrinkToWidth, 34.0f, 20.0f},
      {"its widest line sets the size", "1\n100", 36.0f, engine::UiTextFit::ShrinkToWidth, 34.0f, 20.0f},
      {"one that fits keeps its size", "10", 60.0f, engine::UiTextFit::ShrinkToWidth, 44.0f, 40.0f},
      {"exactly as wide keeps its size", "100", 72.0f, engine::UiTextFit::ShrinkToWidth, 68.0f, 40.0f},
      {"overflow keeps its size past the sides", "100", 36.0f, engine::UiTextFit::Overflow, 68.0f, 40.0f},
  };
  FixedGlyphs glyphs;
  UiBatch b;
  b.SetGlyphSource(&glyphs);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    b.Clear(540, 960);
    const float left = 100.0f;
    b.AddText(c.text, {{left, 100}, {left + c.rectWidth, 200}}, 40.0f, glm::vec4(1), engine::UiTextAlign::MiddleCenter,
              c.fit);
    ASSERT_FALSE(b.vertices().empty());
    glm::vec2 min(1e9f), max(-1e9f);
    for (const auto& v : b.vertices()) {
      min = glm::min(min, v.position);
      max = glm::max(max, v.position);
    }
    EXPECT_NEAR(max.x - min.x, c.drawnWidth, 0.01f);
    EXPECT_NEAR(b.vertices()[0].position.y - b.vertices()[2].position.y, c.glyphHeight, 0.01f);
    if (c.fit == engine::UiTextFit::ShrinkToWidth) {
      EXPECT_GE(min.x, left - 0.5f);
      EXPECT_LE(max.x, left + c.rectWidth + 0.5f);
    }
  }
}

TEST(Utf8, MalformedBytesReadAsReplacementOneAtATime) {
  std::string text = "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xFF\xC3";
  size_t i = 0;
  EXPECT_EQ(engine::NextCodePoint(text, i), U'A');
  EXPECT_EQ(engine::NextCodePoint(text, i), U'\u00E9');
  EXPECT_EQ(engine::NextCodePoint(text, i), U'\u20AC');
  EXPECT_EQ(engine::NextCodePoint(text, i), U'\U0001F600');
  EXPECT_EQ(engine::NextCodePoint(text, i), U'\uFFFD');
  EXPECT_EQ(engine::NextCodePoint(text, i), U'\uFFFD');  // a lead byte cut off at the end
  EXPECT_EQ(i, text.size());
}

TEST(UiBatch, SteadyHudAllocatesNothing) {
  FixedGlyphs glyphs;
  UiBatch b;
  b.SetGlyphSource(&glyphs);
  auto t = Tex();
  auto frame = [&] {
    b.Clear(540, 960);
    for (int i = 0; i < 40; ++i) b.AddImage({{{0, 0}, {10, 10}}, glm::vec4(1), i % 2 ? t : nullptr});
    UiImageQuad spinning{{{0, 0}, {10, 10}}, glm::vec4(1), t};  // a coin icon half turned
    spinning.axisX = {0.5f, 0.0f};
    b.AddImage(spinning);
    b.AddText("1280 coins", {{0, 0}, {200, 40}}, 30.0f, glm::vec4(1));
    b.AddText("1280 coins", {{0, 0}, {60, 40}}, 30.0f, glm::vec4(1), engine::UiTextAlign::MiddleCenter,
              engine::UiTextFit::ShrinkToWidth);
  };
  frame();
  testing_support::AllocationWatch watch;
  frame();
  EXPECT_EQ(watch.Count(), 0u);
}

}  // namespace

/*
 * Paints square cube faces in fractions of the side, so the layout stays the same at different
 * sizes. A skin texture is built in layers whose order matters: base gradient, pattern, diagonal
 * light, then the rim and a thin highlight. DrawPattern handles the pattern layer, either with
 * painter shapes or, for wood and waves, by computing each pixel. The obstacle face is layered in
 * a similar way but takes its colours from constants instead of the skin table.
 */
#include "game/art/cube_skins.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/image/image_painter.h"
#include "game/art/art_random.h"
#include "game/art/palette.h"
#include "game/art/shapes.h"

namespace halvick::art {
namespace {

using engine::Brush;
using engine::ImagePainter;
using engine::RectF;
using namespace palette;

const std::array<CubeSkin, kCubeSkinCount> kSkins = {{
    {"Sunny", kYellow, kOrange, CubePattern::Plain},
    {"Candy", kPink, kWhite, CubePattern::Stripes},
    {"Bubble", kSky, kWhite, CubePattern::Dots},
    {"Racer", kRed, kCream, CubePattern::Checker},
    {"Sunset", kOrange, kPink, CubePattern::Gradient},
    {"Night", kIndigo, kYellow, CubePattern::Stars},
    {"Crate", Hex(0xD9954A), Hex(0x9C5A2B), CubePattern::Wood},
    {"Brick", Hex(0xE0623C), Hex(0xF6D7B8), CubePattern::Bricks},
    {"Ocean", kTeal, Hex(0xBDF4FF), CubePattern::Waves},
    {"Sweet", Hex(0xFFB3D1), kRed, CubePattern::Hearts},
    {"Jewel", kPurple, kMint, CubePattern::Diamonds},
    {"Target", kLime, kGreen, CubePattern::Rings},
}};

// Sets every pixel from a function of its centre in [0, 1]^2.
template <typename ColorAt>
void PaintPixels(engine::Image& image, const ColorAt& colorAt) {
  // Both coordinates are divided by the width, so the image must be square for uv to cover [0, 1].
  // The half pixel gives the centre: at width 128 the first one is 0.5 / 128 = 0.0039.
  const float size = static_cast<float>(image.Width());
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      const glm::vec2 uv((static_cast<float>(x) + 0.5f) / size, (static_cast<float>(y) + 0.5f) / size);
      image.Set(x, y, engine::ToRgba8(colorAt(uv)));
    }
  }
}

// p must paint into this same image, since some patterns draw through p and others set pixels
// directly. s is the side in pixels, and y grows downwards.
void DrawPattern(engine::Image& image, ImagePainter& p, const CubeSkin& skin, float s) {
  const glm::vec4 a = skin.primary;
  const glm::vec4 b = skin.secondary;
  switch (skin.pattern) {
    case CubePattern::Plain:
      p.FillRoundedRect({s * 0.22f, s * 0.22f, s * 0.56f, s * 0.56f}, s * 0.1f,
                        Brush::Vertical(s * 0.22f, Shade(b, 0.15f), s * 0.78f, Shade(b, -0.05f)));
      p.FillRoundedRect({s * 0.3f, s * 0.3f, s * 0.4f, s * 0.4f}, s * 0.06f, Shade(a, 0.25f));
      break;
    case CubePattern::Stripes:
      // Each band climbs from x on the bottom edge to x + s on the top edge. Starting at -4 is
      // needed to fill the upper left: that band starts at x = -s and meets the top edge between 0
      // and 0.12 s.
      for (int i = -4; i < 5; ++i) {
        const float x = static_cast<float>(i) * s * 0.25f;
        const glm::vec2 band[] = {{x, s}, {x + s * 0.12f, s}, {x + s * 1.12f, 0.0f}, {x + s, 0.0f}};
        p.FillPolygon(band, WithAlpha(b, 0.9f));
      }
      break;
    case CubePattern::Dots:
      for (int j = 0; j < 4; ++j) {
        for (int i = 0; i < 4; ++i) {
          const float offset = (j % 2) * 0.125f;
          const glm::vec2 c((0.125f + offset + 0.25f * static_cast<float>(i)) * s, (0.125f + 0.25f * j) * s);
          p.FillCircle(c, s * 0.07f, WithAlpha(b, 0.95f));
        }
      }
      break;
    case CubePattern::Checker:
      for (int j = 0; j < 4; ++j) {
        for (int i = 0; i < 4; ++i) {
          if ((i + j) % 2 == 0) p.FillRect({i * s / 4, j * s / 4, s / 4, s / 4}, b);
        }
      }
      break;
    case CubePattern::Gradient:
      p.FillRect({0, 0, s, s}, Brush::Linear({0, 0}, Shade(a, 0.1f), {s, s}, b));
      // The circle and its brush share one radius, so the glow has faded to nothing where the
      // circle ends and no edge shows.
      p.FillCircle({s * 0.3f, s * 0.3f}, s * 0.3f,
                   Brush::Radial({s * 0.3f, s * 0.3f}, s * 0.3f, WithAlpha(kWhite, 0.35f), WithAlpha(kWhite, 0.0f)));
      break;
    case CubePattern::Stars: {
      p.FillPolygon(StarPoints({s * 0.5f, s * 0.52f}, s * 0.26f, s * 0.11f), b);
      const glm::vec2 small[] = {{0.2f, 0.2f}, {0.8f, 0.22f}, {0.22f, 0.8f}, {0.8f, 0.78f}};
      for (glm::vec2 c : small) p.FillPolygon(StarPoints(c * s, s * 0.07f, s * 0.03f, 5, 15.0f), WithAlpha(b, 0.85f));
      break;
    }
    case CubePattern::Wood:
      // This replaces every pixel, base gradient included, so the plank lines must be drawn after
      // it.
      PaintPixels(image, [&](glm::vec2 uv) {
        const float grain = TileNoise(uv.x * 4.0f, uv.y * 24.0f, 1 << 20, 6u);
        // Noise bends nine sine cycles across the face into uneven rings. The result lies in [0,
        // 1], and squaring it keeps the weight of b low: 0.5 gives 0.15 + 0.45 * 0.25 = 0.26, and
        // the highest is 0.6.
        const float rings = 0.5f + 0.5f * std::sin((uv.x * 9.0f + grain * 2.5f) * 2.0f * std::numbers::pi_v<float>);
        return glm::mix(a, b, 0.15f + 0.45f * rings * rings);
      });
      // Planks.
      for (float y : {s / 3.0f, s * 2.0f / 3.0f}) p.FillRect({0, y - s * 0.015f, s, s * 0.03f}, Shade(b, -0.2f));
      break;
    case CubePattern::Bricks:
      p.FillRect({0, 0, s, s}, b);
      for (int row = 0; row < 4; ++row) {
        // Odd rows start a half brick to the left, at -0.25, 0.25 and 0.75 of the side, so the
        // joints alternate. Three bricks are needed there to reach the right edge; in even rows
        // the third falls outside.
        const float shift = row % 2 == 0 ? 0.0f : -0.25f;
        for (int i = 0; i < 3; ++i) {
          const float x = (shift + 0.5f * static_cast<float>(i)) * s;
          p.FillRoundedRect({x + s * 0.02f, row * s / 4 + s * 0.02f, s * 0.46f, s / 4 - s * 0.04f}, s * 0.03f,
                            Brush::Vertical(row * s / 4, Shade(a, 0.1f), (row + 1) * s / 4, Shade(a, -0.1f)));
        }
      }
      break;
    case CubePattern::Waves:
      PaintPixels(image, [&](glm::vec2 uv) {
        const float wave = std::sin((uv.x * 2.0f + uv.y * 0.0f) * 2.0f * std::numbers::pi_v<float>) * 0.04f;
        // Adding 1 keeps the argument of fmod positive where the wave dips below the top edge. The
        // result is the place within a quarter-high band: y = 0.2 without wave gives 0.2 / 0.25 =
        // 0.8, above 0.72, so the pixel gets the crest colour.
        const float band = std::fmod(uv.y + wave + 1.0f, 0.25f) / 0.25f;
        const glm::vec4 base = glm::mix(Shade(a, 0.15f), Shade(a, -0.1f), uv.y);
        return band > 0.72f ? glm::mix(base, b, 0.85f) : base;
      });
      break;
    case CubePattern::Hearts:
      FillHeart(p, {s * 0.5f, s * 0.52f}, s * 0.5f, b);
      for (glm::vec2 c : {glm::vec2(0.2f, 0.2f), glm::vec2(0.8f, 0.2f), glm::vec2(0.2f, 0.8f), glm::vec2(0.8f, 0.8f)}) {
        FillHeart(p, c * s, s * 0.16f, WithAlpha(kWhite, 0.8f));
      }
      break;
    case CubePattern::Diamonds:
      for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
          const glm::vec2 c((i + 0.5f) * s / 3, (j + 0.5f) * s / 3);
          // A cell's half width is s / 6; the factor 0.9 leaves a gap between neighbouring
          // diamonds.
          const float r = s / 6.0f * 0.9f;
          const glm::vec2 d[] = {c + glm::vec2(0, -r), c + glm::vec2(r, 0), c + glm::vec2(0, r), c + glm::vec2(-r, 0)};
          p.FillPolygon(d, (i + j) % 2 == 0 ? b : Shade(a, 0.25f));
        }
      }
      break;
    case CubePattern::Rings:
      for (int k = 0; k < 4; ++k) {
        // The insets run 0.1, 0.2, 0.3, 0.4 from the outside in. Each smaller square covers the
        // middle of the last, so reversing the order would hide the inner ones.
        const float inset = s * (0.1f + 0.1f * static_cast<float>(k));
        p.FillRoundedRect({inset, inset, s - 2 * inset, s - 2 * inset}, s * 0.06f, k % 2 == 0 ? b : a);
      }
      break;
  }
}

}  // namespace

const CubeSkin& GetCubeSkin(int index) {
  const int n = kCubeSkinCount;
  // Wraps in both directions: 12 gives 0 (Sunny) and -1 gives 11 (Target).
  return kSkins[static_cast<size_t>(((index % n) + n) % n)];
}

engine::Image MakeCubeTexture(int index, int size) {
  size = std::clamp(size, 16, 512);
  const CubeSkin& skin = GetCubeSkin(index);
  const float s = static_cast<float>(size);
  engine::Image image(size, size);
  ImagePainter p(image);
  p.FillRect({0, 0, s, s}, Brush::Vertical(0.0f, Shade(skin.primary, 0.12f), s, Shade(skin.primary, -0.08f)));
  DrawPattern(image, p, skin, s);
  // Soft light from the top left, then the rim.
  p.FillRect({0, 0, s, s}, Brush::Linear({0, 0}, WithAlpha(kWhite, 0.18f), {s, s}, WithAlpha(kInk, 0.12f)));
  // Drawn after the pattern so that it covers shapes running to the edge. At size 128 it is 7.68
  // pixels wide, and the highlight's rectangle starts at that same inset.
  p.StrokeRoundedRect({0, 0, s, s}, 0.0f, s * 0.06f, Shade(skin.primary, -0.3f));
  p.StrokeRoundedRect({s * 0.06f, s * 0.06f, s * 0.88f, s * 0.88f}, s * 0.04f, s * 0.02f, WithAlpha(kWhite, 0.35f));
  return image;
}

engine::Image MakeObstacleCubeTexture(int size) {
  size = std::clamp(size, 16, 512);
  const float s = static_cast<float>(size);
  const glm::vec4 red = Hex(0xE8394D);
  engine::Image image(size, size);
  ImagePainter p(image);
  p.FillRect({0, 0, s, s}, Brush::Vertical(0.0f, Shade(red, 0.1f), s, Shade(red, -0.12f)));
  // A cross-brace like a crate, in a pale colour no skin uses together with red.
  const float w = s * 0.09f;
  // The ends of the brace run into the frame drawn next, which has the same colour, so they merge
  // into one shape.
  p.FillCapsule({s * 0.14f, s * 0.14f}, {s * 0.86f, s * 0.86f}, w * 0.5f, Hex(0xFFE3E0));
  p.FillCapsule({s * 0.86f, s * 0.14f}, {s * 0.14f, s * 0.86f}, w * 0.5f, Hex(0xFFE3E0));
  p.StrokeRoundedRect({s * 0.08f, s * 0.08f, s * 0.84f, s * 0.84f}, s * 0.05f, w, Hex(0xFFE3E0));
  p.StrokeRoundedRect({0, 0, s, s}, 0.0f, s * 0.06f, Shade(red, -0.35f));
  return image;
}

}  // namespace halvick::art

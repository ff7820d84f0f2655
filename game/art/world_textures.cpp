/*
 * Paints the world's ground, water, hole and sky pictures in code, so no image files are read
 * here. The noisy surfaces are first filled pixel by pixel through PaintPixels, and flat shapes
 * such as kerbs, glints, tufts and pebbles are then drawn over them with an ImagePainter on the
 * same image. That order matters, because the pixel fill overwrites whatever is there. Seamless
 * tiles depend on noise periods and sine waves that fit a whole number of times into the tile, so
 * sizes, scales and periods must be changed together.
 */
#include "game/art/world_textures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/image/image_painter.h"
#include "game/art/art_random.h"
#include "game/art/palette.h"

namespace halvick::art {
namespace {

using engine::Brush;
using engine::ImagePainter;
using namespace palette;

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Colours of one road variant. The surface colour is varied by noise, the marking colour serves
// both the side lines and the dash, and the two kerb colours alternate along the road.
struct RoadStyle {
  glm::vec4 surface;
  glm::vec4 marking;
  glm::vec4 kerbA;
  glm::vec4 kerbB;
};

// Indexed by the wrapped variant, so it needs a full row for each of the kRoadTextureCount
// variants: a missing row would still compile and give a transparent black road.
constexpr std::array<RoadStyle, kRoadTextureCount> kRoadStyles = {{
    {Hex(0x6E7388), kWhite, kRed, kWhite},
    {Hex(0xE8B08A), kYellow, kBlue, kWhite},
    {Hex(0x4B5170), kMint, kPurple, kCream},
    {Hex(0xC9D8E8), Hex(0x4A90D9), Hex(0x2F6DB5), kWhite},   // packed snow
    {Hex(0x3A3336), Hex(0xFF8A3D), Hex(0xD93A2B), Hex(0x2A2326)},  // basalt with glowing seams
    {Hex(0xC89A6A), kWhite, Hex(0x1FB5B0), Hex(0xFFE08A)},   // boardwalk
}};

// Calls colorAt(x, y) for each pixel, row by row, and stores the result over the old value without
// blending.
template <typename ColorAt>
void PaintPixels(engine::Image& image, const ColorAt& colorAt) {
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) image.Set(x, y, engine::ToRgba8(colorAt(x, y)));
  }
}

}  // namespace

engine::Image MakeRoadTexture(int variant) {
  // The double modulo also brings negative variants into range: -1 % 6 is -1, plus 6 is 5, so -1
  // picks the last style.
  const RoadStyle& style =
      kRoadStyles[static_cast<size_t>(((variant % kRoadTextureCount) + kRoadTextureCount) % kRoadTextureCount)];
  constexpr int kWidth = 128;
  constexpr int kLength = 256;
  engine::Image image(kWidth, kLength);
  // Speckled surface; the noise period matches the tile so it repeats.
  PaintPixels(image, [&](int x, int y) {
    // Along the road 256 / 4 gives 64 noise cells, equal to the period, so the last row runs on
    // into the first. Across, 128 / 4 covers just 32 cells, half a period, so the left and right
    // edges do not match.
    const float n = TileNoise(static_cast<float>(x) / 4.0f, static_cast<float>(y) / 4.0f, kLength / 4, 11u);
    const float grit = Hash01(x, y, 12u);
    return Shade(style.surface, (n - 0.5f) * 0.12f + (grit - 0.5f) * 0.06f);
  });
  ImagePainter p(image);
  const float w = kWidth;
  const float l = kLength;
  // Kerbs: alternating blocks, four per tile, with a shadow line inside.
  for (int k = 0; k < 4; ++k) {
    const glm::vec4 c = k % 2 == 0 ? style.kerbA : style.kerbB;
    // Blocks are 64 pixels long. Their number must stay even, so that the last block (kerbB) meets
    // a kerbA block where the texture repeats.
    for (float x : {0.0f, w - 10.0f}) p.FillRect({x, k * l / 4, 10.0f, l / 4}, c);
  }
  p.FillRect({10.0f, 0, 3.0f, l}, WithAlpha(kInk, 0.25f));
  p.FillRect({w - 13.0f, 0, 3.0f, l}, WithAlpha(kInk, 0.25f));
  // Solid side lines and one dashed middle line (one dash per tile, centred
  // so that the dash pattern continues across the seam).
  p.FillRect({18.0f, 0, 4.0f, l}, WithAlpha(style.marking, 0.85f));
  p.FillRect({w - 22.0f, 0, 4.0f, l}, WithAlpha(style.marking, 0.85f));
  // The dash runs from 64 to 192, leaving 64 pixels free at each end; two tiles in a row join
  // these into a gap of 128, twice the length of a kerb block.
  p.FillRoundedRect({w * 0.5f - 3.0f, l * 0.25f, 6.0f, l * 0.5f}, 3.0f, WithAlpha(style.marking, 0.9f));
  return image;
}

engine::Image MakeFinishLineTexture() {
  engine::Image image(128, 32);
  ImagePainter p(image);
  for (int row = 0; row < 2; ++row) {
    for (int i = 0; i < 8; ++i) {
      // Eight squares of 16 fill the width of 128 and two rows the height of 32; adding the row to
      // the parity shifts the colours by one square in the second row.
      p.FillRect({16.0f * i, 16.0f * row, 16.0f, 16.0f}, (i + row) % 2 == 0 ? kWhite : kInk);
    }
  }
  return image;
}

engine::Image MakeWaterTexture() {
  constexpr int kSize = 128;
  engine::Image image(kSize, kSize);
  const glm::vec4 deep = Hex(0x1E8FD8);
  const glm::vec4 shallow = Hex(0x47C9F0);
  PaintPixels(image, [&](int x, int y) {
    const float fx = static_cast<float>(x) / kSize;
    const float fy = static_cast<float>(y) / kSize;
    const float n = TileNoise(fx * 8.0f, fy * 8.0f, 8, 21u);
    // Crests: bands warped by noise, both periodic over the tile.
    const float warp = TileNoise(fx * 4.0f, fy * 4.0f, 4, 22u);
    // The factors 6 and 2 must stay whole numbers: they give six bands down the tile and two
    // ripples across it, which close at the edges. The warp only bends the bands and may have any
    // strength.
    const float crest = std::sin((fy * 6.0f + warp * 1.6f + std::sin(fx * kTwoPi * 2.0f) * 0.15f) * kTwoPi);
    glm::vec4 c = glm::mix(deep, shallow, n);
    // Only the tops of the waves turn white, fading in from nothing at 0.82 to 70 percent at 1; a
    // crest of 0.91 gives 35 percent.
    if (crest > 0.82f) c = glm::mix(c, kWhite, (crest - 0.82f) / 0.18f * 0.7f);
    return c;
  });
  ImagePainter p(image);
  ArtRandom random(23u);
  for (int i = 0; i < 14; ++i) {
    // A glint reaches 2.5 + 1.1 = 3.6 pixels from its centre, so the margin of 4 keeps it from
    // being cut off at the tile's edge.
    const glm::vec2 c(random.Range(4.0f, kSize - 4.0f), random.Range(4.0f, kSize - 4.0f));
    p.FillCapsule(c - glm::vec2(2.5f, 0.0f), c + glm::vec2(2.5f, 0.0f), 1.1f, WithAlpha(kWhite, 0.8f));
  }
  return image;
}

engine::Image MakeTerrainTexture(int variant) {
  static constexpr std::array<std::array<glm::vec4, 3>, kTerrainVariantCount> kGrounds = {{
      {Hex(0x5CC94F), Hex(0x8FE05A), Hex(0x3FA845)},  // meadow
      {Hex(0xE0A040), Hex(0xF2C15A), Hex(0xC47A2E)},  // autumn
      {Hex(0xF2D49B), Hex(0xFFE7B8), Hex(0xD9B478)},  // sand
      {Hex(0xEAF3FB), Hex(0xFFFFFF), Hex(0xB9CFE6)},  // snow
      {Hex(0x4A3F45), Hex(0x5E4C4F), Hex(0xC2412D)},  // basalt, embers in the cracks
      {Hex(0x6FDCCF), Hex(0xF3E0AE), Hex(0x2FB3AC)},  // lagoon shore: shallow water and sand
  }};
  const auto& ground =
      kGrounds[static_cast<size_t>(((variant % kTerrainVariantCount) + kTerrainVariantCount) % kTerrainVariantCount)];
  constexpr int kSize = 128;
  engine::Image image(kSize, kSize);
  PaintPixels(image, [&](int x, int y) {
    const float fx = static_cast<float>(x) / 16.0f;
    const float fy = static_cast<float>(y) / 16.0f;
    const float patches = TileNoise(fx, fy, kSize / 16, 31u + static_cast<uint32_t>(variant));
    // Four times finer than the patches: 32 cells across the tile, so the period is 32 as well.
    const float fine = TileNoise(fx * 4.0f, fy * 4.0f, kSize / 4, 32u);
    // Patch noise up to 0.35 gives the first colour and from 0.85 the second; 0.6 mixes them half
    // and half.
    glm::vec4 c = glm::mix(ground[0], ground[1], std::clamp((patches - 0.35f) * 2.0f, 0.0f, 1.0f));
    // The third colour enters above 0.6 and is capped at half, so the base still shows through:
    // 0.8 gives 0.3, while 1.0 would give 0.6 and is held at 0.5.
    return glm::mix(c, ground[2], std::clamp((fine - 0.6f) * 1.5f, 0.0f, 0.5f));
  });
  // Small tufts.
  ImagePainter p(image);
  ArtRandom random(33u);
  for (int i = 0; i < 24; ++i) {
    const glm::vec2 c(random.Range(4.0f, kSize - 4.0f), random.Range(4.0f, kSize - 4.0f));
    // Three blades that stand closer together at one end (1.2 pixels apart) than at the other (2
    // apart), which fans the tuft out.
    for (float dx : {-2.0f, 0.0f, 2.0f}) {
      p.FillCapsule(c + glm::vec2(dx * 0.6f, 2.0f), c + glm::vec2(dx, -2.0f), 0.7f, WithAlpha(ground[2], 0.8f));
    }
  }
  return image;
}

engine::Image MakeRaisedGroundTexture() {
  constexpr int kSize = 64;
  engine::Image image(kSize, kSize);
  PaintPixels(image, [&](int x, int y) {
    const float fx = static_cast<float>(x) / 8.0f;
    const float fy = static_cast<float>(y) / 8.0f;
    const float grain = TileNoise(fx * 2.0f, fy * 2.0f, kSize / 4, 45u);
    // Layers across the face, a little wavy.
    const float layer = 0.5f + 0.5f * std::sin((static_cast<float>(y) + 3.0f * std::sin(static_cast<float>(x) * kTwoPi / kSize)) *
                                                kTwoPi / 16.0f);
    // Squaring the layer narrows the dark bands. With grain at 0.5 the brightness runs from 0.91
    // between bands to 0.81 in their middle, staying high because vertex colours multiply it.
    const float light = 0.86f + 0.1f * grain - 0.1f * layer * layer;
    return glm::vec4(light, light, light, 1.0f);
  });
  ImagePainter p(image);
  ArtRandom random(47u);
  for (int i = 0; i < 18; ++i) {
    const glm::vec2 c(random.Range(3.0f, kSize - 3.0f), random.Range(3.0f, kSize - 3.0f));
    const float r = random.Range(1.0f, 2.2f);
    p.FillCapsule(c, c + glm::vec2(r, 0.3f), r, glm::vec4(0.7f, 0.7f, 0.72f, 0.9f));
    // A smaller, half-transparent white stroke, shifted up and left, drawn after the grey body so
    // that it reads as a highlight.
    p.FillCapsule(c - glm::vec2(0.4f, 0.4f), c + glm::vec2(r * 0.5f, -0.4f), r * 0.45f, glm::vec4(1.0f, 1.0f, 1.0f, 0.5f));
  }
  return image;
}

engine::Image MakeHoleTexture() {
  constexpr int kSize = 64;
  constexpr float kWall = 0.36f;  // of the depth: the far wall, seen from the road
  engine::Image image(kSize, kSize);
  PaintPixels(image, [&](int x, int y) {
    // Sampling at pixel centres keeps u symmetric, from 0.5 / 64 to 63.5 / 64, so both side walls
    // come out equally wide.
    const float u = (static_cast<float>(x) + 0.5f) / kSize;
    const float v = (static_cast<float>(y) + 0.5f) / kSize;  // 0 at the far edge
    const float grain = TileNoise(static_cast<float>(x) / 4.0f, static_cast<float>(y) / 4.0f, kSize / 4, 71u);
    // Later steps override earlier ones: wall or floor first, then the sides, and last the road's
    // edge, which replaces the top two rows over the full width (row 1 has v = 0.023, row 2
    // already 0.039).
    glm::vec4 c;
    if (v < kWall) {
      // Layered earth, darker the deeper it goes.
      const float depth = v / kWall;
      const float layer = 0.5f + 0.5f * std::sin(v * kTwoPi * 5.0f + 2.0f * std::sin(u * kTwoPi));
      // Before layers and grain, the brightness falls from 0.62 at the top of the wall to 0.18 at
      // its foot.
      const float light = (0.62f - 0.44f * depth) * (0.88f + 0.08f * layer + 0.06f * grain);
      c = glm::vec4(light, light * 0.8f, light * 0.62f, 1.0f);
    } else {
      // The floor starts at 0.09 below the wall and darkens to about 0.04 at the near edge, well
      // under the wall's foot, so the two stay distinct.
      const float light = 0.09f - 0.05f * (v - kWall) / (1.0f - kWall) + 0.015f * grain;
      c = glm::vec4(light, light, light * 1.25f, 1.0f);
    }
    // The side walls fall away from each edge, in shade.
    const float side = std::min(u, 1.0f - u) / 0.07f;
    if (side < 1.0f) c = glm::mix(glm::vec4(0.3f, 0.25f, 0.21f, 1.0f) * (1.0f - 0.6f * v), c, side);
    // The cut edge of the road at the far side.
    if (v < 0.035f) c = glm::vec4(0.52f, 0.53f, 0.57f, 1.0f);
    return c;
  });
  return image;
}

std::span<const SkyColors> SkyColorSets() {
  // Must stay static: the returned span only points at this array and would dangle if it lived on
  // the stack.
  static constexpr std::array<SkyColors, 8> kSkies = {{
      {Hex(0x3EA8F5), Hex(0xBFEFFF)},  // clear day
      {Hex(0xFF7E8A), Hex(0xFFD9A0)},  // sunset
      {Hex(0x27C4B8), Hex(0xD9FFF0)},  // mint morning
      {Hex(0x8A6FF0), Hex(0xFFC9E8)},  // lavender dusk
      {Hex(0xFFA64D), Hex(0xFFF1C2)},  // golden hour
      {Hex(0x1E3A78), Hex(0x9FD3F0)},  // polar evening
      {Hex(0x5A1F2E), Hex(0xFF9A5C)},  // ash and glow
      {Hex(0x00A6D6), Hex(0xC8FFF4)},  // tropical noon
  }};
  return kSkies;
}

engine::Image MakeSkyTexture(const SkyColors& sky, int height) {
  // Zero, negative or single-row heights become 2, which leaves at least one row for each end of
  // the gradient.
  height = std::max(height, 2);
  engine::Image image(4, height);
  ImagePainter p(image);
  p.FillRect({0, 0, 4.0f, static_cast<float>(height)},
             Brush::Vertical(0.0f, sky.top, static_cast<float>(height), sky.bottom));
  return image;
}

}  // namespace halvick::art

/*
 * Lays out UI pictures and text as one shared vertex list and index list, cut into draw commands
 * that each cover a run of indices with one texture kind, texture and clip. Clear sets the screen
 * size and resets the clip. AddImage and AddText then append in call order, each choosing its
 * command through Use before pushing geometry, since the push helpers add their index counts to
 * the last command. Positions have y up, while picture v runs down.
 */
#include "engine/render/frame/ui_batch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

glm::vec2 Lerp2(glm::vec2 a, glm::vec2 b, glm::vec2 t) { return a + (b - a) * t; }

// Both helpers need the enumerators in reading order, three to a row: value 5 gives column 2 and
// row 1, so right and middle.
int Column(UiTextAlign a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int Row(UiTextAlign a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower

}  // namespace

// Decodes the UTF-8 sequence at `i`, which must be below text.size(), and moves `i` past it. A
// malformed or cut-off sequence gives U+FFFD and consumes a single byte, so callers' loops still
// advance and decoding resumes at the next byte.
char32_t NextCodePoint(std::string_view text, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char lead = byte(i);
  // The lead byte's high bits tell how many bytes follow; a stray continuation byte gets -1.
  int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
  if (extra == 0) {
    ++i;
    return lead;
  }
  if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) {
    ++i;
    return U'\uFFFD';
  }
  // Keeps the lead's payload bits: five, four or three for one, two or three following bytes. E2
  // 82 AC goes 0x2, 0x82, 0x20AC.
  char32_t cp = lead & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    unsigned char c = byte(i + static_cast<size_t>(k));
    if ((c & 0xC0) != 0x80) {
      ++i;
      return U'\uFFFD';
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  i += static_cast<size_t>(extra) + 1;
  return cp;
}

void UiBatch::Clear(int screenWidth, int screenHeight) {
  vertices_.clear();
  indices_.clear();
  commands_.clear();
  screen_ = {{0.0f, 0.0f}, {static_cast<float>(screenWidth), static_cast<float>(screenHeight)}};
  clip_ = screen_;
}

void UiBatch::ResetClip() { clip_ = screen_; }

// Makes the last command fit the wanted state, opening a new one only on a change, so neighbours
// that share a state draw together. The texture is compared for images alone; for the other kinds
// the kind is enough.
void UiBatch::Use(UiTextureKind kind, const std::shared_ptr<const Texture>& texture) {
  if (!commands_.empty()) {
    UiDrawCommand& last = commands_.back();
    bool sameTexture = last.kind == kind && (kind != UiTextureKind::Image || last.texture == texture);
    if (sameTexture && last.clip == clip_) return;
    // Its firstIndex is still right, because no indices were added since it was opened.
    if (last.indexCount == 0) {  // nothing drawn with it: reuse the slot
      last.kind = kind;
      last.texture = texture;
      last.clip = clip_;
      return;
    }
  }
  UiDrawCommand command;
  command.kind = kind;
  command.texture = texture;
  command.firstIndex = static_cast<uint32_t>(indices_.size());
  command.clip = clip_;
  commands_.push_back(std::move(command));
}

// Needs a command from Use. Corners run clockwise on screen from the top left, and two triangles
// share the diagonal from corner 0 to corner 2.
void UiBatch::PushQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color) {
  auto base = static_cast<uint32_t>(vertices_.size());
  // Picture row 0 (v = uvMin.y) at the top of the rectangle, which is max.y.
  vertices_.push_back({{min.x, max.y}, {uvMin.x, uvMin.y}, color});
  vertices_.push_back({{max.x, max.y}, {uvMax.x, uvMin.y}, color});
  vertices_.push_back({{max.x, min.y}, {uvMax.x, uvMax.y}, color});
  vertices_.push_back({{min.x, min.y}, {uvMin.x, uvMax.y}, color});
  for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + k);
  commands_.back().indexCount += 6;
}

void UiBatch::AddImage(const UiImageQuad& q) {
  float fill = std::clamp(q.fillAmount, 0.0f, 1.0f);
  // Leaving before Use keeps invisible images from breaking a run of commands.
  if (fill <= 0.0f || q.color.w <= 0.0f) return;
  if (q.rect.max.x <= q.rect.min.x || q.rect.max.y <= q.rect.min.y) return;
  const size_t first = vertices_.size();
  AddUnturnedImage(q, fill);
  if (q.axisX != glm::vec2(1.0f, 0.0f) || q.axisY != glm::vec2(0.0f, 1.0f)) Turn(q, first);
}

// Turns the vertices from `first` on, which are this image's alone, about a pivot given as a
// fraction of the rectangle. With axisX (0, 1) and axisY (-1, 0), an offset of (10, 0) becomes (0,
// 10). Turning after layout lets fills and borders be cut along the image's own axes.
void UiBatch::Turn(const UiImageQuad& q, size_t first) {
  const glm::vec2 pivot = q.rect.min + (q.rect.max - q.rect.min) * q.pivot;
  for (size_t i = first; i < vertices_.size(); ++i) {
    const glm::vec2 d = vertices_[i].position - pivot;
    vertices_[i].position = pivot + q.axisX * d.x + q.axisY * d.y;
  }
}

void UiBatch::AddUnturnedImage(const UiImageQuad& q, float fill) {
  bool textured = q.texture && !q.texture->image.Empty();
  Use(textured ? UiTextureKind::Image : UiTextureKind::White, textured ? q.texture : nullptr);
  // A partial radial fill takes precedence over borders; a full one is drawn as a sliced or plain
  // picture.
  if (q.fill == UiFillMethod::Radial && fill < 1.0f) {
    PushRadial(q);
    return;
  }
  bool sliced = textured && (q.border.x > 0.0f || q.border.y > 0.0f || q.border.z > 0.0f || q.border.w > 0.0f);
  if (sliced) {
    PushSliced(q, fill);
    return;
  }
  glm::vec2 max = q.rect.max;
  glm::vec2 uvMax = q.uvMax;
  if (fill < 1.0f) {  // horizontal: cut the rectangle and its picture alike
    max.x = q.rect.min.x + (q.rect.max.x - q.rect.min.x) * fill;
    uvMax.x = q.uvMin.x + (q.uvMax.x - q.uvMin.x) * fill;
  }
  PushQuad(q.rect.min, max, q.uvMin, uvMax, q.color);
}

void UiBatch::PushSliced(const UiImageQuad& q, float fill) {
  const Image& image = q.texture->image;
  glm::vec2 texels{static_cast<float>(image.Width()), static_cast<float>(image.Height())};
  glm::vec2 spritePixels = (q.uvMax - q.uvMin) * texels;
  glm::vec2 size = q.rect.max - q.rect.min;
  // Borders are in picture pixels and grow with the height: a sprite 32 high in a rectangle 64
  // high turns a border of 8 into 16.
  float scale = spritePixels.y > 0.0f ? size.y / spritePixels.y : 1.0f;
  float left = q.border.x * scale, bottom = q.border.y * scale, right = q.border.z * scale, top = q.border.w * scale;
  // A filled bar is the full bar cut at the fill's end, so its caps keep their
  // size and shape; one too short for its caps is laid out as long as they are.
  // An unfilled image too small for its borders shrinks them together.
  float far = q.rect.max.x;
  if (fill < 1.0f) {
    // With caps of 16 each and a width of 20, the bar is laid out 32 long; a fill of 0.5 still
    // ends at 10, inside the left cap.
    far = std::max(far, q.rect.min.x + left + right);
  } else if (left + right > size.x && left + right > 0.0f) {
    float k = size.x / (left + right);
    left *= k;
    right *= k;
  }
  if (bottom + top > size.y && bottom + top > 0.0f) {
    float k = size.y / (bottom + top);
    bottom *= k;
    top *= k;
  }
  const float end = fill < 1.0f ? q.rect.min.x + size.x * fill : q.rect.max.x;
  const float xs[4] = {q.rect.min.x, q.rect.min.x + left, far - right, far};
  const float ys[4] = {q.rect.min.y, q.rect.min.y + bottom, q.rect.max.y - top, q.rect.max.y};
  const float us[4] = {q.uvMin.x, q.uvMin.x + q.border.x / texels.x, q.uvMax.x - q.border.z / texels.x, q.uvMax.x};
  // v runs down the picture: the bottom row of cells samples near uvMax.y.
  const float vs[4] = {q.uvMax.y, q.uvMax.y - q.border.y / texels.y, q.uvMin.y + q.border.w / texels.y, q.uvMin.y};
  // Each column cut at the fill's end, its picture with it.
  float cutX[3], cutU[3];
  for (int col = 0; col < 3; ++col) {
    cutX[col] = std::min(xs[col + 1], end);
    cutU[col] = us[col + 1];
    // True only when the end falls strictly inside the column, so the division never meets a zero
    // width. Columns wholly past the end are skipped below.
    if (cutX[col] < xs[col + 1] && cutX[col] > xs[col]) {
      cutU[col] = us[col] + (us[col + 1] - us[col]) * (cutX[col] - xs[col]) / (xs[col + 1] - xs[col]);
    }
  }
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      if (cutX[col] <= xs[col] || ys[row + 1] <= ys[row]) continue;
      PushQuad({xs[col], ys[row]}, {cutX[col], ys[row + 1]}, {us[col], vs[row + 1]}, {cutU[col], vs[row]}, q.color);
    }
  }
}

void UiBatch::PushRadial(const UiImageQuad& q) {
  // A fan from the centre, clockwise from twelve o'clock, through the corners
  // the swept angle passes.
  constexpr float kTurn = 2.0f * std::numbers::pi_v<float>;
  glm::vec2 centre = (q.rect.min + q.rect.max) * 0.5f;
  glm::vec2 half = (q.rect.max - q.rect.min) * 0.5f;
  // x comes first in atan2 because angles start at the top and run clockwise. A square gives
  // corners at 45, 135, 225 and 315 degrees.
  float corner = std::atan2(half.x, half.y);  // angle of the top-right corner from the top
  std::array<float, 4> corners{corner, kTurn * 0.5f - corner, kTurn * 0.5f + corner, kTurn - corner};
  float end = std::clamp(q.fillAmount, 0.0f, 1.0f) * kTurn;

  // Follows the angle's ray from the centre to whichever side it meets first; the huge fallback
  // rules out a side the ray runs parallel to.
  auto pointAt = [&](float angle) {
    glm::vec2 d{std::sin(angle), std::cos(angle)};
    float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
    float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
    return centre + d * std::min(tx, ty);
  };
  auto vertexAt = [&](glm::vec2 p) {
    glm::vec2 t = (p - q.rect.min) / (q.rect.max - q.rect.min);
    // Screen y grows upward, picture v downward.
    glm::vec2 uv = Lerp2(q.uvMin, q.uvMax, {t.x, 1.0f - t.y});
    vertices_.push_back({p, uv, q.color});
  };

  auto centreIndex = static_cast<uint32_t>(vertices_.size());
  vertexAt(centre);
  vertexAt(pointAt(0.0f));
  for (float c : corners) {
    // A fill of 0.3 on a square ends at 108 degrees, so only the 45 degree corner is passed and
    // the fan has two triangles. A corner exactly at the end is left to the end vertex.
    if (c >= end) break;
    vertexAt(pointAt(c));
  }
  vertexAt(pointAt(end));
  auto last = static_cast<uint32_t>(vertices_.size());
  for (uint32_t k = centreIndex + 1; k + 1 < last; ++k) {
    indices_.push_back(centreIndex);
    indices_.push_back(k);
    indices_.push_back(k + 1);
    commands_.back().indexCount += 3;
  }
}

// Must skip missing glyphs just as AddText does, or centred and right-aligned lines would shift.
float UiBatch::LineWidth(std::string_view line, float scale) {
  float width = 0.0f;
  for (size_t i = 0; i < line.size();) {
    if (const Glyph* g = glyphs_->GetGlyph(NextCodePoint(line, i))) width += g->advance * scale;
  }
  return width;
}

glm::vec2 UiBatch::MeasureText(std::string_view utf8, float fontSize) {
  if (glyphs_ == nullptr || glyphs_->baseSize() <= 0.0f) return {0.0f, 0.0f};
  float scale = fontSize / glyphs_->baseSize();
  float width = 0.0f;
  int lines = 0;
  size_t start = 0;
  // The `<=` counts an empty last line, so "a\n" measures two lines and an empty string one.
  while (start <= utf8.size()) {
    size_t end = utf8.find('\n', start);
    if (end == std::string_view::npos) end = utf8.size();
    width = std::max(width, LineWidth(utf8.substr(start, end - start), scale));
    ++lines;
    start = end + 1;
  }
  return {width, static_cast<float>(lines) * glyphs_->lineSkip() * scale};
}

void UiBatch::AddText(std::string_view utf8, ScreenRect rect, float fontSize, glm::vec4 color, UiTextAlign align,
                      UiTextFit fit) {
  if (glyphs_ == nullptr || utf8.empty() || fontSize <= 0.0f || color.w <= 0.0f) return;
  if (fit == UiTextFit::ShrinkToWidth) {
    // Widths grow with the size, so one measure gives the size that fits.
    const float width = MeasureText(utf8, fontSize).x;
    const float room = rect.max.x - rect.min.x;
    // A width of 200 in a room of 150 takes size 20 down to 15; no room at all gives 0 and draws
    // nothing.
    if (width > room) fontSize *= std::max(room, 0.0f) / width;
    if (fontSize <= 0.0f) return;
  }
  Use(UiTextureKind::Font, nullptr);
  float scale = fontSize / glyphs_->baseSize();
  float lineSkip = glyphs_->lineSkip() * scale;
  int lineCount = 1 + static_cast<int>(std::count(utf8.begin(), utf8.end(), '\n'));
  float blockHeight = static_cast<float>(lineCount) * lineSkip;
  float top = rect.max.y;
  // Centres the block: 40 high in a rectangle from 0 to 100, its top is at 70.
  if (Row(align) == 1) top = (rect.min.y + rect.max.y + blockHeight) * 0.5f;
  if (Row(align) == 2) top = rect.min.y + blockHeight;
  float baseline = std::round(top - glyphs_->ascent() * scale);

  size_t start = 0;
  while (start <= utf8.size()) {
    size_t end = utf8.find('\n', start);
    if (end == std::string_view::npos) end = utf8.size();
    std::string_view line = utf8.substr(start, end - start);
    float width = LineWidth(line, scale);
    float pen = rect.min.x;
    if (Column(align) == 1) pen = (rect.min.x + rect.max.x - width) * 0.5f;
    if (Column(align) == 2) pen = rect.max.x - width;
    pen = std::round(pen);
    for (size_t i = 0; i < line.size();) {
      const Glyph* g = glyphs_->GetGlyph(NextCodePoint(line, i));
      if (g == nullptr) continue;
      // A glyph without a picture only moves the pen.
      if (g->size.x > 0.0f && g->size.y > 0.0f) {
        glm::vec2 topLeft{pen + g->bearing.x * scale, baseline + g->bearing.y * scale};
        glm::vec2 min{topLeft.x, topLeft.y - g->size.y * scale};
        glm::vec2 max{topLeft.x + g->size.x * scale, topLeft.y};
        PushQuad(min, max, g->uvMin, g->uvMax, color);
      }
      pen += g->advance * scale;
    }
    baseline -= lineSkip;
    start = end + 1;
  }
}

}  // namespace engine

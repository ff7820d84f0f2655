// The UI's picture for one frame as triangles: every widget image, filled
// image and text label becomes quads (or a fan, for a radial fill) in screen
// pixels, origin bottom left, and consecutive quads with the same texture and
// clip rectangle share one draw command. Drawn after the 3D scene, in the
// order they were added (later on top).
//
// The batch owns its buffers and reuses them: a steady HUD allocates nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/image/texture.h"
#include "engine/render/frame/glyph_source.h"
#include "engine/ui/ui_styles.h"

namespace engine {

struct ScreenRect {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  bool operator==(const ScreenRect&) const = default;
};

struct UiVertex {
  glm::vec2 position{0.0f};
  glm::vec2 uv{0.0f};
  glm::vec4 color{1.0f};
};

// What texture a command samples.
enum class UiTextureKind : uint8_t {
  White,  // plain rectangles
  Image,  // a sprite's texture
  Font,   // the glyph atlas
};

struct UiDrawCommand {
  UiTextureKind kind = UiTextureKind::White;
  std::shared_ptr<const Texture> texture;  // for Image: keeps the texture alive until drawn
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  ScreenRect clip;  // scissor, in screen pixels
};

// One image of a widget.
struct UiImageQuad {
  ScreenRect rect;
  glm::vec4 color{1.0f};
  std::shared_ptr<const Texture> texture;  // nullptr: a plain rectangle of `color`
  glm::vec2 uvMin{0.0f};                   // the sprite's part of the texture (v down)
  glm::vec2 uvMax{1.0f};
  UiFillMethod fill = UiFillMethod::Horizontal;
  float fillAmount = 1.0f;
  // 9-slice: texture pixels at each edge (left, bottom, right, top) that keep
  // their shape when stretched. They are scaled with the rectangle's height
  // against the sprite's, so a pill or a button keeps round ends at any size.
  // A horizontal fill cuts the full-length picture at its end; radial fills
  // are not sliced.
  glm::vec4 border{0.0f};
  // A turn of the picture about `pivot` (a fraction of rect): the screen
  // directions of its x and y axes.
  glm::vec2 axisX{1.0f, 0.0f};
  glm::vec2 axisY{0.0f, 1.0f};
  glm::vec2 pivot{0.5f, 0.5f};
};

class UiBatch {
 public:
  // Starts a new frame for a screen of the given size (also the default clip).
  void Clear(int screenWidth, int screenHeight);
  // Where text finds its glyphs; not owned. Without one, text draws nothing.
  void SetGlyphSource(GlyphSource* glyphs) { glyphs_ = glyphs; }

  void SetClip(ScreenRect clip) { clip_ = clip; }
  void ResetClip();

  void AddImage(const UiImageQuad& quad);
  void AddRect(ScreenRect rect, glm::vec4 color) { AddImage({rect, color}); }
  // UTF-8 text inside `rect`, lines split at '\n', at `fontSize` pixels (or
  // less, to fit the rectangle's width, with ShrinkToWidth).
  void AddText(std::string_view utf8, ScreenRect rect, float fontSize, glm::vec4 color,
               UiTextAlign align = UiTextAlign::MiddleCenter, UiTextFit fit = UiTextFit::Overflow);
  // Width and height the text would take at `fontSize`.
  glm::vec2 MeasureText(std::string_view utf8, float fontSize);

  const std::vector<UiVertex>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  const std::vector<UiDrawCommand>& commands() const { return commands_; }
  bool empty() const { return indices_.empty(); }

 private:
  void Use(UiTextureKind kind, const std::shared_ptr<const Texture>& texture);
  void PushSliced(const UiImageQuad& quad, float fill);
  void PushQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color);
  void PushRadial(const UiImageQuad& quad);
  void AddUnturnedImage(const UiImageQuad& quad, float fill);
  // Turns the vertices from `first` on as the quad's axes say.
  void Turn(const UiImageQuad& quad, size_t first);
  float LineWidth(std::string_view line, float scale);

  std::vector<UiVertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<UiDrawCommand> commands_;
  GlyphSource* glyphs_ = nullptr;
  ScreenRect screen_;
  ScreenRect clip_;
};

// Decodes one UTF-8 code point at `i` and moves past it; malformed bytes read
// as U+FFFD one byte at a time.
char32_t NextCodePoint(std::string_view text, size_t& i);

}  // namespace engine

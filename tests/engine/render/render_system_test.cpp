#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/render_system.h"
#include "engine/render/sprite.h"
#include "engine/render/text/glyph_atlas.h"
#include "engine/ui/immediate_gui.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "tests/support/ui_fixture.h"

namespace {

using RenderSystemUi = testing_support::UiTest;

// Draws a red square from code, over the canvases.
class SquareLayer : public engine::UiLayer {
 public:
  void AppendUi(engine::UiBatch& batch) override { batch.AddRect({{0, 0}, {10, 10}}, {1, 0, 0, 1}); }
};

TEST_F(RenderSystemUi, CanvasWidgetsThenLayersThenLabels) {
  auto sprite = engine::MakeSprite("bar", engine::Image(8, 8, {255, 255, 255, 255}));
  auto* image = Box("bar", {0, 0}, {540, 100})->gameObject()->AddComponent<engine::UiImage>();
  image->SetSprite(sprite);
  image->SetFillAmount(0.5f);
  auto* label = Box("label", {0, 200}, {540, 100})->gameObject()->AddComponent<engine::Text>();
  label->SetText("Hi");

  engine::RenderSystem render;
  SquareLayer layer;
  render.AddUiLayer(&layer);
  Step();
  render.BuildFrame(540, 960);

  const auto& commands = render.ui().commands();
  ASSERT_GE(commands.size(), 2u);
  EXPECT_EQ(commands[0].kind, engine::UiTextureKind::Image);
  EXPECT_EQ(commands[0].texture, sprite->texture);
  // Half a bar of 540 canvas units on a half-size screen: 135 pixels wide.
  float right = 0.0f;
  for (uint32_t i = 0; i < commands[0].indexCount; ++i) {
    right = std::max(right, render.ui().vertices()[render.ui().indices()[commands[0].firstIndex + i]].position.x);
  }
  EXPECT_FLOAT_EQ(right, 135.0f);
  EXPECT_EQ(commands.back().kind, engine::UiTextureKind::White);  // the layer's square, on top
  render.RemoveUiLayer(&layer);
}

TEST(GlyphAtlas, RendersTextWithTheSystemFont) {
  std::string path = engine::GlyphAtlas::FontPath();
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "no font at " << path;
  std::string error;
  auto atlas = engine::GlyphAtlas::Open(path, 32, &error);
  ASSERT_NE(atlas, nullptr) << error;
  EXPECT_EQ(atlas->glyphCount(), 95u);  // printable ASCII at once
  const engine::Glyph* w = atlas->GetGlyph(U'W');
  const engine::Glyph* i = atlas->GetGlyph(U'i');
  ASSERT_TRUE(w && i);
  EXPECT_GT(w->advance, i->advance);
  EXPECT_GT(w->uvMax.x, w->uvMin.x);
  uint32_t version = atlas->version();
  EXPECT_NE(atlas->GetGlyph(U'\u00E9'), nullptr);  // added on first use
  EXPECT_GT(atlas->version(), version);
  EXPECT_EQ(atlas->GetGlyph(U'\U0010FFFD'), nullptr);  // private use: in no font
  EXPECT_GT(atlas->lineSkip(), atlas->ascent());
}

TEST(GlyphAtlas, AMissingFontNamesTheFile) {
  std::string error;
  EXPECT_EQ(engine::GlyphAtlas::Open("/no/such/font.ttf", 32, &error), nullptr);
  EXPECT_NE(error.find("/no/such/font.ttf"), std::string::npos);
}

}  // namespace

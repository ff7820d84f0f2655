// Drawing, as a system of the frame loop: at FramePhase::Render it builds the
// frame on the CPU (culling, batching, the UI's quads) and, when a GPU
// backend is attached, draws it. Without a backend (headless runs, tests,
// benchmarks) BuildFrame still does the CPU half on request.
//
// The UI is drawn over the 3D picture in this order: the canvases' widgets
// (the UI system's draw list), the code-drawn UI layers in the order added,
// then the immediate-mode labels.
#pragma once

#include <vector>

#include "engine/ui/ui_draw_item.h"

#include "engine/loop/engine.h"
#include "engine/render/frame/frame_builder.h"
#include "engine/render/frame/ui_batch.h"

namespace engine {

class GlRenderer;
class GlyphAtlas;
struct FrameLook;

// Something that puts quads and text on the UI, once per drawn frame.
class UiLayer {
 public:
  virtual ~UiLayer() = default;
  virtual void AppendUi(UiBatch& batch) = 0;
};

// Turns the UI system's draw list into quads and text.
void AppendUiDrawList(const std::vector<UiDrawItem>& items, UiBatch& batch);

// The look of this frame from RenderSettings, the quality level and the camera.
FrameLook GatherFrameLook(const class Camera* camera);

class RenderSystem : public EngineSystem {
 public:
  RenderSystem();
  ~RenderSystem() override;

  // The running engine's render system, made on first use.
  static RenderSystem& Current();

  void OnPhase(FramePhase phase) override;

  // The GPU backend and the font; not owned, nullptr for none.
  void SetBackend(GlRenderer* renderer) { renderer_ = renderer; }
  void SetFont(GlyphAtlas* font);
  GlyphAtlas* font() const { return font_; }
  // Layers are not owned; remove one before it goes.
  void AddUiLayer(UiLayer* layer);
  void RemoveUiLayer(UiLayer* layer);

  // The CPU half of a frame for a picture of width x height pixels.
  void BuildFrame(int width, int height);

  const FrameBuilder& frame() const { return frame_; }
  const UiBatch& ui() const { return ui_; }
  // Draw calls of the last drawn frame (0 without a backend).
  int drawCalls() const { return drawCalls_; }
  // Wall-clock seconds of the last frame's GL calls (the backend's Draw).
  double backendSeconds() const { return backendSeconds_; }
  bool hasBackend() const { return renderer_ != nullptr; }

 private:
  void BuildUi(int width, int height);

  FrameBuilder frame_;
  FrameView view_;
  UiBatch ui_;
  std::vector<UiLayer*> layers_;
  GlRenderer* renderer_ = nullptr;
  GlyphAtlas* font_ = nullptr;
  int drawCalls_ = 0;
  double backendSeconds_ = 0.0;
};

}  // namespace engine

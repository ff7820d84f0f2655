/*
 * Once per Render phase, the scene's registered renderers and the UI are turned into CPU-side
 * batches, which then go to the backend together with a FrameLook gathered from the settings, the
 * light and the main camera. BuildFrame fills view_ and frame_ first and the UI batch after them,
 * and Draw reads all three, so it has to come last. UI layers and the font are borrowed pointers
 * that must stay valid while they are set here.
 */
#include "engine/render/render_system.h"

#include <algorithm>
#include <chrono>

#include "engine/core/time.h"
#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "engine/render/directional_light.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_registry.h"
#include "engine/render/render_settings.h"
#include "engine/render/text/glyph_atlas.h"
#include "engine/ui/immediate_gui.h"
#include "engine/ui/ui_system.h"

namespace engine {

FrameLook GatherFrameLook(const Camera* camera) {
  FrameLook look;
  const auto& sky = RenderSettings::skybox();
  // A sky material with any other shader counts as no sky, and the look keeps its defaults for it.
  if (sky && sky->shader == ShaderKind::Sky) {
    look.hasSky = true;
    look.skyTop = sky->color.ToVec4();
    look.skyBottom = sky->secondaryColor.ToVec4();
  }
  if (camera != nullptr) look.clearColor = camera->backgroundColor.ToVec4();
  const DirectionalLight* light = DirectionalLight::current();
  // A current directional light replaces both the ambient colour and the sun direction of
  // RenderSettings; without one, both come from the settings.
  Color ambient = light != nullptr ? light->ambient : RenderSettings::ambientLight();
  look.ambient = {ambient.r, ambient.g, ambient.b};
  look.sunDirection = light != nullptr ? light->direction() : RenderSettings::sunDirection();
  look.fogColor = RenderSettings::fogColor().ToVec4();
  look.fogStart = RenderSettings::fogStart();
  look.fogEnd = RenderSettings::fogEnd();
  // The id can be cached in a static because ids last as long as the process. The colour is read
  // anew each time, since it belongs to the run.
  static const int foamId = Shader::PropertyToID("_FoamColor");
  look.foamColor = Shader::GetGlobalColor(foamId).ToVec4();
  look.time = static_cast<float>(Time::GameTime());
  // High quality alone is not enough: the camera must ask for post-processing too. At level 1 both
  // this and vertex lighting are off.
  look.postProcessing = QualitySettings::GetQualityLevel() >= 2 && camera != nullptr && camera->renderPostProcessing;
  look.vertexLighting = QualitySettings::GetQualityLevel() <= 0;
  return look;
}

RenderSystem::RenderSystem() { layers_.reserve(8); }
RenderSystem::~RenderSystem() = default;

RenderSystem& RenderSystem::Current() {
  return EngineSystems::Current().GetOrAdd<RenderSystem>({FramePhase::Render});
}

// The UI batch and the backend's Draw must work from the same font, so both are changed together.
void RenderSystem::SetFont(GlyphAtlas* font) {
  font_ = font;
  ui_.SetGlyphSource(font);
}

void RenderSystem::AddUiLayer(UiLayer* layer) {
  // Null and already listed layers are ignored, so a layer added twice still draws once per frame
  // and one RemoveUiLayer is enough to drop it.
  if (layer != nullptr && std::find(layers_.begin(), layers_.end(), layer) == layers_.end()) layers_.push_back(layer);
}

void RenderSystem::RemoveUiLayer(UiLayer* layer) { std::erase(layers_, layer); }

void RenderSystem::OnPhase(FramePhase phase) {
  // Without a backend the phase builds nothing, which leaves headless callers to call BuildFrame
  // themselves.
  if (phase != FramePhase::Render || renderer_ == nullptr) return;
  int width = Screen::width();
  int height = Screen::height();
  BuildFrame(width, height);
  // The measured time includes GatherFrameLook, as it is evaluated as an argument of Draw, but not
  // BuildFrame.
  const auto drawStart = std::chrono::steady_clock::now();
  renderer_->Draw(frame_, view_, GatherFrameLook(Camera::main()), ui_, font_);
  backendSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - drawStart).count();
  drawCalls_ = renderer_->drawCalls();
}

void RenderSystem::BuildFrame(int width, int height) {
  const RenderRegistry& registry = RenderRegistry::Shared();
  FrameBuilder::Sources sources{registry.meshRenderers(), registry.particleSystems(), registry.skidMarks()};
  if (const Camera* camera = Camera::main()) {
    view_ = MakeFrameView(*camera, width, height);
    // Where the fog amount of the shaders (gl_shaders.cpp) reaches one.
    const float fullFog = std::max(RenderSettings::fogEnd(), RenderSettings::fogStart() + 0.001f);
    // The limit stays just beyond the fog's start even when its end is not: the defaults 60 and
    // 220 give 220, while start 60 and end 50 give 60.001.
    frame_.Build(sources, view_, QualitySettings::GetQualityLevel(), fullFog);
  } else {
    // Starting from a fresh view drops what the last camera left behind. A window of size 0 still
    // gets a 1 x 1 view.
    view_ = FrameView{};
    view_.width = std::max(width, 1);
    view_.height = std::max(height, 1);
    frame_.Build({}, view_, 0);  // nothing to see without a camera
  }
  BuildUi(width, height);
}

void AppendUiDrawList(const std::vector<UiDrawItem>& items, UiBatch& batch) {
  for (const UiDrawItem& item : items) {
    // The batch keeps its clip between calls, so it is set for each item and reset after the loop;
    // otherwise the last item's clip would cut whatever is added next.
    batch.SetClip({item.clip.min, item.clip.max});
    if (item.kind == UiDrawKind::Text) {
      batch.AddText(item.text, {item.rect.min, item.rect.max}, item.fontSize, item.color.ToVec4(),
                    item.alignment, item.fit);
      continue;
    }
    UiImageQuad quad;
    quad.rect = {item.rect.min, item.rect.max};
    quad.color = item.color.ToVec4();
    // Without a sprite the quad keeps the texture, UVs and border that UiImageQuad starts with.
    if (item.sprite != nullptr) {
      quad.texture = item.sprite->texture;
      quad.uvMin = item.sprite->uvMin;
      quad.uvMax = item.sprite->uvMax;
      quad.border = item.sprite->border;
    }
    quad.fill = item.fillMethod;
    quad.fillAmount = item.fillAmount;
    quad.axisX = item.axisX;
    quad.axisY = item.axisY;
    quad.pivot = item.pivot;
    batch.AddImage(quad);
  }
  batch.ResetClip();
}

void RenderSystem::BuildUi(int width, int height) {
  ui_.Clear(width, height);
  // The canvases' widgets first, then the code-drawn layers, then debug labels.
  if (UiSystem* system = UiSystem::Find()) AppendUiDrawList(system->DrawList(), ui_);
  for (UiLayer* layer : layers_) {
    // A clip set by one layer must not carry over into the next one or into the labels.
    ui_.ResetClip();
    layer->AppendUi(ui_);
  }
  ui_.ResetClip();
  // Immediate-mode labels: rectangles from the top left of the screen.
  for (size_t i = 0; i < ImmediateGui::LabelCount(); ++i) {
    const GuiLabel& label = ImmediateGui::GetLabel(i);
    // Label rectangles hold x, y, width and height with y counted downwards, while the batch
    // counts upwards. At height 720, a label with y 10 and height 20 spans 690 to 710.
    float top = static_cast<float>(height) - label.rect.y;
    ScreenRect rect{{label.rect.x, top - label.rect.w}, {label.rect.x + label.rect.z, top}};
    ui_.AddText(label.text, rect, static_cast<float>(label.fontSize), label.color.ToVec4(), UiTextAlign::UpperLeft);
  }
}

}  // namespace engine

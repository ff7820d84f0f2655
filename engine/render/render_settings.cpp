/*
 * Reads and writes go straight to a RenderState looked up from the current engine context on each
 * call, so no accessor holds a copy that could go stale when another engine becomes current. The
 * property id map stands apart from that state. An id is an index into globalColors, which lets
 * code hold on to ids while each run fills its own colours.
 */
#include "engine/render/render_settings.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/engine_context.h"

namespace engine {
namespace {

// The settings of one run.
struct RenderState {
  int quality = 1;
  std::vector<Color> globalColors;  // by property id
  std::shared_ptr<Material> sky;
  Color ambient{0.55f, 0.58f, 0.65f, 1.0f};
  glm::vec3 sun = glm::normalize(glm::vec3(-0.35f, -1.0f, 0.45f));
  Color fog{0.75f, 0.88f, 1.0f, 1.0f};
  float fogStart = 60.0f;
  float fogEnd = 220.0f;
};

RenderState& ContextRenderState() { return EngineContext::CurrentState<RenderState>(); }

// Property ids are kept for the process: code keeps them in statics.
std::unordered_map<std::string, int>& PropertyIds() {
  static std::unordered_map<std::string, int> ids;
  return ids;
}

}  // namespace

int QualitySettings::GetQualityLevel() { return ContextRenderState().quality; }
// Out-of-range levels are pulled to the nearest valid one: 5 becomes 2 and -1 becomes 0. The
// second argument has no effect here.
void QualitySettings::SetQualityLevel(int level, bool) { ContextRenderState().quality = std::clamp(level, 0, 2); }

int Shader::PropertyToID(std::string_view name) {
  auto& ids = PropertyIds();
  // The size is taken before the insertion, so the first name gets 0, the next 1, and so on
  // without gaps. A known name inserts nothing and keeps its old id.
  auto [it, added] = ids.try_emplace(std::string(name), static_cast<int>(ids.size()));
  return it->second;
}

void Shader::SetGlobalColor(int id, Color color) {
  auto& colors = ContextRenderState().globalColors;
  if (id < 0) return;
  // Gaps are filled with white, the same answer GetGlobalColor gives past the end. Setting id 3 on
  // an empty list makes four entries, with 0 to 2 white.
  if (static_cast<size_t>(id) >= colors.size()) colors.resize(static_cast<size_t>(id) + 1, Color::White());
  colors[static_cast<size_t>(id)] = color;
}

Color Shader::GetGlobalColor(int id) {
  const auto& colors = ContextRenderState().globalColors;
  if (id < 0 || static_cast<size_t>(id) >= colors.size()) return Color::White();
  return colors[static_cast<size_t>(id)];
}

const std::shared_ptr<Material>& RenderSettings::skybox() { return ContextRenderState().sky; }
void RenderSettings::SetSkybox(std::shared_ptr<Material> sky) { ContextRenderState().sky = std::move(sky); }
Color RenderSettings::ambientLight() { return ContextRenderState().ambient; }
void RenderSettings::SetAmbientLight(Color color) { ContextRenderState().ambient = color; }
glm::vec3 RenderSettings::sunDirection() { return ContextRenderState().sun; }
void RenderSettings::SetSunDirection(glm::vec3 direction) { ContextRenderState().sun = glm::normalize(direction); }
Color RenderSettings::fogColor() { return ContextRenderState().fog; }
void RenderSettings::SetFog(Color color, float start, float end) {
  ContextRenderState().fog = color;
  ContextRenderState().fogStart = start;
  ContextRenderState().fogEnd = end;
}
float RenderSettings::fogStart() { return ContextRenderState().fogStart; }
float RenderSettings::fogEnd() { return ContextRenderState().fogEnd; }

}  // namespace engine

/*
 * Checks frame by frame that the rider's feet and head both project inside the picture and below
 * the HUD. Look takes the two points from RiderSpan and the upper limit from HudBottom, and maps
 * the points through the main camera. The counters, the first failure's text and the HUD object
 * last found stay in FramingCheck from call to call, so one instance can sum up several levels.
 */
#include "tools/rider_framing.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "engine/render/frame/frustum.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_queries.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/level/game_controller.h"
#include "game/player/player_controller.h"

namespace tools {
namespace {

// The HUD's top bar during play; the rider stays below its bottom edge.
constexpr const char* kHudTopBar = "Distance Panel";

// The lowest and highest world heights of what the rider shows.
bool RiderSpan(const PlayerController& player, glm::vec3& feet, glm::vec3& head) {
  engine::Transform* holder = player.characterHolder.get();
  if (holder == nullptr) return false;
  std::vector<engine::MeshRenderer*> renderers;
  holder->gameObject()->GetComponentsInChildren(renderers);
  // The span starts inside out; if no mesh counts, low stays above high and the function returns
  // false.
  float low = std::numeric_limits<float>::max();
  float high = std::numeric_limits<float>::lowest();
  for (const engine::MeshRenderer* r : renderers) {
    if (!r->mesh || r->mesh->data.Empty() || r->gameObject()->name() == "Magnet") continue;
    const engine::WorldBox box =
        engine::TransformBox(r->mesh->boundsMin, r->mesh->boundsMax, r->transform()->localToWorldMatrix());
    low = std::min(low, box.min.y);
    high = std::max(high, box.max.y);
  }
  if (low > high) return false;
  // Both points share the holder's x and z, so the check covers the rider's height but not its
  // width.
  const glm::vec3 at = holder->position();
  feet = {at.x, low, at.z};
  head = {at.x, high, at.z};
  return true;
}

// The bar is found by name again only when the one found last is gone or
// hidden: searching every loaded scene in each frame took an eighth of a
// checked autopilot run.
float HudBottom(engine::Ref<engine::GameObject>& found) {
  engine::GameObject* bar = found.get();
  if (bar == nullptr || !bar->activeInHierarchy()) {
    bar = engine::FindGameObject(kHudTopBar);
    found = bar;
  }
  // With no visible bar the whole height of the picture is allowed.
  if (bar == nullptr || !bar->activeInHierarchy()) return static_cast<float>(engine::Screen::height());
  auto* rect = bar->GetComponent<engine::RectTransform>();
  auto* canvas = bar->GetComponentInParent<engine::Canvas>();
  if (rect == nullptr || canvas == nullptr) return static_cast<float>(engine::Screen::height());
  // Screen y grows upwards here, so min.y is the bar's lower edge.
  return canvas->CanvasToScreen(rect->canvasRect()).min.y;
}

}  // namespace

void FramingCheck::Look(int level) {
  GameController* game = GameController::Instance();
  if (game == nullptr || game->state != GameState::Playing) return;
  const PlayerController* player = game->player.get();
  const engine::Camera* camera = engine::Camera::main();
  glm::vec3 feet, head;
  if (player == nullptr || camera == nullptr || !RiderSpan(*player, feet, head)) return;
  // Counted only once player, camera and span are all there, so `frames` holds the frames really
  // tested.
  ++frames;
  const float width = static_cast<float>(engine::Screen::width());
  const float top = HudBottom(hudBar);
  const glm::vec3 f = camera->WorldToScreenPoint(feet);
  const glm::vec3 h = camera->WorldToScreenPoint(head);
  // A point behind the camera can still map to coordinates within the picture, hence the test on
  // z.
  auto inside = [&](glm::vec3 p) { return p.z > 0.0f && p.x >= 0.0f && p.x <= width && p.y >= 0.0f && p.y <= top; };
  if (inside(f) && inside(h)) return;
  // Only the first failure is written up. `frames` has already been raised, so the first frame
  // tested reads as 1.
  if (++outside == 1) {
    char text[200];
    std::snprintf(text, sizeof text,
                  "level %d, play frame %d: feet at (%.0f, %.0f), head at (%.0f, %.0f) px; the picture is %.0f wide "
                  "and the HUD starts at %.0f",
                  level, frames, f.x, f.y, h.x, h.y, width, top);
    first = text;
  }
}

}  // namespace tools

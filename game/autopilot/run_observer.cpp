/*
 * Turns the state of the scene into log lines by comparing it with what the previous call saw.
 * LevelBuilt() compares the look of the world, Between() the counts of gift panels and
 * interstitials. Each stores its reading as the baseline for its next call, so a skipped call
 * merges the changes of several levels into one.
 */
#include "game/autopilot/run_observer.h"

#include "engine/ads/ad_network.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_queries.h"
#include "engine/scene/transform.h"
#include "game/autopilot/autoplay_session.h"
#include "game/level/enviroment_manager.h"
#include "game/level/game_controller.h"
#include "game/ui/ui_gift_panel.h"

namespace autopilot {

namespace {

// An unset reference reads "none", while a field that LookAtWorld() never reaches stays empty.
std::string NameOf(const engine::Ref<engine::Transform>& t) { return t != nullptr ? t->gameObject()->name() : "none"; }

// Resource names without their folder: "Texture/Road_2" reads "Road_2".
std::string Short(const std::string& path) {
  // A path without a slash is returned whole.
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

int CountGiftPanels() {
  std::vector<UIGiftPanel*> panels;
  engine::FindObjectsOfType<UIGiftPanel>(panels);
  return static_cast<int>(panels.size());
}

}  // namespace

WorldLook LookAtWorld() {
  WorldLook look;
  if (auto* world = Tobrenn::Halvick::EnviromentManager::Instance()) {
    look.enviroment = world->lastEnviroment;
    look.terrain = NameOf(world->terrainObject);
    look.cloud = NameOf(world->cloudObject);
  }
  if (const auto& sky = engine::RenderSettings::skybox()) look.sky = Short(sky->name);
  GameController* game = engine::FindObjectOfType<GameController>();
  // Any link missing between the road group and the texture's name leaves the road empty.
  engine::Transform* roads = game != nullptr ? game->roadGroup.get() : nullptr;
  if (roads != nullptr && roads->childCount() > 0) {
    // The last child is the newest build's (the old pieces go at the end of the frame).
    const engine::Transform* piece = roads->GetChild(roads->childCount() - 1);
    if (auto* renderer = piece->GetComponent<engine::MeshRenderer>()) {
      if (renderer->material() != nullptr && renderer->material()->mainTexture != nullptr) {
        look.road = Short(renderer->material()->mainTexture->name);
      }
    }
  }
  return look;
}

std::vector<std::string> RunObserver::LevelBuilt(int level) {
  std::vector<std::string> lines;
  const std::string prefix = "level " + std::to_string(level) + ": ";
  const WorldLook look = LookAtWorld();
  std::string line = prefix + "world " + look.enviroment + " (terrain " + look.terrain + ", cloud " + look.cloud +
                     ", road " + look.road + ", sky " + look.sky + ")";
  // The first level has no earlier look to differ from; compared with the blank one, its world
  // would be reported as new.
  if (!first_) {
    std::vector<std::string> changed;
    // Terrain and sky are printed but not compared. If only cloud and road differ, the line ends
    // in "; new cloud, new road".
    if (look.enviroment != last_.enviroment) changed.push_back("new world");
    if (look.cloud != last_.cloud) changed.push_back("new cloud");
    if (look.road != last_.road) changed.push_back("new road");
    for (size_t i = 0; i < changed.size(); ++i) line += (i == 0 ? "; " : ", ") + changed[i];
  }
  lines.push_back(line);
  if (RatingDialogShown()) lines.push_back(prefix + "rating prompt (the star dialog)");
  first_ = false;
  last_ = look;
  return lines;
}

std::vector<std::string> RunObserver::Between(int level) {
  std::vector<std::string> lines;
  const std::string prefix = "level " + std::to_string(level) + ": ";
  const int gifts = CountGiftPanels();
  // Only a rise is reported: counts of 0, 1, 1, 0, 1 over five calls give a line at the second and
  // the fifth. The baseline must also follow the count down, or the last of these would go
  // unreported.
  if (gifts > giftPanels_) lines.push_back(prefix + "gift panel");
  giftPanels_ = gifts;
  const int shown = engine::AdNetwork::Find() != nullptr ? engine::AdNetwork::Find()->interstitialsShown() : 0;
  // One line however large the rise: going from 2 to 4 still prints a single "interstitial".
  // Without an ad network the count reads as 0.
  if (shown > interstitials_) lines.push_back(prefix + "interstitial");
  interstitials_ = shown;
  return lines;
}

}  // namespace autopilot

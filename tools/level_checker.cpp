// halvick_level_checker [--content DIR | DIR] [--plan N FILE.png] [--sheet FILE.png]: checks every level description of a
// content folder with the templates it names, and every template file, the
// way the game loads them. Reports each problem with the file and the entry:
//   Level/Level_4.json: /obstacles/2: 3.1 from the road's centre line (at most 2.5)
// and exits with 1 when there was any; a folder that is missing or no folder
// exits with 2. Without one, the game's own content folder is checked
// (game/content_folder.h: beside the program, else the source tree).
//
// Checks, beyond what loading a description checks (templates that load,
// environment sets, at least three roads):
//   - level files numbered 1, 2, 3 ... without gaps;
//   - the road: no quarter turn as entry 0 or 1 or just before the
//     destination, no two turns in a row, each segment starting where the one
//     before ends and facing the way it leaves;
//   - walls: one mask and one count per column, the column count cut from the
//     width of the placed wall's collider; walls facing along the road;
//   - pieces (walls, blocks, cubes, coins, power-ups) at most 2.5 from the
//     road's centre line, and the whole circle of a circling coin too;
//   - every template file under the folder loads;
//   - the scenes (Loading, Play, Shop) build, every field and reference
//     read; the localization files, the animation data and the ads settings
//     read; the shop catalogue reads and every item's template, sprite and
//     material exists;
//   - a folder, FIFO or other non-file where a content file should be;
//   - the play scene loads, and every level is built in it headless (the
//     game's own start-up and next-level rebuild) without an error, with
//     every piece (road, walls, zones, cubes, coins, power-ups, decoration)
//     standing on the terrain: not off its edge, not sunk under its ground.
//
// Pictures (tools/plan_view.h): --plan N FILE.png writes the plan view of
// level N with the line the autopilot rides; --sheet FILE.png a contact
// sheet of every level's plan, ten to a row.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/ads/ad_settings.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/json_place.h"
#include "engine/core/log.h"
#include "engine/loop/engine.h"
#include "engine/platform/application.h"
#include "engine/prefs/preferences.h"
#include "engine/render/mesh.h"
#include "engine/resource/component_registry.h"
#include "engine/resource/content_files.h"
#include "engine/resource/engine_components.h"
#include "engine/resource/object_description.h"
#include "engine/resource/resources.h"
#include "engine/resource/scene_files.h"
#include "engine/resource/template.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/text/localization.h"
#include "game/data/shop_config.h"
#include "game/art/art_resources.h"
#include "game/game_bootstrap.h"
#include "engine/render/frame/frustum.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "game/level/enviroment_manager.h"
#include "game/level/game_controller.h"
#include "game/foundation/tag.h"
#include "game/level/level_components.h"
#include "game/level/level_config_reader.h"
#include "game/level/level_content.h"
#include "game/services/rate_app_setting.h"
#include "game/ui/ui_components.h"
#include "engine/scene/scene_queries.h"
#include "game/autopilot/autopilot.h"
#include "game/content_folder.h"
#include "game/player/player_controller.h"
#include "tools/headless_game.h"
#include "tools/plan_view.h"
#include "tools/png_file.h"
#include "tools/tool_options.h"

namespace {

namespace fs = std::filesystem;
using Tobrenn::Halvick::LevelConfig;

constexpr float kMaxOffRoad = 2.5f;
constexpr float kTurnRadius = 5.0f;
constexpr float kDestinationLength = 130.0f;  // the path ends 127.5 into the destination segment
constexpr float kJoinTolerance = 0.01f;
// Folders of data that are not templates.
const char* const kDataFolders[] = {"Level", "Enviroment", "Scenes", "Shop", "Localization", "Animation", "Ads"};
// Data assets at the top of the content folder, each checked as its own type.
const char* const kRateAppSetting = "RateAppSetting";

// The JSON pointer of entry `index` of list `list` at the top of a file ("/roads/2").
std::string EntryPointer(std::string_view list, size_t index) {
  const engine::JsonPlace top;
  const engine::JsonPlace at(top, list);
  return engine::JsonPlace(at, index).Pointer();
}

struct Report {
  int errors = 0;
  void Error(const std::string& file, const std::string& message) {
    ++errors;
    if (message.starts_with(file)) {  // the message names the file already
      std::fprintf(stderr, "%s\n", message.c_str());
    } else {
      std::fprintf(stderr, "%s: %s\n", file.c_str(), message.c_str());
    }
  }
};

std::string Format(glm::vec3 p) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
  return text;
}

std::string Number(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

glm::vec3 Forward(glm::vec3 euler) { return engine::EulerToQuat(euler) * glm::vec3(0, 0, 1); }
glm::vec3 Right(glm::vec3 euler) { return engine::EulerToQuat(euler) * glm::vec3(1, 0, 0); }

// [SECTION] Templates as authored

// The entry of the first component of a type on a template's root, or nullptr.
const nlohmann::json* RootComponent(const engine::Template& t, const std::string& type) {
  if (t.tree().roots.empty()) return nullptr;
  for (const auto& c : t.tree().roots.front().components) {
    if (c.type != nullptr && c.type->name == type && c.entry != nullptr) return c.entry;
  }
  return nullptr;
}

const std::string& RootTag(const engine::Template& t) {
  static const std::string none;
  return t.tree().roots.empty() ? none : t.tree().roots.front().tag;
}

// A circle that a circling piece of a template runs round: its centre in the
// template's space (the piece's place before its first frame) and its radius.
struct Circle {
  glm::vec3 centre{0.0f};
  float radius = 0.0f;
};

std::optional<Circle> FindCircle(const engine::detail::ObjectDescription& o, glm::vec3 origin, glm::quat rotation,
                                 bool root) {
  // A root takes its placement from the level entry; a child keeps its own.
  const glm::vec3 at = root ? origin : origin + rotation * o.position;
  const glm::quat turned = root ? rotation : rotation * o.rotation;
  for (const auto& c : o.components) {
    if (c.type != nullptr && c.type->name == "CircleMove" && c.entry != nullptr) {
      return Circle{at, c.entry->value("radius", 5.0f)};
    }
  }
  for (const auto& child : o.children) {
    if (auto found = FindCircle(child, at, turned, false)) return found;
  }
  return std::nullopt;
}

std::optional<glm::vec3> Vec3(const nlohmann::json& entry, const char* key, glm::vec3 fallback) {
  auto it = entry.find(key);
  if (it == entry.end()) return fallback;
  if (!it->is_array() || it->size() != 3) return std::nullopt;
  return glm::vec3((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>());
}

// [SECTION] The road's centre line

struct Segment {
  glm::vec3 from;
  glm::vec3 to;
};

float DistanceXZ(glm::vec3 p, const Segment& s) {
  glm::vec2 a(s.from.x, s.from.z), b(s.to.x, s.to.z), q(p.x, p.z);
  glm::vec2 ab = b - a;
  float t = glm::dot(ab, ab) > 0.0f ? std::clamp(glm::dot(q - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f) : 0.0f;
  return glm::length(q - (a + ab * t));
}

class LevelCheck {
 public:
  LevelCheck(std::string file, const LevelConfig& level, Report& report)
      : file_(std::move(file)), level_(level), report_(report) {}

  void Run() {
    BuildCentreLine();
    CheckPieces();
  }

 private:
  void Error(const std::string& message) { report_.Error(file_, message); }

  void BuildCentreLine() {
    const auto& roads = level_.roads;
    const size_t n = roads.size();
    std::optional<glm::vec3> end;         // where the previous piece ends
    std::optional<glm::vec3> endForward;  // the way it leaves
    bool lastWasTurn = false;
    for (size_t i = 0; i + 1 < n; ++i) {
      const auto& r = roads[i];
      const std::string place = EntryPointer("roads", i);
      auto piece = engine::Resources::LoadTemplate(r.prefab);
      if (!piece) continue;  // reported by the reader
      const glm::vec3 f = Forward(r.rotation);
      if (end && glm::distance(*end, r.position) > kJoinTolerance) {
        Error(place + ": starts at " + Format(r.position) + ", " + Number(glm::distance(*end, r.position)) +
              " from where " + EntryPointer("roads", i - 1) + " ends " + Format(*end));
      }
      if (endForward && glm::dot(*endForward, f) < 0.999f) {
        Error(place + ": faces " + Format(f) + " but the road arrives facing " + Format(*endForward));
      }
      const bool turn = RootTag(*piece) == Tobrenn::Halvick::Tag::TAG_CORNER;
      if (turn) {
        if (i < 2) Error(place + ": a quarter turn cannot be entry 0 or 1 (the path starts there)");
        if (i + 2 == n) Error(place + ": a quarter turn cannot come just before the destination entry");
        if (lastWasTurn) Error(place + ": two quarter turns in a row");
        const float side = r.isReverse ? 1.0f : -1.0f;  // the pivot's side
        const glm::vec3 pivot = r.position + Right(r.rotation) * (side * kTurnRadius);
        glm::vec3 previous = r.position;
        constexpr int kSamples = 24;
        for (int k = 1; k <= kSamples; ++k) {
          const float angle = glm::radians(90.0f) * static_cast<float>(k) / kSamples;
          // Rotating the start about the pivot: left turns negative about up.
          const glm::quat turnBy = glm::angleAxis(side * angle, glm::vec3(0, 1, 0));
          const glm::vec3 point = pivot + turnBy * (r.position - pivot);
          centre_.push_back({previous, point});
          previous = point;
        }
        end = previous;
        endForward = glm::angleAxis(side * glm::radians(90.0f), glm::vec3(0, 1, 0)) * f;
      } else {
        const nlohmann::json* mr = RootComponent(*piece, "MeshRenderer");
        std::shared_ptr<const engine::Mesh> mesh;
        if (mr != nullptr && mr->contains("mesh") && (*mr)["mesh"].is_string()) {
          mesh = engine::Resources::Load<engine::Mesh>((*mr)["mesh"].get<std::string>());
        }
        if (mesh == nullptr) {
          Error(place + ": the template '" + r.prefab + "' shows no mesh, so its length is unknown");
          end.reset();
          endForward.reset();
          lastWasTurn = false;
          continue;
        }
        const float length = mesh->boundsMax.z;
        centre_.push_back({r.position, r.position + f * length});
        end = r.position + f * length;
        endForward = f;
      }
      lastWasTurn = turn;
    }
    const auto& last = roads[n - 1];
    if (end && glm::distance(*end, last.position) > kJoinTolerance) {
      Error(EntryPointer("roads", n - 1) + ": the destination stands at " + Format(last.position) + ", " +
            Number(glm::distance(*end, last.position)) + " from where the road ends " + Format(*end));
    }
    const glm::vec3 f = Forward(roads[n - 2].rotation);
    centre_.push_back({last.position, last.position + f * kDestinationLength});
  }

  float OffRoad(glm::vec3 p) const {
    float best = 1e30f;
    for (const Segment& s : centre_) best = std::min(best, DistanceXZ(p, s));
    return best;
  }

  void CheckOnRoad(const std::string& place, glm::vec3 p) {
    const float d = OffRoad(p);
    if (d > kMaxOffRoad + 1e-3f) {
      Error(place + ": " + Format(p) + " is " + Number(d) + " from the road's centre line (at most 2.5)");
    }
  }

  // The road's direction nearest to a point.
  glm::vec3 RoadDirection(glm::vec3 p) const {
    float best = 1e30f;
    glm::vec3 direction(0, 0, 1);
    for (const Segment& s : centre_) {
      const float d = DistanceXZ(p, s);
      if (d < best && glm::distance(s.from, s.to) > 0.0f) {
        best = d;
        direction = glm::normalize(s.to - s.from);
      }
    }
    return direction;
  }

  void CheckWall(const std::string& place, const Tobrenn::Halvick::ObstacleInfo& o, const engine::Template& wall) {
    const nlohmann::json* obstacle = RootComponent(wall, "Obstacle");
    if (obstacle == nullptr) return;  // a single block, a zone or a decoration
    const nlohmann::json* box = RootComponent(wall, "BoxCollider");
    if (box == nullptr) {
      Error(place + ": wall '" + o.prefab + "' has no BoxCollider on its root, so it has no columns");
      return;
    }
    auto size = Vec3(*box, "size", glm::vec3(1.0f));
    if (!size) return;  // the template's own load reports it
    // The placed collider's bounding box: the entry's rotation over the template's own.
    const engine::Template& t = wall;
    const glm::quat rotation = engine::EulerToQuat(o.rotation) * t.tree().roots.front().rotation;
    const glm::vec3 s = glm::abs(*size) * t.tree().roots.front().scale;
    glm::vec3 extent(0.0f);
    for (int axis = 0; axis < 3; ++axis) {
      glm::vec3 e(0.0f);
      e[axis] = s[axis];
      extent += glm::abs(rotation * e);
    }
    const int columns = static_cast<int>(std::max(extent.x, extent.z));
    const auto holes = obstacle->value("holePosition", nlohmann::json::array());
    const auto counts = obstacle->value("cubeNumber", nlohmann::json::array());
    if (static_cast<int>(holes.size()) != columns || static_cast<int>(counts.size()) != columns) {
      Error(place + ": wall '" + o.prefab + "' is " + std::to_string(columns) + " columns wide but has " +
            std::to_string(holes.size()) + " holePosition and " + std::to_string(counts.size()) +
            " cubeNumber entries");
    }
    const glm::vec3 along = RoadDirection(o.position);
    if (glm::dot(Forward(o.rotation), along) < 0.99f) {
      Error(place + ": wall '" + o.prefab + "' faces " + Format(Forward(o.rotation)) + " across a road running " +
            Format(along) + "; its columns would be counted from the wrong side");
    }
  }

  // A circling coin runs round where it is placed: all of its circle over the road.
  void CheckCircle(const std::string& place, const Tobrenn::Halvick::ObstacleInfo& o, const engine::Template& t) {
    if (t.tree().roots.empty()) return;
    const auto circle = FindCircle(t.tree().roots.front(), o.position, engine::EulerToQuat(o.rotation), true);
    if (!circle) return;
    constexpr int kSamples = 32;
    float worst = 0.0f;
    glm::vec3 worstPoint = circle->centre;
    for (int k = 0; k < kSamples; ++k) {
      const float angle = glm::two_pi<float>() * static_cast<float>(k) / kSamples;
      const glm::vec3 p = circle->centre + circle->radius * glm::vec3(std::cos(angle), 0.0f, std::sin(angle));
      if (const float d = OffRoad(p); d > worst) {
        worst = d;
        worstPoint = p;
      }
    }
    if (worst > kMaxOffRoad + 1e-3f) {
      Error(place + ": '" + o.prefab + "' circles " + Format(circle->centre) + " at a radius of " +
            Number(circle->radius) + " and leaves the road: " + Format(worstPoint) + " is " + Number(worst) +
            " from the road's centre line (at most 2.5)");
    }
  }

  void CheckPieces() {
    for (size_t i = 0; i < level_.obstacles.size(); ++i) {
      const auto& o = level_.obstacles[i];
      const std::string place = EntryPointer("obstacles", i);
      CheckOnRoad(place, o.position);
      if (auto t = engine::Resources::LoadTemplate(o.prefab)) {
        CheckWall(place, o, *t);
        CheckCircle(place, o, *t);
      }
    }
    for (size_t i = 0; i < level_.cubes.size(); ++i) {
      CheckOnRoad(EntryPointer("cubes", i), level_.cubes[i].position);
    }
    for (size_t i = 0; i < level_.coins.size(); ++i) {
      CheckOnRoad(EntryPointer("coins", i), level_.coins[i].position);
    }
    for (size_t i = 0; i < level_.items.size(); ++i) {
      CheckOnRoad(EntryPointer("items", i), level_.items[i].position);
    }
  }

  std::string file_;
  const LevelConfig& level_;
  Report& report_;
  std::vector<Segment> centre_;
};

// [SECTION] Files

// The file's text, or none with the reason reported.
std::optional<std::string> ReadText(const fs::path& path, const std::string& file, Report& report) {
  std::string text;
  std::string error;
  if (engine::ReadContentFile(path, file, text, error) != engine::ContentFileStatus::Found) {
    report.Error(file, error.empty() ? "no such file" : error);
    return std::nullopt;
  }
  return text;
}

void CheckLevels(const fs::path& root, Report& report, int& checked, int& count) {
  std::map<int, fs::path> levels;
  const std::regex name(R"(Level_([1-9][0-9]*)\.json)");
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(root / "Level", ec)) {
    if (entry.path().extension() != ".json") continue;  // a folder or FIFO so named is reported when read
    std::smatch m;
    const std::string file = entry.path().filename().string();
    if (!std::regex_match(file, m, name)) {
      report.Error("Level/" + file, "not a level file name (Level_<n>.json, n from 1 without leading zeros)");
      continue;
    }
    levels[std::stoi(m[1].str())] = entry.path();
  }
  count = levels.empty() ? 0 : levels.rbegin()->first;
  if (levels.empty()) report.Error("Level/", "no level descriptions (Level_1.json is needed)");
  int expected = 1;
  for (const auto& [number, path] : levels) {
    if (number != expected) {
      report.Error("Level/Level_" + std::to_string(number) + ".json",
                   "level " + std::to_string(expected) + " is missing: levels are numbered without gaps");
      expected = number;
    }
    ++expected;
    const std::string file = "Level/Level_" + std::to_string(number) + ".json";
    std::optional<std::string> text = ReadText(path, file, report);
    if (!text) continue;
    Tobrenn::Halvick::LevelContentLookup lookup{
        [](std::string_view p) { return engine::Resources::LoadTemplate(p) != nullptr; },
        [](std::string_view n) { return Tobrenn::Halvick::LoadEnviromentSetting(n); }};
    auto read = Tobrenn::Halvick::ReadLevelConfig(file, *text, lookup);
    ++checked;
    if (!read) {
      std::fprintf(stderr, "%s\n", read.error.c_str());
      ++report.errors;
      continue;
    }
    LevelCheck(file, *read.value, report).Run();
  }
}

void CheckTemplates(const fs::path& root, Report& report, int& checked) {
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator(); ++it) {
    const fs::path relative = fs::relative(it->path(), root, ec);
    if (it.depth() == 0 && it->is_directory() &&
        std::find(std::begin(kDataFolders), std::end(kDataFolders), relative.string()) != std::end(kDataFolders)) {
      it.disable_recursion_pending();
      continue;
    }
    if (it->path().extension() != ".json") continue;
    std::string path = relative.generic_string();
    if (!it->is_regular_file(ec)) {
      // Not followed: a folder named like a file is reported, not entered.
      if (it->is_directory(ec)) it.disable_recursion_pending();
      std::string text;
      std::string error;
      engine::ReadContentFile(it->path(), path, text, error);
      report.Error(path, error);
      continue;
    }
    path.resize(path.size() - 5);
    std::string why;
    ++checked;
    if (path == kRateAppSetting) {
      if (engine::Resources::LoadErased(path, typeid(Tobrenn::RateApp::RateAppSetting), &why) == nullptr) {
        report.Error(path + ".json", "does not load as the rate-the-app setting: " + why);
      }
      continue;
    }
    if (engine::Resources::LoadErased(path, typeid(engine::Template), &why) == nullptr) {
      report.Error(path + ".json", "does not load as a template: " + why);
    }
  }
}

// [SECTION] Scenes and data files

const char* const kSceneNames[] = {"Loading", "Play", "Shop"};

// Each scene built apart, never loaded, so nothing in it wakes: every field
// and reference is read as the game reads it.
void CheckScenes(const fs::path& root, Report& report, int& checked) {
  for (const char* name : kSceneNames) {
    const std::string file = std::string("Scenes/") + name + ".json";
    ++checked;
    std::optional<std::string> text = ReadText(root / file, file, report);
    if (!text) continue;
    engine::Scene staging(name);
    std::string error;
    if (!engine::BuildSceneFromJson(staging, *text, file, error)) report.Error(file, error);
    engine::Lifecycle::Current().DestroySceneObjects(staging);
  }
}

void CheckLocalization(const fs::path& root, Report& report, int& checked) {
  const fs::path folder = root / "Localization";
  engine::LogCapture log;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    report.Error("Localization/", "no localization folder (en.json is needed)");
    return;
  }
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (entry.path().extension() != ".json") continue;
    const std::string file = "Localization/" + entry.path().filename().string();
    ++checked;
    std::optional<std::string> text = ReadText(entry.path(), file, report);
    if (!text) continue;
    engine::Localization::LoadText(entry.path().stem().string(), *text, file);
    for (const engine::LogMessage& m : log.Messages()) {
      constexpr std::string_view kPrefix = "Localization: ";
      if (m.level != engine::LogLevel::Error) continue;
      report.Error(file, m.text.starts_with(kPrefix) ? m.text.substr(kPrefix.size()) : m.text);
    }
    log.Clear();
  }
  if (!fs::exists(folder / "en.json", ec)) report.Error("Localization/en.json", "missing: English is the fallback");
  engine::Localization::Clear();
}

// The catalogue reads, and what each item names exists.
void CheckShopCatalogue(Report& report, int& checked) {
  const std::string file = std::string(ShopConfig::RESOURCE_PATH) + ".json";
  ++checked;
  std::string why;
  auto catalogue =
      std::static_pointer_cast<const ShopConfig>(engine::Resources::LoadErased(ShopConfig::RESOURCE_PATH, typeid(ShopConfig), &why));
  if (catalogue == nullptr) {
    report.Error(file, why);
    return;
  }
  auto check = [&](const std::vector<ShopItemConfig>& items, const char* list) {
    for (size_t i = 0; i < items.size(); ++i) {
      const ShopItemConfig& item = items[i];
      const std::string place = EntryPointer(list, i);
      if (engine::Resources::LoadTemplate(item.prefab) == nullptr) {
        report.Error(file, place + "/prefab: no template '" + item.prefab + "'");
      }
      if (engine::Resources::LoadErased(item.sprite, typeid(engine::Sprite), nullptr) == nullptr) {
        report.Error(file, place + "/sprite: no sprite '" + item.sprite + "'");
      }
      if (!item.mat.empty() && engine::Resources::Load<engine::Material>(item.mat) == nullptr) {
        report.Error(file, place + "/mat: no material '" + item.mat + "'");
      }
    }
  };
  check(catalogue->characterItems, "characterItems");
  check(catalogue->cubeItems, "cubeItems");
}

// The animation data and the ads settings read.
void CheckDataFiles(const fs::path& root, Report& report, int& checked) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(root / "Animation", ec)) {
    if (entry.path().extension() != ".json") continue;
    std::string path = "Animation/" + entry.path().stem().string();
    ++checked;
    std::string why;
    if (engine::Resources::LoadErased(path, typeid(engine::AnimatorController), &why) == nullptr) {
      report.Error(path + ".json", why);
    }
  }
  ++checked;
  std::string error;
  engine::LoadAdSettings(root, error);
  if (!error.empty()) report.Error(std::string(engine::AdSettings::kResourcePath) + ".json", error);
}

// [SECTION] Ground under the built level

constexpr float kGroundTolerance = 0.05f;

// What a placed piece shows: the bounds of its active meshes.
std::optional<engine::WorldBox> ShownBounds(engine::GameObject* piece) {
  std::vector<engine::MeshRenderer*> renderers;
  piece->GetComponentsInChildren(renderers);
  std::optional<engine::WorldBox> all;
  for (const engine::MeshRenderer* r : renderers) {
    if (!r->mesh || r->mesh->data.Empty()) continue;
    const engine::WorldBox box =
        engine::TransformBox(r->mesh->boundsMin, r->mesh->boundsMax, r->transform()->localToWorldMatrix());
    all = all ? engine::WorldBox{glm::min(all->min, box.min), glm::max(all->max, box.max)} : box;
  }
  return all;
}

// Every piece of the built level stands on the terrain: the ground reaches
// under its corners and lies no higher than its bottom there.
void CheckGround(const std::string& file, const LevelConfig& level, Report& report) {
  auto* enviroment = Tobrenn::Halvick::EnviromentManager::Instance();
  const TerrainGround* ground = enviroment != nullptr ? enviroment->Terrain() : nullptr;
  if (ground == nullptr || !ground->fitted()) {
    report.Error(file, "build: no terrain fitted to the road stands under the level");
    return;
  }
  auto check = [&](const std::string& place, engine::GameObject* piece) {
    if (piece == nullptr || !piece->activeInHierarchy()) return;
    const auto box = ShownBounds(piece);
    if (!box) return;
    const glm::vec2 c = (glm::vec2(box->min.x, box->min.z) + glm::vec2(box->max.x, box->max.z)) * 0.5f;
    for (glm::vec2 p : {glm::vec2(box->min.x, box->min.z), glm::vec2(box->max.x, box->min.z),
                        glm::vec2(box->min.x, box->max.z), glm::vec2(box->max.x, box->max.z), c}) {
      const glm::vec3 at(p.x, box->min.y, p.y);
      if (!ground->Covers(p)) {
        report.Error(file, place + ": stands off the terrain at " + Format(at));
        return;
      }
      const float rise = ground->GroundHeight(p) - box->min.y;
      if (rise > kGroundTolerance) {
        report.Error(file, place + ": stands under the terrain: the ground at " + Format(at) + " is " + Number(rise) +
                               " above its bottom");
        return;
      }
    }
  };
  GameController* game = GameController::Instance();
  auto walk = [&](const engine::Ref<engine::Transform>& group, const char* entries, size_t count) {
    engine::Transform* parent = group.get();
    if (parent == nullptr) return;
    const auto& children = parent->gameObject()->children();
    for (size_t i = 0; i < children.size(); ++i) {
      const std::string place = i < count ? EntryPointer(entries, i)
                                          : std::string("the destination segment");
      check(place, children[i].get());
    }
  };
  walk(game->roadGroup, "roads", level.roads.size() - 1);
  walk(game->obstacleGroup, "obstacles", level.obstacles.size());
  walk(game->cubeGroup, "cubes", level.cubes.size());
  walk(game->coinGroup, "coins", level.coins.size());
  walk(game->itemGroup, "items", level.items.size());
  for (size_t i = 0; i < enviroment->_mDercoCached.size(); ++i) {
    engine::Transform* piece = enviroment->_mDercoCached[i].get();
    const std::string place = level.dercoObjects.empty() ? "the default decoration " + std::to_string(i)
                                                         : EntryPointer("dercoObjects", i);
    if (piece != nullptr) check(place, piece->gameObject());
  }
}

// Errors logged since the last call, reported against `file`.
void ReportLogged(engine::LogCapture& log, const std::string& file, Report& report) {
  for (const engine::LogMessage& m : log.Messages()) {
    if (m.level == engine::LogLevel::Error) report.Error(file, "build: " + m.text);
  }
  log.Clear();
}

// Loads the play scene as the game does and builds levels 1 to `count` in it,
// with a save folder of its own that is removed afterwards.
void BuildLevels(const fs::path& root, int count, Report& report) {
  std::error_code ec;
  const fs::path data = fs::temp_directory_path(ec) / "halvick-level-checker";
  fs::remove_all(data, ec);
  fs::create_directories(data, ec);
  {
    engine::Engine engine;  // a run of its own: the game starts from a clean state
    engine::Application::Configure({"com.halvick.levelchecker", "1.0", "halvick-level-checker", data});
    engine::Preferences::Open(data);
    engine::LogCapture log;
    halvick::GameStartOptions options;
    options.contentDirectory = root;
    options.language = "en";
    const bool started = halvick::StartGame(options);
    ReportLogged(log, "Scenes/Play.json", report);
    if (started) {
      engine.Step();  // the controller's start-up builds the saved level, 1 in a new save
      GameController* controller = GameController::Instance();
      for (int level = 1; level <= count && controller != nullptr; ++level) {
        const std::string file = "Level/Level_" + std::to_string(level) + ".json";
        ReportLogged(log, file, report);
        if (controller->CurrentLevel() != level) {
          report.Error(file, "build: the game played level " + std::to_string(controller->CurrentLevel()) +
                                 " in its place");
        } else if (const LevelConfig* built = controller->LoadedLevelConfig().get()) {
          CheckGround(file, *built, report);
        }
        if (level < count) {
          controller->PlayNextLevel();
          engine.Step();
        }
      }
    }
  }
  fs::remove_all(data, ec);
}

// [SECTION] Pictures

struct Pictures {
  int planLevel = 0;  // 0: no plan view
  std::string planFile;
  std::string sheetFile;  // empty: no contact sheet
};

constexpr double kPlayLimit = 180.0;  // seconds of game time for the autopilot's line
constexpr double kPanelWait = 2.5;    // the finish panel and what follows it come 2.0 s after the end
constexpr int kSheetColumns = 10;
const glm::ivec2 kSheetTile{220, 440};
const glm::ivec2 kPlanMaxSize{2000, 4000};
constexpr float kPlanPixelsPerUnit = 10.0f;

// The pieces of the built level, then the line the autopilot rides through it.
tools::LevelPlan PlanOfBuiltLevel(tools::HeadlessGame& headless, int level) {
  GameController* game = headless.game();
  headless.engine().Step();  // fans lay out their coins
  tools::LevelPlan plan = tools::CapturePlan(*game, level);
  autopilot::Autopilot pilot(headless.finger());
  const long long limit = static_cast<long long>(kPlayLimit / headless.fixedDelta());
  for (long long f = 0; f < limit && !pilot.outcome(); ++f) {
    pilot.BeforeFrame();
    headless.engine().Step();
    if (pilot.playing() && game->player != nullptr) {
      const glm::vec3 p = game->player->transform()->position();
      if (plan.line.empty() || glm::distance(plan.line.back(), glm::vec2(p.x, p.z)) > 0.5f) plan.line.push_back({p.x, p.z});
    }
  }
  plan.won = pilot.outcome() && pilot.outcome()->won;
  for (double t = 0; t < kPanelWait; t += headless.fixedDelta()) headless.engine().Step();
  headless.CloseOverlays();
  return plan;
}

bool Write(const engine::Image& image, const std::string& file) {
  std::string error;
  if (!tools::WriteCompressedPng(image, file, error)) {
    std::fprintf(stderr, "halvick_level_checker: %s\n", error.c_str());
    return false;
  }
  std::printf("halvick_level_checker: wrote %s (%d x %d)\n", file.c_str(), image.Width(), image.Height());
  return true;
}

// Plays the levels the pictures need in a game of their own, from the loading scene.
bool WritePictures(const fs::path& root, int count, const Pictures& pictures) {
  const bool sheet = !pictures.sheetFile.empty();
  const int first = sheet ? 1 : pictures.planLevel;
  const int last = sheet ? count : pictures.planLevel;
  tools::HeadlessGame headless;
  if (!headless.Start({root, 1, first, false, "level-checker"})) return false;
  std::vector<tools::LevelPlan> plans;
  for (int level = first; level <= last; ++level) {
    GameController* game = headless.game();
    if (game == nullptr || game->CurrentLevel() != level) {
      std::fprintf(stderr, "halvick_level_checker: the game did not reach level %d for its picture\n", level);
      return false;
    }
    plans.push_back(PlanOfBuiltLevel(headless, level));
    if (level == pictures.planLevel &&
        !Write(tools::DrawPlan(plans.back(), kPlanMaxSize, kPlanPixelsPerUnit), pictures.planFile)) {
      return false;
    }
    if (level < last) game->PlayNextLevel();
  }
  return !sheet || Write(tools::DrawContactSheet(plans, kSheetColumns, kSheetTile), pictures.sheetFile);
}

int Usage(const char* error) {
  if (error != nullptr) std::fprintf(stderr, "halvick_level_checker: %s\n", error);
  std::fputs("usage: halvick_level_checker [--content DIR | DIR] [--plan N FILE.png] [--sheet FILE.png]\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // The folder as --content DIR or as the one free argument; none: the game's own choice.
  fs::path given;
  Pictures pictures;
  bool folderGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    long long n = 0;
    if (arg == "--help" || arg == "-h") return Usage(nullptr);
    if (arg == "--plan") {
      if (i + 2 >= argc || !tools::ParseInt(argv[i + 1], n) || n < 1 || n > 1'000'000) {
        return Usage("--plan takes a level number and a file");
      }
      pictures.planLevel = static_cast<int>(n);
      pictures.planFile = argv[i + 2];
      i += 2;
    } else if (arg == "--sheet") {
      if (i + 1 >= argc) return Usage("--sheet takes a file");
      pictures.sheetFile = argv[++i];
    } else if (arg == "--content" && !folderGiven && i + 1 < argc) {
      given = argv[++i];
      folderGiven = true;
    } else if (!folderGiven && !arg.starts_with("-")) {
      given = arg;
      folderGiven = true;
    } else {
      return Usage(("unknown argument '" + arg + "'").c_str());
    }
  }
  const halvick::ContentFolderChoice content = halvick::ChooseContentFolder(given);
  if (!content.ok()) {
    std::fprintf(stderr, "halvick_level_checker: %s\n", content.error.c_str());
    return 2;
  }
  const fs::path root = content.folder;
  engine::Log::SetConsoleEnabled(false);  // the report says it once, with the file
  halvick::RegisterGameComponents();

  Report report;
  int levels = 0;
  int templates = 0;
  int count = 0;
  int dataFiles = 0;
  {
    engine::Engine reading;  // the run that reads: resources and texts are state of a run
    halvick::art::ProvideArtResources();
    engine::Resources::SetContentDirectory(root);
    CheckTemplates(root, report, templates);
    CheckScenes(root, report, dataFiles);
    CheckLocalization(root, report, dataFiles);
    CheckShopCatalogue(report, dataFiles);
    CheckDataFiles(root, report, dataFiles);
    CheckLevels(root, report, levels, count);
  }
  if (report.errors == 0) BuildLevels(root, count, report);  // builds only what reads cleanly
  std::printf("halvick_level_checker: %d levels, %d templates, %d scenes and data files, %d problems\n", levels,
              templates, dataFiles, report.errors);
  if (pictures.planLevel > count) {
    std::fprintf(stderr, "halvick_level_checker: level %d is not there (levels 1 to %d)\n", pictures.planLevel, count);
    return 2;
  }
  if ((pictures.planLevel > 0 || !pictures.sheetFile.empty()) && !WritePictures(root, count, pictures)) return 2;
  return report.errors == 0 ? 0 : 1;
}

#include "game/level/level_config_reader.h"

#include "engine/core/json_text.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <initializer_list>
#include <utility>

#include <nlohmann/json.hpp>

namespace Tobrenn::Halvick {

namespace {

using nlohmann::json;

// [SECTION] Error places

std::string Indexed(std::string_view array, size_t index) {
  return std::string(array) + "[" + std::to_string(index) + "]";
}

// [SECTION] Field readers

// Reads fields of one file; the first failure is kept and stops the read.
class FieldReader {
 public:
  FieldReader(std::string_view fileName, const TemplateExists& templateExists)
      : fileName_(fileName), templateExists_(templateExists) {}

  bool Fail(std::string_view place, std::string_view what) {
    error_ = std::string(fileName_) + ": " + std::string(place) + ": " + std::string(what);
    return false;
  }
  const std::string& error() const { return error_; }

  bool Parse(std::string_view text, json& root) {
    engine::JsonTextError failure;
    if (engine::ParseJsonText(text, root, failure)) return true;
    if (!failure.placed) return Fail("top level", failure.reason);
    return Fail("line " + std::to_string(failure.at.line) + ", column " + std::to_string(failure.at.column),
                failure.reason);
  }

  // Every key of `object` must be one of `known`.
  bool OnlyKnown(const json& object, std::string_view place, std::initializer_list<std::string_view> known) {
    for (const auto& [key, value] : object.items()) {
      if (std::find(known.begin(), known.end(), key) == known.end()) {
        return Fail(place.empty() ? key : std::string(place) + "." + key, "unknown field");
      }
    }
    return true;
  }

  bool Object(const json& value, const std::string& place) {
    if (value.is_object()) return true;
    return Fail(place, std::string("an object expected, found ") + value.type_name());
  }

  // A field that must be an array of at most `most` entries, or may be missing (then empty).
  bool Array(const json& object, std::string_view key, bool required, size_t most, const json*& out) {
    static const json kEmpty = json::array();
    auto it = object.find(key);
    if (it == object.end()) {
      if (required) return Fail(key, "missing");
      out = &kEmpty;
      return true;
    }
    if (!it->is_array()) return Fail(key, std::string("an array expected, found ") + it->type_name());
    if (it->size() > most) {
      return Fail(key, std::to_string(it->size()) + " entries, at most " + std::to_string(most));
    }
    out = &*it;
    return true;
  }

  // Three finite numbers; a missing optional field keeps `out`.
  bool Vector(const json& object, const std::string& place, std::string_view key, bool required, glm::vec3& out) {
    const std::string where = place + "." + std::string(key);
    auto it = object.find(key);
    if (it == object.end()) return required ? Fail(where, "missing") : true;
    if (!it->is_array() || it->size() != 3) return Fail(where, "an array of 3 numbers expected");
    for (size_t i = 0; i < 3; ++i) {
      const json& n = (*it)[i];
      if (!n.is_number()) return Fail(where, "an array of 3 numbers expected");
      double v = n.get<double>();
      if (!std::isfinite(v) || std::fabs(v) > FLT_MAX) return Fail(where, "number out of range");
      out[static_cast<int>(i)] = static_cast<float>(v);
    }
    return true;
  }

  bool Bool(const json& object, const std::string& place, std::string_view key, bool& out) {
    auto it = object.find(key);
    if (it == object.end()) return true;
    if (!it->is_boolean()) return Fail(place + "." + std::string(key), "true or false expected");
    out = it->get<bool>();
    return true;
  }

  // A string field; null and missing give the empty string.
  bool OptionalString(const json& object, const std::string& where, std::string_view key, std::string& out) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return true;
    if (!it->is_string()) return Fail(where, std::string("a string expected, found ") + it->type_name());
    out = it->get<std::string>();
    return true;
  }

  // A template path that must exist; `required` refuses none.
  bool Template(const json& object, const std::string& place, std::string_view key, bool required,
                TemplatePath& out) {
    const std::string where = place.empty() ? std::string(key) : place + "." + std::string(key);
    if (!OptionalString(object, where, key, out)) return false;
    return CheckTemplate(where, required, out);
  }

  bool CheckTemplate(const std::string& where, bool required, const TemplatePath& path) {
    if (path.empty()) return required ? Fail(where, "a template is required") : true;
    if (templateExists_ && !templateExists_(path)) return Fail(where, "no template '" + path + "'");
    return true;
  }

 private:
  std::string_view fileName_;
  const TemplateExists& templateExists_;
  std::string error_;
};

// [SECTION] Level records

bool ReadRoads(FieldReader& r, const json& root, std::vector<SegmentInfo>& out) {
  const json* roads = nullptr;
  if (!r.Array(root, "roads", true, MAX_ROADS, roads)) return false;
  if (roads->size() < 3) {
    return r.Fail("roads", std::to_string(roads->size()) + " entries, at least 3 needed");
  }
  out.reserve(roads->size());
  for (size_t i = 0; i < roads->size(); ++i) {
    const json& e = (*roads)[i];
    const std::string place = Indexed("roads", i);
    const bool last = i + 1 == roads->size();  // marks the destination; makes no piece
    SegmentInfo s;
    if (!r.Object(e, place) || !r.OnlyKnown(e, place, {"position", "rotation", "prefab", "isReverse"}) ||
        !r.Vector(e, place, "position", true, s.position) || !r.Vector(e, place, "rotation", false, s.rotation) ||
        !r.Template(e, place, "prefab", !last, s.prefab) || !r.Bool(e, place, "isReverse", s.isReverse)) {
      return false;
    }
    out.push_back(std::move(s));
  }
  return true;
}

// Records of position, rotation and a template.
template <class Info>
bool ReadPlaced(FieldReader& r, const json& root, std::string_view key, bool prefabRequired, size_t most,
                std::vector<Info>& out) {
  const json* entries = nullptr;
  if (!r.Array(root, key, false, most, entries)) return false;
  out.reserve(entries->size());
  for (size_t i = 0; i < entries->size(); ++i) {
    const json& e = (*entries)[i];
    const std::string place = Indexed(key, i);
    Info info;
    if (!r.Object(e, place) || !r.OnlyKnown(e, place, {"position", "rotation", "prefab"}) ||
        !r.Vector(e, place, "position", true, info.position) ||
        !r.Vector(e, place, "rotation", false, info.rotation) ||
        !r.Template(e, place, "prefab", prefabRequired, info.prefab)) {
      return false;
    }
    out.push_back(std::move(info));
  }
  return true;
}

bool ReadCoins(FieldReader& r, const json& root, std::vector<ObjectInfo>& out) {
  const json* entries = nullptr;
  if (!r.Array(root, "coins", false, MAX_COINS, entries)) return false;
  out.reserve(entries->size());
  for (size_t i = 0; i < entries->size(); ++i) {
    const json& e = (*entries)[i];
    const std::string place = Indexed("coins", i);
    ObjectInfo info;
    if (!r.Object(e, place) || !r.OnlyKnown(e, place, {"position", "rotation"}) ||
        !r.Vector(e, place, "position", true, info.position) ||
        !r.Vector(e, place, "rotation", false, info.rotation)) {
      return false;
    }
    out.push_back(info);
  }
  return true;
}

bool ReadItems(FieldReader& r, const json& root, std::vector<CollectableInfo>& out) {
  const json* entries = nullptr;
  if (!r.Array(root, "items", false, MAX_ITEMS, entries)) return false;
  out.reserve(entries->size());
  for (size_t i = 0; i < entries->size(); ++i) {
    const json& e = (*entries)[i];
    const std::string place = Indexed("items", i);
    CollectableInfo info;
    std::string type;
    if (!r.Object(e, place) || !r.OnlyKnown(e, place, {"position", "rotation", "type"}) ||
        !r.Vector(e, place, "position", true, info.position) ||
        !r.Vector(e, place, "rotation", false, info.rotation) ||
        !r.OptionalString(e, place + ".type", "type", type)) {
      return false;
    }
    if (type == "None") continue;  // places nothing
    if (type == "Magnet") {
      info.type = CollectableType::Magnet;
    } else if (type == "SpeedUp") {
      info.type = CollectableType::SpeedUp;
    } else if (type.empty()) {
      return r.Fail(place + ".type", "missing (Magnet, SpeedUp or None)");
    } else {
      return r.Fail(place + ".type", "unknown power-up type '" + type + "' (Magnet, SpeedUp or None)");
    }
    out.push_back(info);
  }
  return true;
}

bool ReadDerco(FieldReader& r, const json& root, std::vector<TransformInfo>& out) {
  const json* entries = nullptr;
  if (!r.Array(root, "dercoObjects", false, MAX_DERCO_OBJECTS, entries)) return false;
  out.reserve(entries->size());
  for (size_t i = 0; i < entries->size(); ++i) {
    const json& e = (*entries)[i];
    const std::string place = Indexed("dercoObjects", i);
    TransformInfo info;
    if (!r.Object(e, place) || !r.OnlyKnown(e, place, {"position", "rotation", "scale"}) ||
        !r.Vector(e, place, "position", true, info.position) ||
        !r.Vector(e, place, "rotation", false, info.rotation) || !r.Vector(e, place, "scale", false, info.scale)) {
      return false;
    }
    out.push_back(info);
  }
  return true;
}

bool ReadEnviromentName(FieldReader& r, const json& root, const EnviromentLookup& lookup,
                        std::shared_ptr<const EnviromentSetting>& out) {
  std::string name;
  if (!r.OptionalString(root, "enviroment", "enviroment", name)) return false;
  if (name.empty()) return true;  // the default set
  if (!lookup) return r.Fail("enviroment", "no environment set '" + name + "'");
  ContentRead<EnviromentSetting> set = lookup(name);
  if (!set) return r.Fail("enviroment", set.error.empty() ? "no environment set '" + name + "'" : set.error);
  out = std::move(set.value);
  return true;
}

}  // namespace

// [SECTION] Entry points

ContentRead<LevelConfig> ReadLevelConfigDocument(std::string_view fileName, const nlohmann::json& root,
                                                 const LevelContentLookup& lookup) {
  FieldReader r(fileName, lookup.templateExists);
  auto config = std::make_shared<LevelConfig>();
  bool ok = (root.is_object() || r.Fail("top level", std::string("an object expected, found ") + root.type_name())) &&
            r.OnlyKnown(root, "", {"roads", "obstacles", "cubes", "coins", "items", "enviroment", "dercoObjects"}) &&
            ReadRoads(r, root, config->roads) && ReadPlaced(r, root, "obstacles", true, MAX_OBSTACLES, config->obstacles) &&
            ReadPlaced(r, root, "cubes", false, MAX_CUBES, config->cubes) && ReadCoins(r, root, config->coins) &&
            ReadItems(r, root, config->items) && ReadEnviromentName(r, root, lookup.enviroment, config->enviroment) &&
            ReadDerco(r, root, config->dercoObjects);
  if (!ok) return {nullptr, r.error()};
  return {std::move(config), {}};
}

ContentRead<LevelConfig> ReadLevelConfig(std::string_view fileName, std::string_view json,
                                         const LevelContentLookup& lookup) {
  FieldReader r(fileName, lookup.templateExists);
  nlohmann::json root;
  if (!r.Parse(json, root)) return {nullptr, r.error()};
  return ReadLevelConfigDocument(fileName, root, lookup);
}

ContentRead<EnviromentSetting> ReadEnviromentSettingDocument(std::string_view fileName, std::string_view name,
                                                             const nlohmann::json& root,
                                                             const TemplateExists& templateExists) {
  FieldReader r(fileName, templateExists);
  auto set = std::make_shared<EnviromentSetting>();
  set->name = std::string(name);
  if (!root.is_object()) {
    r.Fail("top level", std::string("an object expected, found ") + root.type_name());
    return {nullptr, r.error()};
  }
  if (!r.OnlyKnown(root, "", {"terrainPrefab", "dercoPrefab"}) ||
      !r.Template(root, "", "terrainPrefab", true, set->terrainPrefab)) {
    return {nullptr, r.error()};
  }
  const nlohmann::json* derco = nullptr;
  if (!r.Array(root, "dercoPrefab", true, MAX_DERCO_PREFABS, derco)) return {nullptr, r.error()};
  if (derco->empty()) {
    r.Fail("dercoPrefab", "at least one decoration template needed");
    return {nullptr, r.error()};
  }
  for (size_t i = 0; i < derco->size(); ++i) {
    const std::string place = Indexed("dercoPrefab", i);
    const nlohmann::json& e = (*derco)[i];
    if (!e.is_string()) {
      r.Fail(place, std::string("a string expected, found ") + e.type_name());
      return {nullptr, r.error()};
    }
    TemplatePath path = e.get<std::string>();
    if (!r.CheckTemplate(place, true, path)) return {nullptr, r.error()};
    set->dercoPrefab.push_back(std::move(path));
  }
  return {std::move(set), {}};
}

ContentRead<EnviromentSetting> ReadEnviromentSetting(std::string_view fileName, std::string_view name,
                                                     std::string_view json,
                                                     const TemplateExists& templateExists) {
  FieldReader r(fileName, templateExists);
  nlohmann::json root;
  if (!r.Parse(json, root)) return {nullptr, r.error()};
  return ReadEnviromentSettingDocument(fileName, name, root, templateExists);
}

}  // namespace Tobrenn::Halvick

/*
 * Turns level and environment JSON into shared read-only descriptions, or into an error message
 * that names the file and the place. The text entry points parse and then hand the root to the
 * document entry points, which pass one LevelFieldReader through a chain of section readers joined
 * by &&. A false result means the reader already holds the message, so each caller just returns it
 * upwards and the half-filled description is dropped. The caller's lookups decide which templates
 * exist and supply the environment sets.
 */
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

using engine::JsonKind;
using engine::JsonPlace;
using nlohmann::json;

// [SECTION] Field readers

// Reads fields of one file; the first failure is kept and stops the read.
class LevelFieldReader {
 public:
  // Keeps a view of the file name and a reference to the check, not copies, so both must outlive
  // the reader. The entry points meet this by making it a local that ends with the call.
  LevelFieldReader(std::string_view fileName, const TemplateExists& templateExists)
      : fileName_(fileName), templateExists_(templateExists) {}

  // The false result lets a check end with "return Fail(...)". A second call would replace the
  // message, so callers have to stop at the first false for the first error to survive.
  bool Fail(const JsonPlace& at, std::string_view what) {
    error_ = engine::PlacedMessage(fileName_, at, what);
    return false;
  }
  const std::string& error() const { return error_; }

  bool Parse(std::string_view text, json& root) {
    engine::JsonTextError failure;
    if (engine::ParseJsonText(text, root, failure)) return true;
    error_ = failure.Message(fileName_);
    return false;
  }

  // An object whose every key is one of `known`.
  bool Object(const json& value, const JsonPlace& at, std::initializer_list<std::string_view> known) {
    // Refusing unknown keys catches misspelt optional fields: "isReversed" would otherwise be
    // ignored and the piece built unmirrored.
    if (!value.is_object()) return Fail(at, std::string("expected an object, found ") + JsonKind(value));
    for (const auto& [key, field] : value.items()) {
      if (std::find(known.begin(), known.end(), key) == known.end()) {
        return Fail(JsonPlace(at, key), "unknown field");
      }
    }
    return true;
  }

  // Field `key` of `object` (at `at`), an array of at most `most` entries, or missing (then empty).
  bool Array(const json& object, std::string_view key, const JsonPlace& at, bool required, size_t most,
             const json*& out) {
    // Static because `out` is a pointer that is used after the return; a local empty array would
    // be gone by then. For a present field it points into the root, which must therefore stay
    // alive while the list is read.
    static const json kEmpty = json::array();
    auto it = object.find(key);
    if (it == object.end()) {
      if (required) return Fail(at, "missing");
      out = &kEmpty;
      return true;
    }
    if (!it->is_array()) return Fail(at, std::string("expected an array, found ") + JsonKind(*it));
    // Checked before any entry is read, so the limit also bounds what ReadList reserves.
    if (it->size() > most) {
      return Fail(at, std::to_string(it->size()) + " entries, at most " + std::to_string(most));
    }
    out = &*it;
    return true;
  }

  // Three finite numbers; a missing optional field keeps `out`.
  bool Vector(const json& object, const JsonPlace& entry, std::string_view key, bool required, glm::vec3& out) {
    const JsonPlace at(entry, key);
    auto it = object.find(key);
    if (it == object.end()) return required ? Fail(at, "missing") : true;
    if (!it->is_array() || it->size() != 3) return Fail(at, "expected an array of 3 numbers");
    for (size_t i = 0; i < 3; ++i) {
      const json& n = (*it)[i];
      if (!n.is_number()) return Fail(JsonPlace(at, i), std::string("expected a number, found ") + JsonKind(n));
      double v = n.get<double>();
      // A double can be finite and still not fit a float: 1e39 passes isfinite but exceeds
      // FLT_MAX, about 3.4e38, and the cast below needs a value in range.
      if (!std::isfinite(v) || std::fabs(v) > FLT_MAX) return Fail(JsonPlace(at, i), "number out of range");
      out[static_cast<int>(i)] = static_cast<float>(v);
    }
    return true;
  }

  // Unlike a string field, a null here is an error; only a missing key keeps the default.
  bool Bool(const json& object, const JsonPlace& entry, std::string_view key, bool& out) {
    auto it = object.find(key);
    if (it == object.end()) return true;
    if (!it->is_boolean()) {
      return Fail(JsonPlace(entry, key), std::string("expected true or false, found ") + JsonKind(*it));
    }
    out = it->get<bool>();
    return true;
  }

  // A string field; null and missing give the empty string.
  bool OptionalString(const json& object, const JsonPlace& entry, std::string_view key, std::string& out) {
    auto it = object.find(key);
    // `out` is left untouched, so the result is empty only if the caller passes in an empty
    // string, as the callers here do.
    if (it == object.end() || it->is_null()) return true;
    if (!it->is_string()) {
      return Fail(JsonPlace(entry, key), std::string("expected a string, found ") + JsonKind(*it));
    }
    out = it->get<std::string>();
    return true;
  }

  // A template path that must exist; `required` refuses none.
  bool Template(const json& object, const JsonPlace& entry, std::string_view key, bool required,
                TemplatePath& out) {
    // Missing, null and "" all arrive at the check as an empty path, so whether that is allowed is
    // decided in one place.
    if (!OptionalString(object, entry, key, out)) return false;
    return CheckTemplate(JsonPlace(entry, key), required, out);
  }

  bool CheckTemplate(const JsonPlace& at, bool required, const TemplatePath& path) {
    // An empty path is never handed to the existence check. If no check was supplied, any
    // non-empty path is accepted.
    if (path.empty()) return required ? Fail(at, "a template is required") : true;
    if (templateExists_ && !templateExists_(path)) return Fail(at, "no template '" + path + "'");
    return true;
  }

 private:
  std::string_view fileName_;
  const TemplateExists& templateExists_;
  std::string error_;
};

// [SECTION] Level records

// Reads list `key` of the root entry by entry: `entry(e, place, info)` is
// false on an error, and leaves `keep` false for an entry that places nothing.
template <class Info, class ReadEntry>
bool ReadList(LevelFieldReader& r, const json& root, std::string_view key, bool required, size_t most,
              std::vector<Info>& out, ReadEntry&& entry) {
  const JsonPlace top;
  const JsonPlace list(top, key);
  const json* entries = nullptr;
  if (!r.Array(root, key, list, required, most, entries)) return false;
  out.reserve(entries->size());
  for (size_t i = 0; i < entries->size(); ++i) {
    const JsonPlace at(list, i);
    // Fresh for each entry, so an omitted optional field gets the type's default, such as a scale
    // of 1, and not the value of the entry before.
    Info info;
    bool keep = true;
    if (!entry((*entries)[i], at, info, keep)) return false;
    if (keep) out.push_back(std::move(info));
  }
  return true;
}

bool ReadRoads(LevelFieldReader& r, const json& root, std::vector<SegmentInfo>& out) {
  size_t count = 0;
  // The length is needed up front to recognise the last road. A missing, mistyped or overlong list
  // is passed over here because ReadList reports it before reading any entry.
  if (auto it = root.find("roads"); it != root.end() && it->is_array() && it->size() <= MAX_ROADS) {
    count = it->size();
    const JsonPlace top;
    if (count < 3) return r.Fail(JsonPlace(top, "roads"), std::to_string(count) + " entries, at least 3 needed");
  }
  return ReadList(r, root, "roads", true, MAX_ROADS, out,
                  [&](const json& e, const JsonPlace& at, SegmentInfo& s, bool&) {
                    // With three roads, the third is read when `out` holds 2, and 2 + 1 equals 3.
                    // This relies on no road entry being skipped, so that the size of `out` equals
                    // the index. A prefab given on the last road must still exist.
                    const bool last = out.size() + 1 == count;  // marks the destination; makes no piece
                    return r.Object(e, at, {"position", "rotation", "prefab", "isReverse"}) &&
                           r.Vector(e, at, "position", true, s.position) &&
                           r.Vector(e, at, "rotation", false, s.rotation) &&
                           r.Template(e, at, "prefab", !last, s.prefab) && r.Bool(e, at, "isReverse", s.isReverse);
                  });
}

// Records of position, rotation and a template.
template <class Info>
bool ReadPlaced(LevelFieldReader& r, const json& root, std::string_view key, bool prefabRequired, size_t most,
                std::vector<Info>& out) {
  // Serves obstacles, which must name a prefab, and cubes, which may leave it out; Info needs only
  // the three members used here.
  return ReadList(r, root, key, false, most, out, [&](const json& e, const JsonPlace& at, Info& info, bool&) {
    return r.Object(e, at, {"position", "rotation", "prefab"}) && r.Vector(e, at, "position", true, info.position) &&
           r.Vector(e, at, "rotation", false, info.rotation) &&
           r.Template(e, at, "prefab", prefabRequired, info.prefab);
  });
}

bool ReadCoins(LevelFieldReader& r, const json& root, std::vector<ObjectInfo>& out) {
  return ReadList(r, root, "coins", false, MAX_COINS, out,
                  [&](const json& e, const JsonPlace& at, ObjectInfo& info, bool&) {
                    return r.Object(e, at, {"position", "rotation"}) &&
                           r.Vector(e, at, "position", true, info.position) &&
                           r.Vector(e, at, "rotation", false, info.rotation);
                  });
}

bool ReadItems(LevelFieldReader& r, const json& root, std::vector<CollectableInfo>& out) {
  return ReadList(r, root, "items", false, MAX_ITEMS, out,
                  [&](const json& e, const JsonPlace& at, CollectableInfo& info, bool& keep) {
                    std::string type;
                    // Checked before the type is looked at, so even a "None" entry must be well
                    // formed and have a position.
                    if (!r.Object(e, at, {"position", "rotation", "type"}) ||
                        !r.Vector(e, at, "position", true, info.position) ||
                        !r.Vector(e, at, "rotation", false, info.rotation) ||
                        !r.OptionalString(e, at, "type", type)) {
                      return false;
                    }
                    const JsonPlace typeAt(at, "type");
                    if (type == "None") {
                      keep = false;  // places nothing
                    } else if (type == "Magnet") {
                      info.type = CollectableType::Magnet;
                    } else if (type == "SpeedUp") {
                      info.type = CollectableType::SpeedUp;
                    } else if (type.empty()) {
                      return r.Fail(typeAt, "missing (Magnet, SpeedUp or None)");
                    } else {
                      return r.Fail(typeAt, "unknown power-up type '" + type + "' (Magnet, SpeedUp or None)");
                    }
                    return true;
                  });
}

bool ReadDerco(LevelFieldReader& r, const json& root, std::vector<TransformInfo>& out) {
  return ReadList(r, root, "dercoObjects", false, MAX_DERCO_OBJECTS, out,
                  [&](const json& e, const JsonPlace& at, TransformInfo& info, bool&) {
                    // Without a scale the default of 1 on each axis stays.
                    return r.Object(e, at, {"position", "rotation", "scale"}) &&
                           r.Vector(e, at, "position", true, info.position) &&
                           r.Vector(e, at, "rotation", false, info.rotation) &&
                           r.Vector(e, at, "scale", false, info.scale);
                  });
}

bool ReadEnviromentName(LevelFieldReader& r, const json& root, const EnviromentLookup& lookup,
                        std::shared_ptr<const EnviromentSetting>& out) {
  const JsonPlace top;
  const JsonPlace at(top, "enviroment");
  std::string name;
  if (!r.OptionalString(root, top, "enviroment", name)) return false;
  // `out` stays null, which is how a description asks for the default set.
  if (name.empty()) return true;  // the default set
  if (!lookup) return r.Fail(at, "no environment set '" + name + "'");
  ContentRead<EnviromentSetting> set = lookup(name);
  // The lookup's own message is preferred, since it can tell a broken set from one that does not
  // exist.
  if (!set) return r.Fail(at, set.error.empty() ? "no environment set '" + name + "'" : set.error);
  out = std::move(set.value);
  return true;
}

}  // namespace

// [SECTION] Entry points

ContentRead<LevelConfig> ReadLevelConfigDocument(std::string_view fileName, const nlohmann::json& root,
                                                 const LevelContentLookup& lookup) {
  LevelFieldReader r(fileName, lookup.templateExists);
  auto config = std::make_shared<LevelConfig>();
  const JsonPlace top;
  // The order of the chain decides which error is reported when a file has several: a bad road
  // hides a bad coin until it is mended.
  bool ok = r.Object(root, top, {"roads", "obstacles", "cubes", "coins", "items", "enviroment", "dercoObjects"}) &&
            ReadRoads(r, root, config->roads) &&
            ReadPlaced(r, root, "obstacles", true, MAX_OBSTACLES, config->obstacles) &&
            ReadPlaced(r, root, "cubes", false, MAX_CUBES, config->cubes) && ReadCoins(r, root, config->coins) &&
            ReadItems(r, root, config->items) && ReadEnviromentName(r, root, lookup.enviroment, config->enviroment) &&
            ReadDerco(r, root, config->dercoObjects);
  if (!ok) return {nullptr, r.error()};
  return {std::move(config), {}};
}

ContentRead<LevelConfig> ReadLevelConfig(std::string_view fileName, std::string_view json,
                                         const LevelContentLookup& lookup) {
  LevelFieldReader r(fileName, lookup.templateExists);
  nlohmann::json root;
  if (!r.Parse(json, root)) return {nullptr, r.error()};
  // The reader above serves the parse alone; the document function makes its own.
  return ReadLevelConfigDocument(fileName, root, lookup);
}

ContentRead<EnviromentSetting> ReadEnviromentSettingDocument(std::string_view fileName, std::string_view name,
                                                             const nlohmann::json& root,
                                                             const TemplateExists& templateExists) {
  LevelFieldReader r(fileName, templateExists);
  auto set = std::make_shared<EnviromentSetting>();
  // The name comes from the caller and not from the file, where a "name" key would be refused as
  // unknown.
  set->name = std::string(name);
  const JsonPlace top;
  if (!r.Object(root, top, {"terrainPrefab", "dercoPrefab"}) ||
      !r.Template(root, top, "terrainPrefab", true, set->terrainPrefab) ||
      !ReadList(r, root, "dercoPrefab", true, MAX_DERCO_PREFABS, set->dercoPrefab,
                [&](const json& e, const JsonPlace& at, TemplatePath& path, bool&) {
                  // No null or empty entry is let through here, unlike an optional template field.
                  if (!e.is_string()) return r.Fail(at, std::string("expected a string, found ") + JsonKind(e));
                  path = e.get<std::string>();
                  return r.CheckTemplate(at, true, path);
                })) {
    return {nullptr, r.error()};
  }
  // Being required only means that the key is present: an empty array gets through ReadList, so
  // the minimum of one is enforced here.
  if (set->dercoPrefab.empty()) {
    r.Fail(JsonPlace(top, "dercoPrefab"), "at least one decoration template needed");
    return {nullptr, r.error()};
  }
  return {std::move(set), {}};
}

ContentRead<EnviromentSetting> ReadEnviromentSetting(std::string_view fileName, std::string_view name,
                                                     std::string_view json,
                                                     const TemplateExists& templateExists) {
  LevelFieldReader r(fileName, templateExists);
  nlohmann::json root;
  if (!r.Parse(json, root)) return {nullptr, r.error()};
  // The text is gone from the picture here: a root parsed elsewhere meets the same checks.
  return ReadEnviromentSettingDocument(fileName, name, root, templateExists);
}

}  // namespace Tobrenn::Halvick

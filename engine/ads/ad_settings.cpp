/*
 * Turns the ad settings document into an AdSettings value, starting from the struct's defaults and
 * overwriting what the document gives. LoadAdSettings fetches the document and ReadAdSettings
 * reads it in two passes: first field by field through FieldReader, then over the finished
 * placement list for empty and repeated names. An error in either pass discards the whole result,
 * so callers never get half-read settings.
 */
#include "engine/ads/ad_settings.h"

#include <array>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/json_place.h"
#include "engine/resource/content_error.h"
#include "engine/resource/content_files.h"
#include "engine/resource/field_traits.h"

namespace engine {

// Lets FieldReader read a placement as a JSON object, which the "placements" list relies on.
template <>
struct FieldTraits<AdPlacement> {
  static void Read(FieldReader& r, const nlohmann::json& value, AdPlacement& out) {
    r.Object(value, [&](FieldReader& fields) {
      fields.Field("name", out.name).Field("rewardName", out.rewardName).Field("rewardAmount", out.rewardAmount);
    });
  }
};

namespace {

// In the order of AdFill's values, because the index of a match is cast to the enum: "delayed" is
// at 2, which is AdFill::Delayed. A new fill needs its place in both.
constexpr std::array<std::string_view, 3> kFillNames{"always", "never", "delayed"};

// Seconds: finite and not negative.
void ReadSeconds(FieldReader& r, std::string_view key, float& out) {
  r.With(key, [&](const nlohmann::json& value) {
    // Read into a local first, so a refused value such as -1 leaves `out` as it was.
    float seconds = out;
    r.Value(value, seconds);
    if (r.failed()) return;
    if (!std::isfinite(seconds) || seconds < 0.0f) {
      r.Fail("expected seconds of 0 or more, found " + value.dump());
      return;
    }
    out = seconds;
  });
}

}  // namespace

// Gives the first match, as a pointer into `placements` that is valid only until the list changes
// or the settings go.
const AdPlacement* AdSettings::Find(std::string_view name) const {
  for (const AdPlacement& p : placements) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

AdPlacement AdSettings::Default() const {
  if (!defaultPlacement.empty()) {
    if (const AdPlacement* p = Find(defaultPlacement)) return *p;
    // A default that names no record keeps its name but pays nothing, as an unknown name does when
    // a video is shown.
    return AdPlacement{defaultPlacement, {}, 0};
  }
  return placements.empty() ? AdPlacement{} : placements.front();
}

std::optional<AdSettings> ReadAdSettings(const nlohmann::json& document, const std::string& file, std::string& error) {
  AdSettings settings;
  FieldReader r(file);
  r.Object(document, [&](FieldReader& fields) {
    fields.Field("placements", settings.placements).Field("defaultPlacement", settings.defaultPlacement);
    fields.With("fill", [&](const nlohmann::json& value) {
      std::string name;
      fields.Value(value, name);
      // Without this, a value that is not a string would go on to be compared as a fill name.
      if (fields.failed()) return;
      for (size_t i = 0; i < kFillNames.size(); ++i) {
        if (kFillNames[i] == name) {
          settings.fill = static_cast<AdFill>(i);
          return;
        }
      }
      fields.Fail("unknown fill '" + name + "' (one of always, never, delayed)");
    });
    ReadSeconds(fields, "fillDelay", settings.fillDelay);
    ReadSeconds(fields, "interstitialCloseDelay", settings.interstitialCloseDelay);
    ReadSeconds(fields, "rewardedVideoLength", settings.rewardedVideoLength);
  });
  if (r.failed()) {
    error = r.error()->ToString();
    return std::nullopt;
  }
  const JsonPlace top;
  const JsonPlace placements(top, "placements");
  for (size_t i = 0; i < settings.placements.size(); ++i) {
    const AdPlacement& p = settings.placements[i];
    const JsonPlace entry(placements, i);
    const JsonPlace name(entry, "name");
    if (p.name.empty()) {
      error = PlacedMessage(file, name, "a placement needs a name");
      return std::nullopt;
    }
    // Find returns the first record of a name, so a different address means a repeat: with "Coins"
    // at 0 and 2, the check at 2 gets the address of 0 and fails there.
    if (&p != settings.Find(p.name)) {
      error = PlacedMessage(file, name, "placement '" + p.name + "' is named twice");
      return std::nullopt;
    }
  }
  return settings;
}

AdSettings LoadAdSettings(const std::filesystem::path& contentDirectory, std::string& error) {
  std::string file;
  nlohmann::json document;
  ContentFileStatus status = ReadContentJson(contentDirectory, AdSettings::kResourcePath, file, document, error);
  if (status == ContentFileStatus::Missing) {
    // Having no settings file is a normal case, so no message may reach the caller, who logs any
    // that is not empty.
    error.clear();
    return {};
  }
  if (status == ContentFileStatus::Malformed) return {};
  std::optional<AdSettings> settings = ReadAdSettings(document, file, error);
  // One bad field costs the whole file: the defaults are returned, not the fields that were read
  // before it.
  return settings ? std::move(*settings) : AdSettings{};
}

}  // namespace engine

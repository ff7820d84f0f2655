// Settings of the stand-in ad network: its placements and how it fills
// requests. Read from the content file "Ads/AdsSettings.json":
//
//   {
//     "placements": [                         reward of each placement name
//       {"name": "Coins", "rewardName": "Coin", "rewardAmount": 50}
//     ],
//     "defaultPlacement": "Coins",            shown when no placement is named;
//                                             default: the first placement
//     "fill": "always",                       "always", "never" or "delayed"
//     "fillDelay": 2.0,                       seconds a "delayed" load takes
//     "interstitialCloseDelay": 3.0,          seconds before a full-screen ad can be closed
//     "rewardedVideoLength": 5.0              seconds a rewarded video must be watched
//   }
//
// Every key is optional; unknown keys are errors.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// One placement record: what a rewarded video of this name pays.
struct AdPlacement {
  std::string name;
  std::string rewardName;
  int32_t rewardAmount = 0;
  friend bool operator==(const AdPlacement&, const AdPlacement&) = default;
};

// How ad requests are filled.
enum class AdFill {
  Always,   // every load is ready at once
  Never,    // nothing is ever ready (no fill)
  Delayed,  // a load is ready fillDelay seconds after it was asked for
};

struct AdSettings {
  static constexpr std::string_view kResourcePath = "Ads/AdsSettings";

  std::vector<AdPlacement> placements;
  std::string defaultPlacement;  // empty: the first placement
  AdFill fill = AdFill::Always;
  float fillDelay = 2.0f;
  float interstitialCloseDelay = 3.0f;
  float rewardedVideoLength = 5.0f;

  // The record of a placement name; none when it is not configured.
  const AdPlacement* Find(std::string_view name) const;
  // The placement shown when none is named: a record with an empty name and no
  // reward when nothing is configured.
  AdPlacement Default() const;
};

// Reads settings from a parsed document; `file` names it in the error. None,
// with the file and the place in `error`, on bad content.
std::optional<AdSettings> ReadAdSettings(const nlohmann::json& document, const std::string& file, std::string& error);

// Reads "<contentDirectory>/Ads/AdsSettings.json". A missing file gives the
// defaults and no error; a bad one gives the defaults with the error in `error`.
AdSettings LoadAdSettings(const std::filesystem::path& contentDirectory, std::string& error);

}  // namespace engine

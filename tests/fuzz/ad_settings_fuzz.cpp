// Fuzz target of the ads settings: arbitrary bytes as Ads/AdsSettings.json.
// Whatever the input, reading gives settings or an error naming the file and
// the place; accepted settings have named, distinct placements and delays
// that are finite and not negative.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/ads/ad_settings.h"
#include "engine/core/log.h"
#include "engine/resource/content_files.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

void Require(bool condition, const char* what) { fuzz::Require(condition, "ad_settings_fuzz", what); }

bool Delay(float seconds) { return std::isfinite(seconds) && seconds >= 0.0f; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = (engine::Log::SetConsoleEnabled(false), true);
  (void)ready;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string file = "Ads/AdsSettings.json";
  nlohmann::json document;
  std::string error;
  if (!engine::ParseContentJson(text, file, document, error)) {
    fuzz::RequireNamesFile(error, file, "ad_settings_fuzz");
    return 0;
  }
  std::optional<engine::AdSettings> settings = engine::ReadAdSettings(document, file, error);
  Require(settings.has_value() == error.empty(), "settings or an error, never both");
  if (!settings) {
    fuzz::RequireNamesFile(error, file, "ad_settings_fuzz");
    return 0;
  }
  for (const auto& p : settings->placements) {
    Require(!p.name.empty() && settings->Find(p.name) == &p, "an unnamed or twice-named placement");
  }
  Require(Delay(settings->fillDelay) && Delay(settings->interstitialCloseDelay) && Delay(settings->rewardedVideoLength),
          "a delay that is negative or not finite");
  (void)settings->Default();
  return 0;
}

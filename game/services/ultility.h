// Static helpers of the platform services: the version comparison, the
// update check, the reachability test and the direct store link.
#pragma once

#include <cstdint>
#include <string_view>

class Ultility {
 public:
  // 1 when v1 is the newer version, -1 when v2 is, 0 when equal. A build
  // suffix from the last underscore on is ignored; components separated by
  // "." compare as numbers, missing ones count as 0. Any text gives some
  // answer: a non-digit adds its code minus 48 like a digit, and values wrap
  // at 32 bits.
  static int32_t CompareVersion(std::string_view v1, std::string_view v2);
  // Offers the update popup when the published version (the save-data
  // loader's remote configuration) is newer than the application's own.
  static void CheckUpdate();
  // The update popup: its button opens the store page of the app.
  static void ShowUpdatePopup();
  // The device reports the internet reachable over mobile data or a local network.
  static bool InternetConnected();
  // Opens "market://details?id=" and the application identifier.
  static void ShowOnMarket();
};

// Fixed game numbers.
#pragma once

namespace Tobrenn::Halvick {

class Config {
 public:
  // Code of the character and cube skin every player owns from the start.
  static constexpr const char* DEFAULT_CODE = "aaaaaa";
  // Distances along the destination segment's forward axis to the "Destination"
  // and "Bonus" waypoints.
  static constexpr float OFFSET_TARGET = 7.5f;
  static constexpr float OFFSET_BONUS_TARGET = 127.5f;
  // Coins for one unlock in the shop; also the HUD's shop-notice threshold.
  static constexpr int ITEM_PRICE = 5000;
  // Height of the banner ad in UI units.
  static constexpr float ADS_BANNER_HEIGHT = 140.0f;
  // Every this many levels the star-rating popup opens.
  static constexpr int RATE_APP_DURATION = 15;
};

}  // namespace Tobrenn::Halvick

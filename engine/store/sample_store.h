// A stand-in in-app store, as the ad network has its stand-in: a product is
// bought by confirming a sample purchase that charges nothing and reaches no
// server. What is owned is kept in the preferences under "purchase.<product>"
// (1 when owned), so it survives restarts. Main thread only.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class SampleStore {
 public:
  // The preference key of a product.
  static std::string Key(std::string_view product);
  static bool IsOwned(std::string_view product);
  // Records the product as owned and flushes the preferences; false when the
  // flush failed (the purchase still holds for this run and is saved later).
  static bool Buy(std::string_view product);
};

}  // namespace engine

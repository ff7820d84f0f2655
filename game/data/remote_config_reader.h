// Reading the remote configuration document that feeds RemoteConfig:
//
//   {"ver_android": "1.4.0", "ver_ios": "1.4.0", "ad_banner_show": true}
//
// Every key is optional; other keys are ignored, so that a newer document
// still reads in an older build. The version of this build's platform is
// "ver_android". A document that is not JSON, not an object, larger than
// kMaxRemoteConfigBytes or holds a key of the wrong type is refused whole,
// with a message naming the source and the place.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "game/data/remote_config.h"

inline constexpr std::size_t kMaxRemoteConfigBytes = 64 * 1024;

struct RemoteConfigRead {
  std::optional<RemoteConfig> value;  // none when refused
  std::string error;                  // "<source>: <place>: <reason>" when refused
};

RemoteConfigRead ReadRemoteConfig(std::string_view text, std::string_view source);

// Numeric ids of animation parameter and state names. The id is a stable hash of
// the name (32-bit FNV-1a), the same on every run and platform, so callers turn
// a name into an id once and keep it.
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

constexpr int32_t AnimationHash(std::string_view name) {
  uint32_t hash = 2166136261u;
  for (char c : name) {
    hash ^= static_cast<uint8_t>(c);
    hash *= 16777619u;
  }
  return static_cast<int32_t>(hash);
}

}  // namespace engine

// Shared by every fuzz target, even those that link only the reader under
// test: a check that aborts with the target's name (so libFuzzer keeps the
// input), the input as text, and the check that an error names its file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace fuzz {

inline void Require(bool condition, const char* target, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "%s: %s\n", target, what);
    std::abort();
  }
}

inline std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// An error about content starts "<file>: ", then the place (a JSON pointer or
// a line and column) where it has one.
inline void RequireNamesFile(std::string_view error, std::string_view file, const char* target) {
  const bool named = error.size() > file.size() + 2 && error.starts_with(file) &&
                     error.substr(file.size(), 2) == ": ";
  Require(named, target, "the error does not start with the file's name");
}

}  // namespace fuzz

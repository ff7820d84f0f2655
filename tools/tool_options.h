// Reading the tools' command lines: numbers, and the options every tool
// that plays levels takes.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace tools {

// A whole decimal number and nothing else.
inline bool ParseInt(const std::string& text, long long& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtoll(text.c_str(), &end, 10);
  return end != nullptr && *end == '\0';
}

// "A-B" with 1 <= A <= B.
inline bool ParseLevelRange(const std::string& text, int& first, int& last) {
  const size_t dash = text.find('-');
  long long a = 0, b = 0;
  if (dash == std::string::npos || !ParseInt(text.substr(0, dash), a) || !ParseInt(text.substr(dash + 1), b) ||
      a < 1 || b < a || b > 1'000'000) {
    return false;
  }
  first = static_cast<int>(a);
  last = static_cast<int>(b);
  return true;
}

// Which levels a tool plays, and how.
struct LevelRunOptions {
  int first = 1;
  int last = 0;  // 0: every shipped level
  uint64_t seed = 1;
  std::filesystem::path content;  // empty: found as the game finds it (game/content_folder.h)
  bool verbose = false;
};

enum class OptionRead { NotOurs, Read, Bad };

// Reads argv[i] (and its value, moving i past it) when it is one of
// --levels A-B, --seed S, --content DIR or --verbose; on Bad, `error` says why.
inline OptionRead ReadLevelRunOption(int argc, char** argv, int& i, LevelRunOptions& o, std::string& error) {
  const std::string arg = argv[i];
  if (arg == "--verbose") {
    o.verbose = true;
    return OptionRead::Read;
  }
  if (arg != "--levels" && arg != "--seed" && arg != "--content") return OptionRead::NotOurs;
  if (i + 1 >= argc) {
    error = arg + " needs a value";
    return OptionRead::Bad;
  }
  const std::string value = argv[++i];
  long long n = 0;
  if (arg == "--levels" && !ParseLevelRange(value, o.first, o.last)) {
    error = "--levels takes A-B with 1 <= A <= B";
    return OptionRead::Bad;
  }
  if (arg == "--seed") {
    if (!ParseInt(value, n) || n < 0) {
      error = "--seed takes a number from 0";
      return OptionRead::Bad;
    }
    o.seed = static_cast<uint64_t>(n);
  }
  if (arg == "--content") o.content = value;
  return OptionRead::Read;
}

}  // namespace tools

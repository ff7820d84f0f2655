// Reading the numbers of the tools' command lines.
#pragma once

#include <cstdlib>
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

}  // namespace tools

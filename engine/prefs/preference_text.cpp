#include "engine/prefs/preference_text.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "engine/core/json_text.h"

namespace engine {
namespace {

using Json = nlohmann::json;

bool FitsInt(const Json& value) {
  if (value.is_number_unsigned()) {
    return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
  }
  if (value.is_number_integer()) {
    auto v = value.get<std::int64_t>();
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
  }
  return false;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the JSON number at the start of `s`, or 0 when none starts there.
size_t JsonNumberLength(std::string_view s) {
  size_t i = 0;
  if (i < s.size() && s[i] == '-') ++i;
  if (i >= s.size() || !IsDigit(s[i])) return 0;
  if (s[i] == '0') {
    ++i;
  } else {
    while (i < s.size() && IsDigit(s[i])) ++i;
  }
  if (i < s.size() && s[i] == '.') {
    size_t digits = ++i;
    while (i < s.size() && IsDigit(s[i])) ++i;
    if (i == digits) return 0;
  }
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t digits = i;
    while (i < s.size() && IsDigit(s[i])) ++i;
    if (i == digits) return 0;
  }
  return i;
}

// The JSON reader rejects a whole document for one number beyond the range of
// a double (1e999, or a huge run of digits). Such a number is rewritten in
// place, at the same length, as the largest double of its sign, so that only
// its own key is refused and every position in messages stays true. The
// shortest number beyond that range ("2e308", "-2e308") is as long as its
// replacement.
void TameHugeNumbers(std::string& text) {
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
      continue;
    }
    if (c != '-' && !IsDigit(c)) continue;
    size_t length = JsonNumberLength(std::string_view(text).substr(i));
    if (length == 0) continue;
    std::string number = text.substr(i, length);
    if (std::isinf(std::strtod(number.c_str(), nullptr))) {
      std::string largest = c == '-' ? "-1e308" : "1e308";
      if (largest.size() <= length) {
        largest.resize(length, ' ');
        text.replace(i, length, largest);
      }
    }
    i += length - 1;
  }
}

std::string Found(const Json& value) {
  if (value.is_number()) return "a number that is not a 32-bit integer";
  return JsonKind(value);
}

}  // namespace

PreferenceText ReadPreferenceText(std::string_view original) {
  PreferenceText out;
  std::string text(original);
  TameHugeNumbers(text);
  Json root;
  JsonTextError failure;
  // No depth limit of its own: a deeply nested entry is one faulty key like any
  // other, and the file is small (the store reads at most 1 MiB).
  if (!ParseJsonText(text, root, failure, std::numeric_limits<size_t>::max())) {
    out.fileProblem = failure.ToString();
    return out;
  }
  if (!root.is_object()) {
    out.fileProblem = "expected an object of integers, found " + Found(root);
    return out;
  }
  const JsonPlace top;
  for (const auto& [key, value] : root.items()) {
    if (!FitsInt(value)) {
      out.keyProblems.push_back(JsonPlace(top, key).Pointer() + ": expected a 32-bit integer, found " + Found(value));
      continue;
    }
    out.values.emplace(key, value.get<int>());
  }
  return out;
}

std::string WritePreferenceText(const PreferenceValues& values) {
  Json object = Json::object();
  for (const auto& [key, value] : values) object[key] = value;
  return object.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace engine

#include "engine/prefs/preference_text.h"

#include <nlohmann/json.hpp>

#include <array>
#include <charconv>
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

// [SECTION] Writing

// The length of the valid UTF-8 sequence at the start of `s`, or, when it is
// not valid, the negated number of bytes that one replacement character
// stands for: the lead byte with the continuation bytes that fitted it, the
// way the JSON library's dump replaces them.
int Utf8SequenceAt(std::string_view s) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  int length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing beyond U+10FFFF
  } else {
    return -1;
  }
  for (int i = 1; i < length; ++i) {
    if (static_cast<size_t>(i) >= s.size()) return -i;
    const unsigned char c = byte(static_cast<size_t>(i));
    if (c < low || c > high) return -i;
    low = 0x80;
    high = 0xBF;
  }
  return length;
}

// `text` as the inside of a JSON string: quotes, backslashes and control
// characters escaped, other characters as they are, each faulty UTF-8
// sequence as U+FFFD.
void AppendEscapedUtf8(std::string_view text, std::string& out) {
  static constexpr char kHex[] = "0123456789abcdef";
  size_t i = 0;
  while (i < text.size()) {
    const int length = Utf8SequenceAt(text.substr(i));
    if (length < 0) {
      out += "\xEF\xBF\xBD";
      i += static_cast<size_t>(-length);
      continue;
    }
    const char c = text[i];
    if (length > 1) {
      out.append(text.substr(i, static_cast<size_t>(length)));
    } else if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\b') {
      out += "\\b";
    } else if (c == '\f') {
      out += "\\f";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (static_cast<unsigned char>(c) < 0x20) {
      out += "\\u00";
      out += kHex[(c >> 4) & 0xF];
      out += kHex[c & 0xF];
    } else {
      out += c;
    }
    i += static_cast<size_t>(length);
  }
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
  std::string out;
  WritePreferenceText(values, out);
  return out;
}

// Written by hand rather than through a JSON document, so that a save builds
// no temporary tree or strings: the same text as the JSON library's
// two-space dump with invalid UTF-8 replaced.
void WritePreferenceText(const PreferenceValues& values, std::string& out) {
  out.clear();
  if (values.empty()) {
    out += "{}\n";
    return;
  }
  out += "{\n";
  bool first = true;
  for (const auto& [key, value] : values) {
    if (!first) out += ",\n";
    first = false;
    out += "  \"";
    AppendEscapedUtf8(key, out);
    out += "\": ";
    std::array<char, 16> digits;
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    out.append(digits.data(), written.ptr);
  }
  out += "\n}\n";
}

}  // namespace engine

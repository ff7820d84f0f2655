// Parsing JSON text that comes from outside the program (content files,
// settings): nesting is limited before the parser sees the text, and every
// way the library can fail (syntax, invalid UTF-8, a number beyond any type)
// comes back as a place and a short reason, never as an exception.
// Messages about a document's values name their place with JsonPlace
// (json_place.h), included here so that a reader needs one header.
// Header-only so standalone readers (fuzz targets) can use it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/json_error.h"
#include "engine/core/json_place.h"

namespace engine {

// Arrays and objects nest at most this deep in any text we read. Deeper text
// is refused before parsing: copying, comparing and writing a document
// recurse once per level, and so do readers of nested objects.
inline constexpr size_t kMaxJsonDepth = 256;

struct JsonTextError {
  bool placed = false;  // `at` is known
  TextPosition at;
  std::string reason;

  // "line 3, column 14: <reason>", or the reason alone.
  std::string ToString() const {
    if (!placed) return reason;
    return "line " + std::to_string(at.line) + ", column " + std::to_string(at.column) + ": " + reason;
  }
  // "<file>: line 3, column 14: <reason>", or "<file>: <reason>".
  std::string Message(std::string_view file) const { return std::string(file) + ": " + ToString(); }
};

// "a string", "an array", "an integer", ... for messages ("expected a string, found an array").
inline const char* JsonKind(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::object: return "an object";
    case nlohmann::json::value_t::array: return "an array";
    case nlohmann::json::value_t::string: return "a string";
    case nlohmann::json::value_t::boolean: return "a boolean";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned: return "an integer";
    case nlohmann::json::value_t::number_float: return "a number";
    default: return "an unreadable value";
  }
}

// Offset of the bracket that opens a level deeper than `maxDepth`, or npos.
// Brackets inside strings do not count.
inline size_t FindTooDeep(std::string_view text, size_t maxDepth) {
  size_t depth = 0;
  bool inString = false;
  bool escaped = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return i;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return std::string_view::npos;
}

namespace detail {

// The library's document builder, keeping the place and reason of a failure
// instead of throwing it.
class PlacedDomParser : public nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
 public:
  explicit PlacedDomParser(nlohmann::json& root) : json_sax_dom_parser(root, false) {}

  template <class Exception>
  bool parse_error(std::size_t byte, const std::string& /*token*/, const Exception& ex) {
    failedAt = byte;
    reason = JsonErrorReason(ex.what());
    return false;
  }

  size_t failedAt = 0;
  std::string reason;
};

}  // namespace detail

// Parses `text` into `out`. False with `error` (placed wherever the parser
// knows the place) on anything but one complete JSON value.
inline bool ParseJsonText(std::string_view text, nlohmann::json& out, JsonTextError& error,
                          size_t maxDepth = kMaxJsonDepth) {
  if (size_t deep = FindTooDeep(text, maxDepth); deep != std::string_view::npos) {
    error = {true, PositionOf(text, deep),
             "arrays and objects nested more than " + std::to_string(maxDepth) + " deep"};
    return false;
  }
  nlohmann::json parsed;
  detail::PlacedDomParser sax(parsed);
  try {
    if (!nlohmann::json::sax_parse(text.begin(), text.end(), &sax)) {
      error = {true, ParseErrorPosition(text, sax.failedAt), sax.reason.empty() ? "not valid JSON" : sax.reason};
      return false;
    }
  } catch (const nlohmann::json::exception& e) {  // nothing known throws here; kept as a last guard
    error = {false, {}, JsonErrorReason(e.what())};
    return false;
  }
  out = std::move(parsed);
  return true;
}

}  // namespace engine

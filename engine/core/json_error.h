// Where a JSON parse error sits, and what it says, for messages that name the
// file and the place. Header-only so standalone readers (fuzz targets) can use it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

struct TextPosition {
  size_t line = 1;    // from 1
  size_t column = 1;  // from 1
};

// Line and column of the character at `offset`.
inline TextPosition PositionOf(std::string_view text, size_t offset) {
  offset = std::min(offset, text.size());
  TextPosition at;
  for (size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++at.line;
      at.column = 1;
    } else {
      ++at.column;
    }
  }
  return at;
}

// Position of a parse error: the parser's byte count starts at 1 and ends on
// the offending character.
inline TextPosition ParseErrorPosition(std::string_view text, size_t parserByte) {
  return PositionOf(text, parserByte > 0 ? parserByte - 1 : 0);
}

// A parser message without the library's "[json.exception...] " tag and its
// "parse error at line 1, column 2: " position, cut short where it quotes a
// long token (a 50 MB number would otherwise make a 50 MB message).
inline std::string JsonErrorReason(std::string_view message) {
  constexpr size_t kMaxReason = 160;
  if (message.starts_with('[')) {
    size_t close = message.find("] ");
    if (close != std::string_view::npos) message.remove_prefix(close + 2);
  }
  if (message.starts_with("parse error")) {
    size_t colon = message.find(": ");
    if (colon != std::string_view::npos) message.remove_prefix(colon + 2);
  }
  if (message.size() > kMaxReason) {
    size_t cut = kMaxReason;
    while (cut > 0 && (static_cast<unsigned char>(message[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
    return std::string(message.substr(0, cut)) + "...";
  }
  return std::string(message);
}

}  // namespace engine

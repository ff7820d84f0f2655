// Fuzz target of halvick's command line: arbitrary bytes split at line breaks
// into arguments. Whatever they are, parsing gives options or one line of
// error, and accepted options are in their ranges.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

void Require(bool condition, const char* what) { fuzz::Require(condition, "command_line_fuzz", what); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> args;
  for (size_t start = 0; start <= text.size();) {
    size_t end = std::min(text.find('\n', start), text.size());
    args.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  halvick::app::ParsedCommandLine parsed = halvick::app::ParseCommandLine(args);
  if (!parsed.ok()) {
    Require(parsed.error.find('\n') == std::string::npos, "an error of more than one line");
    return 0;
  }
  const halvick::app::CommandLine& o = parsed.options;
  Require(o.frames >= 0, "a negative frame count");
  Require(o.width > 0 && o.height > 0, "a window without size");
  Require(o.quality >= -1 && o.quality <= 2, "a quality out of range");
  if (o.levelGiven) Require(o.level >= 1, "a level below 1");
  return 0;
}

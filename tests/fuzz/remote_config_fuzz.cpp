// Fuzz target of the remote configuration reader: arbitrary bytes as the
// document a server sends. Whatever the input, the read gives a record or an
// error naming the source, never both; an accepted record carries a version
// the comparison can take and that the log can show on one line.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "game/data/remote_config_reader.h"

namespace {

void Require(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "remote_config_fuzz: %s\n", what);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  RemoteConfigRead read = ReadRemoteConfig(text, "remote.json");
  Require(read.value.has_value() != !read.error.empty(), "a read gives a record or an error, never both");
  if (!read.value) {
    Require(read.error.rfind("remote.json: ", 0) == 0, "an error does not name the source");
    Require(read.error.find('\n') == std::string_view::npos, "an error spans more than one line");
    return 0;
  }
  const std::string& version = read.value->Version();
  Require(!version.empty() && version.size() <= 64, "an accepted version is empty or too long");
  for (char c : version) {
    auto u = static_cast<unsigned char>(c);
    Require(u >= 0x20 && u != 0x7f, "an accepted version holds a control character");
  }
  return 0;
}

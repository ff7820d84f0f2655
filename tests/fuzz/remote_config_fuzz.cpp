// Fuzz target of the remote configuration reader: arbitrary bytes as the
// document a server sends. Whatever the input, the read gives a record or an
// error naming the source, never both; an accepted record carries a version
// the comparison can take and that the log can show on one line.
#include <string_view>

#include "game/data/remote_config_reader.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

void Require(bool condition, const char* what) { fuzz::Require(condition, "remote_config_fuzz", what); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RemoteConfigRead read = ReadRemoteConfig(fuzz::Text(data, size), "remote.json");
  Require(read.value.has_value() != !read.error.empty(), "a read gives a record or an error, never both");
  if (!read.value) {
    fuzz::RequireNamesFile(read.error, "remote.json", "remote_config_fuzz");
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

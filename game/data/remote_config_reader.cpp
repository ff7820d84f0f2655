/*
 * Turns the text of a configuration document into a RemoteConfig or into one error message. Checks
 * run from the outside in: size, JSON syntax, top-level object, then the type of each known key.
 * The first failure ends the read with `value` empty, so no half-read record gets out.
 */
#include "game/data/remote_config_reader.h"

#include <nlohmann/json.hpp>

#include "engine/core/json_text.h"

namespace {

using engine::JsonPlace;

constexpr std::size_t kMaxVersionLength = 64;

RemoteConfigRead Refused(std::string_view source, const JsonPlace& at, std::string_view reason) {
  RemoteConfigRead read;
  read.error = engine::PlacedMessage(source, at, reason);
  return read;
}

// A version key: a string of at most kMaxVersionLength characters, or absent.
bool ReadVersion(const nlohmann::json& document, std::string_view source, const char* key,
                 std::optional<std::string>& out, RemoteConfigRead& refused) {
  auto it = document.find(key);
  // An absent key is a success that leaves `out` empty; RemoteConfig later turns that into "0.1".
  if (it == document.end()) return true;
  const JsonPlace top;
  const JsonPlace at(top, key);
  if (!it->is_string()) {
    refused = Refused(source, at, std::string("expected a version string, found ") + engine::JsonKind(*it));
    return false;
  }
  const std::string& text = it->get_ref<const std::string&>();
  // Counts bytes, not letters: 64 bytes pass, 65 are refused.
  if (text.size() > kMaxVersionLength) {
    refused = Refused(source, at, "the version string is longer than 64 characters");
    return false;
  }
  for (char c : text) {
    // Plain char may be signed, and then a UTF-8 byte such as 0xC3 would be negative and be
    // refused as less than 0x20. As unsigned it is 195 and passes.
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) {
      refused = Refused(source, at, "the version string holds a control character");
      return false;
    }
  }
  out = text;
  return true;
}

}  // namespace

RemoteConfigRead ReadRemoteConfig(std::string_view text, std::string_view source) {
  const JsonPlace top;
  // Tested before parsing, so an oversized text never reaches the parser; exactly 65536 bytes
  // still pass.
  if (text.size() > kMaxRemoteConfigBytes) {
    return Refused(source, top, "the document is " + std::to_string(text.size()) + " bytes, more than the " +
                                    std::to_string(kMaxRemoteConfigBytes) + " allowed");
  }
  nlohmann::json document;
  engine::JsonTextError failure;
  if (!engine::ParseJsonText(text, document, failure)) {
    RemoteConfigRead read;
    read.error = failure.Message(source);
    return read;
  }
  if (!document.is_object()) {
    return Refused(source, top,
                   std::string("expected an object with \"ver_android\", \"ver_ios\" and \"ad_banner_show\", found ") +
                       engine::JsonKind(document));
  }
  RemoteConfigRead refused;
  std::optional<std::string> android;
  std::optional<std::string> ios;
  if (!ReadVersion(document, source, RemoteConfig::Version_Android, android, refused) ||
      !ReadVersion(document, source, RemoteConfig::Version_IOS, ios, refused)) {
    return refused;
  }
  // Matches the default in RemoteConfig, so a document without the key leaves the banner on.
  bool bannerShow = true;
  if (auto it = document.find(RemoteConfig::Ad_Banner_Show); it != document.end()) {
    if (!it->is_boolean()) {
      return Refused(source, JsonPlace(top, RemoteConfig::Ad_Banner_Show),
                     std::string("expected true or false, found ") + engine::JsonKind(*it));
    }
    bannerShow = it->get<bool>();
  }
  RemoteConfigRead read;
  // Only the Android version goes into the record, yet a malformed "ver_ios" has already refused
  // the whole document.
  read.value = RemoteConfig(android, bannerShow);
  return read;
}

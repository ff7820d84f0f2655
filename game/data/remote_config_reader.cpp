#include "game/data/remote_config_reader.h"

#include <nlohmann/json.hpp>

#include "engine/core/json_error.h"

namespace {

constexpr std::size_t kMaxVersionLength = 64;

std::string Joined(std::string_view a, std::string_view b) {
  std::string out(a);
  out.append(b);
  return out;
}

RemoteConfigRead Refused(std::string_view source, std::string_view reason) {
  RemoteConfigRead read;
  read.error = Joined(Joined(source, ": "), reason);
  return read;
}

const char* KindOf(const nlohmann::json& value) {
  if (value.is_boolean()) return "a true/false value";
  if (value.is_number()) return "a number";
  if (value.is_string()) return "a text";
  if (value.is_array()) return "a list";
  if (value.is_object()) return "an object";
  return "null";
}

// A version key: a text of at most kMaxVersionLength characters, or absent.
bool ReadVersion(const nlohmann::json& document, const char* key, std::optional<std::string>& out,
                 std::string& reason) {
  auto it = document.find(key);
  if (it == document.end()) return true;
  if (!it->is_string()) {
    reason = Joined(Joined(Joined("/", key), ": expected a version text, found "), KindOf(*it));
    return false;
  }
  const std::string& text = it->get_ref<const std::string&>();
  if (text.size() > kMaxVersionLength) {
    reason = Joined(Joined("/", key), ": the version text is longer than 64 characters");
    return false;
  }
  for (char c : text) {
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) {
      reason = Joined(Joined("/", key), ": the version text holds a control character");
      return false;
    }
  }
  out = text;
  return true;
}

}  // namespace

RemoteConfigRead ReadRemoteConfig(std::string_view text, std::string_view source) {
  if (text.size() > kMaxRemoteConfigBytes) {
    return Refused(source, "the document is " + std::to_string(text.size()) + " bytes, more than the " +
                               std::to_string(kMaxRemoteConfigBytes) + " allowed");
  }
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    const engine::TextPosition at = engine::ParseErrorPosition(text, e.byte);
    return Refused(source, "line " + std::to_string(at.line) + ", column " + std::to_string(at.column) +
                               ": not JSON: " + engine::JsonErrorReason(e.what()));
  } catch (const nlohmann::json::exception& e) {
    return Refused(source, Joined("not JSON: ", engine::JsonErrorReason(e.what())));
  }
  if (!document.is_object()) {
    return Refused(source, Joined("expected an object with \"ver_android\", \"ver_ios\" and \"ad_banner_show\", found ",
                                  KindOf(document)));
  }
  std::string reason;
  std::optional<std::string> android;
  std::optional<std::string> ios;
  if (!ReadVersion(document, RemoteConfig::Version_Android, android, reason) ||
      !ReadVersion(document, RemoteConfig::Version_IOS, ios, reason)) {
    return Refused(source, reason);
  }
  bool bannerShow = true;
  if (auto it = document.find(RemoteConfig::Ad_Banner_Show); it != document.end()) {
    if (!it->is_boolean()) {
      return Refused(source, Joined("/ad_banner_show: expected true or false, found ", KindOf(*it)));
    }
    bannerShow = it->get<bool>();
  }
  RemoteConfigRead read;
  read.value = RemoteConfig(android, bannerShow);
  return read;
}

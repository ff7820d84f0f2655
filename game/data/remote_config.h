// The newest published version of the game and the banner flag. The record
// keeps its defaults unless the remote configuration (remote_config_reader.h,
// fetched by RemoteConfigLoader) hands a new one to DatabaseLoader::SetRemoteConfig.
#pragma once

#include <optional>
#include <string>

class RemoteConfig {
 public:
  // Remote keys that feed the record.
  static constexpr const char* Version_Android = "ver_android";
  static constexpr const char* Version_IOS = "ver_ios";
  static constexpr const char* Ad_Banner_Show = "ad_banner_show";

  RemoteConfig() = default;
  // An empty or absent version becomes "0.1".
  RemoteConfig(std::optional<std::string> version, bool adBannerShow)
      : _version(version && !version->empty() ? *version : "0.1"), _adBannerShow(adBannerShow) {}

  const std::string& Version() const { return _version; }
  bool AdBannerShow() const { return _adBannerShow; }

 private:
  std::string _version = "0.1";
  bool _adBannerShow = true;
};

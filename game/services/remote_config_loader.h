// Fetching the remote configuration at start-up and handing it to the
// save-data loader before the play scene's update check runs.
//
//   Begin(address)   an http:// or https:// address is fetched on a worker
//                    thread (engine/net) with a short timeout; any other
//                    address is read as a file. An empty address makes
//                    nothing: a default build sends nothing anywhere.
//   each frame       polls without waiting; once the answer, an error or the
//                    timeout settled it, a good document becomes
//                    DatabaseLoader::SetRemoteConfig, a bad one one warning
//                    and the defaults stay; then the loader goes
//
// The loading scene holds the play scene back while a loader is pending
// (AnyPending), so the update check sees what arrived in time. The loader's
// object survives scene changes; it owns its request.
#pragma once

#include <memory>
#include <string>

#include "engine/net/http_request.h"
#include "engine/scene/component.h"

class RemoteConfigLoader : public engine::Component {
 public:
  static constexpr int kDefaultTimeoutMs = 3000;

  // Starts fetching `address`; none, and nothing made, when it is empty.
  static RemoteConfigLoader* Begin(const std::string& address, int timeoutMs = kDefaultTimeoutMs);
  // True while some loader has not settled.
  static bool AnyPending();
  // The address as the log shows it: without a query, fragment or login.
  static std::string Printable(const std::string& address);

  void Update() override;
  bool IsSettled() const { return settled_; }

 private:
  void Settle(const std::string& text, const std::string& failure);

  std::string address_;
  std::unique_ptr<engine::HttpRequest> request_;
  bool settled_ = false;
};

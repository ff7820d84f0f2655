/*
 * Brings the remote configuration from a web address or a local file to the DatabaseLoader. Begin
 * makes an object that survives scene changes; a file is read and settled on the spot, while a web
 * request is polled by Update until it is done. Both routes end in Settle, which applies the
 * configuration or logs why the defaults stay, then destroys the object. AnyPending tells whether
 * some loader has yet to get that far.
 */
#include "game/services/remote_config_loader.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_queries.h"
#include "game/data/database_loader.h"
#include "game/data/remote_config_reader.h"

namespace {

// The file's text, or a reason it cannot be read: only a regular file of at
// most the document limit is read, so a folder, a FIFO or a device never
// blocks or floods the start.
bool ReadSmallFile(const std::string& path, std::string& text, std::string& failure) {
  struct stat info {};
  // Follows symbolic links, so a link to a regular file is accepted and judged by its target.
  if (::stat(path.c_str(), &info) != 0) {
    failure = "\"" + path + "\" does not exist";
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    failure = "\"" + path + "\" is not a regular file";
    return false;
  }
  // A file of exactly the limit still passes.
  if (static_cast<size_t>(info.st_size) > kMaxRemoteConfigBytes) {
    failure = "\"" + path + "\" is " + std::to_string(info.st_size) + " bytes, more than the " +
              std::to_string(kMaxRemoteConfigBytes) + " allowed";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    failure = "\"" + path + "\" cannot be read";
    return false;
  }
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

}  // namespace

RemoteConfigLoader* RemoteConfigLoader::Begin(const std::string& address, int timeoutMs) {
  // An empty address means there is nothing to load, so no object is made and the caller gets
  // null.
  if (address.empty()) return nullptr;
  engine::GameObject* object = engine::GameObject::Create("RemoteConfigLoader");
  engine::DontDestroyOnLoad(object);
  auto* loader = object->AddComponent<RemoteConfigLoader>();
  // Set before anything can settle, because Settle names the address in its log lines.
  loader->address_ = address;
  if (engine::IsHttpAddress(address)) {
    engine::HttpLimits limits;
    limits.timeoutMs = timeoutMs;
    // The same limit that ReadSmallFile applies to local files.
    limits.maxBytes = kMaxRemoteConfigBytes;
    loader->request_ = std::make_unique<engine::HttpRequest>(address, limits);
  } else {
    std::string text;
    std::string failure;
    if (ReadSmallFile(address, text, failure)) {
      // Settles inside Begin, so the loader returned for a file has already been handed to Destroy
      // and should not be kept.
      loader->Settle(text, "");
    } else {
      loader->Settle("", failure);
    }
  }
  return loader;
}

bool RemoteConfigLoader::AnyPending() {
  std::vector<RemoteConfigLoader*> loaders;
  engine::FindObjectsOfType<RemoteConfigLoader>(loaders, true);
  for (const RemoteConfigLoader* loader : loaders) {
    if (!loader->IsSettled()) return true;
  }
  return false;
}

std::string RemoteConfigLoader::Printable(const std::string& address) {
  // Cuts the query and fragment, which may carry keys, out of the text meant for the log. With
  // neither present, find_first_of gives npos and the whole address is kept.
  std::string out = address.substr(0, address.find_first_of("?#"));
  const size_t scheme = out.find("://");
  const size_t hostStart = scheme == std::string::npos ? 0 : scheme + 3;
  const size_t at = out.find('@', hostStart);
  // An @ marks user information only before the first slash of the path. Without a slash, find
  // returns npos, the largest value, so any @ found qualifies.
  if (scheme != std::string::npos && at != std::string::npos && at < out.find('/', hostStart)) {
    // The count includes the @ itself: with the host part starting at 8 and the @ at 11, four
    // characters go.
    out.erase(hostStart, at + 1 - hostStart);
  }
  for (char& c : out) {
    // Where char is signed, bytes above 0x7f would be negative and pass for control characters;
    // the cast leaves UTF-8 text intact. Real control characters become '?', so an address cannot
    // break a log line.
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) c = '?';
  }
  return out;
}

void RemoteConfigLoader::Update() {
  if (settled_ || request_ == nullptr || !request_->Done()) return;
  const engine::HttpResult& result = request_->result();
  if (result.outcome == engine::HttpOutcome::Ok) {
    Settle(result.body, "");
  } else {
    Settle("", result.error);
  }
  // Released only after Settle, since `result` and the body passed on from it belong to the
  // request.
  request_.reset();
}

void RemoteConfigLoader::Settle(const std::string& text, const std::string& failure) {
  // Set on failure as well, so whoever waits on AnyPending is not held up by a failed load.
  settled_ = true;
  const std::string source = Printable(address_);
  if (!failure.empty()) {
    engine::Log::Warning("Remote configuration: " + source + ": " + failure + "; the defaults stay");
  } else {
    RemoteConfigRead read = ReadRemoteConfig(text, source);
    // Text that arrived but could not be read as a configuration is treated like a failed load: a
    // warning, and the current values stay untouched.
    if (!read.value) {
      engine::Log::Warning("Remote configuration: " + read.error + "; the defaults stay");
    } else if (DatabaseLoader* loader = DatabaseLoader::Instance()) {
      engine::Log::Info("Remote configuration: " + source + ": published version " + read.value->Version() +
                        ", banner " + (read.value->AdBannerShow() ? "shown" : "hidden"));
      loader->SetRemoteConfig(*read.value);
    }
  }
  engine::Destroy(gameObject());
}

/*
 * Keeps the run's identity, quit request and pacing settings in the current engine's state, and
 * answers where files live and whether an address gets opened. The opener and the probe sit in a
 * process-wide static instead, so they outlast any one engine. OpenURL passes an address to an
 * opener only after UrlRefusalReason accepts it. The folder functions read the stored identity, so
 * Configure has to run first for their paths to be the application's own.
 */
#include "engine/platform/application.h"

#include <system_error>
#include <utility>

#include "engine/core/engine_context.h"
#include "engine/core/log.h"
#include "engine/platform/system_url_opener.h"
#include "engine/platform/url_policy.h"
#include "engine/platform/user_dirs.h"

namespace engine {
namespace {

// State of the run: a new engine starts unconfigured, not quitting.
struct ApplicationState {
  // Identity given by the app.
  ApplicationInfo info;
  // Requests and settings the frame loop and the window read.
  bool quitRequested = false;
  std::string failure;  // why the application cannot go on; empty when it can
  int targetFrameRate = -1;
  int vSyncCount = 1;
};

// Looked up on each call, so the values follow whichever engine is current.
ApplicationState& ContextApplicationState() { return EngineContext::CurrentState<ApplicationState>(); }

// Replaceable services: the platform of the process (a test's stand-in may be
// put in before its engine is made).
struct ApplicationServices {
  // Empty until replaced; the callers then fall back to the system's handler and the desktop's
  // answer.
  Application::UrlOpener opener;
  Application::ReachabilityProbe probe;
};

ApplicationServices& Services() {
  static ApplicationServices services;
  return services;
}

// Falls through to a fixed name so that the result is not empty: an empty one would put the files
// straight into the user's shared base folder. With only the identifier "org.game" set, the folder
// is "org.game".
std::string FolderName() {
  const ApplicationInfo& info = ContextApplicationState().info;
  if (!info.folderName.empty()) return info.folderName;
  if (!info.identifier.empty()) return info.identifier;
  return "application";
}

// Control characters would break the log line; the address is shown, not used.
std::string Printable(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    // Where char is signed, bytes from 0x80 up are negative and would pass the test below 0x20,
    // turning UTF-8 text into question marks.
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) c = '?';
  }
  return out;
}

}  // namespace

void Application::Configure(ApplicationInfo info) { ContextApplicationState().info = std::move(info); }

const std::string& Application::Identifier() { return ContextApplicationState().info.identifier; }
const std::string& Application::Version() { return ContextApplicationState().info.version; }

bool Application::OpenURL(std::string_view url) {
  if (const char* reason = UrlRefusalReason(url)) {
    Log::Warning("Application: refused to open \"" + Printable(url) + "\": " + reason);
    return false;
  }
  std::string address(url);
  const UrlOpener& opener = Services().opener;
  return opener ? opener(address) : OpenUrlWithSystemHandler(address);
}

Application::UrlOpener Application::SetUrlOpener(UrlOpener opener) {
  // Handing back the old opener lets a caller restore it later.
  return std::exchange(Services().opener, std::move(opener));
}

NetworkReachability Application::InternetReachability() {
  const ReachabilityProbe& probe = Services().probe;
  return probe ? probe() : DesktopReachability();
}

Application::ReachabilityProbe Application::SetReachabilityProbe(ReachabilityProbe probe) {
  return std::exchange(Services().probe, std::move(probe));
}

void Application::Quit() { ContextApplicationState().quitRequested = true; }
bool Application::IsQuitRequested() { return ContextApplicationState().quitRequested; }

void Application::QuitWithError(std::string reason) {
  ApplicationState& state = ContextApplicationState();
  state.quitRequested = true;
  // An empty failure text means that nothing failed, so an empty reason is replaced. After
  // QuitWithError("") and then QuitWithError("disk"), the text is still "unknown error".
  if (state.failure.empty()) state.failure = reason.empty() ? std::string("unknown error") : std::move(reason);
}
const std::string& Application::FailureReason() { return ContextApplicationState().failure; }

void Application::SetTargetFrameRate(int framesPerSecond) { ContextApplicationState().targetFrameRate = framesPerSecond; }
int Application::TargetFrameRate() { return ContextApplicationState().targetFrameRate; }
void Application::SetVSyncCount(int count) { ContextApplicationState().vSyncCount = count; }
int Application::VSyncCount() { return ContextApplicationState().vSyncCount; }

std::filesystem::path Application::ConfigDirectory() {
  const ApplicationInfo& info = ContextApplicationState().info;
  if (!info.dataDirectory.empty()) return info.dataDirectory;
  return UserConfigHome() / FolderName();
}

std::filesystem::path Application::PersistentDataPath() {
  const ApplicationInfo& info = ContextApplicationState().info;
  // A given data directory is used as it is, with no folder name added, so it is then the same
  // folder that ConfigDirectory returns.
  std::filesystem::path path = info.dataDirectory.empty() ? UserDataHome() / FolderName() : info.dataDirectory;
  std::error_code ec;
  // The error_code form reports a failure instead of throwing; a folder that already exists is no
  // error.
  std::filesystem::create_directories(path, ec);
  if (ec) Log::Error("Application: could not create the data folder \"" + path.string() + "\": " + ec.message());
  return path;
}

}  // namespace engine

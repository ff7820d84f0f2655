// Application services: who the application is, opening addresses, network
// reachability, the quit request, frame pacing settings and the folders the
// application keeps its files in.
//
// The app gives its identity at start-up (Configure), once its engine is made;
// the engine only stores it. The identity, the quit request and the pacing
// settings are state of the run (engine_context.h): a new engine starts
// unconfigured and not quitting. Opening addresses and the reachability answer
// go through replaceable functions, kept for the process, so that tests see
// what would happen without launching anything. Main thread only.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/platform/reachability.h"

namespace engine {

struct ApplicationInfo {
  std::string identifier;  // the package name
  std::string version;     // the version text
  // Folder of this application under the user's configuration and data homes;
  // the identifier when empty.
  std::string folderName;
  // When set (a --data-dir switch), holds preferences and data instead.
  std::filesystem::path dataDirectory;
};

class Application {
 public:
  // Opens an address already checked against the scheme filter; true when started.
  using UrlOpener = std::function<bool(const std::string& url)>;
  using ReachabilityProbe = std::function<NetworkReachability()>;

  static void Configure(ApplicationInfo info);

  static const std::string& Identifier();
  static const std::string& Version();

  // Opens http://, https:// and market:// addresses with the system's handler;
  // anything else is refused with a warning. True when the opener took it.
  static bool OpenURL(std::string_view url);
  // Replaces the opener (an empty one restores the system's); returns the previous.
  static UrlOpener SetUrlOpener(UrlOpener opener);

  static NetworkReachability InternetReachability();
  // Replaces the probe (an empty one restores the desktop's); returns the previous.
  static ReachabilityProbe SetReachabilityProbe(ReachabilityProbe probe);

  // Asks the frame loop to stop after the current frame.
  static void Quit();
  static bool IsQuitRequested();
  // Asks the frame loop to stop because the application cannot go on (its
  // content is missing or broken); the app says `reason` in one line and
  // ends with a failure code. The first reason given is kept.
  static void QuitWithError(std::string reason);
  // Empty unless QuitWithError was called.
  static const std::string& FailureReason();

  // Frames per second the loop aims at; zero or less: the platform's default.
  static void SetTargetFrameRate(int framesPerSecond);
  static int TargetFrameRate();
  // Vertical blanks to wait per frame; 0 does not wait for vertical sync.
  static void SetVSyncCount(int count);
  static int VSyncCount();

  // Where the preferences live: the data directory when given, otherwise the
  // user's configuration home / folder name. Not created here.
  static std::filesystem::path ConfigDirectory();
  // Where save files live: the data directory when given, otherwise the
  // user's data home / folder name. Created on each call when missing; a
  // failure is logged and the path returned anyway.
  static std::filesystem::path PersistentDataPath();
};

}  // namespace engine

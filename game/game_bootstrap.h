// Starting the game inside a running engine: every component type and file
// loader registered, the generated art provided, the content folder and the
// texts loaded, then the first scene. The app calls it once after making its
// engine::Engine; tests and tools call it the same way (headless).
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace halvick {

struct GameStartOptions {
  // Where the authored data lives; empty: found as game/content_folder.h says.
  std::filesystem::path contentDirectory;
  // Language code of the texts ("de"); empty: the system's language.
  std::string language;
  // The scene to open.
  std::string scene = "Play";
  // Where the remote configuration is read from (an http/https address or a
  // file), fetched while the scene loads; empty: nothing is fetched.
  std::string remoteConfig;
  int remoteConfigTimeoutMs = 3000;
  // Only the loading screen's art now: the caller provides the rest
  // (art::ProvideArtResources) before the first frame, whose start asks for
  // the play scene; the app draws the loading screen meanwhile. Off: all of it now.
  bool loadingArtOnly = false;
  // Told after each step of the start (the app's --timings); may be empty.
  std::function<void(std::string_view step)> onStep;
};

// Registers the component types and loaders of the engine and of the game.
// Calling again changes nothing.
void RegisterGameComponents();

// Registers, provides the art, points engine::Resources at the content,
// loads the texts and loads the scene now. Needs a running engine::Engine.
// False, after logging why, when the content folder or the scene is missing
// or the scene does not load.
bool StartGame(const GameStartOptions& options = {});

}  // namespace halvick

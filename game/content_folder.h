// Which folder of authored data a run plays. A designer names one on the
// command line (--content DIR) to try levels without rebuilding; otherwise
// the first of these that is a folder:
//   <executable dir>/../share/halvick/content   an installed game (bin/ beside share/)
//   <executable dir>/content                    a game unpacked into one folder
//   the source tree's content/ (the build's HALVICK_CONTENT_DIR)
// The game, the level checker and the autopilot all choose this way.
#pragma once

#include <filesystem>
#include <string>

namespace halvick {

struct ContentFolderChoice {
  std::filesystem::path folder;  // empty when `error` says why
  std::string error;             // one line, naming the folder
  bool ok() const { return error.empty(); }
};

// `given` empty: look beside `executableDir`, then the source tree.
ContentFolderChoice ChooseContentFolder(const std::filesystem::path& given,
                                        const std::filesystem::path& executableDir);
// The same, beside the running executable.
ContentFolderChoice ChooseContentFolder(const std::filesystem::path& given);

}  // namespace halvick

// The user's base folders after the XDG base-directory rules: the variable when
// it holds an absolute path, otherwise the standard place under the home folder.
#pragma once

#include <filesystem>

namespace engine {

// $XDG_CONFIG_HOME, else ~/.config.
std::filesystem::path UserConfigHome();
// $XDG_DATA_HOME, else ~/.local/share.
std::filesystem::path UserDataHome();

}  // namespace engine

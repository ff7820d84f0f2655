/*
 * Picks the content folder by checking candidates in order and returns either a folder or an error
 * text, never both. The one-argument form supplies the running executable's directory to the
 * other.
 */
#include "game/content_folder.h"

#include <system_error>

#include "engine/platform/executable_path.h"
#include "halvick/build_settings.h"

namespace halvick {

namespace fs = std::filesystem;

ContentFolderChoice ChooseContentFolder(const fs::path& given, const fs::path& executableDir) {
  ContentFolderChoice choice;
  std::error_code error;
  if (!given.empty()) {
    const fs::file_status status = fs::status(given, error);
    // Tested before the error code, because a missing path may set that code too and would
    // otherwise be reported as unreadable.
    if (status.type() == fs::file_type::not_found) {
      choice.error = "the content folder '" + given.string() + "' does not exist";
    } else if (error) {
      choice.error = "the content folder '" + given.string() + "' cannot be read (" + error.message() + ")";
    } else if (!fs::is_directory(status)) {
      choice.error = "the content folder '" + given.string() + "' is not a folder";
    } else {
      choice.folder = given;
    }
    return choice;
  }
  if (!executableDir.empty()) {
    for (const fs::path& beside : {executableDir / ".." / "share" / "halvick" / "content", executableDir / "content"}) {
      if (fs::is_directory(beside, error)) {
        // Folds the ".." by text alone: /opt/bin/../share/halvick/content becomes
        // /opt/share/halvick/content.
        choice.folder = beside.lexically_normal();
        return choice;
      }
    }
  }
  const fs::path built = build::kContentDir;
  // With an error code passed, a path that cannot be examined counts as no folder instead of
  // throwing.
  if (fs::is_directory(built, error)) {
    choice.folder = built;
  } else {
    choice.error = "no content folder beside the program (" +
                   (executableDir.empty() ? std::string("its folder is unknown") : executableDir.string()) +
                   ") nor at '" + built.string() + "'; name one with --content DIR";
  }
  return choice;
}

ContentFolderChoice ChooseContentFolder(const fs::path& given) {
  return ChooseContentFolder(given, engine::ExecutableDirectory());
}

}  // namespace halvick

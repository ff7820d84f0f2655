// Which content folder a run plays: the one named, checked; else the one
// installed beside the program; else the source tree's.
#include "game/content_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(ContentFolder, ANamedFolderIsTakenOnlyWhenItIsAFolder) {
  halvick::test::TempDir dir;
  fs::create_directories(dir.Path() / "levels");
  std::ofstream(dir.Path() / "file.json") << "{}";
  fs::create_directory_symlink(dir.Path() / "levels", dir.Path() / "link");
  struct Case {
    const char* name;
    const char* error;  // what the one line says; empty: taken
  };
  const Case cases[] = {
      {"levels", ""},
      {"link", ""},
      {"missing", "does not exist"},
      {"file.json", "is not a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const halvick::ContentFolderChoice choice = halvick::ChooseContentFolder(dir.Path() / c.name, dir.Path());
    if (*c.error == '\0') {
      EXPECT_TRUE(choice.ok()) << choice.error;
      EXPECT_EQ(choice.folder, dir.Path() / c.name);
    } else {
      EXPECT_FALSE(choice.ok());
      EXPECT_TRUE(choice.folder.empty());
      EXPECT_NE(choice.error.find(c.error), std::string::npos) << choice.error;
      EXPECT_NE(choice.error.find(c.name), std::string::npos) << choice.error;
      EXPECT_EQ(choice.error.find('\n'), std::string::npos);
    }
  }
}

TEST(ContentFolder, WithoutOneTheInstalledFolderBesideTheProgramComesFirst) {
  halvick::test::TempDir dir;
  const fs::path bin = dir.Path() / "bin";
  fs::create_directories(bin);
  // Nothing beside the program: the source tree's folder.
  EXPECT_EQ(halvick::ChooseContentFolder({}, bin).folder, fs::path(HALVICK_CONTENT_DIR));
  EXPECT_EQ(halvick::ChooseContentFolder({}, {}).folder, fs::path(HALVICK_CONTENT_DIR));
  // Unpacked into one folder.
  fs::create_directories(bin / "content");
  EXPECT_EQ(halvick::ChooseContentFolder({}, bin).folder, bin / "content");
  // Installed: <prefix>/bin and <prefix>/share/halvick/content.
  fs::create_directories(dir.Path() / "share" / "halvick" / "content");
  EXPECT_EQ(halvick::ChooseContentFolder({}, bin).folder, dir.Path() / "share" / "halvick" / "content");
  // A named folder wins over both.
  EXPECT_EQ(halvick::ChooseContentFolder(bin, bin).folder, bin);
}

}  // namespace

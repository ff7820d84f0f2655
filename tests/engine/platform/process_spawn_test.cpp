/*
 * Starts real programs and checks that arguments arrive unchanged and that a failed start is
 * reported to the caller through -1 and an error text.
 */
#include "engine/platform/process_spawn.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "tests/support/temp_dir.h"

namespace engine {
namespace {

// Also reaps the child. A child ended by a signal gives -1, which no normal exit code can equal.
int WaitFor(pid_t child) {
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SpawnProgram, ArgumentsReachTheProgramUninterpreted) {
  halvick::test::TempDir dir;
  // A shell would split this, run the substitution and the second command.
  std::string name = "a b;touch x $(touch y) `touch z`|&";
  std::string error;
  pid_t child = SpawnProgram({"touch", (dir.Path() / name).string()}, error);
  ASSERT_GT(child, 0) << error;
  EXPECT_EQ(WaitFor(child), 0);
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / name));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()), 1);
}

TEST(SpawnProgram, MissingProgramFailsWithReason) {
  std::string error;
  // The failure must show in the return value itself, not later as a child's exit code.
  EXPECT_EQ(SpawnProgram({"halvick-no-such-program"}, error), -1);
  EXPECT_NE(error.find("halvick-no-such-program"), std::string::npos);
  EXPECT_EQ(SpawnProgram({}, error), -1);
}

}  // namespace
}  // namespace engine

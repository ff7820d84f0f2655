/*
 * Pins down the command-line parser by handing it argument lists and looking at the result. A good
 * list must give ok() with its values in options; a bad one must leave a one-line error that names
 * the option. The first test also fixes the defaults of an empty command line, and the last
 * searches the help text for option names. No program name stands in front of the arguments.
 */
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "app/command_line.h"

namespace {

using halvick::app::ParseCommandLine;

// Lets a test write the arguments as a braced list. The views point at string literals, which
// outlive the vector, so they stay valid throughout the test.
halvick::app::ParsedCommandLine Parse(std::vector<std::string_view> args) { return ParseCommandLine(args); }

TEST(CommandLine, EveryOptionInBothSpellings) {
  // Values come in both forms here, as the next argument ("--seed", "42") and after an equals sign
  // ("--level=7").
  auto p = Parse({"--headless", "--seed", "42", "--level=7", "--frames", "120", "--size", "720x1280", "--fps",
                  "--data-dir", "/tmp/h", "--quality=2", "--bench-scene", "--no-ad-fill", "--showcase",
                  "--autoplay-blind", "--show", "menu", "--content=/tmp/levels", "--timings"});
  ASSERT_TRUE(p.ok()) << p.error;
  const auto& o = p.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.level, 7);
  EXPECT_EQ(o.frames, 120);
  EXPECT_EQ(o.width, 720);
  EXPECT_EQ(o.height, 1280);
  EXPECT_TRUE(o.fps);
  EXPECT_EQ(o.dataDir, "/tmp/h");
  EXPECT_EQ(o.quality, 2);
  EXPECT_TRUE(o.benchScene);
  EXPECT_TRUE(o.noAdFill);
  EXPECT_TRUE(o.showcase);
  // "--autoplay" itself was not passed; the blind form must switch it on too.
  EXPECT_TRUE(o.autoplay);
  EXPECT_TRUE(o.autoplayBlind);
  EXPECT_TRUE(o.levelGiven);
  EXPECT_EQ(o.show, "menu");
  EXPECT_EQ(o.contentDir, "/tmp/levels");
  EXPECT_TRUE(o.timings);

  auto d = Parse({});
  ASSERT_TRUE(d.ok());
  EXPECT_FALSE(d.options.headless);
  EXPECT_FALSE(d.options.noAdFill);
  EXPECT_FALSE(d.options.autoplay);
  EXPECT_FALSE(d.options.levelGiven);
  EXPECT_EQ(d.options.width, 540);
  EXPECT_EQ(d.options.height, 960);
  EXPECT_EQ(d.options.frames, 0);
  // The upper-case ending is accepted, so the .png check ignores case.
  EXPECT_TRUE(Parse({"--screenshot", "shot.PNG"}).ok());
  EXPECT_EQ(Parse({"--screenshot", "sheet.png", "--sheet-every", "30"}).options.sheetEvery, 30);
  EXPECT_TRUE(Parse({"--help"}).options.help);
  // The clear-only frame runs the measuring loop, so it is a bench run too.
  const auto clear = Parse({"--bench-clear"}).options;
  EXPECT_TRUE(clear.benchClear && clear.benchScene);
  EXPECT_FALSE(d.options.benchClear || Parse({"--bench-scene"}).options.benchClear);
  // 2^64 - 1, the largest seed an unsigned 64-bit number holds; the longer number in the bad cases
  // must be refused, not wrapped.
  EXPECT_EQ(Parse({"--seed", "18446744073709551615"}).options.seed, 18446744073709551615u);
}

TEST(CommandLine, BadArgumentsGiveOneLineNamingTheOption) {
  struct Case {
    std::vector<std::string_view> args;
    std::string_view mentions;
  };
  // Among the edges: an option name is not taken as a value ("--frames" before "--fps"), trailing
  // letters spoil a number ("12abc"), and a size needs both sides, with neither zero nor huge.
  const Case cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"stray"}, "unknown option 'stray'"},
      {{"--seed"}, "--seed needs"},
      {{"--seed", "-3"}, "--seed needs"},
      {{"--seed", "12abc"}, "--seed needs"},
      {{"--seed", "99999999999999999999999"}, "--seed needs"},
      {{"--level", "0"}, "--level needs"},
      {{"--frames", "--fps"}, "--frames needs"},
      {{"--quality", "3"}, "--quality needs 0, 1 or 2"},
      {{"--size", "540"}, "--size needs"},
      {{"--size", "0x960"}, "--size needs"},
      {{"--size", "540x99999"}, "--size needs"},
      {{"--screenshot", "shot.jpg"}, "must end in .png"},
      {{"--screenshot"}, "--screenshot needs"},
      {{"--headless", "--screenshot", "a.png"}, "cannot be used with --headless"},
      {{"--sheet-every", "60"}, "--sheet-every needs --screenshot"},
      {{"--screenshot", "a.png", "--sheet-every", "0"}, "--sheet-every needs a whole number from 1"},
      {{"--fps=yes"}, "--fps takes no value"},
      {{"--data-dir="}, "--data-dir needs"},
      {{"--content"}, "--content needs a folder"},
      {{"--show"}, "--show needs a screen name: menu"},
      {{"--show", "nowhere"}, "--show needs a screen name: menu"},
  };
  for (const Case& c : cases) {
    auto p = ParseCommandLine(c.args);
    EXPECT_FALSE(p.ok()) << c.mentions;
    EXPECT_NE(p.error.find(c.mentions), std::string::npos) << p.error;
    // The message has to fit on one line, so it may not even end with a line break.
    EXPECT_EQ(p.error.find('\n'), std::string::npos) << p.error;
  }
}

TEST(CommandLine, HelpNamesEveryOption) {
  std::string help = halvick::app::HelpText();
  for (const char* option : {"--headless", "--seed", "--level", "--frames", "--screenshot", "--size", "--fps",
                             "--data-dir", "--content", "--help", "--quality", "--bench-scene", "--bench-clear", "--no-ad-fill",
                             "--showcase", "--autoplay", "--autoplay-blind", "--show", "menu", "--timings"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
}

}  // namespace

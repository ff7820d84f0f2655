/*
 * Turns the argument list into a CommandLine, or stops at the first bad argument with a one-line
 * message, and builds the help text. The parser walks the arguments once: it splits off a value
 * given after '=', picks the branch by the option's name, and that branch fetches its value and
 * checks it before storing it. Rules that tie two options together wait until the loop is over.
 */
#include "app/command_line.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <optional>

#include "engine/net/http_request.h"
#include "game/ui/show_screen.h"

namespace halvick::app {
namespace {

// The whole text as a number (no sign for unsigned types, no spaces).
template <class T>
bool ParseNumber(std::optional<std::string_view> text, T& out) {
  // A missing or empty value fails just as a malformed number does, so callers report them all
  // with one message.
  if (!text || text->empty() || text->front() == '+') return false;
  auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), out);
  // Parsing stops at the first character that does not fit, so the end is checked too: "7x" yields
  // 7 but leaves the x and is refused. A number too large for T sets ec.
  return ec == std::errc{} && end == text->data() + text->size();
}

bool EndsWithPng(std::string_view path) {
  // "a.png" is the shortest name accepted; the check also keeps size() - 4 from wrapping around.
  if (path.size() < 5) return false;
  std::string tail(path.substr(path.size() - 4));
  std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
  return tail == ".png";
}

constexpr int kMaxSide = 16384;

}  // namespace

std::string HelpText() {
  std::string screens;
  for (const halvick::ShowScreen& s : halvick::ShowScreens()) {
    std::string line = "                       " + std::string(s.name);
    // Pads short lines to 35 characters so the descriptions line up; a line already that long gets
    // one space instead, so 40 characters become 41.
    line.resize(std::max<size_t>(line.size() + 1, 35), ' ');
    screens += line + s.description + "\n";
  }
  return "Usage: halvick [options]\n"
         "  --headless         run without window or sound, at a fixed time step\n"
         "  --seed N           seed of the random generator (default 1)\n"
         "  --level N          level to open, from 1 (default 1)\n"
         "  --frames N         stop after N frames (headless: 600, screenshot: 60)\n"
         "  --screenshot FILE  write the last frame to FILE (.png)\n"
         "  --sheet-every N    with --screenshot: write a contact sheet of every Nth frame\n"
         "  --size WxH         window size in pixels (default 540x960)\n"
         "  --quality N        graphics quality: 0 low, 1 medium, 2 high; wins over the\n"
         "                     stored setting for this run, which it leaves unchanged\n"
         "  --fps              show frame time and draw calls\n"
         "  --timings          log each step of start-up with its time since launch\n"
         "  --no-ad-fill       the sample ad service fills no request (no banner, no videos)\n"
         "  --autoplay         the autopilot plays: next after a win, retry after a loss\n"
         "  --autoplay-blind   the autopilot plays without steering (levels get lost)\n"
         "  --data-dir DIR     folder for the preferences and the save file\n"
         "  --remote-config A  read the published version and banner flag from A,\n"
         "                     an http:// or https:// address or a file\n"
         "  --content DIR      play the levels and data of DIR (default: beside the program,\n"
         "                     ../share/halvick/content or content/, else the source tree)\n"
         "  --bench-scene      draw the measuring scene and print frame figures\n"
         "  --bench-clear      the same frames with nothing drawn but the clear, for comparison\n"
         "  --showcase         show the generated art instead of the game\n"
         "  --show NAME        open a screen over the main menu after start-up:\n" +
         screens +
         "  --help             show this text\n";
}

ParsedCommandLine ParseCommandLine(std::span<const std::string_view> args) {
  ParsedCommandLine result;
  CommandLine& o = result.options;
  // The result keeps the options stored before the bad argument, so a caller must look at ok()
  // before using them.
  auto fail = [&](std::string message) {
    result.error = std::move(message);
    return result;
  };

  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    std::string_view name = arg;
    std::optional<std::string_view> inlineValue;
    // Only the first '=' splits, so "--data-dir=a=b" gives the value "a=b". "-h=1" is not split
    // and ends as an unknown option.
    if (size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
      name = arg.substr(0, eq);
      inlineValue = arg.substr(eq + 1);
    }
    auto flag = [&]() {
      return !inlineValue.has_value();
    };
    // The option's value: after '=' or the next argument.
    auto value = [&]() -> std::optional<std::string_view> {
      if (inlineValue) return inlineValue;
      // Taking the next argument moves i past it, so a branch must call value() just once. An
      // argument starting with "--" is left as an option of its own, while "-1" is taken and meets
      // the range check; a value that does start with "--" has to come after '='.
      if (i + 1 < args.size() && !args[i + 1].starts_with("--")) return args[++i];
      return std::nullopt;
    };
    auto needs = [&](std::string_view what) { return std::string(name) + " needs " + std::string(what); };

    if (name == "--headless" || name == "--fps" || name == "--help" || name == "-h" || name == "--bench-scene" ||
        name == "--bench-clear" ||
        name == "--showcase" || name == "--no-ad-fill" || name == "--autoplay" || name == "--autoplay-blind" ||
        name == "--timings") {
      if (!flag()) return fail(std::string(name) + " takes no value");
      if (name == "--headless") o.headless = true;
      if (name == "--fps") o.fps = true;
      if (name == "--timings") o.timings = true;
      if (name == "--help" || name == "-h") o.help = true;
      // --bench-clear is a variant of the bench scene, so it sets both fields.
      if (name == "--bench-scene" || name == "--bench-clear") o.benchScene = true;
      if (name == "--bench-clear") o.benchClear = true;
      if (name == "--showcase") o.showcase = true;
      if (name == "--no-ad-fill") o.noAdFill = true;
      if (name == "--autoplay" || name == "--autoplay-blind") o.autoplay = true;
      if (name == "--autoplay-blind") o.autoplayBlind = true;
    } else if (name == "--seed") {
      uint64_t n = 0;
      // The unsigned type makes "-1" an error instead of a huge seed.
      if (!ParseNumber(value(), n)) return fail(needs("a whole number from 0, as in --seed 7"));
      o.seed = n;
    } else if (name == "--sheet-every") {
      int n = 0;
      if (!ParseNumber(value(), n) || n < 1) return fail(needs("a whole number from 1, as in --sheet-every 60"));
      o.sheetEvery = n;
    } else if (name == "--level" || name == "--frames" || name == "--quality") {
      int n = 0;
      bool good = ParseNumber(value(), n);
      if (name == "--quality") {
        // A failed parse can leave n at 0, which is a valid quality, so good has to be tested as
        // well. A typed -1 is refused because that value stands for the stored setting.
        if (!good || n < 0 || n > 2) return fail(needs("0, 1 or 2"));
        o.quality = n;
      } else {
        if (!good || n < 1) return fail(needs("a whole number from 1"));
        (name == "--level" ? o.level : o.frames) = n;
        // Tells "--level 1" apart from the default level 1, which must not replace the saved
        // level.
        if (name == "--level") o.levelGiven = true;
      }
    } else if (name == "--screenshot") {
      auto v = value();
      if (!v || v->empty()) return fail(needs("a file name, as in --screenshot shot.png"));
      if (!EndsWithPng(*v)) return fail("--screenshot writes PNG files: '" + std::string(*v) + "' must end in .png");
      o.screenshot = std::string(*v);
    } else if (name == "--size") {
      auto v = value();
      if (!v) return fail(needs("a size, as in --size 540x960"));
      size_t x = v->find_first_of("xX");
      int w = 0, h = 0;
      // The npos test must come first: for "540", x + 1 would wrap to 0 and both halves would read
      // the whole text, giving 540x540. In "540x960x2" the second half is "960x2", which
      // ParseNumber refuses.
      bool good = x != std::string_view::npos && ParseNumber(std::optional(v->substr(0, x)), w) &&
                  ParseNumber(std::optional(v->substr(x + 1)), h);
      if (!good || w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) {
        return fail("--size needs WIDTHxHEIGHT from 1 to " + std::to_string(kMaxSide) + ", not '" + std::string(*v) + "'");
      }
      o.width = w;
      o.height = h;
    } else if (name == "--show") {
      auto v = value();
      if (!v || !halvick::FindShowScreen(*v)) {
        return fail(needs("a screen name: " + halvick::ShowScreenNames()));
      }
      o.show = std::string(*v);
    } else if (name == "--remote-config") {
      auto v = value();
      if (!v || v->empty()) return fail(needs("an http:// or https:// address or a file"));
      // Text without "://" passes as a file name; whether that file exists is not checked here.
      if (v->find("://") != std::string_view::npos && !engine::IsHttpAddress(*v)) {
        return fail("--remote-config reads only http://, https:// or a file, not '" + std::string(*v) + "'");
      }
      o.remoteConfig = std::string(*v);
    } else if (name == "--data-dir" || name == "--content") {
      auto v = value();
      if (!v || v->empty()) return fail(needs("a folder"));
      (name == "--data-dir" ? o.dataDir : o.contentDir) = std::string(*v);
    } else {
      return fail("unknown option '" + std::string(arg) + "' (see --help)");
    }
  }
  // Checked after the loop so that the two options may come in either order.
  if (o.sheetEvery > 0 && o.screenshot.empty()) return fail("--sheet-every needs --screenshot FILE.png to write to");
  if (o.headless && !o.screenshot.empty()) {
    return fail("--screenshot needs a window and cannot be used with --headless");
  }
  return result;
}

}  // namespace halvick::app

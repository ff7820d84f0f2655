// Screens that `halvick --show NAME` opens over the main menu once start-up
// has shown it, so anyone can look at one (screenshots, checks). Each screen
// adds its row to the table in show_screen.cpp.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace halvick {

struct ShowScreen {
  const char* name;         // the NAME of --show NAME
  const char* description;  // one line for --help
  void (*open)();           // opens the screen over the main menu
};

// Every screen, in the order --help lists them.
std::span<const ShowScreen> ShowScreens();
// The screen of that name; nullptr when there is none.
const ShowScreen* FindShowScreen(std::string_view name);
// The names joined by ", " (for errors and --help).
std::string ShowScreenNames();
// True once the play scene has built its level and shows the main menu: the
// moment a screen may open over it.
bool MainMenuShown();

}  // namespace halvick

// The screen table of the game, reduced to one name, for the command line's
// fuzz target: the parser only asks whether a name exists.
#include "game/ui/show_screen.h"

namespace halvick {
namespace {
void OpenNothing() {}
const ShowScreen kStandInScreens[] = {{"menu", "the main menu", &OpenNothing}};
}  // namespace
std::span<const ShowScreen> ShowScreens() { return kStandInScreens; }
const ShowScreen* FindShowScreen(std::string_view name) { return name == "menu" ? &kStandInScreens[0] : nullptr; }
std::string ShowScreenNames() { return "menu"; }
}  // namespace halvick

// Opens an address with the desktop's handler, through SDL_OpenURL (on Linux
// it starts "xdg-open" with the address as its one argument, without a shell).
// Does not check the address: Application::OpenURL does that first.
#pragma once

#include <string>

namespace engine {

// True when the handler took the address; a failure is logged.
bool OpenUrlWithSystemHandler(const std::string& url);

}  // namespace engine

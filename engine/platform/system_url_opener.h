// Opens an address with the desktop's handler ("xdg-open"), started without a
// shell. Does not check the scheme: Application::OpenURL does that first.
#pragma once

#include <string>

namespace engine {

// True when the handler was started; a start failure is logged.
bool OpenUrlWithSystemHandler(const std::string& url);

}  // namespace engine

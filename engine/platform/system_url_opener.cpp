/*
 * Hands the address to SDL_OpenURL, whose zero means success, and logs SDL's error text on
 * failure; a browser build only logs a warning and returns false.
 */
#include "engine/platform/system_url_opener.h"

#include <SDL2/SDL_error.h>
#include <SDL2/SDL_misc.h>

#include "engine/core/log.h"

namespace engine {

bool OpenUrlWithSystemHandler(const std::string& url) {
#ifdef __EMSCRIPTEN__
  // The page opens no other windows.
  Log::Warning("Application: could not open an address: links are not opened in a browser");
  return false;
#else
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Warning(std::string("Application: could not open an address: ") + SDL_GetError());
    return false;
  }
  return true;
#endif
}

}  // namespace engine

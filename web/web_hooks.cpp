// What the page (and its browser test) may ask the running game in a browser
// build: whether the main menu shows, and the coin balance. Read-only.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "engine/scene/scene_queries.h"
#include "game/data/database_loader.h"
#include "game/ui/show_screen.h"

extern "C" {

EMSCRIPTEN_KEEPALIVE int halvick_main_menu_shown() { return halvick::MainMenuShown() ? 1 : 0; }

// -1 until the progress is loaded.
EMSCRIPTEN_KEEPALIVE int halvick_coins() {
  DatabaseLoader* loader = engine::FindObjectOfType<DatabaseLoader>();
  if (loader == nullptr || !loader->IsReady()) return -1;
  return loader->PlayerData().Coin();
}

}  // extern "C"
#endif

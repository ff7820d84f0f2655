/*
 * Opens an SDL window with an OpenGL context and owns both until destruction. Open starts SDL's
 * video and events, tries the context kinds in turn, makes the one it got current and loads the GL
 * functions, in that order, since each step needs the one before. A failure gives nullptr and a
 * reason, and the half-made Window cleans up through its destructor.
 */
#include "engine/window/window.h"

#include <cstdlib>

#include <SDL2/SDL.h>

#include "engine/render/gl/gl_api.h"

namespace engine {
namespace {

// A variable set to an empty string counts as not set.
bool EnvSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != '\0';
}

void RequestContext(bool es) {
  // Clears what the previous attempt asked for. The attributes must be set before the window is
  // made, as SDL picks the window's pixel format from them.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

}  // namespace

bool Window::DisplayAvailable() {
  return EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY") || EnvSet("SDL_VIDEODRIVER");
}

void* Window::GetProcAddress(const char* name) { return SDL_GL_GetProcAddress(name); }

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* error) {
  auto fail = [&](const std::string& why) -> std::unique_ptr<Window> {
    if (error != nullptr) *error = why;
    return nullptr;
  };
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    return fail(std::string("no video: ") + SDL_GetError());
  }
  // Made only once SDL has started, because the destructor gives the subsystems back; the failed
  // start above returns without a Window and so without that call.
  std::unique_ptr<Window> w(new Window());
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  // An ES 3.0 context first; a desktop core 3.3 one where ES is not offered.
  std::string why;
  for (bool es : {true, false}) {
    RequestContext(es);
    // Each attempt makes its own window, since the old one was created for the other kind of
    // context.
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                  options.height, flags);
    if (w->window_ == nullptr) {
      why = std::string("no window: ") + SDL_GetError();
      continue;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (w->context_ != nullptr) {
      w->es_ = es;
      break;
    }
    // The error text is taken before the window is destroyed, as later SDL calls may overwrite it.
    // If both attempts fail, the reason of the second is the one reported.
    why = std::string(es ? "no OpenGL ES 3.0 context: " : "no OpenGL 3.3 core context: ") + SDL_GetError();
    SDL_DestroyWindow(w->window_);
    w->window_ = nullptr;
  }
  if (w->context_ == nullptr) return fail(why);
  SDL_GL_MakeCurrent(w->window_, w->context_);
  if (const char* missing = gl::LoadFunctions(&Window::GetProcAddress)) {
    return fail(std::string("the GL driver lacks ") + missing);
  }
  const auto* version = reinterpret_cast<const char*>(gl::glGetString(GL_VERSION));
  const auto* renderer = reinterpret_cast<const char*>(gl::glGetString(GL_RENDERER));
  w->description_ = std::string(version ? version : "?") + " (" + (renderer ? renderer : "?") + ")";
  return w;
}

Window::~Window() {
  // The context goes before its window, and both before the subsystems; either may be null when
  // Open gave up early.
  if (context_ != nullptr) SDL_GL_DeleteContext(context_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();  // the last one out frees SDL's own state
}

glm::ivec2 Window::pixelSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

glm::ivec2 Window::windowSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

bool Window::SetSwapInterval(int interval) { return SDL_GL_SetSwapInterval(interval) == 0; }

void Window::Swap() { SDL_GL_SwapWindow(window_); }

}  // namespace engine

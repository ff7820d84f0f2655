// The game's window: an SDL2 window with an OpenGL ES 3.0 context (or, where
// the driver offers no ES context, a desktop core 3.3 one; the renderer's
// shaders then get a desktop version line). Portrait 540 x 960 by default and
// resizable. One window per process; it owns SDL's video subsystem while open.
#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

struct SDL_Window;

namespace engine {

struct WindowOptions {
  std::string title = "Halvick";
  int width = 540;
  int height = 960;
  bool resizable = true;
  bool hidden = false;  // for off-screen pictures (benchmarks)
};

class Window {
 public:
  // True when a display may be reached: DISPLAY or WAYLAND_DISPLAY is set, or
  // SDL_VIDEODRIVER names a driver explicitly (such as "offscreen").
  static bool DisplayAvailable();
  // Opens the window and its context and makes the context current; nullptr
  // with the reason on failure.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // For gl::LoadFunctions.
  static void* GetProcAddress(const char* name);

  bool esContext() const { return es_; }
  // "OpenGL ES 3.2 Mesa ..." and the like.
  const std::string& description() const { return description_; }
  // Size in pixels of the drawable (what Screen reports) and in window units
  // (what mouse events use).
  glm::ivec2 pixelSize() const;
  glm::ivec2 windowSize() const;
  // Swap interval: 0 off, 1 every refresh, 2 every other; false when the
  // driver refuses.
  bool SetSwapInterval(int interval);
  void Swap();
  SDL_Window* sdl() const { return window_; }

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
  bool es_ = true;
  std::string description_;
};

}  // namespace engine

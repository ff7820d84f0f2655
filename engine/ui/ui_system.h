// The UI system of the running engine: the enabled canvases, their layout, the
// draw list for the renderer, and the routing of touches to widgets.
//
// It runs in two phases of the frame: in the input phase, right after the
// input system, it lays out what changed and routes this frame's touches (so
// buttons fire before Update, and game code asks IsPointerOverWidget about
// the same touches during Update); in the render phase it lays out again and
// rebuilds the draw list if anything drawn changed.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/engine_system.h"
#include "engine/ui/ui_draw_item.h"
#include "engine/ui/ui_events.h"

namespace engine {

class Canvas;
class Graphic;

class UiSystem : public EngineSystem {
 public:
  UiSystem();
  ~UiSystem() override;

  // The running engine's UI system, made on first use (after the input system,
  // so that it sees each frame's touches).
  static UiSystem& Current();
  // The running engine's UI system, or nullptr when none was made.
  static UiSystem* Find() { return current_; }

  void OnPhase(FramePhase phase) override;
  // A loading point: what the load made is laid out and its texts built now,
  // and the draw list has room to grow, so that the first frames that show
  // a new panel allocate nothing.
  void KeepHeadroom() override;

  // Lays out every canvas; cheap when nothing changed.
  void Refresh();
  // Everything the canvases draw, bottom first, in screen pixels. Up to date
  // with the layout; valid until the next Refresh.
  const std::vector<UiDrawItem>& DrawList();
  // The topmost raycast target under a screen point over all canvases, and
  // the canvas it is on; nullptr when the point is over no widget. Lays out
  // first, so it may be asked at any point of a frame.
  Graphic* Raycast(glm::vec2 screenPoint, Canvas** canvas = nullptr);

  UiEvents& events() { return events_; }

  // Called by canvases as they are enabled and disabled.
  void Register(Canvas* canvas);
  void Unregister(Canvas* canvas);

 private:
  void SortCanvases();

  static UiSystem* current_;
  std::vector<Canvas*> canvases_;  // enabled canvases, in the order they were enabled; not owned
  std::vector<Canvas*> ordered_;   // top-level canvases in draw order, bottom first
  uint64_t orderSeen_ = ~uint64_t{0};
  bool drawDirty_ = true;
  std::vector<UiDrawItem> drawList_;
  UiEvents events_;
};

}  // namespace engine

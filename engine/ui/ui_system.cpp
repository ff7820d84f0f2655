/*
 * Turns the registered canvases into one draw list and answers which widget lies under a point.
 * Refresh is the centre: it sorts the top-level canvases again when UiChanges::structure has
 * moved, lets each canvas tree refresh itself, and rebuilds the list only when one of these steps
 * marked it dirty. Drawing, raycasts and KeepHeadroom go through it first, so they see the current
 * layout.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/headroom.h"
#include "engine/input/input.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_tree.h"
#include "engine/ui/ui_changes.h"

namespace engine {

UiSystem* UiSystem::current_ = nullptr;

UiSystem::UiSystem() {
  current_ = this;
  canvases_.reserve(16);
  ordered_.reserve(16);
  drawList_.reserve(256);
}

UiSystem::~UiSystem() {
  if (current_ == this) current_ = nullptr;
}

UiSystem& UiSystem::Current() {
  if (current_ != nullptr) return *current_;
  Input::System();  // the input system first, so touches are up to date when the UI reads them
  return EngineSystems::Current().Add<UiSystem>({FramePhase::Input, FramePhase::Render});
}

void UiSystem::OnPhase(FramePhase phase) {
  if (phase == FramePhase::Input) {
    events_.Route(*this, Input::System());  // each raycast lays out what changed first
  } else if (phase == FramePhase::Render) {
    Refresh();
  }
}

void UiSystem::KeepHeadroom() {
  Refresh();
  for (Canvas* c : ordered_) c->tree().KeepHeadroom();
  engine::KeepHeadroom(drawList_);
  engine::KeepHeadroom(canvases_);
  engine::KeepHeadroom(ordered_);
}

void UiSystem::Register(Canvas* canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
  UiChanges::Structure();
}

void UiSystem::Unregister(Canvas* canvas) {
  if (std::erase(canvases_, canvas) > 0) UiChanges::Structure();
  // Taken out of the draw order at once, not at the next sort, so that no loop over ordered_ meets
  // a canvas that has gone.
  if (std::erase(ordered_, canvas) > 0) drawDirty_ = true;
}

void UiSystem::SortCanvases() {
  ordered_.clear();
  for (Canvas* c : canvases_) {
    // A canvas inside another is laid out and drawn as part of the outer one.
    Transform* parent = c->transform()->parent();
    if (parent == nullptr || parent->GetComponentInParent<Canvas>() == nullptr) ordered_.push_back(c);
  }
  // Insertion sort: stable, and no buffer to allocate.
  for (size_t i = 1; i < ordered_.size(); ++i) {
    // Strictly greater, so equal orders keep the order of canvases_: A(1), B(0), C(1) becomes B,
    // A, C.
    for (size_t j = i; j > 0 && ordered_[j - 1]->sortingOrder() > ordered_[j]->sortingOrder(); --j) {
      std::swap(ordered_[j - 1], ordered_[j]);
    }
  }
}

void UiSystem::Refresh() {
  if (orderSeen_ != UiChanges::structure) {
    SortCanvases();
    orderSeen_ = UiChanges::structure;
    drawDirty_ = true;
  }
  for (Canvas* c : ordered_) {
    // Every tree is refreshed even when the list is already dirty, since the call also brings its
    // layout up to date.
    if (c->tree().Refresh()) drawDirty_ = true;
  }
  if (drawDirty_) {
    drawList_.clear();
    for (Canvas* c : ordered_) c->tree().AppendDrawItems(drawList_);
    drawDirty_ = false;
  }
}

const std::vector<UiDrawItem>& UiSystem::DrawList() {
  Refresh();
  return drawList_;
}

Graphic* UiSystem::Raycast(glm::vec2 screenPoint, Canvas** canvas) {
  Refresh();
  // From the last drawn to the first, so the canvas on top wins; the test comes before the
  // decrement because the index is unsigned.
  for (size_t i = ordered_.size(); i-- > 0;) {
    Canvas* c = ordered_[i];
    if (Graphic* hit = c->tree().Raycast(c->ScreenToCanvas(screenPoint))) {
      if (canvas != nullptr) *canvas = c;
      return hit;
    }
  }
  if (canvas != nullptr) *canvas = nullptr;
  return nullptr;
}

}  // namespace engine

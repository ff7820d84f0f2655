// The laid-out widget tree of one canvas: a flat list of the active objects
// under the canvas in draw order (depth first), each with its rectangle, its
// drawing widget, and what the groups and masks above it make of it.
//
// Refresh() walks the hierarchy to check that the list still matches it and
// rebuilds the list only when it does not (or a UI component was enabled,
// disabled or destroyed). Rectangles are recomputed only for widgets whose
// RectTransform version or Transform change count moved, and for everything
// under them. An unchanged frame walks the tree once and allocates nothing.
//
// The list holds plain pointers into the hierarchy; they are refreshed at the
// start of the next frame's input phase, before any object freed at the end of
// this frame could be reached.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/object.h"
#include "engine/ui/ui_draw_item.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class Canvas;
class CanvasGroup;
class GameObject;
class Graphic;
class RectTransform;
class Transform;

class CanvasTree {
 public:
  explicit CanvasTree(Canvas& canvas) : canvas_(canvas) {}

  // Brings the list and layout up to date. True when what the canvas draws
  // changed since the last call.
  bool Refresh();
  // Appends the canvas's draw items, bottom first.
  void AppendDrawItems(std::vector<UiDrawItem>& out);
  // The topmost raycast target under a point in canvas units, or nullptr.
  Graphic* Raycast(glm::vec2 canvasPoint) const;

  size_t size() const { return nodes_.size(); }
  // A loading point: room in the list for every object under the canvas,
  // hidden ones too, so that showing a hidden panel in play allocates nothing.
  void KeepHeadroom();

 private:
  // A 2D scale then offset: maps a widget's content space to canvas units.
  struct Space {
    glm::vec2 scale{1.0f};
    glm::vec2 offset{0.0f};
    glm::vec2 Apply(glm::vec2 p) const { return p * scale + offset; }
  };

  struct Node {
    // Identity, checked against the hierarchy each frame.
    GameObject* object = nullptr;
    ObjectId id;
    int32_t parent = -1;  // index of the parent node; -1 for the canvas root
    // Components looked up when the list is built.
    RectTransform* rect = nullptr;  // may be missing: the node takes its parent's rectangle
    Transform* transform = nullptr;
    Graphic* graphic = nullptr;     // the live drawing widget, if any
    CanvasGroup* group = nullptr;   // the live group, if any
    bool mask = false;              // a live RectMask
    // Layout cache.
    uint32_t rectVersion = 0;
    uint32_t changeCount = 0;
    bool laidOut = false;
    bool moved = false;  // recomputed in the current layout pass
    UiRect local;        // in the parent's content space
    Space space;         // the node's content space to canvas units
    UiRect canvasRect;
    // What groups and masks above make of the node.
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    UiRect clip;  // canvas units
  };

  bool Matches() const;
  bool MatchesChildren(const GameObject* object, int32_t index, size_t& next) const;
  void Rebuild();
  void AddChildren(GameObject* object, int32_t index);
  void AddNode(GameObject* object, int32_t parent);
  bool Layout(bool all);
  void LayOutNode(Node& node);
  void ApplyGroups();

  Canvas& canvas_;  // the owner
  std::vector<Node> nodes_;
  uint64_t structureSeen_ = ~uint64_t{0};
  uint64_t lookSeen_ = ~uint64_t{0};
  uint64_t textsSeen_ = ~uint64_t{0};
  glm::vec2 screenSeen_{-1.0f};
  glm::vec2 referenceSeen_{-1.0f};
};

}  // namespace engine

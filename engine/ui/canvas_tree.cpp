/*
 * Turns one canvas's object hierarchy into a flat list of nodes, then produces draw items and
 * answers touch queries from it. Refresh runs the stages in order: rebuild the list if needed, lay
 * out, then apply groups and masks. A parent sits before its children in the list, so one forward
 * loop finds the parent's values already finished. Drawing walks the list forwards and Raycast
 * backwards, so what is drawn last is hit first; both use the rectangles and clips stored by the
 * last Refresh.
 */
#include "engine/ui/canvas_tree.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

#include "engine/core/headroom.h"
#include "engine/input/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/text/localization.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// Returns the first enabled component of the type, so a disabled one listed earlier does not hide
// it. The dynamic_cast also matches derived classes, which is how a lookup of Graphic finds a
// concrete widget.
template <class T>
T* LiveComponent(const GameObject* object) {
  for (const auto& c : object->components()) {
    if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && t->isActiveAndEnabled()) return t;
  }
  return nullptr;
}

}  // namespace

// [SECTION] Structure

bool CanvasTree::Refresh() {
  bool changed = false;
  glm::vec2 reference = canvas_.referenceResolution();
  bool all = reference != referenceSeen_;
  // The hierarchy walk catches objects added, removed, reordered, shown or hidden even when the
  // structure counter has not moved.
  if (UiChanges::structure != structureSeen_ || !Matches()) {
    Rebuild();
    structureSeen_ = UiChanges::structure;
    all = true;
  }
  referenceSeen_ = reference;
  if (Layout(all)) changed = true;

  glm::vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  // None of these need move a rectangle, but they change what is drawn. This step must follow
  // Layout, because mask clips are built from the new canvas rectangles.
  if (changed || UiChanges::look != lookSeen_ || screen != screenSeen_ || Localization::Version() != textsSeen_) {
    ApplyGroups();
    lookSeen_ = UiChanges::look;
    screenSeen_ = screen;
    textsSeen_ = Localization::Version();
    changed = true;
  }
  return changed;
}

bool CanvasTree::Matches() const {
  // The id is compared as well as the pointer, since a new object can be allocated at a freed
  // one's address.
  if (nodes_.empty() || nodes_[0].object != canvas_.gameObject() || nodes_[0].id != canvas_.gameObject()->Id()) {
    return false;
  }
  // The position the walk expects next, shared by all levels of the recursion; node 0 is the root.
  // Ending short of the list's size means it still holds objects that are gone or hidden.
  size_t next = 1;
  return MatchesChildren(canvas_.gameObject(), 0, next) && next == nodes_.size();
}

bool CanvasTree::MatchesChildren(const GameObject* object, int32_t index, size_t& next) const {
  for (const auto& child : object->children()) {
    if (!child->activeInHierarchy()) continue;
    if (next >= nodes_.size()) return false;
    const Node& node = nodes_[next];
    // The stored pointer is only compared, not followed, as its object may no longer exist.
    if (node.object != child.get() || node.id != child->Id() || node.parent != index) return false;
    int32_t childIndex = static_cast<int32_t>(next++);
    if (!MatchesChildren(child.get(), childIndex, next)) return false;
  }
  return true;
}

void CanvasTree::Rebuild() {
  nodes_.clear();
  AddNode(canvas_.gameObject(), -1);
  AddChildren(canvas_.gameObject(), 0);
}

namespace {

size_t CountTree(const GameObject& object) {
  size_t count = 1;
  for (const auto& child : object.children()) count += CountTree(*child);
  return count;
}

}  // namespace

void CanvasTree::KeepHeadroom() { engine::KeepHeadroom(nodes_, CountTree(*canvas_.gameObject())); }

void CanvasTree::AddChildren(GameObject* object, int32_t index) {
  for (const auto& child : object->children()) {
    if (!child->activeInHierarchy()) continue;
    // Taken before AddNode appends, so it is the index the child is about to get. Parents are kept
    // as indices because growing the vector moves the nodes.
    int32_t childIndex = static_cast<int32_t>(nodes_.size());
    AddNode(child.get(), index);
    AddChildren(child.get(), childIndex);
  }
}

void CanvasTree::AddNode(GameObject* object, int32_t parent) {
  Node& node = nodes_.emplace_back();
  node.object = object;
  node.id = object->Id();
  node.parent = parent;
  node.rect = object->GetComponent<RectTransform>();
  node.transform = object->transform();
  node.graphic = LiveComponent<Graphic>(object);
  node.group = LiveComponent<CanvasGroup>(object);
  node.mask = LiveComponent<RectMask>(object) != nullptr;
}

// [SECTION] Layout

bool CanvasTree::Layout(bool all) {
  bool any = false;
  for (Node& node : nodes_) {
    // The parent was handled earlier in this pass, so its flag is current and a move reaches the
    // whole subtree in one loop.
    bool parentMoved = node.parent >= 0 && nodes_[static_cast<size_t>(node.parent)].moved;
    bool own = !node.laidOut || node.changeCount != node.transform->changeCount() ||
               (node.rect != nullptr && node.rectVersion != node.rect->version());
    node.moved = all || parentMoved || own;
    if (!node.moved) continue;
    LayOutNode(node);
    any = true;
  }
  return any;
}

void CanvasTree::LayOutNode(Node& node) {
  node.laidOut = true;
  node.changeCount = node.transform->changeCount();
  if (node.rect != nullptr) node.rectVersion = node.rect->version();

  // The canvas root spans the reference rectangle whatever its RectTransform says.
  UiRect parentRect{{0.0f, 0.0f}, canvas_.referenceResolution()};
  Space parentSpace;
  if (node.parent >= 0) {
    const Node& parent = nodes_[static_cast<size_t>(node.parent)];
    parentRect = parent.local;
    parentSpace = parent.space;
  }

  glm::vec2 pivot(0.5f);
  glm::vec2 pivotPoint = parentRect.center();
  node.local = parentRect;
  if (node.rect != nullptr && node.parent >= 0) {
    const RectTransform& rt = *node.rect;
    pivot = rt.pivot();
    // The anchors pick a span of the parent, sizeDelta adds to its size, and the pivot is placed
    // within the span. In a parent 1080 wide, anchors at 0.5, width 200, pivot 0.5 and position
    // 100 give lo = hi = 540, a pivot point of 640 and a rectangle from 540 to 740. With anchors 0
    // and 1, a sizeDelta of -40 gives a width of 1040.
    glm::vec2 lo = parentRect.min + parentRect.size() * rt.anchorMin();
    glm::vec2 hi = parentRect.min + parentRect.size() * rt.anchorMax();
    glm::vec2 size = hi - lo + rt.sizeDelta();
    pivotPoint = lo + (hi - lo) * pivot + rt.anchoredPosition();
    node.local.min = pivotPoint - size * pivot;
    node.local.max = node.local.min + size;
  } else if (node.rect != nullptr) {
    pivot = node.rect->pivot();
    pivotPoint = parentRect.min + parentRect.size() * pivot;
  }

  // Local scale about the pivot, on top of every scale above. The root's own
  // scale plays no part: the canvas fits the screen by itself.
  glm::vec2 scale(1.0f);
  if (node.parent >= 0) {
    glm::vec3 s = node.transform->localScale();
    scale = {s.x, s.y};
  }
  node.space.scale = parentSpace.scale * scale;
  // The offset keeps the pivot point still while the rest scales around it. Under an unscaled
  // parent, a pivot at 640 and scale 0.5 give an offset of 320, and 640 * 0.5 + 320 is 640 again.
  node.space.offset = parentSpace.offset + pivotPoint * (1.0f - scale) * parentSpace.scale;

  glm::vec2 a = node.space.Apply(node.local.min);
  glm::vec2 b = node.space.Apply(node.local.max);
  node.canvasRect = {glm::min(a, b), glm::max(a, b)};  // a negative scale mirrors
  if (node.rect != nullptr) {
    // Stored relative to the pivot and before any scale, unlike canvasRect_.
    node.rect->rect_ = {node.local.min - pivotPoint, node.local.max - pivotPoint};
    node.rect->canvasRect_ = node.canvasRect;
  }
}

// [SECTION] Groups, masks and drawing

namespace {

// A widget that covers the whole canvas unclipped (a dimming overlay, a
// backdrop) covers the letterbox bars too, as it would the whole phone.
bool CoversCanvas(const UiRect& rect, const UiRect& clip, glm::vec2 reference) {
  // With this slack, a span from 0.3 to 1079.8 still covers a width of 1080.
  constexpr float kSlack = 0.5f;  // canvas units
  auto covers = [&](const UiRect& r) {
    return r.min.x <= kSlack && r.min.y <= kSlack && r.max.x >= reference.x - kSlack &&
           r.max.y >= reference.y - kSlack;
  };
  // The clip must cover the canvas too, so a full-size widget under a smaller mask stays inside
  // that mask.
  return covers(rect) && covers(clip);
}

}  // namespace

void CanvasTree::ApplyGroups() {
  // Nothing shows outside the canvas: on a screen of another shape the bars
  // beside it stay clear of widgets slid out of view.
  const UiRect whole{{0.0f, 0.0f}, canvas_.referenceResolution()};
  for (Node& node : nodes_) {
    if (node.parent >= 0) {
      const Node& parent = nodes_[static_cast<size_t>(node.parent)];
      node.alpha = parent.alpha;
      node.blocksRaycasts = parent.blocksRaycasts;
      node.clip = parent.clip;
    } else {
      node.alpha = 1.0f;
      node.blocksRaycasts = true;
      node.clip = whole;
    }
    if (node.group != nullptr) {
      node.alpha *= node.group->alpha();
      node.blocksRaycasts = node.blocksRaycasts && node.group->blocksRaycasts();
    }
    // Narrows the clip inherited from the parent, so nested masks combine. The mask's own graphic
    // is clipped as well.
    if (node.mask) node.clip = node.clip.Intersect(node.canvasRect);
  }
}

void CanvasTree::AppendDrawItems(std::vector<UiDrawItem>& out) {
  float scale = canvas_.scaleFactor();
  glm::vec2 offset = canvas_.screenOffset();
  auto toScreen = [&](const UiRect& r) { return UiRect{offset + r.min * scale, offset + r.max * scale}; };
  const glm::vec2 reference = canvas_.referenceResolution();
  // Adding the offset twice restores both bars: on a 1080 x 2400 screen, 1920 + 2 * 240 = 2400.
  const UiRect screen{{0.0f, 0.0f}, reference * scale + offset * 2.0f};
  for (Node& node : nodes_) {
    if (node.graphic == nullptr) continue;
    UiDrawItem& item = out.emplace_back();
    item.rect = toScreen(node.canvasRect);
    item.clip = toScreen(node.clip);
    if (CoversCanvas(node.canvasRect, node.clip, reference)) {
      // Grows the rectangle to the screen edges but does not shrink one that already reaches past
      // them.
      item.rect = {glm::min(item.rect.min, screen.min), glm::max(item.rect.max, screen.max)};
      item.clip = screen;
    }
    Color c = node.graphic->color();
    Color t = node.graphic->tint();
    item.color = {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a * node.alpha};
    // Layout leaves rotation out; the node's own turn goes to the draw item as its turned x and y
    // axes.
    if (const glm::quat turn = node.transform->localRotation(); turn != glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
      const glm::mat3 m = glm::mat3_cast(turn);
      item.axisX = {m[0].x, m[0].y};
      item.axisY = {m[1].x, m[1].y};
      if (node.rect != nullptr) item.pivot = node.rect->pivot();
    }
    // The absolute value keeps the pixel density positive for a mirrored widget.
    node.graphic->Describe(item, scale * std::abs(node.space.scale.y));
  }
}

Graphic* CanvasTree::Raycast(glm::vec2 canvasPoint) const {
  // Testing before the decrement lets the unsigned index reach 0 without wrapping, and an empty
  // list skips the loop. Alpha plays no part, so a fully transparent target still catches touches.
  for (size_t i = nodes_.size(); i-- > 0;) {
    const Node& node = nodes_[i];
    if (node.graphic == nullptr || !node.graphic->raycastTarget() || !node.blocksRaycasts) continue;
    if (node.canvasRect.Contains(canvasPoint) && node.clip.Contains(canvasPoint)) return node.graphic;
    // An overlay over the whole canvas also catches touches on the bars beside it.
    if (CoversCanvas(node.canvasRect, node.clip, canvas_.referenceResolution())) return node.graphic;
  }
  return nullptr;
}

}  // namespace engine

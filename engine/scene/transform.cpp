/*
 * Turns local placement into world placement and back, and records which transforms moved. The
 * local values are the source: every setter ends in MarkDirty, which flags the whole subtree, and
 * localToWorldMatrix rebuilds a flagged matrix when it is next asked for. World setters convert
 * through the parent and then call the local ones. Tracked transforms also enter a list shared by
 * the run, where queuedAt_ remembers each one's place until the consumer clears it.
 */
#include "engine/scene/transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/core/engine_context.h"
#include "engine/scene/game_object.h"
#include "engine/scene/lifecycle.h"

namespace engine {
namespace {

// Tracked transforms changed since the list was last cleared, in the run.
struct TrackedTransforms {
  std::vector<Transform*> list;
};

std::vector<Transform*>& TrackedList() { return EngineContext::CurrentState<TrackedTransforms>().list; }

float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0.0f) d += 360.0f;
  // A tiny negative such as -1e-9 rounds to exactly 360 in the addition above; this brings it to 0
  // and keeps the range half open.
  if (d >= 360.0f) d -= 360.0f;
  return d;
}

}  // namespace

// qy * qx * qz; a turn about one axis (a spinning coin, a heading) is the
// common case, and an axis left at zero adds only an exact product with one.
glm::quat EulerToQuat(glm::vec3 degrees) {
  glm::vec3 r = glm::radians(degrees);
  glm::quat q{1.0f, 0.0f, 0.0f, 0.0f};
  if (r.y != 0.0f) q = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  if (r.x != 0.0f) q = q * glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  if (r.z != 0.0f) q = q * glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return q;
}

// The angles may differ from those the rotation was made from, because asin keeps x within 90
// degrees of level: (120, 0, 0) comes back as (60, 180, 180), the same rotation.
glm::vec3 QuatToEuler(glm::quat q) {
  // R = Ry * Rx * Rz; m[col][row] in GLM.
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // Rounding can push the value just past 1, where asin would give NaN.
  float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // With x near 90 or -90 degrees, y and z turn about the same axis and cannot be told apart, so
    // y takes the whole turn: (90, 50, 20) comes back as (90, 30, 0).
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

glm::quat LookRotation(glm::vec3 forward, glm::vec3 up) {
  float len = glm::length(forward);
  // Too short to give a direction: the result is no rotation rather than a division by zero.
  if (len < 1e-6f) return glm::quat(1, 0, 0, 0);
  glm::vec3 f = forward / len;
  glm::vec3 r = glm::cross(up, f);
  if (glm::length(r) < 1e-6f) {
    // Forward is parallel to up: pick any right axis.
    r = glm::cross(glm::vec3(0, 0, 1), f);
    // Forward lies along Z as well, for instance when up was Z, so X is sure to be perpendicular.
    if (glm::length(r) < 1e-6f) r = glm::vec3(1, 0, 0);
  }
  r = glm::normalize(r);
  glm::vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns: right, up, forward
  return glm::normalize(glm::quat_cast(m));
}

void Transform::SetLocalPosition(glm::vec3 position) {
  localPosition_ = position;
  MarkDirty();
}

void Transform::SetLocalRotation(glm::quat rotation) {
  // Normalizing here stops rounding errors from building up over repeated turns.
  localRotation_ = glm::normalize(rotation);
  MarkDirty();
}

void Transform::SetLocalScale(glm::vec3 scale) {
  localScale_ = scale;
  MarkDirty();
}

// The list is emptied without visiting its members: a transform is listed
// when the place it was given still holds it.
bool Transform::Queued() const {
  const auto& list = TrackedList();
  // A stale place fails one of the two tests: after a clear, place 3 is out of range in a list of
  // 2, and in a list of 5 it holds another transform.
  return queuedAt_ < list.size() && list[queuedAt_] == this;
}

void Transform::MarkDirty() {
  ++changeCount_;
  dirty_ = true;
  if (tracked_ && !Queued()) {
    auto& list = TrackedList();
    queuedAt_ = static_cast<uint32_t>(list.size());
    list.push_back(this);
  }
  // Goes on even below transforms that are already dirty, since each change must raise every
  // descendant's changeCount_. A setter therefore costs time in proportion to the subtree.
  for (const auto& child : gameObject()->children()) child->transform()->MarkDirty();
}

const glm::mat4& Transform::localToWorldMatrix() const {
  if (dirty_) {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1.0f), localScale_);
    Transform* p = parent();
    // The call on the parent first refreshes any stale ancestors, so one request brings the whole
    // chain above up to date.
    world_ = p ? p->localToWorldMatrix() * local : local;
    dirty_ = false;
  }
  return world_;
}

glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const { return glm::vec3(localToWorldMatrix()[3]); }

void Transform::SetPosition(glm::vec3 position) {
  Transform* p = parent();
  // Under an unrotated, unscaled parent at (10, 0, 0), world (12, 0, 0) is stored as local (2, 0,
  // 0).
  SetLocalPosition(p ? p->InverseTransformPoint(position) : position);
}

glm::quat Transform::rotation() const {
  glm::quat q = localRotation_;
  // Each ancestor multiplies from the left, so the local rotation applies first and the root's
  // last.
  for (Transform* p = parent(); p != nullptr; p = p->parent()) q = p->localRotation_ * q;
  return q;
}

void Transform::SetRotation(glm::quat rotation) {
  Transform* p = parent();
  SetLocalRotation(p ? glm::inverse(p->rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(glm::vec3 position, glm::quat rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

glm::vec3 Transform::lossyScale() const {
  glm::vec3 s = localScale_;
  // A product per axis that ignores rotations in between: under a parent scaled (2, 1, 1), a child
  // turned 90 degrees about Y reports 2 on x, though its own z axis is the one stretched.
  for (Transform* p = parent(); p != nullptr; p = p->parent()) s *= p->localScale_;
  return s;
}

void Transform::SetForward(glm::vec3 direction) { SetRotation(LookRotation(direction)); }

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

void Transform::RotateAround(glm::vec3 point, glm::vec3 axis, float degrees) {
  glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  // Swings the offset from the point: turning (0, 0, 1) by 90 degrees about +Y around the origin
  // gives (1, 0, 0).
  glm::vec3 pos = point + q * (position() - point);
  SetPosition(pos);
  SetRotation(q * rotation());
}

// Multiplying on the right makes the turn act about the transform's own axes.
void Transform::Rotate(glm::vec3 eulerDegrees) { SetLocalRotation(localRotation_ * EulerToQuat(eulerDegrees)); }

Transform* Transform::parent() const {
  GameObject* p = gameObject()->parent();
  return p ? p->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  Lifecycle::Reparent(gameObject(), parent ? parent->gameObject() : nullptr, worldPositionStays);
}

int Transform::childCount() const { return static_cast<int>(gameObject()->children().size()); }

Transform* Transform::GetChild(int index) const {
  const auto& children = gameObject()->children();
  if (index < 0 || static_cast<size_t>(index) >= children.size()) return nullptr;
  return children[static_cast<size_t>(index)]->transform();
}

int Transform::GetSiblingIndex() const {
  GameObject* p = gameObject()->parent();
  // A root reports 0 whatever its place among the scene's roots.
  if (p == nullptr) return 0;
  const auto& siblings = p->children();
  for (size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == gameObject()) return static_cast<int>(i);
  }
  return 0;
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    // Each part is matched against direct children, and the first of that name is taken without
    // going back: with two children "Arm", "Arm/Hand" looks in the first alone.
    for (const auto& child : at->gameObject()->children()) {
      if (child->name() == part) {
        next = child->transform();
        break;
      }
    }
    if (next == nullptr) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return at == this ? nullptr : const_cast<Transform*>(at);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  // Starts at the transform itself, so it counts as its own child.
  for (const Transform* t = this; t != nullptr; t = t->parent()) {
    if (t == ancestor) return true;
  }
  return false;
}

void Transform::SetTracked(bool tracked) {
  tracked_ = tracked;
  if (!tracked) Untrack();
}

// The list's consumer needs no order: the last entry takes the leaver's place.
void Transform::Untrack() {
  if (!Queued()) return;
  auto& list = TrackedList();
  Transform* last = list.back();
  list[queuedAt_] = last;
  // Removing A from [A, B, C] gives [C, B], and C must learn its new place 0 or Queued() would
  // miss it. If the leaver is itself last, this changes nothing.
  last->queuedAt_ = queuedAt_;
  list.pop_back();
  queuedAt_ = kNotQueued;
}

// This is the live list: moving a tracked transform while iterating may append to it and
// invalidate iterators.
const std::vector<Transform*>& Transform::ChangedTracked() { return TrackedList(); }

void Transform::ReserveChangedTracked(size_t count) {
  if (TrackedList().capacity() < count) TrackedList().reserve(count);
}

// Clearing keeps the capacity, so room reserved earlier remains.
void Transform::ClearChangedTracked() { TrackedList().clear(); }

}  // namespace engine

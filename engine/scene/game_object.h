// Scene objects: a name, a tag, an active flag, hide flags, a transform, an
// ordered list of children and a list of components.
//
// Ownership: a scene owns its root objects, an object owns its children and its
// components. Destroy() is deferred to the end of the frame and takes the
// children with it; until then the object stays usable.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/object.h"

namespace engine {

class Component;
class Scene;
class Transform;

// Hide flags; the don't-save mask is the three "don't save" bits together (52).
enum HideFlags : uint32_t {
  kHideNone = 0,
  kHideInHierarchy = 1,
  kHideInInspector = 2,
  kDontSaveInEditor = 4,
  kNotEditable = 8,
  kDontSaveInBuild = 16,
  kDontUnloadUnusedAsset = 32,
  kDontSave = kDontSaveInEditor | kDontSaveInBuild | kDontUnloadUnusedAsset,
};

class GameObject final : public Object {
 public:
  // Makes an empty object (with its transform) at the root of the active scene,
  // or under a parent, keeping identity local placement.
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  uint32_t hideFlags() const { return hideFlags_; }
  void SetHideFlags(uint32_t flags) { hideFlags_ = flags; }
  // Printable form, as used in log messages.
  std::string ToString() const;

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform* transform() const { return transform_; }
  Scene* scene() const;

  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  void GetComponents(std::vector<T*>& out) const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  // Calls `visit` with each component of type T here and below, in
  // GetComponentsInChildren's order, until it returns true; true when it did.
  // `visit` only looks: it must not add, remove or re-parent anything.
  template <class T, class Visit>
  bool VisitComponentsInChildren(bool includeInactive, Visit& visit) const;
  template <class T>
  T* GetComponentInParent() const;
  const OwnedList<Component>& components() const { return components_; }

  // Hierarchy (Transform offers the same with transforms).
  GameObject* parent() const { return parent_; }
  const OwnedList<GameObject>& children() const { return children_; }

 private:
  friend class Transform;
  friend class Lifecycle;
  friend class Scene;
  explicit GameObject(std::string name);
  Component* Attach(std::unique_ptr<Component> component, uint8_t callbacks);

  std::string name_;
  std::string tag_ = "Untagged";
  uint32_t hideFlags_ = kHideNone;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // kept up to date by the life cycle
  bool dormant_ = false;            // being built (template or scene load): not awake yet
  bool freePending_ = false;        // torn down by this frame's destroy flush; freed at its end
  Transform* transform_ = nullptr;  // components_[0]
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;          // set on roots; children ask their root
  OwnedList<Component> components_;
  OwnedList<GameObject> children_;
};

}  // namespace engine

#include "engine/scene/component.h"

namespace engine {

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  return static_cast<T*>(Attach(std::move(component), CallbackBitsOf<T>()));
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* own = GetComponent<T>()) return own;
  for (const auto& child : children_) {
    if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
  }
  return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  auto add = [&out](T* t) {
    out.push_back(t);
    return false;
  };
  VisitComponentsInChildren<T>(includeInactive, add);
}

template <class T, class Visit>
bool GameObject::VisitComponentsInChildren(bool includeInactive, Visit& visit) const {
  if (!includeInactive && !activeInHierarchy_) return false;
  for (const auto& c : components_) {
    auto* t = dynamic_cast<T*>(c.get());
    if (t != nullptr && visit(t)) return true;
  }
  for (const auto& child : children_) {
    if (child->VisitComponentsInChildren<T>(includeInactive, visit)) return true;
  }
  return false;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* o = this; o != nullptr; o = o->parent_) {
    if (T* found = o->GetComponent<T>()) return found;
  }
  return nullptr;
}

}  // namespace engine

/*
 * Builds and frees scene objects, and passes the calls with side effects on to the current
 * Lifecycle, which keeps the tree and the component callbacks in step. Create, SetActive and
 * adding a component therefore need a current one.
 */
#include "engine/scene/game_object.h"

#include "engine/scene/fetch_ahead.h"

#include "engine/scene/lifecycle.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
  // Children first, then components (the transform last), so nothing below
  // outlives what it hangs from.
  const size_t n = children_.size();
  for (size_t i = 0; i < n; ++i) {
    FetchAhead([this](size_t k) { return children_[k].get(); }, i, n);
    // Emptied in place rather than erased, so the indexes ahead still match the objects FetchAhead
    // asks for.
    children_[i].reset();
  }
  children_.clear();
  while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  Lifecycle& life = Lifecycle::Current();
  if (parent != nullptr) return life.CreateObject(std::move(name), parent->gameObject(), nullptr);
  return life.CreateObject(std::move(name), nullptr, SceneManager::Current().activeScene());
}

std::string GameObject::ToString() const { return name_ + " (GameObject)"; }

void GameObject::SetActive(bool active) { Lifecycle::Current().SetActive(this, active); }

Scene* GameObject::scene() const {
  // Climbing on demand means a move only has to update scene_ on the moved object, not on its
  // whole subtree.
  const GameObject* root = this;
  while (root->parent_ != nullptr) root = root->parent_;
  return root->scene_;
}

Component* GameObject::Attach(std::unique_ptr<Component> component, uint8_t callbacks) {
  return Lifecycle::Current().Attach(this, std::move(component), callbacks);
}

}  // namespace engine

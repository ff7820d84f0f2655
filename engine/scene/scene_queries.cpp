/*
 * Searches the loaded scenes depth first, parents before children, for an active object by name.
 */
#include "engine/scene/scene_queries.h"

namespace engine {
namespace {

GameObject* FindIn(GameObject* object, std::string_view name) {
  // An inactive object hides its whole subtree.
  if (!object->activeInHierarchy()) return nullptr;
  if (object->name() == name) return object;
  for (const auto& child : object->children()) {
    if (GameObject* found = FindIn(child.get(), name)) return found;
  }
  return nullptr;
}

}  // namespace

GameObject* FindGameObject(std::string_view name) {
  GameObject* result = nullptr;
  SceneManager::Current().ForEachLoadedScene([&](Scene& scene) {
    for (const auto& root : scene.roots()) {
      // ForEachLoadedScene cannot be stopped, so later roots are skipped here.
      if (result == nullptr) result = FindIn(root.get(), name);
    }
  });
  return result;
}

}  // namespace engine

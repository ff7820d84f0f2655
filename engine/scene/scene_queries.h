// Destroying objects and searching the loaded scenes.
#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene_manager.h"

namespace engine {

// Destroys a scene object (with its children) or a component at the end of the frame.
inline void Destroy(Object* object) { Lifecycle::Current().RequestDestroy(object); }
template <class T>
void Destroy(const Ref<T>& ref) {
  if (T* object = ref.get()) Destroy(object);
}

// Keeps the object's root alive across single scene loads.
inline void DontDestroyOnLoad(GameObject* object) { SceneManager::Current().DontDestroyOnLoad(object); }

// Active (or all) components of a type in the loaded scenes, in scene order.
template <class T>
void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) {
  SceneManager::Current().ForEachLoadedScene([&](Scene& scene) {
    for (const auto& root : scene.roots()) {
      std::vector<T*> found;
      root->GetComponentsInChildren<T>(found, includeInactive);
      for (T* c : found) {
        if (includeInactive || c->isActiveAndEnabled()) out.push_back(c);
      }
    }
  });
}

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  std::vector<T*> found;
  FindObjectsOfType<T>(found, includeInactive);
  return found.empty() ? nullptr : found.front();
}

// An active object by name in the loaded scenes.
GameObject* FindGameObject(std::string_view name);

}  // namespace engine

// Destroying objects and searching the loaded scenes.
#pragma once

#include <cstddef>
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

namespace scene_query_detail {

// Visits the components FindObjectsOfType takes, scene by scene, until `visit`
// returns true.
template <class T, class Visit>
void VisitLoadedScenes(bool includeInactive, Visit visit) {
  struct Walk {
    Visit& visit;
    bool includeInactive;
    bool done = false;
    bool operator()(T* t) { return (includeInactive || t->isActiveAndEnabled()) && visit(t); }
  } walk{visit, includeInactive};
  // One reference captured: the scene callback fits std::function's own storage.
  SceneManager::Current().ForEachLoadedScene([&walk](Scene& scene) {
    for (const auto& root : scene.roots()) {
      if (!walk.done) walk.done = root->template VisitComponentsInChildren<T>(walk.includeInactive, walk);
    }
  });
}

}  // namespace scene_query_detail

// Active (or all) components of a type in the loaded scenes, in scene order,
// added to `out`. Asked in play too: nothing is allocated beyond `out`.
template <class T>
void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) {
  scene_query_detail::VisitLoadedScenes<T>(includeInactive, [&out](T* t) {
    out.push_back(t);
    return false;
  });
}

// The first component FindObjectsOfType would give, without making the list.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  T* found = nullptr;
  scene_query_detail::VisitLoadedScenes<T>(includeInactive, [&](T* t) {
    found = t;
    return true;
  });
  return found;
}

// How many components FindObjectsOfType would give, without making the list.
template <class T>
std::size_t CountObjectsOfType(bool includeInactive = false) {
  std::size_t count = 0;
  scene_query_detail::VisitLoadedScenes<T>(includeInactive, [&](T*) {
    ++count;
    return false;
  });
  return count;
}

// An active object by name in the loaded scenes.
GameObject* FindGameObject(std::string_view name);

}  // namespace engine

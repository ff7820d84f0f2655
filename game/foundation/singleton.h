// The base of every single-instance manager: `T::Instance()` finds the one
// active manager of type T in the loaded scenes, or makes one on its own
// scene object when there is none.
//
// A manager derives from Singleton<itself> and names its full type:
//   class GameController : public Singleton<GameController> {
//    public:
//     static constexpr const char* kTypeName = "GameController";
//   };
//
// Each manager type has its own instance slot, lock and quitting flag. The slot
// and the flag are state of the run (engine/core/engine_context.h): a new
// engine starts with neither. The slot is a weak reference: once the bound
// object is destroyed the next read looks again. Instance() returns a plain pointer for the call at hand; keep a
// Ref<T> (or read Instance() again) rather than the pointer across frames.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/engine_context.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_queries.h"

template <class T>
class Singleton : public engine::Component {
 public:
  // The one manager of type T, found or made; nullptr once the application is quitting.
  static T* Instance();

  // The destroy step of every manager; managers add to it through OnManagerDestroy.
  void OnDestroy() final {
    if (IsDontDestroyOnLoad()) Run().applicationIsQuitting = true;
    OnManagerDestroy();
  }

 protected:
  Singleton() = default;
  virtual void OnManagerDestroy() {}

 private:
  // The stored instance exists and its object carries every don't-save hide flag.
  static bool IsDontDestroyOnLoad();

  // What one run knows of its manager of type T.
  struct RunState {
    engine::Ref<T> _instance;
    bool applicationIsQuitting = false;
  };
  static RunState& Run() { return engine::EngineContext::CurrentState<RunState>(); }

  // Recursive, like a monitor: a manager made here may read Instance() of its own
  // type from its creation step without locking itself out.
  static inline std::recursive_mutex _lock;
};

template <class T>
T* Singleton<T>::Instance() {
  RunState& run = Run();
  if (run.applicationIsQuitting) {
    engine::Log::Warning(std::string("[Singleton] Instance '") + T::kTypeName +
                         "' already destroyed on application quit. Won't create again - returning null.");
    return nullptr;
  }
  std::lock_guard<std::recursive_mutex> hold(_lock);
  engine::Ref<T>& _instance = run._instance;
  if (T* live = _instance.get()) return live;  // one lookup of the table on the common path
  // Found without a list: a manager first asked for in play allocates nothing.
  _instance = engine::FindObjectOfType<T>();
  if (_instance != nullptr && engine::CountObjectsOfType<T>() > 1) {
    engine::Log::Error(
        "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening the "
        "scene might fix it.");
    return _instance.get();
  }
  if (_instance == nullptr) {
    engine::GameObject* holder = engine::GameObject::Create(std::string("(singleton) ") + T::kTypeName);
    _instance = holder->AddComponent<T>();
    engine::Log::Info(std::string("[Singleton] An instance of ") + T::kTypeName +
                      " is needed in the scene, so '" + holder->ToString() + "' was created.");
  }
  return _instance.get();
}

template <class T>
bool Singleton<T>::IsDontDestroyOnLoad() {
  T* instance = Run()._instance.get();
  return instance != nullptr && (instance->gameObject()->hideFlags() & engine::kDontSave) == engine::kDontSave;
}

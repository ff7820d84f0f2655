// A scene: a named set of root objects. Scenes are loaded and unloaded by the
// SceneManager; objects marked to survive scene changes live in a scene of
// their own ("DontDestroyOnLoad").
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/object.h"

namespace engine {

class GameObject;

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  // False while an asynchronous load holds the scene back.
  bool isLoaded() const { return loaded_; }
  const OwnedList<GameObject>& roots() const { return roots_; }
  int rootCount() const { return static_cast<int>(roots_.size()); }

 private:
  friend class Lifecycle;
  friend class SceneManager;
  std::string name_;
  bool loaded_ = true;
  OwnedList<GameObject> roots_;
};

}  // namespace engine

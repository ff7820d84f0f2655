// Open scenes, the active scene, and loading scenes by name: single (replaces
// every open scene but the objects that survive scene changes) or additive,
// at once or asynchronously.
//
// An asynchronous load builds the scene during the frame after the request and
// then reports progress 0.9; while activation is held back it stays there. Once
// allowed, the scene activates at the end of a frame: its objects wake up
// (Awake, OnEnable) and progress becomes 1.0. A load whose built scene is
// unloaded before it activates (a single load of another scene, an unload by
// name) fails: isDone and failed, with one error line.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/scene.h"

namespace engine {

class GameObject;
class Lifecycle;

enum class LoadSceneMode { Single, Additive };

class SceneLoadOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool failed() const { return failed_; }
  bool allowSceneActivation = true;
  std::function<void()> onCompleted;

 private:
  friend class SceneManager;
  enum class Kind { Load, Unload };
  Kind kind_ = Kind::Load;
  std::string name_;
  LoadSceneMode mode_ = LoadSceneMode::Single;
  Scene* scene_ = nullptr;
  float progress_ = 0.0f;
  bool built_ = false;
  bool done_ = false;
  bool failed_ = false;
};

class SceneManager {
 public:
  // Fills a scene with its objects; returns false with a message naming the
  // file and place on bad content.
  using SceneBuilder = std::function<bool(Scene& scene, std::string& error)>;
  // Finds the builder of a scene name, or returns an empty function.
  using SceneSource = std::function<SceneBuilder(std::string_view name)>;

  explicit SceneManager(Lifecycle& lifecycle);
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  static SceneManager& Current();

  Scene* activeScene() const { return active_; }
  void SetActiveScene(Scene* scene);
  Scene* CreateScene(std::string name);
  Scene* GetSceneByName(std::string_view name) const;
  int sceneCount() const { return static_cast<int>(scenes_.size()); }
  Scene* GetSceneAt(int index) const { return scenes_[static_cast<size_t>(index)].get(); }
  // Where objects that survive scene changes live.
  Scene* dontDestroyOnLoadScene() const { return persistent_; }
  void DontDestroyOnLoad(GameObject* object);

  // Where scenes come from by name, given by whoever starts the game (the
  // content's scene files: engine/resource/scene_files.h); without one every
  // load fails as not found.
  void SetSceneSource(SceneSource source) { source_ = std::move(source); }
  // Loads now (outside a frame: start-up, tools and tests). False on error.
  bool LoadSceneNow(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  // Loads at the end of this frame.
  std::shared_ptr<SceneLoadOperation> LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name,
                                                     LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<SceneLoadOperation> UnloadSceneAsync(std::string_view name);
  // Called by the frame loop at the end of each frame.
  void Advance();
  // Destroys every scene (engine shutdown).
  void CloseAll();
  void ForEachLoadedScene(const std::function<void(Scene&)>& fn) const;

 private:
  bool Build(SceneLoadOperation& op, std::string& error);
  void Activate(SceneLoadOperation& op);
  void Unload(Scene* scene);

  Lifecycle& lifecycle_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* active_ = nullptr;
  Scene* persistent_ = nullptr;
  SceneSource source_;
  std::vector<std::shared_ptr<SceneLoadOperation>> pending_;
  static SceneManager* current_;
  friend class Engine;
};

}  // namespace engine

/*
 * Keeps the open scenes in creation order and takes load and unload requests from a name to a
 * finished result. The asynchronous calls queue an operation in pending_; Advance does the work,
 * building a scene in one call and activating it in a later one, while LoadSceneNow runs the same
 * Build and Activate back to back. Unload repairs the shared state as it goes: it fails loads
 * waiting on the scene and picks another active scene.
 */
#include "engine/scene/scene_manager.h"

#include <algorithm>
#include <cassert>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/lifecycle.h"

namespace engine {

SceneManager* SceneManager::current_ = nullptr;

SceneManager::SceneManager(Lifecycle& lifecycle) : lifecycle_(lifecycle) {
  // Made first and erased by no unload, it stays at index 0, so CloseAll, which works from the
  // back, closes it last.
  persistent_ = CreateScene("DontDestroyOnLoad");
  active_ = CreateScene("Untitled");
}

SceneManager::~SceneManager() {
  CloseAll();
  if (current_ == this) current_ = nullptr;
}

SceneManager& SceneManager::Current() {
  assert(current_ && "no engine is running; make an engine::Engine first");
  return *current_;
}

void SceneManager::SetActiveScene(Scene* scene) {
  // Null, the persistent scene and a scene still waiting to activate are ignored without a
  // message.
  if (scene != nullptr && scene != persistent_ && scene->isLoaded()) active_ = scene;
}

Scene* SceneManager::CreateScene(std::string name) {
  scenes_.push_back(std::make_unique<Scene>(std::move(name)));
  return scenes_.back().get();
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
  for (const auto& s : scenes_) {
    // Names may repeat: the oldest scene of that name wins, even one that is built but not yet
    // activated.
    if (s->name() == name && s.get() != persistent_) return s.get();
  }
  return nullptr;
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
  GameObject* root = object;
  while (root->parent() != nullptr) root = root->parent();
  lifecycle_.MoveToScene(root, persistent_);
}

void SceneManager::ForEachLoadedScene(const std::function<void(Scene&)>& fn) const {
  // Indexed, since fn may create a scene and so reallocate scenes_; the new scene is then visited
  // too.
  for (size_t i = 0; i < scenes_.size(); ++i) {
    if (scenes_[i]->isLoaded()) fn(*scenes_[i]);
  }
}

bool SceneManager::Build(SceneLoadOperation& op, std::string& error) {
  SceneBuilder builder = source_ ? source_(op.name_) : SceneBuilder{};
  if (!builder) {
    error = "scene '" + op.name_ + "' not found";
    return false;
  }
  Scene* scene = CreateScene(op.name_);
  scene->loaded_ = false;  // objects stay asleep until activation
  if (!builder(*scene, error)) {
    // op.scene_ is still null here, so Unload logs no waiting load and the caller reports the
    // error once.
    Unload(scene);
    return false;
  }
  op.scene_ = scene;
  return true;
}

void SceneManager::Activate(SceneLoadOperation& op) {
  Scene* scene = op.scene_;
  if (op.mode_ == LoadSceneMode::Single) {
    // Collected first because Unload erases from scenes_, which would upset a loop over it.
    std::vector<Scene*> old;
    for (auto& s : scenes_) {
      if (s.get() != scene && s.get() != persistent_) old.push_back(s.get());
    }
    for (Scene* s : old) Unload(s);
  }
  scene->loaded_ = true;
  if (op.mode_ == LoadSceneMode::Single || active_ == nullptr) active_ = scene;
  // Comes after loaded_ and active_ are set, so waking objects already find their scene loaded.
  lifecycle_.RefreshRoots(*scene);
  op.progress_ = 1.0f;
  op.done_ = true;
  if (op.onCompleted) op.onCompleted();
}

void SceneManager::Unload(Scene* scene) {
  // A load still waiting to activate this scene cannot any more.
  for (const auto& op : pending_) {
    if (op->scene_ != scene || op->done_) continue;
    Log::Error("LoadSceneAsync: scene '" + op->name_ + "' was unloaded before it could activate");
    op->scene_ = nullptr;
    op->failed_ = true;
    op->done_ = true;
  }
  lifecycle_.DestroySceneObjects(*scene);
  if (active_ == scene) active_ = nullptr;
  std::erase_if(scenes_, [&](const auto& s) { return s.get() == scene; });
  if (active_ == nullptr) {
    for (auto& s : scenes_) {
      if (s.get() != persistent_ && s->isLoaded()) {
        active_ = s.get();
        break;
      }
    }
  }
  if (active_ == nullptr) active_ = CreateScene("Untitled");
}

bool SceneManager::LoadSceneNow(std::string_view name, LoadSceneMode mode) {
  SceneLoadOperation op;
  op.name_ = std::string(name);
  op.mode_ = mode;
  std::string error;
  if (!Build(op, error)) {
    Log::Error("LoadScene: " + error);
    return false;
  }
  Activate(op);
  return true;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
  auto op = LoadSceneAsync(name, mode);
  op->allowSceneActivation = true;
  return op;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  auto op = std::make_shared<SceneLoadOperation>();
  op->name_ = std::string(name);
  op->mode_ = mode;
  pending_.push_back(op);
  return op;
}

std::shared_ptr<SceneLoadOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
  auto op = std::make_shared<SceneLoadOperation>();
  op->kind_ = SceneLoadOperation::Kind::Unload;
  op->name_ = std::string(name);
  pending_.push_back(op);
  return op;
}

void SceneManager::Advance() {
  // The size is read anew each time and op is a copied pointer, because onCompleted may queue
  // further requests and reallocate pending_; those are handled in this same pass.
  for (size_t i = 0; i < pending_.size(); ++i) {
    auto op = pending_[i];
    if (op->done_) continue;  // failed meanwhile: its scene went away
    if (op->kind_ == SceneLoadOperation::Kind::Unload) {
      // An unknown name is no failure: the operation still completes and calls back.
      if (Scene* s = GetSceneByName(op->name_)) Unload(s);
      op->progress_ = 1.0f;
      op->done_ = true;
      if (op->onCompleted) op->onCompleted();
      continue;
    }
    if (!op->built_) {
      std::string error;
      op->built_ = true;
      if (!Build(*op, error)) {
        Log::Error("LoadSceneAsync: " + error);
        op->failed_ = true;
        op->done_ = true;
        continue;
      }
      op->progress_ = 0.9f;
      continue;  // activation comes at the earliest at the end of the next frame
    }
    if (op->allowSceneActivation) Activate(*op);
  }
  // Removed after the loop so that indices stay valid during it.
  std::erase_if(pending_, [](const auto& op) { return op->done_; });
}

void SceneManager::CloseAll() {
  pending_.clear();
  while (!scenes_.empty()) {
    lifecycle_.DestroySceneObjects(*scenes_.back());
    scenes_.pop_back();
  }
  active_ = nullptr;
  persistent_ = nullptr;
}

}  // namespace engine

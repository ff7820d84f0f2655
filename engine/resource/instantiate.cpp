#include "engine/resource/instantiate.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine_context.h"
#include "engine/core/log.h"
#include "engine/resource/template.h"
#include "engine/resource/tree_builder.h"
#include "engine/scene/game_object.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"

namespace engine {

namespace {

struct WorldPlacement {
  glm::vec3 position;
  glm::quat rotation;
};

// What one instantiation works in: a staging scene and a builder. Kept for
// the next one, so that their lists keep the capacity they reached; one more
// for each instantiation made while another is under way.
struct Workspace {
  explicit Workspace(Lifecycle& life) : lifecycle(&life), builder(life) {}
  Lifecycle* lifecycle;  // the one the builder makes objects in
  Scene staging{"Instantiate"};
  detail::TreeBuilder builder;
};

// The workspaces of the run: they go with its engine.
struct Workspaces {
  std::vector<std::unique_ptr<Workspace>> spaces;
  size_t inUse = 0;
};

Workspaces& RunWorkspaces() { return EngineContext::CurrentState<Workspaces>(); }

Workspace& TakeWorkspace(Lifecycle& life) {
  Workspaces& w = RunWorkspaces();
  if (w.inUse == w.spaces.size()) {
    w.spaces.push_back(std::make_unique<Workspace>(life));
  } else if (w.spaces[w.inUse]->lifecycle != &life) {
    // Made for an object life cycle that has gone (a run may make several):
    // its builder would reach the old one.
    w.spaces[w.inUse] = std::make_unique<Workspace>(life);
  }
  return *w.spaces[w.inUse++];
}

void GiveBack(Workspace& space) {
  --RunWorkspaces().inUse;
  (void)space;
}

GameObject* Make(const Template* original, Transform* parent, bool worldPositionStays,
                 const WorldPlacement* placement) {
  if (original == nullptr) {
    Log::Error("Instantiate: the template is none");
    return nullptr;
  }
  Lifecycle& life = Lifecycle::Current();
  Workspace& space = TakeWorkspace(life);
  // Built apart, so that a failed build leaves no trace in any scene.
  Scene& staging = space.staging;
  detail::TreeBuilder& builder = space.builder;
  const detail::ObjectTree& tree = original->tree();
  GameObject* root = builder.BuildRoot(tree, tree.roots.front(), staging, false, true);
  std::string error;
  const bool read = builder.ReadFields(error);
  builder.Clear();
  if (!read) {
    Log::Error("Instantiate: " + error);
    life.DestroySceneObjects(staging);
    GiveBack(space);
    return nullptr;
  }
  if (parent != nullptr) {
    Lifecycle::Reparent(root, parent->gameObject(), worldPositionStays);
  } else {
    life.MoveToScene(root, SceneManager::Current().activeScene());
  }
  GiveBack(space);
  if (placement != nullptr) root->transform()->SetPositionAndRotation(placement->position, placement->rotation);
  life.SetDormant(root, false);
  return root;
}

}  // namespace

GameObject* Instantiate(const Template* original, Transform* parent, bool worldPositionStays) {
  return Make(original, parent, worldPositionStays, nullptr);
}

GameObject* Instantiate(const Template* original, glm::vec3 position, glm::quat rotation, Transform* parent) {
  WorldPlacement placement{position, rotation};
  return Make(original, parent, false, &placement);
}

}  // namespace engine

#include "engine/resource/instantiate.h"

#include <string>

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

GameObject* Make(const Template* original, Transform* parent, bool worldPositionStays,
                 const WorldPlacement* placement) {
  if (original == nullptr) {
    Log::Error("Instantiate: the template is none");
    return nullptr;
  }
  Lifecycle& life = Lifecycle::Current();
  // Built apart, so that a failed build leaves no trace in any scene.
  Scene staging("Instantiate");
  detail::TreeBuilder builder(life);
  const detail::ObjectTree& tree = original->tree();
  GameObject* root = builder.BuildRoot(tree, tree.roots.front(), staging, false, true);
  std::string error;
  if (!builder.ReadFields(error)) {
    Log::Error("Instantiate: " + error);
    life.DestroySceneObjects(staging);
    return nullptr;
  }
  if (parent != nullptr) {
    Lifecycle::Reparent(root, parent->gameObject(), worldPositionStays);
  } else {
    life.MoveToScene(root, SceneManager::Current().activeScene());
  }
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

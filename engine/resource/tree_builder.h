// Makes scene objects from object descriptions in two passes: first every
// object and component of the tree, then every component's fields, so that
// references inside the tree find what they name. The caller keeps the tree
// from waking up meanwhile (a dormant root, or a scene not yet loaded).
// A builder may be used again after Clear(): its lists keep their capacity,
// so building the same templates again allocates nothing for the builder.
#pragma once

#include <string>
#include <vector>

#include "engine/resource/field_reader.h"
#include "engine/resource/object_description.h"

namespace engine {

class GameObject;
class Lifecycle;
class Scene;

namespace detail {

class TreeBuilder {
 public:
  explicit TreeBuilder(Lifecycle& lifecycle) : lifecycle_(lifecycle) {}

  Lifecycle& lifecycle() const { return lifecycle_; }

  // Makes `d` of `tree` as a root of `scene`. With `sceneScope`, ".." from the
  // root reaches the scene's other roots; otherwise the root is the top of
  // what references may name. With `dormant`, the root is made dormant first.
  GameObject* BuildRoot(const ObjectTree& tree, const ObjectDescription& d, Scene& scene, bool sceneScope,
                        bool dormant);
  // Reads the fields of every component made; false with the message on the first error.
  bool ReadFields(std::string& error);
  // Forgets what was built, for the next tree.
  void Clear();

 private:
  static constexpr int kNoVia = -1;
  // Where an instance of a template was made, for messages (written out only on an error).
  struct Via {
    const std::string* innerFile;
    const std::string* file;
    const std::string* place;
    int outer;
  };
  struct Made {
    Component* component;
    const ComponentDescription* description;
    const std::string* file;
    GameObject* scopeRoot;  // nullptr: the scene is the scope
    int via;                // the instance holding it, or kNoVia
  };
  std::string ViaText(int via) const;

  GameObject* Build(const std::string& file, const ObjectDescription& d, GameObject* parent, Scene* scene,
                    GameObject* scopeRoot, bool newScope, int via, bool dormant);
  GameObject* BuildPlain(const std::string& file, const ObjectDescription& d, GameObject* parent, Scene* scene,
                         GameObject* scopeRoot, bool newScope, int via, bool dormant);

  Lifecycle& lifecycle_;
  Scene* scene_ = nullptr;
  std::vector<Made> made_;
  std::vector<Via> vias_;
  FieldReader reader_{""};
};

}  // namespace detail
}  // namespace engine

// Makes scene objects from object descriptions in two passes: first every
// object and component of the tree, then every component's fields, so that
// references inside the tree find what they name. The caller keeps the tree
// from waking up meanwhile (a dormant root, or a scene not yet loaded).
#pragma once

#include <deque>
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

  // Makes `d` of `tree` as a root of `scene`. With `sceneScope`, ".." from the
  // root reaches the scene's other roots; otherwise the root is the top of
  // what references may name. With `dormant`, the root is made dormant first.
  GameObject* BuildRoot(const ObjectTree& tree, const ObjectDescription& d, Scene& scene, bool sceneScope,
                        bool dormant);
  // Reads the fields of every component made; false with the message on the first error.
  bool ReadFields(std::string& error);

 private:
  struct Made {
    Component* component;
    const ComponentDescription* description;
    const std::string* file;
    GameObject* scopeRoot;  // nullptr: the scene is the scope
    const std::string* via;  // where the instance holding it was made, for messages
  };

  GameObject* Build(const std::string& file, const ObjectDescription& d, GameObject* parent, Scene* scene,
                    GameObject* scopeRoot, bool newScope, const std::string* via, bool dormant);
  GameObject* BuildPlain(const std::string& file, const ObjectDescription& d, GameObject* parent, Scene* scene,
                         GameObject* scopeRoot, bool newScope, const std::string* via, bool dormant);

  Lifecycle& lifecycle_;
  Scene* scene_ = nullptr;
  std::vector<Made> made_;
  std::deque<std::string> vias_;
};

}  // namespace detail
}  // namespace engine

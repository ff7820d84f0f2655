// Templates: authored scene objects from which instances are made (see
// instantiate.h). A template file (content/<path>.json) holds one object
// description:
//
//   {
//     "name": "Wall",                       default "GameObject"
//     "tag": "Obstacle",                    default "Untagged"
//     "active": true,                       default true
//     "hideFlags": 0,                       default 0
//     "transform": {                        local placement, each part optional
//       "position": [0, 0, 0],
//       "rotation": [0, 90, 0],             Euler degrees, applied Z, then X, then Y
//       "scale": [1, 1, 1]
//     },
//     "components": [                       in this order, after the transform
//       {"type": "Obstacle", "holePosition": [1, 3], "cubeNumber": 4},
//       {"type": "Spinner", "enabled": false, "target": {"ref": "Holder"}}
//     ],
//     "children": [
//       {"name": "Holder", "components": [{"type": "BoxCollider"}]},
//       {"template": "Pieces/Coin", "name": "Coin 2", "active": false,
//        "transform": {"position": [0, 1, 0]}}
//     ]
//   }
//
// Component entries: "type" is a name registered with ComponentRegistry,
// "enabled" is optional, every other key is a field of the component (see
// field_traits.h for how each kind of field is written). A field may refer to
// objects and components of the same tree by a path relative to its own
// object: {"ref": "../Holder"}, {"ref": "Child/Sub", "component": "BoxCollider"};
// to templates: {"template": "Pieces/Coin"}; to other resources by path:
// "Level/Level_7". Unknown keys are errors; missing ones keep the defaults.
//
// A child {"template": path, ...} is an instance of another template: only its
// root's "name", "active" and the parts of "transform" given replace the
// template's own. References inside an instance stay inside it.
//
// A scene file (content/Scenes/<Name>.json) is {"roots": [object descriptions]};
// there ".." from a root reaches the scene, so {"ref": "../HUD/Canvas"} names
// another root's child.
//
// Limits (refused with the file and the place): a file at most 16 MiB and
// arrays and objects nested at most 256 deep in it; objects nested at most 64
// deep, children and template instances together; at most 5,000 objects made
// by one template instance or one scene.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/resource/object_description.h"
#include "engine/resource/template_ref.h"

namespace engine {

class Template {
 public:
  // Reads a template; `file` names it in messages. nullptr, with the message
  // (file and place) in `error`, on bad content. Nested templates are loaded
  // through Resources.
  static std::shared_ptr<const Template> Parse(std::string_view json, std::string file, std::string& error);
  static std::shared_ptr<const Template> FromJson(nlohmann::json document, std::string file, std::string& error);

  const std::string& file() const { return tree_.file; }
  // The name of the root object.
  const std::string& name() const;
  // Objects an instance has, nested instances included.
  size_t objectCount() const { return tree_.objectCount; }
  const detail::ObjectTree& tree() const { return tree_; }

 private:
  Template() = default;
  detail::ObjectTree tree_;
};

}  // namespace engine

// Making instances of templates.
//
// The whole tree is built asleep, then every component's fields are read
// (references resolve inside the new tree), then the tree wakes up: Awake and
// OnEnable of each object's components, object by object in tree order. So an
// Awake sees the fields of every component of the same instance.
//
// Placement: without a parent the instance is a root of the active scene and
// the template's placement is its world placement. Under a parent it keeps the
// template's local placement relative to that parent, or, with
// worldPositionStays, takes the template's placement as world placement.
//
// On bad content nothing is left behind: the error is logged with the file and
// the place, and the result is nullptr. The instance belongs to its parent (or
// its scene) like any other object.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/resource/template_ref.h"

namespace engine {

class GameObject;
class Template;
class Transform;

GameObject* Instantiate(const Template* original, Transform* parent = nullptr, bool worldPositionStays = false);
// At a world position and rotation, under `parent` if given.
GameObject* Instantiate(const Template* original, glm::vec3 position, glm::quat rotation,
                        Transform* parent = nullptr);

inline GameObject* Instantiate(const TemplateRef& original, Transform* parent = nullptr,
                               bool worldPositionStays = false) {
  return Instantiate(original.get(), parent, worldPositionStays);
}
inline GameObject* Instantiate(const TemplateRef& original, glm::vec3 position, glm::quat rotation,
                               Transform* parent = nullptr) {
  return Instantiate(original.get(), position, rotation, parent);
}

}  // namespace engine

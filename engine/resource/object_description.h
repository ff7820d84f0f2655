// The parsed form of authored object trees (templates and scene files): what
// to make, with the component entries still as JSON, read once the whole tree
// exists so that references inside it resolve.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

namespace engine {

class FieldReader;
class Template;
struct ComponentType;

namespace detail {

struct ComponentDescription {
  const ComponentType* type = nullptr;
  bool enabled = true;
  const nlohmann::json* entry = nullptr;  // inside the tree's document
  std::string place;
};

struct ObjectDescription {
  std::string place;  // JSON pointer of the description in its file
  std::string name = "GameObject";
  std::string tag = "Untagged";
  bool active = true;
  uint32_t hideFlags = 0;
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};
  std::vector<ComponentDescription> components;
  std::vector<ObjectDescription> children;

  // An instance of another template: its root, with these parts replaced.
  std::shared_ptr<const Template> instanceOf;
  std::optional<std::string> nameOverride;
  std::optional<bool> activeOverride;
  std::optional<glm::vec3> positionOverride;
  std::optional<glm::quat> rotationOverride;
  std::optional<glm::vec3> scaleOverride;
};

// Limits of one template or scene file, nested instances included: objects
// nest at most kMaxObjectDepth deep (a root alone is 1), and one instance of a
// template, or one scene, makes at most kMaxObjects objects.
inline constexpr size_t kMaxObjectDepth = 64;
inline constexpr size_t kMaxObjects = 5000;

struct ObjectTree {
  std::string file;
  std::shared_ptr<const nlohmann::json> document;
  std::vector<ObjectDescription> roots;
  size_t objectCount = 0;  // nested instances included
  size_t depth = 0;        // of the deepest object, nested instances included
};

// A template file: one object description. False with `error` on bad content.
bool ReadTemplateTree(std::shared_ptr<const nlohmann::json> document, std::string file, ObjectTree& out,
                      std::string& error);
// A scene file: {"roots": [object descriptions]}.
bool ReadSceneTree(std::shared_ptr<const nlohmann::json> document, std::string file, ObjectTree& out,
                   std::string& error);

}  // namespace detail
}  // namespace engine

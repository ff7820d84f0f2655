/*
 * Builds scenes from JSON, either found by name in the content folder or given as text. Both ways
 * parse the document first and meet in Build, which reads the whole description before it puts
 * objects into the scene. A file is parsed when the scene is looked up, and the returned builder
 * keeps the document.
 */
#include "engine/resource/scene_files.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/resource/content_files.h"
#include "engine/resource/resources.h"
#include "engine/resource/tree_builder.h"
#include "engine/scene/game_object.h"
#include "engine/scene/lifecycle.h"

namespace engine {

namespace {

bool Build(Scene& scene, std::shared_ptr<const nlohmann::json> document, std::string file, std::string& error) {
  detail::ObjectTree tree;
  if (!detail::ReadSceneTree(std::move(document), std::move(file), tree, error)) return false;
  // The scene is not loaded yet, so nothing wakes before every field is read.
  detail::TreeBuilder builder(Lifecycle::Current());
  // All roots are made before any field is read, so a reference in the first root can name an
  // object under the last.
  for (const auto& root : tree.roots) builder.BuildRoot(tree, root, scene, true, false);
  return builder.ReadFields(error);
}

}  // namespace

SceneManager::SceneSource SceneFileSource() {
  return [](std::string_view name) -> SceneManager::SceneBuilder {
    std::string file;
    std::string error;
    auto document = std::make_shared<nlohmann::json>();
    ContentFileStatus status =
        ReadContentJson(Resources::contentDirectory(), "Scenes/" + std::string(name), file, *document, error);
    // An empty builder means there is no such scene; a malformed file instead gives a builder that
    // fails with the message.
    if (status == ContentFileStatus::Missing) return {};
    if (status == ContentFileStatus::Malformed) {
      return [error](Scene&, std::string& out) {
        out = error;
        return false;
      };
    }
    return [document, file](Scene& scene, std::string& out) { return Build(scene, document, file, out); };
  };
}

bool BuildSceneFromJson(Scene& scene, std::string_view json, std::string file, std::string& error) {
  auto document = std::make_shared<nlohmann::json>();
  if (!ParseContentJson(json, file, *document, error)) return false;
  return Build(scene, std::move(document), std::move(file), error);
}

}  // namespace engine

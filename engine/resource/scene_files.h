// Scenes as data: the scene "Play" is built from content/Scenes/Play.json,
// {"roots": [object descriptions]} (see template.h for the description).
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/scene_manager.h"

namespace engine {

// Finds scenes among the files of Resources::contentDirectory(); the engine
// installs it on its SceneManager.
SceneManager::SceneSource SceneFileSource();

// Builds the roots of a scene description into `scene`; false with the
// message (file and place) in `error`.
bool BuildSceneFromJson(Scene& scene, std::string_view json, std::string file, std::string& error);

}  // namespace engine

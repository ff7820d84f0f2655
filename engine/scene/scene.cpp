/*
 * Defines the destructor where GameObject is included, as freeing roots_ needs it.
 */
#include "engine/scene/scene.h"

#include "engine/scene/game_object.h"

namespace engine {

Scene::~Scene() = default;

}  // namespace engine

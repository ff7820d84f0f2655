/*
 * Registers the character component, its idle state hook and a loader that turns JSON documents
 * into animator controllers.
 */
#include "game/player/character_components.h"

#include <nlohmann/json.hpp>

#include "engine/animation/animator_controller.h"
#include "engine/resource/component_registry.h"
#include "engine/resource/member_fields.h"
#include "engine/resource/resources.h"
#include "game/player/character_model.h"
#include "game/player/reset_idle.h"

void RegisterCharacterComponents() {
  ENGINE_REGISTER_COMPONENT(CharacterModel, index, material);
  ResetIdle::Register();
  engine::Resources::RegisterLoader<engine::AnimatorController>(
      [](const nlohmann::json& document, const std::string& file, std::string& error) {
        engine::AnimatorControllerLoad load = engine::AnimatorController::FromJson(document, file);
        // A failed load passes its message out through error and still returns the controller
        // field as it stands.
        if (!load) error = load.error;
        return load.controller;
      });
}

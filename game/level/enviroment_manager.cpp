#include "game/level/enviroment_manager.h"

#include <string>

#include "game/foundation/placeholder_calls.h"

namespace Tobrenn::Halvick {

namespace {

std::string Describe(const std::shared_ptr<const EnviromentSetting>& enviroment,
                     const std::vector<TransformInfo>& dercoObjects) {
  return (enviroment ? enviroment->name : std::string("default")) + "," + std::to_string(dercoObjects.size());
}

}  // namespace

void EnviromentManager::ChangeSky() { PlaceholderCalls::Record("EnviromentManager.ChangeSky"); }

void EnviromentManager::GenerateEnviroment(const std::shared_ptr<const EnviromentSetting>& enviroment,
                                           const std::vector<TransformInfo>& dercoObjects) {
  PlaceholderCalls::Record("EnviromentManager.GenerateEnviroment(" + Describe(enviroment, dercoObjects) + ")");
}

void EnviromentManager::UpdateDercoPosition(const std::shared_ptr<const EnviromentSetting>& enviroment,
                                            const std::vector<TransformInfo>& dercoObjects) {
  PlaceholderCalls::Record("EnviromentManager.UpdateDercoPosition(" + Describe(enviroment, dercoObjects) + ")");
}

}  // namespace Tobrenn::Halvick

// The world around the road: sky, cloud, terrain and decoration.
//
// Placeholder: only the operations the game controller calls.
#pragma once

#include <memory>
#include <vector>

#include "game/foundation/singleton.h"
#include "game/level/level_config.h"

namespace Tobrenn::Halvick {

class EnviromentManager : public Singleton<EnviromentManager> {
 public:
  static constexpr const char* kTypeName = "Tobrenn.Halvick.EnviromentManager";

  // A new sky from the sky list.
  void ChangeSky();
  // Sky, cloud, terrain (when the set changes) and decoration made anew.
  // `enviroment` none: the default set; `dercoObjects` empty: the default layout.
  void GenerateEnviroment(const std::shared_ptr<const EnviromentSetting>& enviroment,
                          const std::vector<TransformInfo>& dercoObjects);
  // Moves the standing decoration to the level's placements.
  void UpdateDercoPosition(const std::shared_ptr<const EnviromentSetting>& enviroment,
                           const std::vector<TransformInfo>& dercoObjects);
};

}  // namespace Tobrenn::Halvick

// The object factory: cubes, coins, power-ups and the destination segment
// made from templates, and the clearing of every cube handed out.
//
// Placeholder: only the operations the game controller and the level builder
// call; the getters make nothing yet and return none.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/material.h"
#include "engine/resource/template_ref.h"
#include "engine/scene/game_object.h"
#include "game/data/shop_config.h"
#include "game/foundation/game_enums.h"
#include "game/foundation/singleton.h"

class ObjectPooler : public Singleton<ObjectPooler> {
 public:
  static constexpr const char* kTypeName = "ObjectPooler";

  ShopConfig shopConfig;
  engine::TemplateRef cubePrefab;
  std::vector<engine::Ref<engine::GameObject>> cubeList;

  const ::ShopConfig& GetShopConfig() const { return shopConfig; }

  // A new standard cube with the selected skin, recorded for CLear.
  engine::GameObject* GetCube();
  // The selected cube skin's material.
  std::shared_ptr<engine::Material> GetCurrentCubeMaterial();
  engine::GameObject* GetCoin();
  // A new power-up of the type; none for any type but Magnet and SpeedUp.
  engine::GameObject* GetCollectablePrefab(Tobrenn::Halvick::CollectableType type);
  engine::GameObject* GetDestinationSegment();
  // Destroys every cube handed out so far (before every rebuild).
  void CLear();
};

// The object factory: makes the game's recurring objects from their templates
// (standard cubes with the selected skin, coins, power-ups, the destination
// segment, the HUD's floating text and flying coin). Despite the name it keeps
// no pool: every request makes a new object.
//
// Ownership: an object handed out belongs to whoever parents or keeps it (the
// level builder's groups, the player's column, the HUD). The factory only
// remembers the cubes, weakly, so that CLear() can destroy every cube handed
// out before a rebuild, wherever it is by then.
//
// The catalogue (shopConfig) is the shop's, the same file the save-data loader
// reads; when the scene sets none it is loaded from its resource path at first
// need. Cube skins are material resources named by the catalogue.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/material.h"
#include "engine/resource/template_ref.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"
#include "game/data/shop_config.h"
#include "game/foundation/game_enums.h"
#include "game/foundation/singleton.h"

class ObjectPooler : public Singleton<ObjectPooler> {
 public:
  static constexpr const char* kTypeName = "ObjectPooler";

  bool isCache = true;  // nothing reads it
  // Set in the scene ("Shop/ShopConfig"); none: loaded from ShopConfig::RESOURCE_PATH.
  std::shared_ptr<const ::ShopConfig> shopConfig;
  // Templates, set in the scene.
  engine::TemplateRef popupTextPrefab;       // floating text of a stacked cube
  engine::TemplateRef popupCoinPrefab;       // flying coin of a collected coin
  engine::TemplateRef cubePrefab;            // the standard cube
  engine::TemplateRef coinPrefab;
  engine::TemplateRef magnetPrefab;
  engine::TemplateRef speedPrefab;
  engine::TemplateRef destinationSegPrefab;  // the finish and the bonus stretch
  // Every cube made by GetCube, in the order made; destroyed entries are
  // dropped as the list grows and at CLear.
  std::vector<engine::Ref<engine::GameObject>> cubeList;
  std::vector<engine::Ref<engine::GameObject>> coinList;  // not filled
  engine::Ref<engine::GameObject> destinationSegment;  // optional: a segment standing ready in the scene
  engine::Ref<engine::GameObject> bonusSegment;         // not used

  void Awake() override;

  // The catalogue; empty (logged once) when none can be read.
  const ::ShopConfig& ShopConfig();
  // The catalogue at a resource path, or the default items when it cannot be
  // read (the save-data loader reports why).
  static std::shared_ptr<const ::ShopConfig> LoadCatalogue(std::string_view path);

  // New objects without a parent; the caller owns them.
  engine::RectTransform* GetPopupText();
  engine::RectTransform* GetPopupCoin();
  // A new standard cube with the selected skin, remembered for CLear.
  engine::GameObject* GetCube();
  // The selected cube skin (index 0 without a save-data loader); nullptr when
  // the catalogue or the material is missing.
  std::shared_ptr<engine::Material> GetCurrentCubeMaterial();
  engine::GameObject* GetCoin();
  // A new power-up of the type; none for any type but Magnet and SpeedUp.
  engine::GameObject* GetCollectablePrefab(Tobrenn::Halvick::CollectableType type);
  // The ready segment while it exists, otherwise a new one.
  engine::GameObject* GetDestinationSegment();
  // Destroys every cube handed out so far (at the end of the frame); cubes
  // already destroyed are passed over.
  void CLear();

 private:
  // The skin material of a catalogue index, loaded once.
  std::shared_ptr<engine::Material> CubeMaterial(int index);

  std::vector<std::shared_ptr<engine::Material>> _cubeMaterials;  // by catalogue index; loaded on first use
  std::vector<bool> _cubeMaterialTried;                           // a failed load is logged once
};

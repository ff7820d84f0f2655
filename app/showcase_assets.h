// The generated art as engine resources: meshes, materials and pictures made
// once from the art library and shared by every object of the showcase and
// the measuring scene. Stand-in content until the game's own scene exists.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/image/image.h"
#include "engine/image/texture.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "game/art/art_library.h"

namespace halvick::app {

struct CharacterParts {
  std::array<std::shared_ptr<engine::Mesh>, art::kCharacterPartCount> meshes;
  const art::CharacterModel* model = nullptr;
};

struct ShowcaseAssets {
  art::ArtLibrary library;
  // Level pieces.
  std::shared_ptr<engine::Mesh> cube, coin, magnet, speedUp, flame, road, water;
  std::array<std::shared_ptr<engine::Material>, art::kCubeSkinCount> cubeSkins;
  std::shared_ptr<engine::Material> vertexColored;  // white, lit: meshes coloured by their vertices
  std::shared_ptr<engine::Material> roadMaterial, waterMaterial, terrainMaterial, sky;
  // Scenery.
  std::vector<std::shared_ptr<engine::Mesh>> terrainTiles;
  std::array<std::shared_ptr<engine::Mesh>, art::kTreeVariantCount> trees;
  std::array<std::shared_ptr<engine::Mesh>, art::kRockVariantCount> rocks;
  std::array<std::shared_ptr<engine::Mesh>, art::kCloudVariantCount> clouds;
  std::vector<CharacterParts> characters;
  // HUD pictures.
  std::shared_ptr<const engine::Texture> progressBack, progressFill, coinIcon, gearIcon, shopIcon, hand, star,
      emptyStar, greenButton, sunburst, circle;
  std::array<std::shared_ptr<const engine::Texture>, 3> levelIcons;
  // 9-slice borders (left, bottom, right, top) of the sliced sprites.
  glm::vec4 progressBorder{0.0f}, buttonBorder{0.0f};
  // Sounds.
  std::shared_ptr<engine::AudioClip> coinSound;
};

// Makes the whole art library and its resources (a second or so).
std::unique_ptr<ShowcaseAssets> MakeShowcaseAssets();

}  // namespace halvick::app

// Everything the art generators make, made in one call at start-up. The
// library owns its pictures, meshes and clips; whoever uploads them to the
// renderer or the audio device copies what it needs.
#pragma once

#include <array>
#include <vector>

#include "engine/audio/pcm_buffer.h"
#include "engine/image/image.h"
#include "engine/render/mesh_data.h"
#include "game/art/characters.h"
#include "game/art/cube_skins.h"
#include "game/art/particle_sprites.h"
#include "game/art/scenery_meshes.h"
#include "game/art/sounds.h"
#include "game/art/ui_sprites.h"
#include "game/art/world_textures.h"

namespace halvick::art {

struct UiSpriteSet {
  UiSprite greenButton;
  UiSprite blueButton;
  UiSprite orangeButton;
  UiSprite redButton;
  engine::Image circle;
  engine::Image star;
  engine::Image emptyStar;
  UiSprite progressBack;
  UiSprite progressFill;
  std::array<engine::Image, 3> levelIcons;  // by LevelIconState
  engine::Image pointingHand;
  engine::Image sunburst;
  engine::Image coinIcon;
  engine::Image lockIcon;
  engine::Image closeIcon;
  engine::Image gearIcon;
  engine::Image shopIcon;
  std::vector<engine::Image> giftBoxIdle;
  std::vector<engine::Image> giftBoxOpen;
  std::array<engine::Image, kParticleShapeCount> particles;  // by ParticleShape
};

struct ArtLibrary {
  // Level pieces.
  std::array<engine::Image, kCubeSkinCount> cubeTextures;
  engine::Image obstacleCubeTexture;
  engine::MeshData cubeMesh;
  engine::MeshData coinMesh;
  engine::MeshData magnetMesh;
  engine::MeshData speedUpMesh;
  engine::MeshData flameMesh;
  // World.
  std::array<engine::Image, kRoadTextureCount> roadTextures;
  engine::Image waterTexture;
  engine::Image finishLineTexture;
  std::array<engine::Image, kTerrainVariantCount> terrainTextures;
  std::array<engine::MeshData, kTerrainVariantCount> terrainMeshes;
  std::array<engine::MeshData, kTreeVariantCount> treeMeshes;
  std::array<engine::MeshData, kRockVariantCount> rockMeshes;
  std::array<engine::MeshData, kCloudVariantCount> cloudMeshes;
  std::vector<engine::Image> skyTextures;  // one per SkyColorSets() entry
  // Menus and HUD.
  UiSpriteSet ui;
  // Shop characters, by index.
  std::vector<CharacterModel> characters;
  // Sounds, by SoundId.
  std::array<engine::PcmBuffer, kSoundCount> sounds;
};

ArtLibrary MakeArtLibrary();

}  // namespace halvick::art

/*
 * Runs the art generators one after another and gathers the results in a single ArtLibrary,
 * returned by value. Everything stays plain data in memory: art_resources.cpp later moves
 * pictures, meshes and clips into engine objects and gives them their paths. The loop counters tie
 * the two steps together, since a variant's place in its array is also the number or table row
 * used for its path there.
 */
#include "game/art/art_library.h"

#include "game/art/gift_box_frames.h"
#include "game/art/level_piece_meshes.h"
#include "game/art/palette.h"

namespace halvick::art {

ArtLibrary MakeArtLibrary() {
  ArtLibrary art;
  for (int i = 0; i < kCubeSkinCount; ++i) art.cubeTextures[static_cast<size_t>(i)] = MakeCubeTexture(i);
  art.obstacleCubeTexture = MakeObstacleCubeTexture();
  art.cubeMesh = MakeCubeMesh();
  art.coinMesh = MakeCoinMesh();
  art.magnetMesh = MakeMagnetMesh();
  art.speedUpMesh = MakeSpeedUpMesh();
  art.flameMesh = MakeFlameMesh();

  for (int i = 0; i < kRoadTextureCount; ++i) art.roadTextures[static_cast<size_t>(i)] = MakeRoadTexture(i);
  art.waterTexture = MakeWaterTexture();
  art.finishLineTexture = MakeFinishLineTexture();
  for (int i = 0; i < kTerrainVariantCount; ++i) {
    art.terrainTextures[static_cast<size_t>(i)] = MakeTerrainTexture(i);
    art.terrainMeshes[static_cast<size_t>(i)] = MakeTerrainMesh(i);
  }
  for (int i = 0; i < kTreeVariantCount; ++i) art.treeMeshes[static_cast<size_t>(i)] = MakeTreeMesh(i);
  for (int i = 0; i < kRockVariantCount; ++i) art.rockMeshes[static_cast<size_t>(i)] = MakeRockMesh(i);
  for (int i = 0; i < kCloudVariantCount; ++i) art.cloudMeshes[static_cast<size_t>(i)] = MakeCloudMesh(i);
  // One push per colour set, in the order of the sets, so that sky texture i can later be matched
  // with the top and bottom colours of entry i.
  for (const SkyColors& sky : SkyColorSets()) art.skyTextures.push_back(MakeSkyTexture(sky));

  UiSpriteSet& ui = art.ui;
  ui.greenButton = MakeButtonSprite(palette::kGreen);
  ui.blueButton = MakeButtonSprite(palette::kBlue);
  ui.orangeButton = MakeButtonSprite(palette::kOrange);
  ui.redButton = MakeButtonSprite(palette::kRed);
  ui.circle = MakeCircleSprite();
  ui.star = MakeStarSprite(true);
  ui.emptyStar = MakeStarSprite(false);
  ui.progressBack = MakeProgressBarBack();
  ui.progressFill = MakeProgressBarFill();
  // The order must follow LevelIconState, and with it kLevelIconPaths in art_resources.cpp, which
  // names these three by position.
  ui.levelIcons = {MakeLevelIcon(LevelIconState::Normal), MakeLevelIcon(LevelIconState::Active),
                   MakeLevelIcon(LevelIconState::Current)};
  ui.pointingHand = MakePointingHand();
  ui.sunburst = MakeSunburst();
  ui.coinIcon = MakeCoinIcon();
  ui.lockIcon = MakeLockIcon();
  ui.closeIcon = MakeCloseIcon();
  ui.gearIcon = MakeGearIcon();
  ui.shopIcon = MakeShopIcon();
  ui.giftBoxIdle = MakeGiftBoxIdleFrames();
  ui.giftBoxOpen = MakeGiftBoxOpenFrames();
  for (int i = 0; i < kParticleShapeCount; ++i) {
    ui.particles[static_cast<size_t>(i)] = MakeParticleSprite(static_cast<ParticleShape>(i));
  }

  // Position decides the template: character 0 belongs to Characters/Character_01.
  for (int i = 0; i < kCharacterCount; ++i) art.characters.push_back(MakeCharacter(i));
  for (int i = 0; i < kSoundCount; ++i) art.sounds[static_cast<size_t>(i)] = MakeSound(static_cast<SoundId>(i));
  return art;
}

}  // namespace halvick::art

/*
 * Generates the art library once and wraps its meshes, images and coin sound as engine resources
 * held by shared pointers. The library is stored in the heap-allocated result first and everything
 * after reads it from there, so pointers into it hold for as long as the result lives. Scenes and
 * the HUD then share these resources instead of making their own.
 */
#include "app/showcase_assets.h"

#include "engine/render/mesh_builder.h"
#include "game/art/level_piece_meshes.h"

namespace halvick::app {
namespace {

using engine::Color;
using engine::Material;
using engine::Mesh;
using engine::ShaderKind;

// Repeat is off because filtering at a sprite's edge would otherwise blend in texels from the
// opposite edge.
std::shared_ptr<const engine::Texture> Picture(const engine::Image& image) {
  return engine::Texture::Create("Sprite", image, /*repeat=*/false);
}

glm::vec4 Border(const art::SliceBorder& b) {
  return {static_cast<float>(b.left), static_cast<float>(b.bottom), static_cast<float>(b.right),
          static_cast<float>(b.top)};
}

}  // namespace

std::unique_ptr<ShowcaseAssets> MakeShowcaseAssets() {
  auto a = std::make_unique<ShowcaseAssets>();
  a->library = art::MakeArtLibrary();
  const art::ArtLibrary& lib = a->library;

  a->cube = Mesh::Create("Cube", lib.cubeMesh);
  a->cube->SetStandIn(art::MakeFarCubeMesh(), art::FarCubeDetail());
  a->coin = Mesh::Create("Coin", lib.coinMesh);
  art::GiveCoinStandIns(*a->coin);
  a->magnet = Mesh::Create("Magnet", lib.magnetMesh);
  a->speedUp = Mesh::Create("SpeedUp", lib.speedUpMesh);
  a->flame = Mesh::Create("Flame", lib.flameMesh);
  // The 8 is also the step at which PlaceGround lays road pieces end to end; change one without
  // the other and the pieces overlap or leave gaps.
  a->road = Mesh::Create("Road", engine::MakePlane({4.0f, 8.0f}));
  a->water = Mesh::Create("Water", engine::MakePlane({10.0f, 10.0f}, 4, 4));
  a->terrain = Mesh::Create("Terrain", lib.terrainMeshes[0]);
  for (int i = 0; i < art::kTreeVariantCount; ++i) a->trees[i] = Mesh::Create("Tree", lib.treeMeshes[i]);
  for (int i = 0; i < art::kRockVariantCount; ++i) a->rocks[i] = Mesh::Create("Rock", lib.rockMeshes[i]);
  for (int i = 0; i < art::kCloudVariantCount; ++i) a->clouds[i] = Mesh::Create("Cloud", lib.cloudMeshes[i]);

  for (int i = 0; i < art::kCubeSkinCount; ++i) {
    auto texture = engine::Texture::Create("CubeSkin" + std::to_string(i), lib.cubeTextures[i], false);
    a->cubeSkins[i] = Material::Create("CubeSkin" + std::to_string(i), ShaderKind::Lit, Color::White(), texture);
  }
  a->vertexColored = Material::Create("VertexColored", ShaderKind::Lit, Color::White());
  a->roadMaterial = Material::Create("Road", ShaderKind::Lit, Color::White(),
                                     engine::Texture::Create("Road", lib.roadTextures[0]));
  a->waterMaterial = Material::Create("Water", ShaderKind::Water, Color::White(),
                                      engine::Texture::Create("Water", lib.waterTexture));
  a->waterMaterial->textureScale = {3.0f, 3.0f};
  a->terrainMaterial = Material::Create("Terrain", ShaderKind::Lit, Color::White(),
                                        engine::Texture::Create("Terrain", lib.terrainTextures[0]));
  // The scene takes its fog colour from the bottom colour of this same set, so both places must
  // use the same index for the horizon to match.
  const art::SkyColors& skyColors = art::SkyColorSets()[0];
  a->sky = Material::Create("Sky", ShaderKind::Sky, Color::FromVec4(skyColors.top));
  a->sky->secondaryColor = Color::FromVec4(skyColors.bottom);

  for (const art::CharacterModel& model : lib.characters) {
    CharacterParts parts;
    // Points into a->library, not at a copy, so the library's characters must not be replaced or
    // resized while these assets are in use.
    parts.model = &model;
    for (int p = 0; p < art::kCharacterPartCount; ++p) {
      // Each mesh keeps the index its part has in the model, because PlaceCharacter pairs
      // meshes[p] with model->parts[p].
      parts.meshes[static_cast<size_t>(p)] = Mesh::Create(std::string(model.parts[static_cast<size_t>(p)].name),
                                                          model.parts[static_cast<size_t>(p)].mesh);
    }
    a->characters.push_back(parts);
  }

  const art::UiSpriteSet& ui = lib.ui;
  a->progressBack = Picture(ui.progressBack.image);
  a->progressFill = Picture(ui.progressFill.image);
  a->coinIcon = Picture(ui.coinIcon);
  a->gearIcon = Picture(ui.gearIcon);
  a->shopIcon = Picture(ui.shopIcon);
  a->hand = Picture(ui.pointingHand);
  a->star = Picture(ui.star);
  a->emptyStar = Picture(ui.emptyStar);
  a->greenButton = Picture(ui.greenButton.image);
  // The HUD slices both the back and the fill of the progress bar with this one border.
  a->progressBorder = Border(ui.progressBack.border);
  a->buttonBorder = Border(ui.greenButton.border);
  a->sunburst = Picture(ui.sunburst);
  a->circle = Picture(ui.circle);
  // The array's size of three sets how many icons are read, and the HUD indexes them with a state
  // from 0 to 2.
  for (size_t i = 0; i < a->levelIcons.size(); ++i) a->levelIcons[i] = Picture(ui.levelIcons[i]);
  a->coinSound = engine::AudioClip::Create("coin", lib.sounds[static_cast<size_t>(art::SoundId::Coin)]);
  return a;
}

}  // namespace halvick::app

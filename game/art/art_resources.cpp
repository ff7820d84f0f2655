/*
 * Turns generated pictures, meshes and sounds into engine objects and registers them with
 * Resources by path. MakeProvidedArt and MakeLoadingArt fill a ProvidedArt, which is lists of
 * paths with their objects, and Provide walks those lists. Two ArtInMaking objects hold the
 * loading screen's small set and the whole set; each is made once, on a worker if
 * BeginArtResources ran, else by the first provide call. The lists are kept afterwards, so
 * providing again hands out the same shared objects instead of making new ones.
 */
#include "game/art/art_resources.h"
#include "game/art/title_art.h"

#include <array>
#include <cstdio>
#include <future>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/image/image_painter.h"
#include "engine/image/sprite.h"
#include "engine/image/texture.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_builder.h"
#include "engine/resource/resources.h"
#include "engine/resource/template.h"
#include "game/art/art_library.h"
#include "game/art/gift_box_frames.h"
#include "game/art/icon_renderer.h"
#include "game/art/level_piece_meshes.h"
#include "game/art/palette.h"
#include "game/art/road_meshes.h"
#include "game/art/ui_sprites.h"

namespace halvick::art {

namespace {

using engine::Color;
using engine::Material;
using engine::Mesh;
using engine::ShaderKind;
using engine::Sprite;
using engine::SpritePtr;
using engine::Texture;

// The terrain is made wider and flatter than the library's default so that
// roads winding up to 45 units off the axis stay on flat ground.
constexpr glm::vec2 kTerrainSize{260.0f, 560.0f};
constexpr int kShopIconSize = 128;
constexpr float kTerrainFlatHalfWidth = 50.0f;

// Indexed by the value of SoundId, so a new sound needs its path at the matching place.
constexpr const char* kSoundPaths[kSoundCount] = {"Audio/Coin",   "Audio/CubePickup", "Audio/Impact",
                                                  "Audio/WaterSplash", "Audio/SpeedUp", "Audio/Magnet",
                                                  "Audio/ButtonTap",   "Audio/Win",     "Audio/Fail"};
// Indexed like ui.particles, by the value of ParticleShape.
constexpr const char* kParticlePaths[kParticleShapeCount] = {"Sprite/Particle/SoftDot", "Sprite/Particle/Sparkle",
                                                             "Sprite/Particle/Droplet", "Sprite/Particle/Confetti",
                                                             "Sprite/Particle/Streak"};
constexpr const char* kLevelIconPaths[3] = {"Sprite/LevelIcon/Normal", "Sprite/LevelIcon/Active",
                                            "Sprite/LevelIcon/Current"};

// Adds no separator and no padding: "Mesh/Pile" with 2 gives "Mesh/Pile2", so a prefix that wants
// an underscore must end in one.
std::string Numbered(std::string_view prefix, int n) { return std::string(prefix) + std::to_string(n); }

// Everything provided, made once and kept for the whole process.
struct ProvidedArt {
  // The shared pointers here keep the objects alive when Resources drops its own, which is what
  // lets Provide run a second time.
  std::vector<std::pair<std::string, std::shared_ptr<Mesh>>> meshes;
  std::vector<std::pair<std::string, std::shared_ptr<Texture>>> textures;
  std::vector<std::pair<std::string, std::shared_ptr<Material>>> materials;
  std::vector<std::pair<std::string, SpritePtr>> sprites;
  // Frames of an animation stand under one path as a list, in playing order; the single frames are
  // not listed in sprites.
  std::vector<std::pair<std::string, std::vector<SpritePtr>>> spriteSets;
  std::vector<std::pair<std::string, std::shared_ptr<engine::AudioClip>>> clips;
};

std::shared_ptr<Mesh> AddMesh(ProvidedArt& art, std::string path, engine::MeshData data) {
  auto mesh = Mesh::Create(path, std::move(data));
  art.meshes.emplace_back(std::move(path), mesh);
  return mesh;
}

// `n` cubes stacked, the bottom one centred on the origin.
engine::MeshData Pile(const engine::MeshData& cube, int n) {
  // Cube k is raised by k units, so for n = 3 the centres lie at y = 0, 1 and 2. The source cube
  // is copied, not used up; n = 0 gives an empty mesh.
  engine::MeshData pile;
  for (int k = 0; k < n; ++k) {
    engine::AppendMesh(pile, cube, glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, static_cast<float>(k), 0.0f)));
  }
  return pile;
}

// Same order as in AddMesh: name the object first, then move the path. The picture moves into the
// texture, so later readers must take it from there and not from the library.
std::shared_ptr<Texture> AddTexture(ProvidedArt& art, std::string path, engine::Image image, bool repeat = true) {
  auto texture = Texture::Create(path, std::move(image), repeat);
  art.textures.emplace_back(std::move(path), texture);
  return texture;
}

// Without a texture the pointer stays null and the colour is all that is set.
std::shared_ptr<Material> AddMaterial(ProvidedArt& art, std::string path, ShaderKind shader, Color color,
                                      std::shared_ptr<Texture> texture = nullptr) {
  auto material = Material::Create(path, shader, color, std::move(texture));
  art.materials.emplace_back(std::move(path), material);
  return material;
}

// The border is repacked as left, bottom, right, top, in the x, y, z, w order handed to
// MakeSprite. The path is read twice within one call and is therefore copied, not moved.
void AddSprite(ProvidedArt& art, std::string path, engine::Image image, const SliceBorder& border = {}) {
  glm::vec4 edges(static_cast<float>(border.left), static_cast<float>(border.bottom),
                  static_cast<float>(border.right), static_cast<float>(border.top));
  art.sprites.emplace_back(path, engine::MakeSprite(path, std::move(image), edges));
}

Color ToColor(glm::vec4 v) { return Color::FromVec4(v); }

// [SECTION] Shop icons, drawn from the same meshes and textures as the game

// The cube turned to show three faces of its skin.
engine::Image MakeCubeIcon(const engine::MeshData& cube, const engine::Image& face) {
  // The part holds bare pointers to the mesh and the face picture. Both belong to the caller and
  // outlast the drawing, which is over when this returns.
  const IconPart part{&cube, glm::mat4(1.0f), &face};
  return RenderIcon({&part, 1}, IconView{45.0f, 28.0f, 0.1f}, kShopIconSize);
}

// The figure standing at rest, facing the viewer, a little turned.
engine::Image MakeCharacterIcon(const CharacterModel& model) {
  std::array<glm::mat4, kCharacterPartCount> placed{};
  std::array<IconPart, kCharacterPartCount> parts{};
  for (size_t p = 0; p < model.parts.size(); ++p) {
    // A part reads its parent's finished matrix, so parents must come before their children in
    // model.parts. Only rest offsets are added, without any turning: a parent at height 0.5 with a
    // child offset of 0.3 puts the child at 0.8. A negative parent index marks a root.
    const CharacterPartMesh& part = model.parts[p];
    const glm::mat4 parent = part.parent >= 0 ? placed[static_cast<size_t>(part.parent)] : glm::mat4(1.0f);
    placed[p] = glm::translate(parent, part.restOffset);
    parts[p] = IconPart{&part.mesh, placed[p], nullptr};
  }
  return RenderIcon(parts, IconView{155.0f, 10.0f, 0.08f}, kShopIconSize);
}

// [SECTION] Making everything once

ProvidedArt MakeProvidedArt() {
  // The library is a local store that gets emptied step by step: most entries are moved out, so
  // whatever needs one of them again must come earlier or read it from the object it went into.
  ArtLibrary library = MakeArtLibrary();
  ProvidedArt art;

  // Level pieces.
  const engine::MeshData farCube = MakeFarCubeMesh();
  // The piles copy library.cubeMesh and so have to be built before the single cube moves it away
  // below.
  for (int n = 2; n <= 5; ++n) {
    auto pile = AddMesh(art, Numbered("Mesh/Pile", n), Pile(library.cubeMesh, n));
    pile->SetStandIn(Pile(farCube, n), FarCubeDetail());
  }
  // Kept in a variable because the shop icons below draw from its data.
  const auto cubeMesh = AddMesh(art, "Mesh/Cube", std::move(library.cubeMesh));
  cubeMesh->SetStandIn(farCube, FarCubeDetail());
  GiveCoinStandIns(*AddMesh(art, "Mesh/Coin", std::move(library.coinMesh)));
  AddMesh(art, "Mesh/Magnet", std::move(library.magnetMesh));
  AddMesh(art, "Mesh/SpeedUp", std::move(library.speedUpMesh));
  AddMesh(art, "Mesh/Flame", std::move(library.flameMesh));
  AddMesh(art, "Mesh/Block", MakeBlockMesh());
  AddMesh(art, "Mesh/Wedge", MakeWedgeMesh());
  AddMesh(art, "Mesh/Quad", MakeQuadMesh());
  for (int length : {10, 20, 30}) {
    AddMesh(art, Numbered("Mesh/Road/Straight", length), MakeStraightRoadMesh(static_cast<float>(length)));
  }
  AddMesh(art, "Mesh/Road/Turn", MakeTurnRoadMesh());
  AddMesh(art, "Mesh/Road/Destination", MakeStraightRoadMesh(15.0f));

  for (int i = 0; i < kCubeSkinCount; ++i) {
    auto texture = AddTexture(art, Numbered("Texture/Cube_", i), std::move(library.cubeTextures[i]));
    AddMaterial(art, CubeMaterialPath(i), ShaderKind::Lit, Color::White(), texture);
    // The library's picture is already moved into the texture at this point, hence texture->image.
    // The icon and the cube in the game thus show the same skin.
    AddSprite(art, Numbered("Sprite/Shop/Cube_", i), MakeCubeIcon(cubeMesh->data, texture->image));
  }
  auto obstacle = AddTexture(art, "Texture/ObstacleCube", std::move(library.obstacleCubeTexture));
  AddMaterial(art, "Material/ObstacleCube", ShaderKind::Lit, Color::White(), obstacle);
  AddMaterial(art, "Material/Plain", ShaderKind::Lit, Color::White());
  AddMaterial(art, "Material/Flame", ShaderKind::Unlit, Color::White());
  AddMaterial(art, "Material/SkidMark", ShaderKind::Unlit, Color::White());
  // Raised ground: grass on top, layered earth on the sides, the texture in
  // world units. The sizes are those of the hill and slope templates.
  auto raised = AddTexture(art, "Texture/RaisedGround", MakeRaisedGroundTexture());
  AddMaterial(art, "Material/Hill", ShaderKind::Lit, Color::White(), raised);
  // Shares its texture object with Material/Hill; the two materials differ in colour alone.
  AddMaterial(art, "Material/HillSide", ShaderKind::Lit, ToColor(Hex(0xE6E0D6)), raised);
  const glm::vec4 grass = Hex(0x8BD36A);
  const glm::vec4 earth = Hex(0xE8B872);
  AddMesh(art, "Mesh/Hill/Block", MakeRaisedGroundMesh(MakeBlockMesh(), {5.0f, 4.0f, 10.0f}, grass, earth));
  AddMesh(art, "Mesh/Hill/Ramp", MakeRaisedGroundMesh(MakeWedgeMesh(), {5.0f, 4.0f, 3.0f}, grass, earth));
  AddMesh(art, "Mesh/Slope/Block", MakeRaisedGroundMesh(MakeBlockMesh(), {1.0f, 1.5f, 2.0f}, grass, earth, 1.0f));
  AddMesh(art, "Mesh/Slope/Ramp", MakeRaisedGroundMesh(MakeWedgeMesh(), {1.0f, 1.5f, 1.0f}, grass, earth, 1.0f));
  AddMaterial(art, "Material/Hole", ShaderKind::Lit, Color::White(), AddTexture(art, "Texture/Hole", MakeHoleTexture()));
  AddMaterial(art, "Material/Circler", ShaderKind::Lit, ToColor(palette::kRed));
  for (int i = 0; i < 12; ++i) {
    AddMaterial(art, Numbered("Material/BonusStep_", i), ShaderKind::Lit, ToColor(BonusStepColor(i)));
  }

  // World.
  std::shared_ptr<Texture> firstRoad;
  // Each variant gets a texture, but there is a single road material, which starts with variant 0.
  // The other variants are reached through RoadTexturePath.
  for (int i = 0; i < kRoadTextureCount; ++i) {
    auto texture = AddTexture(art, RoadTexturePath(i), std::move(library.roadTextures[i]));
    if (i == 0) firstRoad = texture;
  }
  AddMaterial(art, "Material/Road", ShaderKind::Lit, Color::White(), firstRoad);
  auto water = AddTexture(art, "Texture/Water", std::move(library.waterTexture));
  AddMaterial(art, "Material/Water", ShaderKind::Water, Color::White(), water);
  auto finish = AddTexture(art, "Texture/FinishLine", std::move(library.finishLineTexture));
  AddMaterial(art, "Material/FinishLine", ShaderKind::Lit, Color::White(), finish);
  for (int i = 0; i < kTerrainVariantCount; ++i) {
    auto texture = AddTexture(art, Numbered("Texture/Terrain_", i), std::move(library.terrainTextures[i]));
    auto material = AddMaterial(art, Numbered("Material/Terrain_", i), ShaderKind::Lit, Color::White(), texture);
    material->textureScale = glm::vec2(1.0f);
    AddMesh(art, Numbered("Mesh/Terrain_", i), MakeTerrainMesh(i, kTerrainSize, kTerrainFlatHalfWidth));
  }
  for (int i = 0; i < kTreeVariantCount; ++i) AddMesh(art, Numbered("Mesh/Tree_", i), std::move(library.treeMeshes[i]));
  for (int i = 0; i < kRockVariantCount; ++i) AddMesh(art, Numbered("Mesh/Rock_", i), std::move(library.rockMeshes[i]));
  for (int i = 0; i < kCloudVariantCount; ++i) {
    AddMesh(art, Numbered("Mesh/Cloud_", i), std::move(library.cloudMeshes[i]));
  }
  AddMaterial(art, "Material/Cloud", ShaderKind::Unlit, Color::White());
  const auto skies = SkyColorSets();
  // Texture i belongs to colour set i. Testing both sizes keeps the index inside the shorter of
  // the two lists.
  for (size_t i = 0; i < library.skyTextures.size() && i < skies.size(); ++i) {
    const int n = static_cast<int>(i);
    // Skies are the one kind of texture added with repeat turned off.
    auto texture = AddTexture(art, Numbered("Texture/Sky_", n), std::move(library.skyTextures[i]), false);
    auto sky = AddMaterial(art, Numbered("Material/Sky_", n), ShaderKind::Sky, ToColor(skies[i].top), texture);
    sky->secondaryColor = ToColor(skies[i].bottom);
  }

  // Menus and HUD.
  UiSpriteSet& ui = library.ui;
  // The move takes the image member alone, so the border of the same UiSprite can still be read in
  // this call.
  AddSprite(art, "Sprite/Button/Green", std::move(ui.greenButton.image), ui.greenButton.border);
  AddSprite(art, "Sprite/Button/Blue", std::move(ui.blueButton.image), ui.blueButton.border);
  AddSprite(art, "Sprite/Button/Orange", std::move(ui.orangeButton.image), ui.orangeButton.border);
  AddSprite(art, "Sprite/Button/Red", std::move(ui.redButton.image), ui.redButton.border);
  AddSprite(art, "Sprite/Circle", std::move(ui.circle));
  AddSprite(art, "Sprite/Star", std::move(ui.star));
  AddSprite(art, "Sprite/StarEmpty", std::move(ui.emptyStar));
  AddSprite(art, "Sprite/ProgressBack", std::move(ui.progressBack.image), ui.progressBack.border);
  AddSprite(art, "Sprite/ProgressFill", std::move(ui.progressFill.image), ui.progressFill.border);
  for (int i = 0; i < 3; ++i) AddSprite(art, kLevelIconPaths[i], std::move(ui.levelIcons[static_cast<size_t>(i)]));
  AddSprite(art, "Sprite/PointingHand", std::move(ui.pointingHand));
  AddSprite(art, "Sprite/Sunburst", std::move(ui.sunburst));
  AddSprite(art, "Sprite/Title/Stack", MakeTitleStack());
  AddSprite(art, "Sprite/Coin", std::move(ui.coinIcon));
  AddSprite(art, "Sprite/Lock", std::move(ui.lockIcon));
  AddSprite(art, "Sprite/Close", std::move(ui.closeIcon));
  AddSprite(art, "Sprite/Gear", std::move(ui.gearIcon));
  AddSprite(art, "Sprite/Shop", std::move(ui.shopIcon));
  for (int i = 0; i < kParticleShapeCount; ++i) {
    AddSprite(art, kParticlePaths[i], std::move(ui.particles[static_cast<size_t>(i)]));
  }
  // Pointers to the frame lists let the loop below move the pictures out instead of copying them.
  const std::pair<std::string_view, std::vector<engine::Image>*> sets[] = {{kGiftBoxIdlePath, &ui.giftBoxIdle},
                                                                          {kGiftBoxOpenPath, &ui.giftBoxOpen}};
  for (const auto& [path, frames] : sets) {
    std::vector<SpritePtr> list;
    for (size_t f = 0; f < frames->size(); ++f) {
      // Frames are named after the set's path and their place in it, as in path/0, path/1 and so
      // on.
      list.push_back(engine::MakeSprite(std::string(path) + "/" + std::to_string(f), std::move((*frames)[f])));
    }
    art.spriteSets.emplace_back(std::string(path), std::move(list));
  }

  // Shop characters: part meshes and icons. The character templates are content
  // files (content/Characters/), whose CharacterModel poses these parts.
  for (int i = 0; i < static_cast<int>(library.characters.size()); ++i) {
    CharacterModel& model = library.characters[static_cast<size_t>(i)];
    const std::string templatePath = CharacterTemplatePath(i);
    // Keeps what follows the slash: "Characters/Character_01" becomes "Mesh/Character_01/", to
    // which each part adds its own name.
    const std::string meshPrefix = "Mesh/" + templatePath.substr(templatePath.find('/') + 1) + "/";
    // The part meshes are copied, not moved, because MakeCharacterIcon on the next line still
    // draws from them.
    for (CharacterPartMesh& part : model.parts) AddMesh(art, meshPrefix + std::string(part.name), part.mesh);
    AddSprite(art, Numbered("Sprite/Shop/Character_", i), MakeCharacterIcon(model));
  }

  // The shop: item grid cells, the locked picture and the preview stage.
  const UiSprite cell = MakeShopCellSprite(false);
  const UiSprite cellSelected = MakeShopCellSprite(true);
  AddSprite(art, "Sprite/Shop/Cell", cell.image, cell.border);
  AddSprite(art, "Sprite/Shop/CellSelected", cellSelected.image, cellSelected.border);
  AddSprite(art, "Sprite/Shop/Locked", MakeLockedItemPicture(kShopIconSize));
  engine::MeshData pedestal = engine::MakeCylinder(1.1f, 0.3f, 40);
  engine::PaintGradientY(pedestal, Hex(0xB9C3DA), Hex(0xF2F5FB));
  AddMesh(art, "Mesh/Shop/Pedestal", std::move(pedestal));
  AddMesh(art, "Mesh/Shop/Floor", engine::MakePlane({40.0f, 40.0f}));
  // The turn by -90 degrees about X takes the flat plane's upward normal to -Z and its 10 units of
  // depth to height. The gradient has to be painted after that, since a plane lying flat has no
  // height for the colours to follow.
  engine::MeshData backdrop = engine::Transformed(engine::MakePlane({70.0f, 10.0f}),
                                                 glm::rotate(glm::mat4(1.0f), glm::radians(-90.0f), glm::vec3(1, 0, 0)));
  engine::PaintGradientY(backdrop, Hex(0xC9D5F2), Hex(0x4A5FA8));  // faces -Z, towards the stage camera
  AddMesh(art, "Mesh/Shop/Backdrop", std::move(backdrop));
  AddMaterial(art, "Material/Shop/Backdrop", ShaderKind::Unlit, Color::White());
  AddMaterial(art, "Material/Shop/Pedestal", ShaderKind::Lit, Color::White());
  AddMaterial(art, "Material/Shop/Floor", ShaderKind::Lit, ToColor(Hex(0x8E9BC4)));

  // Sounds.
  for (int i = 0; i < kSoundCount; ++i) {
    // The path comes from kSoundPaths and the clip's own name from SoundName, both picked by the
    // same number, so the two must stay in the same order.
    art.clips.emplace_back(kSoundPaths[i], engine::AudioClip::Create(std::string(SoundName(static_cast<SoundId>(i))),
                                                                     std::move(library.sounds[static_cast<size_t>(i)])));
  }
  return art;
}

// The loading screen's sprites alone (the same pictures as in the whole set),
// so that it can show before the rest is made.
ProvidedArt MakeLoadingArt() {
  // MakeProvidedArt lists these four paths too, with sprite objects of its own. A path, generator
  // or border changed in one place must be changed in the other, or the loading picture and the
  // later one will differ.
  ProvidedArt art;
  AddSprite(art, "Sprite/Sunburst", MakeSunburst());
  AddSprite(art, "Sprite/Title/Stack", MakeTitleStack());
  UiSprite back = MakeProgressBarBack();
  AddSprite(art, "Sprite/ProgressBack", std::move(back.image), back.border);
  UiSprite fill = MakeProgressBarFill();
  AddSprite(art, "Sprite/ProgressFill", std::move(fill.image), fill.border);
  return art;
}

void Provide(const ProvidedArt& art) {
  using engine::Resources;
  for (const auto& [path, mesh] : art.meshes) Resources::Provide(path, mesh);
  for (const auto& [path, texture] : art.textures) Resources::Provide(path, texture);
  for (const auto& [path, material] : art.materials) Resources::Provide(path, material);
  for (const auto& [path, sprite] : art.sprites) Resources::Provide(path, sprite);
  for (const auto& [path, frames] : art.spriteSets) {
    // Sets are registered under two types: shared pointers, and plain Sprite values for those who
    // ask for a list of Sprite. The value list is built anew on each call and can be moved, while
    // the pointer list has to stay in the art for the next call.
    Resources::ProvideAll<SpritePtr>(path, frames);
    std::vector<Sprite> copies;
    for (const SpritePtr& frame : frames) copies.push_back(*frame);
    Resources::ProvideAll<Sprite>(path, std::move(copies));
  }
  for (const auto& [path, clip] : art.clips) Resources::Provide(path, clip);
}

// Art of this process, made once: on a worker thread when begun, else on the
// first call. Touched only on the main thread; a worker still running at exit
// is waited for by its future's destructor (std::async).
class ArtInMaking {
 public:
  // Stores the function without calling it, so constructing the two objects below at program start
  // costs no art making.
  explicit ArtInMaking(ProvidedArt (*make)()) : make_(make) {}

  void Begin() {
#ifndef __EMSCRIPTEN__
    // Assigning over the future of a running std::async would wait for that worker and then lose
    // its result, so a second Begin has to stop here.
    if (made_ || pending_.valid()) return;
    try {
      // launch::async demands a real thread; a deferred call would put the whole work off until
      // Get. If the thread cannot start, pending_ stays invalid, which Get takes as the sign to
      // call make_ itself.
      pending_ = std::async(std::launch::async, make_);
    } catch (const std::system_error&) {
      // No thread to be had: Get makes the art itself.
    }
#endif
  }
  const ProvidedArt& Get() {
    // Blocks while the worker is still busy. An exception from the worker comes out of get() here,
    // leaving made_ empty and pending_ invalid, so a later call makes the art on the calling
    // thread. Once set, made_ is not replaced, and the returned reference stays good.
    if (!made_) made_.emplace(pending_.valid() ? pending_.get() : make_());
    return *made_;
  }

 private:
  ProvidedArt (*make_)();
  std::future<ProvidedArt> pending_;
  std::optional<ProvidedArt> made_;
};

ArtInMaking loadingArt(MakeLoadingArt);
ArtInMaking wholeArt(MakeProvidedArt);

}  // namespace

// The two sets have separate futures, so providing the loading art waits for the small set alone
// while the whole one goes on.
void BeginArtResources() {
  loadingArt.Begin();
  wholeArt.Begin();
}

std::string CubeMaterialPath(int skin) { return Numbered("Material/Cube_", skin); }

std::string RoadTexturePath(int variant) { return Numbered("Texture/Road_", variant); }

// Unlike Numbered this counts from 1 and pads to two digits: index 0 gives _01, index 11 gives
// _12. The fixed text is 21 characters and an int at most 11 more, so 48 bytes are enough.
std::string CharacterTemplatePath(int index) {
  char name[48];
  std::snprintf(name, sizeof name, "Characters/Character_%02d", index + 1);
  return name;
}

void ProvideArtResources() { Provide(wholeArt.Get()); }

void ProvideLoadingArt() { Provide(loadingArt.Get()); }

}  // namespace halvick::art

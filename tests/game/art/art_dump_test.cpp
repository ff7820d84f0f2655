// Writes every generated picture as PNG contact sheets into the folder named
// by HALVICK_ART_DUMP, for a person to look at; skipped when it is not set.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/image/image_painter.h"
#include "engine/image/png_writer.h"
#include "game/art/character_poses.h"
#include "game/art/cube_skins.h"
#include "game/art/gift_box_frames.h"
#include "game/art/level_piece_meshes.h"
#include "game/art/palette.h"
#include "game/art/particle_sprites.h"
#include "game/art/scenery_meshes.h"
#include "game/art/sounds.h"
#include "game/art/ui_sprites.h"
#include "game/art/world_textures.h"
#include "tests/support/mesh_preview.h"

namespace halvick::art {
namespace {

// Lays the images out row by row on a grid of square cells. The cell side is the largest width or
// height found among them plus 8 pixels, so pictures of mixed sizes can share a sheet without
// overlapping. `columns` is a divisor here and must be above zero.
engine::Image ContactSheet(const std::vector<engine::Image>& images, int columns) {
  int cell = 0;
  for (const auto& image : images) cell = std::max({cell, image.Width(), image.Height()});
  cell += 8;
  // Rounds up, so a partly filled last row still gets its space: 20 images in 7 columns give (20 +
  // 6) / 7 = 3 rows.
  const int rows = (static_cast<int>(images.size()) + columns - 1) / columns;
  engine::Image sheet(columns * cell, rows * cell, {120, 130, 150, 255});
  engine::ImagePainter painter(sheet);
  for (size_t i = 0; i < images.size(); ++i) {
    // The index gives column and row: with 7 columns, image 8 goes to column 8 % 7 = 1 and row 8 /
    // 7 = 1. The offset of 4 is half of the 8 added to the cell, which keeps at least 8 pixels
    // between neighbours. Smaller pictures sit at the top left of their cell, not in its middle.
    painter.Blit(images[i], static_cast<int>(i) % columns * cell + 4, static_cast<int>(i) / columns * cell + 4);
  }
  return sheet;
}

// Stretches the picture over a canvas `factor` times as wide and high, so that small details can
// be judged by eye on the sheet.
engine::Image Enlarged(const engine::Image& image, int factor) {
  engine::Image big(image.Width() * factor, image.Height() * factor);
  engine::ImagePainter painter(big);
  painter.BlitScaled(image, {0, 0, static_cast<float>(big.Width()), static_cast<float>(big.Height())});
  return big;
}

// Uses EXPECT and not ASSERT, so a sheet that can't be written fails the test with the writer's
// message while the remaining sheets are still attempted.
void Write(const std::string& folder, const std::string& name, const std::vector<engine::Image>& images, int columns) {
  std::string error;
  EXPECT_TRUE(engine::WritePng(ContactSheet(images, columns), folder + "/" + name + ".png", &error)) << error;
}

// 16-bit mono WAV, to listen to the clips.
void WriteWav(const std::string& path, const engine::PcmBuffer& pcm) {
  const std::vector<int16_t> samples = pcm.ToInt16();
  // Two bytes per sample: 1000 samples give 2000 data bytes, and the RIFF size below becomes 2036.
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  // Opening for writing creates the file but not its folder, so the folder must exist already. The
  // ASSERT leaves only this helper; the calling test carries on with the next clip.
  ASSERT_NE(file, nullptr) << path;
  // Both helpers copy an integer's bytes as they lie in memory, which matches the little-endian
  // fields of a WAV file on a little-endian machine.
  auto u32 = [&](uint32_t v) { std::fwrite(&v, 4, 1, file); };
  auto u16 = [&](uint16_t v) { std::fwrite(&v, 2, 1, file); };
  std::fwrite("RIFF", 1, 4, file);
  // The RIFF size counts what follows this field: 4 bytes for "WAVE", 8 + 16 for the format chunk
  // with its header, 8 for the data chunk's header, then the samples.
  u32(36 + dataBytes);
  // The space after "fmt" belongs to the four-character chunk name; without it the 8 bytes and
  // every later offset would be wrong.
  std::fwrite("WAVEfmt ", 1, 8, file);
  // Length of the format chunk, made up of the six fields from here to the bits per sample. Their
  // order and widths are fixed by the format: the tag 1 for plain PCM, then one channel.
  u32(16);
  u16(1);
  u16(1);
  u32(static_cast<uint32_t>(pcm.sampleRate));
  // Bytes per second: the rate times 2 bytes times one channel, so 44100 samples give 88200. It
  // has to agree with the 2-byte frame and the 16 bits written next.
  u32(static_cast<uint32_t>(pcm.sampleRate * 2));
  u16(2);
  u16(16);
  std::fwrite("data", 1, 4, file);
  u32(dataBytes);
  std::fwrite(samples.data(), 2, samples.size(), file);
  std::fclose(file);
}

TEST(ArtDump, WritesContactSheetsWhenAsked) {
  const char* folder = std::getenv("HALVICK_ART_DUMP");
  // The skip returns from the test, so `folder` is not null in anything below.
  if (!folder) GTEST_SKIP() << "set HALVICK_ART_DUMP to a folder to write the art";
  std::vector<engine::Image> cubes;
  for (int i = 0; i < kCubeSkinCount; ++i) cubes.push_back(MakeCubeTexture(i));
  cubes.push_back(MakeObstacleCubeTexture());
  cubes.push_back(MakeFinishLineTexture());
  for (int i = 0; i < kParticleShapeCount; ++i) {
    // Each particle is drawn on its own dark tile, so it is seen against that and not against the
    // sheet's lighter background.
    engine::Image dark(64, 64, {40, 40, 60, 255});
    engine::ImagePainter(dark).BlitScaled(MakeParticleSprite(static_cast<ParticleShape>(i)), {0, 0, 64, 64});
    cubes.push_back(dark);
  }
  Write(folder, "cube_skins", cubes, 7);
  for (int i = 0; i < kSoundCount; ++i) {
    const SoundId id = static_cast<SoundId>(i);
    WriteWav(std::string(folder) + "/" + std::string(SoundName(id)) + ".wav", MakeSound(id));
  }

  const engine::Image cubeTexture = MakeCubeTexture(5);
  test::PreviewView textured;
  // The view holds only a pointer, so `cubeTexture` must outlive every render that uses this view
  // or a copy of it.
  textured.texture = &cubeTexture;
  std::vector<engine::Image> cubeViews;
  // Four yaws a quarter turn apart, each from two pitches, give 8 views. They fill the single row
  // of 8 columns, with the two pitches of one yaw side by side.
  for (float yaw : {30.0f, 120.0f, 210.0f, 300.0f}) {
    for (float pitch : {-40.0f, 50.0f}) {
      test::PreviewView view = textured;
      view.yawDegrees = yaw;
      view.pitchDegrees = pitch;
      view.size = 120;
      cubeViews.push_back(test::RenderMeshPreview(MakeCubeMesh(), view));
    }
  }
  Write(folder, "cube_views", cubeViews, 8);
  // The flame is rendered twice, once with the default view and once nearly head-on, to show it
  // from both directions.
  test::PreviewView flameFront;
  flameFront.yawDegrees = 0.0f;
  flameFront.pitchDegrees = 5.0f;
  Write(folder, "level_pieces",
        {test::RenderMeshPreview(MakeCubeMesh(), textured), test::RenderMeshPreview(MakeCoinMesh()),
         test::RenderMeshPreview(MakeMagnetMesh()), test::RenderMeshPreview(MakeSpeedUpMesh()),
         test::RenderMeshPreview(MakeFlameMesh()), test::RenderMeshPreview(MakeFlameMesh(), flameFront)},
        6);

  std::vector<engine::Image> world;
  for (int i = 0; i < kRoadTextureCount; ++i) world.push_back(MakeRoadTexture(i));
  world.push_back(MakeWaterTexture());
  for (int i = 0; i < kTerrainVariantCount; ++i) world.push_back(MakeTerrainTexture(i));
  for (const SkyColors& sky : SkyColorSets()) world.push_back(MakeSkyTexture(sky, 256));
  Write(folder, "world_textures", world, 12);

  std::vector<engine::Image> scenery;
  test::PreviewView side;
  side.pitchDegrees = 10.0f;
  for (int i = 0; i < kTreeVariantCount; ++i) scenery.push_back(test::RenderMeshPreview(MakeTreeMesh(i), side));
  for (int i = 0; i < kRockVariantCount; ++i) scenery.push_back(test::RenderMeshPreview(MakeRockMesh(i), side));
  for (int i = 0; i < kCloudVariantCount; ++i) scenery.push_back(test::RenderMeshPreview(MakeCloudMesh(i), side));
  test::PreviewView high;
  high.pitchDegrees = 35.0f;
  high.size = 320;
  for (int i = 0; i < kTerrainVariantCount; ++i) {
    scenery.push_back(test::RenderMeshPreview(MakeTerrainMesh(i, {160.0f, 160.0f}), high));
  }
  Write(folder, "scenery", scenery, 6);

  Write(folder, "ui",
        {MakeButtonSprite(palette::kGreen).image,
         MakeButtonSprite(palette::kBlue).image,
         MakeButtonSprite(palette::kOrange).image,
         MakeCircleSprite(),
         MakeStarSprite(true),
         MakeStarSprite(false),
         MakeProgressBarBack().image,
         MakeProgressBarFill().image,
         MakeLevelIcon(LevelIconState::Normal),
         MakeLevelIcon(LevelIconState::Active),
         MakeLevelIcon(LevelIconState::Current),
         MakePointingHand(),
         MakeSunburst(),
         MakeCoinIcon(),
         MakeLockIcon(),
         MakeCloseIcon(),
         MakeGearIcon(),
         MakeShopIcon(),
         MakeCoinIcon(128),
         MakeGearIcon(128)},
        7);
  std::vector<engine::Image> characters;
  test::PreviewView front;
  front.yawDegrees = 200.0f;
  front.pitchDegrees = 12.0f;
  for (int i = 0; i < kCharacterCount; ++i) {
    characters.push_back(test::RenderMeshPreview(BakeCharacterMesh(MakeCharacter(i)), front));
  }
  Write(folder, "characters", characters, 6);
  std::vector<engine::Image> poses;
  test::PreviewView angle;
  angle.yawDegrees = 235.0f;
  angle.pitchDegrees = 15.0f;
  for (const CharacterClip& clip : CharacterClips()) {
    // Times are fractions of the clip, not seconds. Three samples per clip on a sheet of 9 columns
    // put three whole clips on each row.
    for (float t : {0.3f, 0.6f, 1.0f}) {
      poses.push_back(
          test::RenderMeshPreview(BakeCharacterMesh(MakeCharacter(0), SampleCharacterPose(clip.name, t)), angle));
    }
  }
  Write(folder, "poses", poses, 9);
  Write(folder, "gift_idle", MakeGiftBoxIdleFrames(), 6);
  Write(folder, "gift_open", MakeGiftBoxOpenFrames(), 5);
  Write(folder, "ui_closeup",
        {Enlarged(MakePointingHand(), 3), Enlarged(MakeLevelIcon(LevelIconState::Normal), 2),
         Enlarged(MakeLevelIcon(LevelIconState::Active), 2), Enlarged(MakeLevelIcon(LevelIconState::Current), 2)},
        4);
}

}  // namespace
}  // namespace halvick::art

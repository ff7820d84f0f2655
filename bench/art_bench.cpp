// How long the start-up art takes: the whole library, and its heaviest parts;
// and the terrain made for each level's road.
#include <benchmark/benchmark.h>

#include "engine/render/mesh_tiles.h"
#include "game/art/art_library.h"
#include "game/art/gift_box_frames.h"
#include "game/art/scenery_meshes.h"
#include "game/art/terrain_shape.h"

namespace {

void BM_MakeArtLibrary(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(halvick::art::MakeArtLibrary());
}
BENCHMARK(BM_MakeArtLibrary)->Unit(benchmark::kMillisecond);

void BM_MakeCubeTextures(benchmark::State& state) {
  for (auto _ : state) {
    for (int i = 0; i < halvick::art::kCubeSkinCount; ++i) benchmark::DoNotOptimize(halvick::art::MakeCubeTexture(i));
  }
}
BENCHMARK(BM_MakeCubeTextures)->Unit(benchmark::kMillisecond);

void BM_MakeGiftBoxFrames(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(halvick::art::MakeGiftBoxIdleFrames());
    benchmark::DoNotOptimize(halvick::art::MakeGiftBoxOpenFrames());
  }
}
BENCHMARK(BM_MakeGiftBoxFrames)->Unit(benchmark::kMillisecond);

void BM_MakeSounds(benchmark::State& state) {
  for (auto _ : state) {
    for (int i = 0; i < halvick::art::kSoundCount; ++i) {
      benchmark::DoNotOptimize(halvick::art::MakeSound(static_cast<halvick::art::SoundId>(i)));
    }
  }
}
BENCHMARK(BM_MakeSounds)->Unit(benchmark::kMillisecond);

// The ground a level's loading point makes for its road (300 units north, a
// left turn, 300 west), as one mesh (0) and then cut into tiles (1).
void BM_FitTerrainToRoad(benchmark::State& state) {
  halvick::art::TerrainShape shape;
  shape.footprints = {{{-2.5f, 0.0f}, {2.5f, 300.0f}}, {{-300.0f, 295.0f}, {0.0f, 305.0f}}};
  shape.flatWidth = 60.0f;
  for (auto _ : state) {
    engine::MeshData ground = halvick::art::MakeFittedTerrainMesh(1, shape, {0.0f, 200.0f});
    if (state.range(0) == 1) {
      benchmark::DoNotOptimize(engine::SplitIntoTiles(ground, halvick::art::kTerrainTileSize));
    } else {
      benchmark::DoNotOptimize(ground);
    }
  }
}
BENCHMARK(BM_FitTerrainToRoad)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

// How long the start-up art takes: the whole library, and its heaviest parts.
#include <benchmark/benchmark.h>

#include "game/art/art_library.h"
#include "game/art/gift_box_frames.h"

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

}  // namespace

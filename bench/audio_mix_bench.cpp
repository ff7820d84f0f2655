// The sound device's mix: one audio callback's block (1024 stereo frames, the
// device's buffer, 23 ms of sound) with every voice busy and the limiter at work.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/voice_mixer.h"

namespace {

void BM_MixOneDeviceBlock(benchmark::State& state) {
  const int voices = static_cast<int>(state.range(0));
  constexpr int kRate = 44100;
  auto tone = std::make_shared<std::vector<int16_t>>(2 * kRate);  // a second of loud stereo
  for (size_t i = 0; i < tone->size(); ++i) {
    (*tone)[i] = static_cast<int16_t>(30000.0f * std::sin(0.05f * static_cast<float>(i / 2)));
  }
  engine::VoiceMixer mixer(kRate, 2);
  for (int v = 1; v <= voices; ++v) mixer.Play(static_cast<uint32_t>(v), tone, 1.0f, /*loop=*/true);
  std::vector<int16_t> out(2 * 1024);
  for (auto _ : state) {
    mixer.Mix(out.data(), 1024);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_MixOneDeviceBlock)->Arg(1)->Arg(8)->Arg(engine::VoiceMixer::kMaxVoices);

}  // namespace

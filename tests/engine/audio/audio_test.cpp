/*
 * Steps the engine frame by frame and checks when sounds and particles count as playing. The audio
 * tests read the system's current voices and its history of starts; the particle test follows one
 * effect through a single run and then a looping one.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/render/particle_system.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::AudioClip;
using engine::GameObject;
using testing_support::EngineTest;

// The samples are all zero because these tests depend on a clip's length, not on its sound.
std::shared_ptr<AudioClip> Clip(const char* name, float seconds) {
  engine::PcmBuffer pcm;
  pcm.samples.assign(static_cast<size_t>(seconds * pcm.sampleRate), 0.0f);
  return AudioClip::Create(name, std::move(pcm));
}

using AudioModel = EngineTest;

TEST_F(AudioModel, OneShotsOverlapAndPlayRestartsTheSourceClip) {
  auto* source = GameObject::Create("player")->AddComponent<engine::AudioSource>();
  auto coin = Clip("coin", 0.3f);
  source->PlayOneShot(coin);
  source->PlayOneShot(coin, 0.5f);
  auto& audio = engine::AudioSystem::Current();
  ASSERT_EQ(audio.voices().size(), 2u);
  EXPECT_FLOAT_EQ(audio.history()[1].volume, 0.5f);
  EXPECT_FALSE(source->isPlaying());  // one-shots are not the source's own clip

  source->clip = Clip("splash", 0.5f);
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  Step(12);  // 0.2 s
  source->Play();  // restarts: still one voice of its own
  // Two coins and one splash; a Play that did not replace the source's own voice would give four.
  EXPECT_EQ(audio.voices().size(), 3u);
  Step(18);  // 0.3 s: the coins are over, the restarted splash is not
  EXPECT_EQ(audio.voices().size(), 1u);
  EXPECT_TRUE(source->isPlaying());
  // 31 frames since the restart, about 0.52 s, which is past the 0.5 s clip.
  Step(13);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioModel, ListenerVolumeIsClampedAndStopEndsTheClip) {
  engine::AudioListener::SetVolume(1.5f);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.0f);
  engine::AudioListener::SetVolume(0.0f);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.0f);
  auto* source = GameObject::Create("s")->AddComponent<engine::AudioSource>();
  source->clip = Clip("loop", 0.1f);
  source->loop = true;
  source->Play();
  // One second, ten times the clip's length, so only looping can keep it playing; the zero
  // listener volume does not end it either.
  Step(60);
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioModel, ParticlesEmitWhilePlayingAndDieOut) {
  auto* fx = GameObject::Create("fx")->AddComponent<engine::ParticleSystem>();
  fx->burst = 10;
  fx->emissionRate = 0.0f;
  fx->startLifetime = 0.5f;
  fx->duration = 0.5f;
  EXPECT_FALSE(fx->isPlaying());
  fx->Play();
  // With no emission rate, the burst alone accounts for the count, and it appears in Play before
  // any step.
  EXPECT_EQ(fx->particles().size(), 10u);
  EXPECT_TRUE(fx->isPlaying());
  Step(60);
  EXPECT_FALSE(fx->isPlaying());
  fx->looping = true;
  fx->emissionRate = 30.0f;
  fx->Play();
  Step(30);
  EXPECT_GT(fx->particles().size(), 10u);
  fx->Stop(true);
  EXPECT_FALSE(fx->isPlaying());
}

}  // namespace

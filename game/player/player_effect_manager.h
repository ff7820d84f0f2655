// The player's sounds and particles: pickup, impact, water and speed sounds,
// the particle effects switched on and off with the power-ups and zones, and
// the victory effect. Decides nothing about the game and reads no setting
// (sound on or off is the game's master volume).
//
// Every field but `audioSource` is set in the scene; a field left empty makes
// its operations do nothing.
#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/render/particle_system.h"
#include "engine/resource/template_ref.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

class PlayerEffectManager : public engine::Component {
 public:
  std::shared_ptr<engine::AudioClip> coinClip;
  std::shared_ptr<engine::AudioClip> itemClip;  // the magnet
  std::shared_ptr<engine::AudioClip> cubeClip;
  std::shared_ptr<engine::AudioClip> impactClip;
  engine::Ref<engine::AudioSource> waterClip;  // its own source and clip: a splash is never doubled
  std::shared_ptr<engine::AudioClip> speedUpClip;
  engine::Ref<engine::ParticleSystem> coinEffect;
  engine::Ref<engine::ParticleSystem> cubeEffect;
  engine::Ref<engine::ParticleSystem> itemEffect;   // shown while the magnet runs
  engine::Ref<engine::ParticleSystem> waterEffect;  // shown while in a destroy zone
  engine::Ref<engine::ParticleSystem> speedEffect;  // shown while the boost runs
  engine::TemplateRef victoryEffectPrefab;
  engine::Ref<engine::AudioSource> audioSource;  // on this object, found before the first frame; plays the one-shots

  // Takes the audio source and hides the effects that run for a while.
  void Start() override;

  // A new level: every effect stopped; the speed particles wait for their own stop.
  void Reset();
  void PlayCoinCollect();
  void PlayCubeCollect();
  void PlayItemCollect();
  void StopItemEffect();
  void PlayWaterEffect();
  void PlayWaterSplashEffect();  // starts the splash unless it is playing
  void StopWaterEffect();
  void PlayImpactEffect();
  void PlaySpeedUp();
  void StopSpeedUp();
  // The victory effect under `parent` (the main camera), in the template's
  // local placement; the parent's owner destroys it.
  void PlayVictoryEffect(engine::Transform* parent);
};

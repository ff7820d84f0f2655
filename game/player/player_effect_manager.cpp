/*
 * Turns game events into one-shot sounds on the shared audio source and into particle systems that
 * are switched on and off. The lasting effects (item, water, speed) have their object activated
 * before they play and deactivated when they stop; the coin and cube bursts are only played, and
 * nothing here changes whether their objects are active. One-shots go through the source that
 * Start fetches.
 */
#include "game/player/player_effect_manager.h"

#include "engine/resource/instantiate.h"
#include "engine/scene/game_object.h"

namespace {

// Scales against the full 1.0 that PlayOnce uses when no scale is given: a cube sounds at half
// strength, an impact at 0.7.
constexpr float kCubeVolume = 0.5f;
constexpr float kImpactVolume = 0.7f;

void PlayOnce(const engine::Ref<engine::AudioSource>& source, const std::shared_ptr<engine::AudioClip>& clip,
              float volumeScale = 1.0f) {
  if (engine::AudioSource* s = source.get(); s != nullptr && clip != nullptr) s->PlayOneShot(clip, volumeScale);
}

void Play(const engine::Ref<engine::ParticleSystem>& effect) {
  if (engine::ParticleSystem* e = effect.get()) e->Play();
}

void Stop(const engine::Ref<engine::ParticleSystem>& effect) {
  if (engine::ParticleSystem* e = effect.get()) e->Stop();
}

void SetShown(const engine::Ref<engine::ParticleSystem>& effect, bool shown) {
  if (engine::ParticleSystem* e = effect.get()) e->gameObject()->SetActive(shown);
}

}  // namespace

void PlayerEffectManager::Start() {
  audioSource = GetComponent<engine::AudioSource>();
  SetShown(itemEffect, false);
  SetShown(waterEffect, false);
  SetShown(speedEffect, false);
}

void PlayerEffectManager::Reset() {
  // The coin and cube effects are stopped but not hidden, since their play methods do not activate
  // the objects again.
  Stop(coinEffect);
  Stop(cubeEffect);
  Stop(itemEffect);
  Stop(waterEffect);
  SetShown(itemEffect, false);
  SetShown(waterEffect, false);
}

void PlayerEffectManager::PlayCoinCollect() {
  PlayOnce(audioSource, coinClip);
  Play(coinEffect);
}

void PlayerEffectManager::PlayCubeCollect() {
  PlayOnce(audioSource, cubeClip, kCubeVolume);
  Play(cubeEffect);
}

void PlayerEffectManager::PlayItemCollect() {
  PlayOnce(audioSource, itemClip);
  // Start or an earlier stop left the object inactive, so it is activated before the system is
  // told to play.
  SetShown(itemEffect, true);
  Play(itemEffect);
}

void PlayerEffectManager::StopItemEffect() {
  SetShown(itemEffect, false);
  Stop(itemEffect);
}

void PlayerEffectManager::PlayWaterEffect() {
  SetShown(waterEffect, true);
  Play(waterEffect);
}

void PlayerEffectManager::PlayWaterSplashEffect() {
  engine::AudioSource* splash = waterClip.get();
  if (splash != nullptr && !splash->isPlaying()) splash->Play();
}

void PlayerEffectManager::StopWaterEffect() {
  SetShown(waterEffect, false);
  Stop(waterEffect);
}

void PlayerEffectManager::PlayImpactEffect() { PlayOnce(audioSource, impactClip, kImpactVolume); }

void PlayerEffectManager::PlaySpeedUp() {
  PlayOnce(audioSource, speedUpClip);
  SetShown(speedEffect, true);
  Play(speedEffect);
}

void PlayerEffectManager::StopSpeedUp() {
  SetShown(speedEffect, false);
  Stop(speedEffect);
}

void PlayerEffectManager::PlayVictoryEffect(engine::Transform* parent) {
  // Without a parent nothing is made, since the parent's owner is what removes the effect later.
  if (parent == nullptr || !victoryEffectPrefab) return;
  // The new object is not remembered, so a second call adds a second effect.
  engine::Instantiate(victoryEffectPrefab, parent);
}

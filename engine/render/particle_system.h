// A particle effect simulated by the engine; the renderer only draws the
// particles as camera-facing quads. Emits while playing; Stop ends emission and
// lets living particles fade out (or clears them).
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/color.h"
#include "engine/render/render_registry.h"
#include "engine/scene/component.h"

namespace engine {

class ParticleSystem : public Component {
 public:
  struct Particle {
    glm::vec3 position{0.0f};  // world space
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 0.2f;
  };

  // Settings (authored on templates).
  float duration = 1.0f;       // seconds of one emission cycle
  bool looping = false;
  bool playOnAwake = false;
  float emissionRate = 20.0f;  // particles per second while emitting
  int burst = 0;               // particles emitted at once when play starts
  float startLifetime = 0.8f;
  float startSpeed = 3.0f;
  float startSize = 0.25f;
  float endSizeScale = 0.0f;   // size at the end of life, as a fraction of the start size
  float spreadAngle = 35.0f;   // cone half-angle around the object's up axis, degrees
  float gravity = 6.0f;        // units per second squared, downwards
  Color startColor = Color::White();
  int maxParticles = 64;

  void Play();
  void Stop(bool clear = false);
  bool isPlaying() const { return playing_ || !particles_.empty(); }
  bool isEmitting() const { return playing_; }

  const std::vector<Particle, PoolAllocator<Particle>>& particles() const { return particles_; }
  // A particle's size and colour at its age, as the renderer draws it.
  float SizeOf(const Particle& p) const;
  Color ColorOf(const Particle& p) const;

  void Awake() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Emit(int count);
  float Next01();  // the effect's own random stream: visuals never disturb the game's

  std::vector<Particle, PoolAllocator<Particle>> particles_;  // storage from free lists: bursts come and go
  RegistrySlot registrySlot_;  // kept by RenderRegistry
  friend class RenderRegistry;
  bool playing_ = false;
  float elapsed_ = 0.0f;
  float emitDebt_ = 0.0f;
  uint32_t seed_ = 0x9e3779b9u;
};

}  // namespace engine

/*
 * Simulates particles on the CPU and derives their drawn size and colour from age. Play resets the
 * emission clock and fires the burst; each Update then ages, moves and removes particles before
 * emitting new ones, so expired particles make room under maxParticles first. Stopping emission
 * leaves the simulation of living particles running.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/time.h"
#include "engine/render/render_registry.h"
#include "engine/scene/transform.h"

namespace engine {

float ParticleSystem::Next01() {
  seed_ = seed_ * 1664525u + 1013904223u;
  // The top 24 bits fit a float exactly, so the result is at least 0 and below 1.
  return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Awake() {
  // Mixes in the component's index so that systems with different indices start from different
  // seeds.
  seed_ ^= Id().index * 2654435761u;
  // Rounded up to a power of two: a few sizes of storage, shared through the
  // block pool by systems of different sizes.
  particles_.reserve(std::bit_ceil(static_cast<size_t>(std::max(maxParticles, 16))));
  if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() { RenderRegistry::Shared().Add(this); }
void ParticleSystem::OnDisable() { RenderRegistry::Shared().Remove(this); }

void ParticleSystem::Play() {
  playing_ = true;
  elapsed_ = 0.0f;
  emitDebt_ = 0.0f;
  Emit(burst);
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
  const Transform* t = transform();
  glm::vec3 origin = t->position();
  glm::quat rotation = t->rotation();
  float spread = glm::radians(spreadAngle);
  // Particles beyond maxParticles are dropped, not postponed.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    float yaw = Next01() * glm::two_pi<float>();
    float tilt = Next01() * spread;
    // A unit vector tilted away from local +Y by at most the spread angle.
    glm::vec3 local{std::sin(tilt) * std::cos(yaw), std::cos(tilt), std::sin(tilt) * std::sin(yaw)};
    Particle p;
    p.position = origin;
    p.velocity = rotation * local * (startSpeed * (0.6f + 0.4f * Next01()));
    p.lifetime = startLifetime * (0.7f + 0.3f * Next01());
    p.size = startSize;
    particles_.push_back(p);
  }
}

void ParticleSystem::Update() {
  float dt = Time::DeltaTime();
  for (Particle& p : particles_) {
    p.age += dt;
    // Velocity changes before position, so the move already uses this frame's gravity.
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!playing_) return;
  elapsed_ += dt;
  emitDebt_ += emissionRate * dt;
  // Whole particles are emitted and the fraction carries over: at 20 per second and 0.016 s frames
  // the debt grows by 0.32, so the fourth frame reaches 1.28, emits one and keeps 0.28.
  int count = static_cast<int>(emitDebt_);
  emitDebt_ -= static_cast<float>(count);
  Emit(count);
  if (!looping && elapsed_ >= duration) playing_ = false;
}

float ParticleSystem::SizeOf(const Particle& p) const {
  // A lifetime of zero or less counts as fully aged, which avoids dividing by zero.
  float k = p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
  return p.size * (1.0f + (endSizeScale - 1.0f) * k);
}

Color ParticleSystem::ColorOf(const Particle& p) const {
  float k = p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
  Color c = startColor;
  // Fades slowly at first: halfway through life 75% of the alpha remains.
  c.a *= 1.0f - k * k;
  return c;
}

}  // namespace engine

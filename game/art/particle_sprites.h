// Sprites of the particle effects (coin and cube pickups, water, speed, the
// victory confetti). White on transparent so that each system tints them.
#pragma once

#include "engine/image/image.h"

namespace halvick::art {

enum class ParticleShape {
  SoftDot,   // round glow fading to the edge
  Sparkle,   // four-pointed twinkle
  Droplet,   // water drop, pointed end up
  Confetti,  // small rounded paper strip
  Streak,    // speed line along x: bright head at +x, tail fading toward -x
};
inline constexpr int kParticleShapeCount = 5;

// Square sprite of `size` pixels (clamped to [8, 256]).
engine::Image MakeParticleSprite(ParticleShape shape, int size = 32);

}  // namespace halvick::art

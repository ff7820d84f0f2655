/*
 * Paints small white particle images, one per shape, at whatever size is asked for. Coordinates
 * are written for a 32-unit square and the painter's transform scales them, so it must be set
 * before anything is drawn.
 */
#include "game/art/particle_sprites.h"

#include <algorithm>
#include <glm/gtx/matrix_transform_2d.hpp>

#include "engine/image/image_painter.h"
#include "game/art/palette.h"
#include "game/art/shapes.h"

namespace halvick::art {

engine::Image MakeParticleSprite(ParticleShape shape, int size) {
  size = std::clamp(size, 8, 256);
  engine::Image image(size, size);
  engine::ImagePainter p(image);
  // Drawn on a 32-unit square.
  p.SetTransform(glm::scale(glm::mat3(1.0f), glm::vec2(static_cast<float>(size) / 32.0f)));
  const glm::vec4 white = palette::kWhite;
  // White with no alpha rather than black, so a gradient towards it changes only in opacity and
  // picks up no dark fringe.
  const glm::vec4 clear = WithAlpha(white, 0.0f);
  const glm::vec2 centre(16.0f, 16.0f);
  switch (shape) {
    case ParticleShape::SoftDot:
      p.FillCircle(centre, 15.5f, engine::Brush::Radial(centre, 15.5f, white, clear));
      break;
    case ParticleShape::Sparkle:
      p.FillCircle(centre, 9.0f, engine::Brush::Radial(centre, 9.0f, WithAlpha(white, 0.6f), clear));
      p.FillPolygon(StarPoints(centre, 15.0f, 3.5f, 4), white);
      break;
    case ParticleShape::Droplet: {
      // At y = 17 the triangle is 8.5 to each side of the middle and the circle about 8.49, so the
      // two outlines meet without a visible step.
      const glm::vec2 tip[] = {{16.0f, 3.0f}, {24.5f, 17.0f}, {7.5f, 17.0f}};
      p.FillPolygon(tip, white);
      p.FillCircle({16.0f, 20.0f}, 9.0f, white);
      p.FillEllipse({12.5f, 19.0f}, {2.5f, 4.0f}, WithAlpha(palette::kSky, 0.35f));
      break;
    }
    case ParticleShape::Confetti:
      p.FillRoundedRect({6.0f, 11.0f, 20.0f, 10.0f}, 3.0f, white);
      p.FillRect({6.0f, 18.0f, 20.0f, 3.0f}, WithAlpha(palette::kInk, 0.15f));
      break;
    case ParticleShape::Streak:
      p.FillCapsule({3.0f, 16.0f}, {29.0f, 16.0f}, 2.5f,
                    engine::Brush::Linear({3.0f, 16.0f}, clear, {22.0f, 16.0f}, white));
      break;
  }
  return image;
}

}  // namespace halvick::art

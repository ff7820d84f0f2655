// A sprite: a named rectangle of a shared texture, with the borders that keep
// their size when the sprite is stretched (9-slice). Sprites are small values;
// copying one shares its texture.
#pragma once

#include <memory>
#include <string>

#include "engine/render/texture.h"

namespace engine {

struct SpriteRect {
  int x = 0;
  int y = 0;
  int width = 0;  // 0: the whole texture
  int height = 0;
};

struct SpriteBorder {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

struct Sprite {
  std::string name;
  std::shared_ptr<Texture> texture;
  SpriteRect rect;
  SpriteBorder border;

  // A sprite covering the whole of a new texture made from `image` (clamped, for UI).
  static Sprite FromImage(std::string name, Image image, SpriteBorder border = {}) {
    Sprite s;
    s.name = name;
    s.texture = Texture::Create(std::move(name), std::move(image), false);
    s.border = border;
    return s;
  }
};

}  // namespace engine

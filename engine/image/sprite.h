// A sprite: a named part of a texture, as UI images and sprite sets use it.
//
// Sprites are shared: widgets hold a SpritePtr, so a sprite lives while any
// widget or sprite set still shows it. The texture is shared the same way,
// and several sprites may cut different parts out of one texture.
#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/image/texture.h"

namespace engine {

struct Sprite {
  std::string name;
  std::shared_ptr<const Texture> texture;  // may be empty: the sprite draws as a plain rectangle
  glm::vec2 uvMin{0.0f, 0.0f};             // the part of the texture, as fractions of its size
  glm::vec2 uvMax{1.0f, 1.0f};
  // Texture pixels at each edge (left, bottom, right, top) that keep their
  // size when the sprite is stretched (9-slice); all zero: only scaled.
  glm::vec4 border{0.0f};
};

using SpritePtr = std::shared_ptr<const Sprite>;

// A sprite showing a whole picture, on a clamped texture of its own.
inline SpritePtr MakeSprite(std::string name, Image image, glm::vec4 border = glm::vec4(0.0f)) {
  auto sprite = std::make_shared<Sprite>();
  sprite->texture = Texture::Create(name, std::move(image), /*repeat=*/false);
  sprite->name = std::move(name);
  sprite->border = border;
  return sprite;
}

}  // namespace engine

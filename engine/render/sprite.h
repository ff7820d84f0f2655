// A sprite: a named part of a picture, as UI images and sprite sets use it.
//
// Sprites are shared: widgets hold a SpritePtr, so a sprite lives while any
// widget or sprite set still shows it. The picture is shared the same way, and
// several sprites may cut different parts out of one picture.
#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/render/image.h"

namespace engine {

struct Sprite {
  std::string name;
  std::shared_ptr<const Image> image;  // may be empty: the sprite draws as a plain rectangle
  glm::vec2 uvMin{0.0f, 0.0f};         // the part of the picture, as fractions of its size
  glm::vec2 uvMax{1.0f, 1.0f};
};

using SpritePtr = std::shared_ptr<const Sprite>;

// A sprite showing a whole picture.
inline SpritePtr MakeSprite(std::string name, std::shared_ptr<const Image> image = nullptr) {
  return std::make_shared<const Sprite>(Sprite{std::move(name), std::move(image)});
}

}  // namespace engine

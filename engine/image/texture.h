// A texture: an Image with sampling settings. Shared by the materials that
// show it; the renderer uploads it once per version.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/image/image.h"

namespace engine {

struct Texture {
  std::string name;
  Image image;
  bool repeat = true;      // wrap (roads, terrain) or clamp (UI)
  bool smooth = true;      // linear filtering
  uint32_t version = 1;    // raise after changing `image`

  static std::shared_ptr<Texture> Create(std::string name, Image image, bool repeat = true) {
    auto t = std::make_shared<Texture>();
    t->name = std::move(name);
    t->image = std::move(image);
    t->repeat = repeat;
    return t;
  }
};

}  // namespace engine

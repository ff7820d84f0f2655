// A material: how a surface is shaded (a shader kind), its colour and main
// texture. Materials are shared; MeshRenderer::material() gives an object its
// own copy the first time it is read, so changing it changes that object only.
#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/color.h"
#include "engine/image/texture.h"

namespace engine {

enum class ShaderKind {
  Lit,          // one directional light, ambient and fog
  Unlit,        // colour and texture only (flames, effects)
  Water,        // lit, with the global foam colour at the edges
  Transparent,  // lit, alpha blended
  Sky,          // a vertical gradient from `color` (top) to `secondaryColor` (bottom)
};

class Material {
 public:
  std::string name;
  ShaderKind shader = ShaderKind::Lit;
  Color color = Color::White();
  Color secondaryColor = Color::White();
  std::shared_ptr<Texture> mainTexture;
  glm::vec2 textureScale{1.0f, 1.0f};

  static std::shared_ptr<Material> Create(std::string name, ShaderKind shader, Color color,
                                          std::shared_ptr<Texture> texture = nullptr);
  // A copy with its own identity (and a name marked as an instance).
  std::shared_ptr<Material> Clone() const;
};

}  // namespace engine

/*
 * Builds shared materials and copies existing ones.
 */
#include "engine/render/material.h"

namespace engine {

std::shared_ptr<Material> Material::Create(std::string name, ShaderKind shader, Color color,
                                           std::shared_ptr<Texture> texture) {
  auto m = std::make_shared<Material>();
  m->name = std::move(name);
  m->shader = shader;
  m->color = color;
  m->mainTexture = std::move(texture);
  return m;
}

std::shared_ptr<Material> Material::Clone() const {
  // Copies the texture pointer, not the texture, so both materials show a change made to its
  // pixels.
  auto copy = std::make_shared<Material>(*this);
  copy->name = name + " (Instance)";
  return copy;
}

}  // namespace engine

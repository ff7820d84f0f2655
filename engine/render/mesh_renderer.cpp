/*
 * Gives a renderer its own material on demand and keeps it in the render registry between OnEnable
 * and OnDisable.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/render/render_registry.h"

namespace engine {

Material* MeshRenderer::material() {
  if (!material_) {
    material_ = Material::Create("Default", ShaderKind::Lit, Color::White());
    ownsCopy_ = true;
  } else if (!ownsCopy_) {
    // SetSharedMaterial clears ownsCopy_, so the next call clones again.
    material_ = material_->Clone();
    ownsCopy_ = true;
  }
  return material_.get();
}

void MeshRenderer::OnEnable() { RenderRegistry::Shared().Add(this); }
void MeshRenderer::OnDisable() { RenderRegistry::Shared().Remove(this); }

}  // namespace engine

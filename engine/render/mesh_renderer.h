// Shows a mesh with a material at its object's transform.
#pragma once

#include <memory>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_registry.h"
#include "engine/scene/component.h"

namespace engine {

class MeshRenderer : public Component {
 public:
  std::shared_ptr<Mesh> mesh;
  bool castsShadow = false;  // a blob shadow under it at medium and high quality

  // The material shared with other renderers.
  const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
  void SetSharedMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    ownsCopy_ = false;
  }
  // This renderer's own material: copied from the shared one the first time it
  // is read, so changes made through it touch this object only.
  Material* material();
  // Sets the material (shared with whoever else holds it).
  void SetMaterial(std::shared_ptr<Material> material) { SetSharedMaterial(std::move(material)); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<Material> material_;
  bool ownsCopy_ = false;
  RegistrySlot registrySlot_;  // kept by RenderRegistry
  friend class RenderRegistry;
};

}  // namespace engine

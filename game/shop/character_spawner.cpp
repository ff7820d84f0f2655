/*
 * Keeps the shop's two previews, each instantiated from a template as a child of its point. A tab
 * change only toggles the points, so a preview stays made while its tab is closed. A cube skin is
 * a material change on the same object, while a character is destroyed and made again.
 */
#include "game/shop/character_spawner.h"

#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/resource/instantiate.h"
#include "engine/resource/resources.h"
#include "engine/scene/scene_queries.h"

namespace {

engine::GameObject* MakeUnder(std::string_view prefab, const engine::Ref<engine::Transform>& point) {
  engine::Transform* parent = point.get();
  if (parent == nullptr) return nullptr;
  std::shared_ptr<const engine::Template> made = engine::Resources::LoadTemplate(prefab);
  if (made == nullptr) {
    engine::Log::Error("CharacterSpawner: no template \"" + std::string(prefab) + "\" to preview");
    return nullptr;
  }
  return engine::Instantiate(made.get(), parent);
}

void SetActive(const engine::Ref<engine::Transform>& point, bool active) {
  if (engine::Transform* t = point.get()) t->gameObject()->SetActive(active);
}

}  // namespace

void CharacterSpawner::SpawnChacracter(std::string_view prefab) {
  // The old preview goes even when the new one cannot be made; the reference is then empty.
  if (engine::GameObject* old = currentCharacter.get()) engine::Destroy(old);
  currentCharacter = MakeUnder(prefab, characterPoint);
}

void CharacterSpawner::SpawnCube(std::string_view prefab) {
  engine::GameObject* cube = MakeUnder(prefab, cubePoint);
  if (cube != nullptr) {
    // Zero position and the identity rotation replace what the template had, whereas a character
    // keeps its template's placement.
    cube->transform()->SetLocalPosition(glm::vec3(0.0f));
    cube->transform()->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  }
  currentCube = cube;
}

void CharacterSpawner::ChangeCube(std::shared_ptr<engine::Material> mat) {
  engine::GameObject* cube = currentCube.get();
  if (auto* renderer = cube != nullptr ? cube->GetComponent<engine::MeshRenderer>() : nullptr) {
    renderer->SetMaterial(std::move(mat));
  }
}

void CharacterSpawner::OnTabChange(int tabIdx) {
  // Without this return, an unknown tab would hide both points.
  if (tabIdx != 0 && tabIdx != 1) return;
  SetActive(cubePoint, tabIdx == 0);
  SetActive(characterPoint, tabIdx == 1);
}

/*
 * Builds a jointed figure from shared meshes and moves its parts to match the animator's current
 * clip. Awake creates one child object per part from a cached description, and LateUpdate samples
 * the pose and writes it to those objects. Only meshes and rest placements are shared between
 * figures; the transforms belong to each instance.
 */
#include "game/player/character_model.h"

#include <optional>
#include <string>

#include <cstdio>

#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/resource/resources.h"
#include "engine/scene/game_object.h"
#include "game/art/character_poses.h"

namespace art = halvick::art;

namespace {

// One character's shared part meshes and placements.
struct CharacterParts {
  std::array<std::shared_ptr<engine::Mesh>, art::kCharacterPartCount> meshes;
  std::array<std::string, art::kCharacterPartCount> names;
  std::array<int, art::kCharacterPartCount> parents{};
  std::array<glm::vec3, art::kCharacterPartCount> restOffsets{};
};

int WrappedIndex(int32_t index) {
  // The remainder of a negative number is negative in C++, so -1 becomes the last character.
  int i = static_cast<int>(index % art::kCharacterCount);
  return i < 0 ? i + art::kCharacterCount : i;
}

// Each entry is filled on first use and stays until the program ends, so the returned reference
// remains valid.
const CharacterParts& PartsOf(int32_t index) {
  static std::array<std::optional<CharacterParts>, art::kCharacterCount> cache;
  std::optional<CharacterParts>& entry = cache[static_cast<size_t>(WrappedIndex(index))];
  if (!entry) {
    art::CharacterModel model = art::MakeCharacter(WrappedIndex(index));
    char prefix[40];
    // File names count from 1: index 0 reads from Mesh/Character_01/.
    std::snprintf(prefix, sizeof prefix, "Mesh/Character_%02d/", WrappedIndex(index) + 1);
    CharacterParts parts;
    for (size_t p = 0; p < model.parts.size(); ++p) {
      art::CharacterPartMesh& part = model.parts[p];
      parts.names[p] = std::string(part.name);
      parts.parents[p] = part.parent;
      parts.restOffsets[p] = part.restOffset;
      // The provided art's mesh when there is one, so that every user shares it.
      auto provided = engine::Resources::Load<engine::Mesh>(prefix + parts.names[p]);
      parts.meshes[p] = provided != nullptr ? std::const_pointer_cast<engine::Mesh>(provided)
                                            : engine::Mesh::Create(prefix + parts.names[p], std::move(part.mesh));
    }
    entry = std::move(parts);
  }
  return *entry;
}

// One material serves all figures that have none of their own.
const std::shared_ptr<engine::Material>& VertexColoured() {
  static const std::shared_ptr<engine::Material> material =
      engine::Material::Create("Character", engine::ShaderKind::Lit, engine::Color::White());
  return material;
}

}  // namespace

void CharacterModel::Awake() {
  const CharacterParts& parts = PartsOf(index);
  const std::shared_ptr<engine::Material>& shown = material != nullptr ? material : VertexColoured();
  // A part's parent must come earlier in the part list, because its transform is looked up in the
  // entries already filled.
  for (size_t p = 0; p < parts_.size(); ++p) {
    engine::Transform* parent =
        parts.parents[p] < 0 ? transform() : parts_[static_cast<size_t>(parts.parents[p])].get();
    engine::GameObject* object = engine::GameObject::Create(parts.names[p], parent);
    object->transform()->SetLocalPosition(parts.restOffsets[p]);
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->mesh = parts.meshes[p];
    // Only the hips cast a shadow; the other parts are left out.
    renderer->castsShadow = p == static_cast<size_t>(art::CharacterPart::Hips);
    renderer->SetSharedMaterial(shown);
    parts_[p] = object->transform();
  }
  restOffsets_ = parts.restOffsets;
  animator_ = GetComponent<engine::Animator>();
  // Poses the figure at once, so it does not stand in its bare rest placement until the first
  // LateUpdate.
  ApplyPose("Idle", 0.0f);
}

void CharacterModel::LateUpdate() {
  engine::Animator* animator = animator_.get();
  // Without a controller the figure keeps the pose from Awake.
  if (animator == nullptr || !animator->HasController()) return;
  engine::AnimationPose pose = animator->CurrentPose();
  ApplyPose(pose.clip, pose.phase);
}

engine::Transform* CharacterModel::Part(art::CharacterPart part) const {
  return parts_[static_cast<size_t>(part)].get();
}

void CharacterModel::ApplyPose(std::string_view clip, float phase) {
  const art::CharacterClip* found = art::FindCharacterClip(clip);
  // The starting phase of -1 lets the first pose through even when the clip is unknown and both
  // clip pointers are null.
  if (found == posedClip_ && phase == posedPhase_) return;  // a held pose moves nothing
  posedClip_ = found;
  posedPhase_ = phase;
  const art::CharacterPose pose = art::SampleCharacterPose(clip, phase);
  for (size_t p = 0; p < parts_.size(); ++p) {
    engine::Transform* part = parts_[p].get();
    if (part == nullptr) continue;
    // Offsets are added to the rest placement, not to the current position, so they do not pile up
    // over frames.
    part->SetLocalPosition(restOffsets_[p] + pose[p].offset);
    part->SetLocalEulerAngles(pose[p].eulerDegrees);
  }
}

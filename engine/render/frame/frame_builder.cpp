#include "engine/render/frame/frame_builder.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/skid_marks.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

// What a renderer without a material shows.
Material& DefaultMaterial() {
  static Material material{"Default", ShaderKind::Lit, Color::White(), Color::White(), nullptr, {1.0f, 1.0f}};
  return material;
}

Material& MaterialOf(const MeshRenderer& r) {
  return r.sharedMaterial() ? *r.sharedMaterial() : DefaultMaterial();
}

uint32_t DrawOrder(ShaderKind kind) {
  // Opaque kinds first; transparent after every opaque batch.
  return kind == ShaderKind::Transparent ? 100u : static_cast<uint32_t>(kind);
}

bool SameGroup(const auto& a, const auto& b) {
  return a.mesh->get() == b.mesh->get() && a.texture == b.texture && a.order == b.order && a.scale == b.scale &&
         a.mirrored == b.mirrored;
}

constexpr int kMaxStandIns = 8;
constexpr float kShadowAlpha = 0.32f;
constexpr float kShadowSpread = 1.25f;  // the blob reaches a little past the footprint
constexpr float kShadowLift = 0.02f;    // above the surface it lies on, against z-fighting

void PushQuad(std::vector<QuadVertex>& out, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec4 color) {
  out.push_back({a, {0.0f, 0.0f}, color});
  out.push_back({b, {1.0f, 0.0f}, color});
  out.push_back({c, {1.0f, 1.0f}, color});
  out.push_back({d, {0.0f, 1.0f}, color});
}

// The mesh an instance at `distance` shows: the last stand-in along the
// chain whose switch distance it has reached.
const std::shared_ptr<Mesh>& MeshAt(const std::shared_ptr<Mesh>& mesh, const glm::mat4& model, float distance,
                                    const FrameView& view) {
  if (!mesh->standIn || mesh->standIn->data.Empty()) return mesh;
  const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                glm::length(glm::vec3(model[2]))});
  const std::shared_ptr<Mesh>* shown = &mesh;
  // A few levels at most: a chain that loops cannot hang the frame.
  for (int level = 0; level < kMaxStandIns; ++level) {
    const Mesh& m = **shown;
    if (!m.standIn || m.standIn->data.Empty() || distance < StandInDistance(m, view, scale)) break;
    shown = &m.standIn;
  }
  return *shown;
}

// The one test of both walks of CollectVisible: their boxes and casters line up by it.
bool HasSomethingToDraw(const MeshRenderer* r) { return r != nullptr && r->mesh && !r->mesh->data.Empty(); }

}  // namespace

float StandInDistance(const Mesh& mesh, const FrameView& view, float scale) {
  if (!mesh.standIn || mesh.standInDetail <= 0.0f) return std::numeric_limits<float>::infinity();
  // Pixels per world unit at distance one: the projection's vertical focal
  // length over half the picture's height.
  const float pixelsAtOne = std::abs(view.projection[1][1]) * 0.5f * static_cast<float>(view.height);
  return mesh.standInDetail * scale * pixelsAtOne;
}

FrameView MakeFrameView(const Camera& camera, int width, int height) {
  FrameView v;
  v.width = std::max(width, 1);
  v.height = std::max(height, 1);
  v.view = camera.ViewMatrix();
  v.projection = camera.ProjectionMatrix(static_cast<float>(v.width) / static_cast<float>(v.height));
  v.viewProjection = v.projection * v.view;
  const Transform* t = camera.transform();
  v.position = t->position();
  v.right = t->right();
  v.up = t->up();
  v.forward = t->forward();
  return v;
}

void FrameBuilder::Build(const Sources& sources, const FrameView& view, int quality, float fullFog) {
  stats_ = {};
  visible_.clear();
  visibleColors_.clear();
  entries_.clear();
  batches_.clear();
  instances_.clear();
  quads_.clear();
  opaqueCount_ = 0;

  CollectVisible(sources, view, quality, fullFog);
  shadowQuads_ = {0, static_cast<uint32_t>(stats_.shadows)};
  GroupBatches();
  BuildParticles(sources, view);
  particleQuads_ = {shadowQuads_.count, static_cast<uint32_t>(stats_.particles)};
  BuildSkidMarks(sources);
  skidQuads_ = {particleQuads_.first + particleQuads_.count, static_cast<uint32_t>(stats_.skidQuads)};
}

void FrameBuilder::CollectVisible(const Sources& sources, const FrameView& view, int quality, float fullFog) {
  Frustum frustum = Frustum::FromViewProjection(view.viewProjection);
  const bool shadows = quality >= 1;
  boxes_.clear();
  casterBoxes_.clear();
  for (MeshRenderer* r : sources.renderers) {
    if (!HasSomethingToDraw(r)) continue;
    boxes_.push_back(TransformBox(r->mesh->boundsMin, r->mesh->boundsMax, r->transform()->localToWorldMatrix()));
    if (shadows && r->castsShadow) casterBoxes_.push_back(boxes_.back());
  }
  // A caster on top of another would cast inside itself.
  if (shadows) restingCasters_.Find(casterBoxes_, resting_);
  size_t next = 0;
  size_t caster = 0;
  for (MeshRenderer* r : sources.renderers) {
    if (!HasSomethingToDraw(r)) continue;
    ++stats_.renderers;
    const glm::mat4& model = r->transform()->localToWorldMatrix();
    const WorldBox& box = boxes_[next++];
    // A shadow may show although its caster is just outside the picture.
    if (shadows && r->castsShadow && resting_[caster++] == 0) {
      WorldBox shadowBox{box.min - glm::vec3(0.5f, 0.1f, 0.5f), {box.max.x + 0.5f, box.min.y + 0.1f, box.max.z + 0.5f}};
      if (frustum.Intersects(shadowBox)) AddShadow(box, view.position, fullFog);
    }
    if (!frustum.Intersects(box)) {
      ++stats_.culled;
      continue;
    }
    const Material& m = MaterialOf(*r);
    glm::vec3 centre = (box.min + box.max) * 0.5f;
    const bool mirrored = glm::determinant(glm::mat3(model)) < 0.0f;
    const float depth = glm::length(centre - view.position);
    entries_.push_back({&MeshAt(r->mesh, model, depth, view), m.mainTexture.get(), DrawOrder(m.shader),
                        m.textureScale, mirrored, static_cast<uint32_t>(visible_.size()), depth});
    visible_.push_back(r);
  }
}

void FrameBuilder::GroupBatches() {
  std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.mesh->get() != b.mesh->get()) return std::less<const Mesh*>{}(a.mesh->get(), b.mesh->get());
    if (a.texture != b.texture) return std::less<const void*>{}(a.texture, b.texture);
    if (a.scale.x != b.scale.x) return a.scale.x < b.scale.x;
    if (a.scale.y != b.scale.y) return a.scale.y < b.scale.y;
    if (a.mirrored != b.mirrored) return b.mirrored;
    if (a.depth != b.depth) return a.depth < b.depth;  // near to far
    return a.renderer < b.renderer;  // stable picture from frame to frame
  });
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    MeshRenderer* r = visible_[e.renderer];
    Material& m = MaterialOf(*r);
    if (i == 0 || !SameGroup(e, entries_[i - 1])) {
      MeshBatch batch;
      batch.renderer = r;
      batch.mesh = e.mesh->get();
      batch.sharedMesh = e.mesh;
      batch.material = &m;
      batch.shader = m.shader;
      batch.mirrored = e.mirrored;
      batch.firstInstance = static_cast<uint32_t>(instances_.size());
      batch.nearest = e.depth;
      batches_.push_back(batch);
      if (m.shader != ShaderKind::Transparent) opaqueCount_ = batches_.size();
    }
    MeshBatch& batch = batches_.back();
    ++batch.instanceCount;
    stats_.triangles += static_cast<int64_t>(batch.mesh->data.indices.size() / 3);
    batch.depth = std::max(batch.depth, e.depth);
    instances_.push_back({r->transform()->localToWorldMatrix(), m.color.ToVec4()});
  }
  // Opaque batches near to far, so that the depth test spares what lies
  // behind; transparent ones far to near, so nearer glass blends over farther.
  const auto opaqueEnd = batches_.begin() + static_cast<std::ptrdiff_t>(opaqueCount_);
  // (Ties go by the first instance: a stable order that needs no buffer.)
  std::sort(batches_.begin(), opaqueEnd, [](const MeshBatch& a, const MeshBatch& b) {
    return a.nearest != b.nearest ? a.nearest < b.nearest : a.firstInstance < b.firstInstance;
  });
  std::sort(opaqueEnd, batches_.end(), [](const MeshBatch& a, const MeshBatch& b) {
    return a.depth != b.depth ? a.depth > b.depth : a.firstInstance < b.firstInstance;
  });
  stats_.instances = static_cast<int>(instances_.size());
  stats_.batches = static_cast<int>(batches_.size());
}

void FrameBuilder::AddShadow(const WorldBox& box, glm::vec3 eye, float fullFog) {
  // A soft disc flat under the caster's footprint, at the bottom of its bounds.
  glm::vec3 centre{(box.min.x + box.max.x) * 0.5f, box.min.y + kShadowLift, (box.min.z + box.max.z) * 0.5f};
  float hx = (box.max.x - box.min.x) * 0.5f * kShadowSpread;
  float hz = (box.max.z - box.min.z) * 0.5f * kShadowSpread;
  const glm::vec3 corners[] = {centre + glm::vec3(-hx, 0, hz), centre + glm::vec3(hx, 0, hz),
                               centre + glm::vec3(hx, 0, -hz), centre + glm::vec3(-hx, 0, -hz)};
  // The quads fade with the fog between their corners: all four in the full
  // fog, nothing of it shows.
  if (std::all_of(std::begin(corners), std::end(corners),
                  [&](glm::vec3 p) { return glm::length(p - eye) >= fullFog; })) {
    return;
  }
  PushQuad(quads_, corners[0], corners[1], corners[2], corners[3], {0.0f, 0.0f, 0.0f, kShadowAlpha});
  ++stats_.shadows;
}

void FrameBuilder::BuildParticles(const Sources& sources, const FrameView& view) {
  for (ParticleSystem* system : sources.particles) {
    if (system == nullptr) continue;
    for (const ParticleSystem::Particle& p : system->particles()) {
      float half = system->SizeOf(p) * 0.5f;
      if (half <= 0.0f) continue;
      glm::vec3 r = view.right * half;
      glm::vec3 u = view.up * half;
      PushQuad(quads_, p.position - r + u, p.position + r + u, p.position + r - u, p.position - r - u,
               system->ColorOf(p).ToVec4());
      ++stats_.particles;
    }
  }
}

void FrameBuilder::BuildSkidMarks(const Sources& sources) {
  for (SkidMarks* trail : sources.skidMarks) {
    if (trail == nullptr) continue;
    const auto& marks = trail->marks();
    glm::vec4 color = trail->color().ToVec4();
    for (const SkidMarks::Mark& mark : marks) {
      if (!mark.used || mark.joinedTo < 0 || mark.joinedTo >= SkidMarks::kMaxMarks) continue;
      const SkidMarks::Mark& from = marks[static_cast<size_t>(mark.joinedTo)];
      if (!from.used) continue;
      glm::vec3 a = from.position + from.normal * SkidMarks::kLift;
      glm::vec3 b = mark.position + mark.normal * SkidMarks::kLift;
      PushQuad(quads_, a - from.side, a + from.side, b + mark.side, b - mark.side, color);
      ++stats_.skidQuads;
    }
  }
}

}  // namespace engine

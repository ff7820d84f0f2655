// The CPU side of drawing one frame, with no graphics API in sight: culls the
// mesh renderers against the camera's view, groups the visible ones into
// instanced batches, and builds the vertices of blob shadows, particles and
// skid marks. A GPU backend (engine/render/gl) only uploads and draws what it
// finds here, so culling and batching are tested and measured without a
// context.
//
// Level of detail: a mesh with a stand-in (Mesh::standIn) is drawn with the
// lighter one by each instance far enough off that the difference stays under
// a pixel, and farther off with the stand-in's own stand-in, if it has one;
// instances at each level form separate batches.
//
// Batching: renderers that show the same mesh with the same shader kind, main
// texture, texture scale and handedness form one batch whatever their material objects
// are (an object's own material copy still batches with its siblings); the
// material colour goes with each instance. Opaque batches come first, near
// to far by their nearest instance, their instances near to far too, so that
// the depth test spares the pixels behind; transparent ones after them, far
// to near. A
// mirrored instance (a model matrix of negative determinant, such as a negative
// scale) turns its triangles' winding round, so mirrored instances batch apart
// and the backend draws them with the opposite front face.
//
// The builder owns its buffers and reuses them frame to frame: once they have
// grown to a scene's size, building allocates nothing.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/frame/frustum.h"
#include "engine/render/frame/resting_casters.h"
#include "engine/render/material.h"

namespace engine {

class Camera;
class MeshRenderer;
class ParticleSystem;
class SkidMarks;
struct Mesh;

// Where the frame is seen from.
struct FrameView {
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::mat4 viewProjection{1.0f};
  glm::vec3 position{0.0f};
  glm::vec3 right{1.0f, 0.0f, 0.0f};  // world axes of the picture, for camera-facing quads
  glm::vec3 up{0.0f, 1.0f, 0.0f};
  glm::vec3 forward{0.0f, 0.0f, 1.0f};
  int width = 1;
  int height = 1;
};

// The view of `camera` for a picture of width x height pixels.
FrameView MakeFrameView(const Camera& camera, int width, int height);

// The distance from the camera at and beyond which an instance of `mesh`, at
// scale `scale`, is drawn with its stand-in: where the detail the stand-in
// leaves out spans under a pixel. Infinite for a mesh without a stand-in.
float StandInDistance(const Mesh& mesh, const FrameView& view, float scale = 1.0f);

// Per instance: 80 bytes, uploaded as one buffer for the whole frame.
struct MeshInstance {
  glm::mat4 model{1.0f};
  glm::vec4 color{1.0f};
};

struct MeshBatch {
  const MeshRenderer* renderer = nullptr;  // the first instance's renderer (holds the shared mesh)
  Mesh* mesh = nullptr;  // the renderer's mesh or, far off, its stand-in
  const std::shared_ptr<Mesh>* sharedMesh = nullptr;  // the owner of `mesh`, for the backend's upload cache
  Material* material = nullptr;  // the first instance's: its texture and shader stand for all
  ShaderKind shader = ShaderKind::Lit;
  bool mirrored = false;  // the instances' transforms turn the winding round
  uint32_t firstInstance = 0;  // into FrameBuilder::instances()
  uint32_t instanceCount = 0;
  float depth = 0.0f;  // the farthest instance's distance from the camera
  float nearest = 0.0f;  // the nearest instance's
};

// A corner of a camera-facing or flat quad: shadows, particles and skid marks.
struct QuadVertex {
  glm::vec3 position{0.0f};
  glm::vec2 uv{0.0f};
  glm::vec4 color{1.0f};
};

// Quads [first, first + count) of FrameBuilder::quads().
struct QuadRange {
  uint32_t first = 0;
  uint32_t count = 0;
};

struct FrameStats {
  int renderers = 0;  // enabled renderers with something to draw
  int culled = 0;
  int instances = 0;
  int batches = 0;
  int64_t triangles = 0;  // of every instance drawn, stand-ins counted as drawn
  int shadows = 0;
  int particles = 0;
  int skidQuads = 0;
};

class FrameBuilder {
 public:
  struct Sources {
    std::span<MeshRenderer* const> renderers;
    std::span<ParticleSystem* const> particles;
    std::span<SkidMarks* const> skidMarks;
  };

  // Builds this frame's lists; `quality` decides the blob shadows (1 and up).
  // Shadows whose every corner lies `fullFog` or farther from the camera are
  // left out: the fog hides them whole there; so are those of casters resting
  // on another (RestingCasters), which would lie inside their caster.
  void Build(const Sources& sources, const FrameView& view, int quality,
             float fullFog = std::numeric_limits<float>::infinity());

  const std::vector<MeshBatch>& batches() const { return batches_; }
  const std::vector<MeshInstance>& instances() const { return instances_; }
  // Opaque batches are [0, opaqueBatchCount()); the rest are transparent.
  size_t opaqueBatchCount() const { return opaqueCount_; }
  // Four corners per quad, in the order 0 1 2 / 0 2 3 makes two triangles;
  // shadows, particles and skid marks one after the other, for one upload.
  std::span<const QuadVertex> quads() const { return quads_; }
  QuadRange shadowQuads() const { return shadowQuads_; }
  QuadRange particleQuads() const { return particleQuads_; }
  QuadRange skidQuads() const { return skidQuads_; }
  // The corners of one range.
  std::span<const QuadVertex> Corners(QuadRange range) const {
    return std::span<const QuadVertex>(quads_).subspan(range.first * 4u, range.count * 4u);
  }
  const FrameStats& stats() const { return stats_; }

 private:
  struct Entry {
    const std::shared_ptr<Mesh>* mesh;  // the one drawn: the renderer's or its stand-in
    const void* texture;
    uint32_t order;     // shader kind, transparent last
    glm::vec2 scale;
    bool mirrored;
    uint32_t renderer;  // index into visible_
    float depth;
  };

  void CollectVisible(const Sources& sources, const FrameView& view, int quality, float fullFog);
  void GroupBatches();
  void BuildParticles(const Sources& sources, const FrameView& view);
  void BuildSkidMarks(const Sources& sources);
  void AddShadow(const WorldBox& box, glm::vec3 eye, float fullFog);

  std::vector<WorldBox> boxes_;  // of each renderer with something to draw, in the sources' order
  std::vector<WorldBox> casterBoxes_;
  std::vector<uint8_t> resting_;  // per caster: it rests on another, so casts no shadow
  RestingCasters restingCasters_;
  std::vector<MeshRenderer*> visible_;
  std::vector<glm::vec4> visibleColors_;
  std::vector<Entry> entries_;
  std::vector<MeshBatch> batches_;
  std::vector<MeshInstance> instances_;
  std::vector<QuadVertex> quads_;
  QuadRange shadowQuads_;
  QuadRange particleQuads_;
  QuadRange skidQuads_;
  size_t opaqueCount_ = 0;
  FrameStats stats_;
};

}  // namespace engine

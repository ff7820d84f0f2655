// Draws a built frame (engine/render/frame) with OpenGL ES 3.0: the sky, the
// instanced mesh batches under one light with fog, skid marks, blob shadows,
// transparent batches, particles, the optional post-processing pass, and the
// UI on top. Meshes and textures are uploaded on first sight and again when
// their version changes; buffers are reused frame to frame.
//
// Needs a current GL context for its whole life (made after the window's
// context, destroyed before it).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/frame/frame_builder.h"
#include "engine/render/frame/ui_batch.h"
#include "engine/render/gl/gl_shaders.h"

namespace engine {

class GlyphAtlas;
struct Texture;

// The picture-wide settings of one frame, read from RenderSettings, the
// quality level and the camera.
struct FrameLook {
  bool hasSky = false;
  glm::vec4 skyTop{0.35f, 0.65f, 1.0f, 1.0f};
  glm::vec4 skyBottom{0.8f, 0.92f, 1.0f, 1.0f};
  glm::vec4 clearColor{0.55f, 0.8f, 1.0f, 1.0f};
  glm::vec3 ambient{0.55f};
  glm::vec3 sunDirection{0.0f, -1.0f, 0.0f};  // the way the light travels
  glm::vec4 fogColor{1.0f};
  float fogStart = 60.0f;
  float fogEnd = 220.0f;
  glm::vec4 foamColor{1.0f};
  float time = 0.0f;
  bool postProcessing = false;
  bool vertexLighting = false;  // lit surfaces lit at their corners (the low quality)
};

class GlRenderer {
 public:
  // Loads shaders and makes the shared buffers; nullptr with the reason on failure.
  static std::unique_ptr<GlRenderer> Create(bool esContext, std::string* error);
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Draws into the default framebuffer of `view.width` x `view.height` pixels.
  void Draw(const FrameBuilder& frame, const FrameView& view, const FrameLook& look, const UiBatch& ui,
            const GlyphAtlas* font);
  // Draw calls issued by the last Draw.
  int drawCalls() const { return drawCalls_; }
  // The default framebuffer's pixels (rows from the top, opaque).
  bool ReadPixels(int width, int height, Image& out) const;

 private:
  struct GpuMesh {
    std::weak_ptr<const void> owner;
    uint32_t version = 0;
    GLuint vao = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    GLsizei indexCount = 0;
    bool flat = false;  // MeshData::FlatShaded: lit per vertex at no cost to the picture
    uint64_t lastUsed = 0;
  };
  struct GpuTexture {
    std::weak_ptr<const void> owner;
    uint32_t version = 0;
    GLuint id = 0;
    uint64_t lastUsed = 0;
  };

  GlRenderer() = default;
  bool Init(bool esContext, std::string* error);
  GpuMesh* MeshFor(const std::shared_ptr<Mesh>& mesh);
  GLuint TextureFor(const std::shared_ptr<const Texture>& texture);
  GLuint FontTexture(const GlyphAtlas* font);
  void Sweep();

  void DrawSky(const FrameLook& look, const FrameView& view);
  void UploadInstances(const std::vector<MeshInstance>& instances);
  void UploadQuads(std::span<const QuadVertex> quads);
  void DrawBatches(const FrameBuilder& frame, size_t begin, size_t end, const FrameView& view, const FrameLook& look);
  void HandOverPart(int64_t triangles);
  void DrawQuads(QuadRange range, GLuint texture, const FrameView& view, const FrameLook& look);
  void DrawUi(const UiBatch& ui, const FrameView& view, const GlyphAtlas* font);
  void DrawPost(const FrameView& view);
  bool EnsureTarget(int width, int height);
  void EnsureQuadIndices(size_t quads);

  gl::Program programs_[static_cast<int>(gl::ProgramKind::Count)];
  const gl::Program& program(gl::ProgramKind kind) const { return programs_[static_cast<int>(kind)]; }

  std::unordered_map<const void*, GpuMesh> meshes_;
  std::unordered_map<const void*, GpuTexture> textures_;
  GLuint white_ = 0;
  GLuint softDisc_ = 0;
  GLuint font_ = 0;
  uint32_t fontVersion_ = 0;
  GLuint emptyVao_ = 0;
  GLuint instanceBuffer_ = 0;
  size_t instanceCapacity_ = 0;
  GLuint quadVao_ = 0;
  GLuint quadBuffer_ = 0;
  size_t quadCapacity_ = 0;
  GLuint quadIndices_ = 0;
  size_t quadIndexCapacity_ = 0;  // in quads
  GLuint uiVao_ = 0;
  GLuint uiVertices_ = 0;
  GLuint uiIndices_ = 0;
  size_t uiVertexCapacity_ = 0;
  size_t uiIndexCapacity_ = 0;
  // Off-screen target of the post-processing pass.
  GLuint targetFbo_ = 0;
  GLuint targetColor_ = 0;
  GLuint targetDepth_ = 0;
  int targetWidth_ = 0;
  int targetHeight_ = 0;

  uint64_t frame_ = 0;
  int drawCalls_ = 0;
  // A software rasteriser draws what it was handed on threads of its own
  // while the main thread sets up the rest: there the frame goes over in
  // parts of about `partTriangles_` each.
  bool handOverInParts_ = false;
  int64_t partTriangles_ = 0;
  int64_t sinceHandOver_ = 0;
  int64_t notYetDrawn_ = 0;
};

}  // namespace engine

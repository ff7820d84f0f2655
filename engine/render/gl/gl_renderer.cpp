/*
 * Draws one frame from the lists a FrameBuilder and a UiBatch have gathered. Draw first uploads
 * all instances and effect quads, then draws opaque meshes, sky, ground marks, the remaining mesh
 * batches and particles, optionally by way of an offscreen target that DrawPost copies to the
 * window, and puts the UI on top. MeshFor and TextureFor upload meshes and pictures on first use
 * or after a version change, stamping each with the frame number that Sweep later reads to free
 * old ones. Everything needs the GL context current and the function pointers loaded, from Create
 * to the destructor.
 */
#include "engine/render/gl/gl_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string_view>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "engine/image/texture.h"
#include "engine/image/image_mips.h"
#include "engine/render/frame/sky_horizon.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text/glyph_atlas.h"

namespace engine {

using namespace gl;

namespace {

constexpr uint64_t kSweepEvery = 600;   // frames between looks for freed meshes and textures
constexpr uint64_t kKeepUnused = 600;   // frames an unused upload survives
constexpr int64_t kFrameParts = 3;      // a frame handed to a software rasteriser in this many parts
// Below this a frame's set-up is short (about a millisecond), and each part
// costs the rasteriser a load and a store of the whole picture.
constexpr int64_t kPartsFromTriangles = 10000;

// The caches are keyed by raw address, and a new object may land where a freed one lay. Comparing
// control blocks tells the two apart: neither pointer orders before the other only when both share
// ownership. An entry just created holds an empty weak pointer, which counts as expired and so
// never matches.
bool SameOwner(const std::weak_ptr<const void>& weak, const std::shared_ptr<const void>& strong) {
  return !weak.owner_before(strong) && !strong.owner_before(weak) && !weak.expired();
}

// The interleaved layout of the mesh vertex buffer: twelve floats, 48 bytes. MeshFor describes it
// to GL through offsetof, so a new field needs its own attribute there.
struct MeshVertex {
  float position[3];
  float normal[3];
  float uv[2];
  float color[4];
};

// Uploads an RGBA8 picture and returns its name, owned by the caller. The texture stays bound to
// the active unit, so callers bind what they draw with afterwards. Mipmaps are built only for
// smooth textures, since nearest filtering here never reads them.
GLuint MakeTexture(const Image& image, bool repeat, bool smooth, bool mipmaps) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.Width(), image.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               image.Bytes().data());
  GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  GLint mag = smooth ? GL_LINEAR : GL_NEAREST;
  GLint min = smooth ? (mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR) : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
  if (smooth && mipmaps) {
    // The levels made here: a software driver's glGenerateMipmap costs a quarter of a second at the first picture.
    Image level = HalfSize(image);
    // The chain has to run down to 1x1: under a mipmapped filter GL treats a texture with levels
    // missing as incomplete and does not sample its picture.
    for (GLint n = 1; !level.Empty(); ++n) {
      glTexImage2D(GL_TEXTURE_2D, n, GL_RGBA8, level.Width(), level.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   level.Bytes().data());
      if (level.Width() == 1 && level.Height() == 1) break;
      level = HalfSize(level);
    }
  }
  return id;
}

// A white disc whose alpha fades from the centre to nothing at the rim, eased by a smoothstep. At
// a quarter of the radius the linear value is 0.75, eased to 0.5625 * 1.5 = 0.84, stored as 215.
// Corner pixels lie beyond the radius and clamp to 0.
Image SoftDisc(int size) {
  Image disc(size, size);
  float r = static_cast<float>(size) * 0.5f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      float d = std::hypot(static_cast<float>(x) + 0.5f - r, static_cast<float>(y) + 0.5f - r) / r;
      float a = std::clamp(1.0f - d, 0.0f, 1.0f);
      a = a * a * (3.0f - 2.0f * a);
      disc.Set(x, y, {255, 255, 255, static_cast<uint8_t>(std::lround(a * 255.0f))});
    }
  }
  return disc;
}

// A vertex attribute of `size` floats at `offset` in vertices of `stride` bytes.
void FloatAttribute(GLuint slot, int size, size_t stride, size_t offset) {
  glEnableVertexAttribArray(slot);
  // GL records the buffer bound to GL_ARRAY_BUFFER at this call, in the bound vertex array. Later
  // glBufferData calls on the same buffer name keep the attribute valid.
  glVertexAttribPointer(slot, size, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride), reinterpret_cast<const void*>(offset));
}

// A vertex array over new vertex and index buffers, left bound.
void MakeArrays(GLuint& vao, GLuint& vertices, GLuint& indices) {
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &vertices);
  glGenBuffers(1, &indices);
  // Bound before the buffers because the index buffer binding is part of the vertex array's state.
  // The array buffer binding is not; it only matters to the attribute calls that follow.
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vertices);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
}

// The program of a mesh batch: without a texture (the white one) none is
// read; lit at the corners at the low quality or where faces are flat.
ProgramKind MeshProgram(ShaderKind shader, bool textured, bool cornerLight) {
  // Water comes first, so neither the texture nor the corner lighting changes its program.
  if (shader == ShaderKind::Water) return ProgramKind::MeshWater;
  if (shader == ShaderKind::Unlit) return textured ? ProgramKind::MeshUnlit : ProgramKind::MeshUnlitPlain;
  if (cornerLight) return textured ? ProgramKind::MeshLitVertex : ProgramKind::MeshLitVertexPlain;
  return textured ? ProgramKind::MeshLit : ProgramKind::MeshLitPlain;
}

void SetColor(GLint location, glm::vec4 c) {
  // A uniform the linked program does not use has location -1, so one setup path can serve
  // programs with different uniforms.
  if (location >= 0) glUniform4f(location, c.x, c.y, c.z, c.w);
}

}  // namespace

// [SECTION] Set-up

std::unique_ptr<GlRenderer> GlRenderer::Create(bool esContext, std::string* error) {
  // If Init fails, the half-built renderer is destroyed on return, so the destructor has to cope
  // with names that were never created.
  std::unique_ptr<GlRenderer> renderer(new GlRenderer());
  if (!renderer->Init(esContext, error)) return nullptr;
  return renderer;
}

bool GlRenderer::Init(bool esContext, std::string* error) {
  // All programs are built up front, so a shader that does not compile shows here and not in the
  // middle of a frame.
  for (int k = 0; k < static_cast<int>(ProgramKind::Count); ++k) {
    std::string why;
    programs_[k] = BuildProgram(static_cast<ProgramKind>(k), esContext, why);
    if (programs_[k].id == 0) {
      if (error != nullptr) *error = "shader program " + std::to_string(k) + ": " + why;
      return false;
    }
  }
  // Only a software rasteriser gains by the parts: a tiled GPU would store
  // and load its tiles again at each hand-over.
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  handOverInParts_ = name != nullptr && std::string_view(name).find("llvmpipe") != std::string_view::npos;
  white_ = MakeTexture(Image(1, 1, {255, 255, 255, 255}), false, false, false);
  softDisc_ = MakeTexture(SoftDisc(64), false, true, true);
  // The sky and post passes draw three vertices without any attributes, but a desktop core context
  // still refuses to draw with no vertex array bound.
  glGenVertexArrays(1, &emptyVao_);
  glGenBuffers(1, &instanceBuffer_);

  MakeArrays(quadVao_, quadBuffer_, quadIndices_);
  FloatAttribute(kPosition, 3, sizeof(QuadVertex), offsetof(QuadVertex, position));
  FloatAttribute(kUv, 2, sizeof(QuadVertex), offsetof(QuadVertex, uv));
  FloatAttribute(kColor, 4, sizeof(QuadVertex), offsetof(QuadVertex, color));

  MakeArrays(uiVao_, uiVertices_, uiIndices_);
  FloatAttribute(kPosition, 2, sizeof(UiVertex), offsetof(UiVertex, position));
  FloatAttribute(kUv, 2, sizeof(UiVertex), offsetof(UiVertex, uv));
  FloatAttribute(kColor, 4, sizeof(UiVertex), offsetof(UiVertex, color));
  // Unbound so that a later index buffer binding cannot slip into the UI's vertex array.
  glBindVertexArray(0);

  // GL keeps an error flag until it is read, so one check here covers the textures, buffers and
  // arrays made above.
  if (GLenum e = glGetError(); e != GL_NO_ERROR) {
    if (error != nullptr) *error = "GL error " + std::to_string(e) + " while setting up";
    return false;
  }
  return true;
}

// The context must still be current. GL ignores the name 0 in the delete calls, so objects that
// were never made need no test of their own.
GlRenderer::~GlRenderer() {
  for (auto& [key, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vertices);
    glDeleteBuffers(1, &m.indices);
  }
  for (auto& [key, t] : textures_) glDeleteTextures(1, &t.id);
  GLuint textures[] = {white_, softDisc_, font_, targetColor_};
  glDeleteTextures(4, textures);
  GLuint buffers[] = {instanceBuffer_, quadBuffer_, quadIndices_, uiVertices_, uiIndices_};
  glDeleteBuffers(5, buffers);
  GLuint arrays[] = {emptyVao_, quadVao_, uiVao_};
  glDeleteVertexArrays(3, arrays);
  if (targetFbo_ != 0) glDeleteFramebuffers(1, &targetFbo_);
  if (targetDepth_ != 0) glDeleteRenderbuffers(1, &targetDepth_);
  for (auto& p : programs_) DestroyProgram(p);
}

// [SECTION] Uploads

GlRenderer::GpuMesh* GlRenderer::MeshFor(const std::shared_ptr<Mesh>& mesh) {
  std::shared_ptr<const void> owner = mesh;
  // Creates an empty entry when the mesh is new; its vao of 0 then sends it down the upload path.
  // The returned pointer leads into meshes_ and must not be kept past a Sweep.
  GpuMesh& gpu = meshes_[mesh.get()];
  gpu.lastUsed = frame_;
  // All three must hold: something was uploaded, it came from this very mesh and not an earlier
  // one at the same address, and the data has not changed since. Whoever edits a mesh has to
  // change its version, or the old shape stays on screen.
  if (gpu.vao != 0 && SameOwner(gpu.owner, owner) && gpu.version == mesh->version) return &gpu;

  const MeshData& data = mesh->data;
  std::vector<MeshVertex> vertices(data.VertexCount());
  for (size_t i = 0; i < vertices.size(); ++i) {
    const glm::vec3 p = data.positions[i];
    // Only positions set the vertex count. Shorter or missing arrays are filled in with an upward
    // normal, a zero uv and white, so the shaders always find every attribute.
    const glm::vec3 n = i < data.normals.size() ? data.normals[i] : glm::vec3(0, 1, 0);
    const glm::vec2 uv = i < data.uvs.size() ? data.uvs[i] : glm::vec2(0.0f);
    const glm::vec4 c = i < data.colors.size() ? data.colors[i] : glm::vec4(1.0f);
    vertices[i] = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}, {c.x, c.y, c.z, c.w}};
  }
  if (gpu.vao == 0) {
    MakeArrays(gpu.vao, gpu.vertices, gpu.indices);
  } else {
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
  }
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(),
               GL_STATIC_DRAW);
  // The vertex array is bound on both paths above, so this binding is stored in it and the draw
  // call finds the indices without another bind.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);
  FloatAttribute(kPosition, 3, sizeof(MeshVertex), offsetof(MeshVertex, position));
  FloatAttribute(kNormal, 3, sizeof(MeshVertex), offsetof(MeshVertex, normal));
  FloatAttribute(kUv, 2, sizeof(MeshVertex), offsetof(MeshVertex, uv));
  FloatAttribute(kColor, 4, sizeof(MeshVertex), offsetof(MeshVertex, color));
  // Four slots for the columns of the model matrix and one for the colour. A divisor of 1 advances
  // them once per instance instead of per vertex. The loop relies on kInstanceColor being the slot
  // right after the four columns; the pointers themselves are set per batch in DrawBatches.
  for (GLuint k = 0; k < 5; ++k) {
    glEnableVertexAttribArray(kInstanceModel + k);
    glVertexAttribDivisor(kInstanceModel + k, 1);
  }
  glBindVertexArray(0);
  gpu.owner = owner;
  gpu.version = mesh->version;
  gpu.indexCount = static_cast<GLsizei>(data.indices.size());
  gpu.flat = data.FlatShaded();
  return &gpu;
}

// No texture or an empty picture gives the white one, which DrawBatches also takes as the sign to
// pick a program that reads no texture.
GLuint GlRenderer::TextureFor(const std::shared_ptr<const Texture>& texture) {
  if (!texture || texture->image.Empty()) return white_;
  std::shared_ptr<const void> owner = texture;
  GpuTexture& gpu = textures_[texture.get()];
  gpu.lastUsed = frame_;
  if (gpu.id != 0 && SameOwner(gpu.owner, owner) && gpu.version == texture->version) return gpu.id;
  // A changed picture gets a fresh texture, because its size, wrap or filter may differ too.
  if (gpu.id != 0) glDeleteTextures(1, &gpu.id);
  gpu.id = MakeTexture(texture->image, texture->repeat, texture->smooth, true);
  gpu.owner = owner;
  gpu.version = texture->version;
  return gpu.id;
}

GLuint GlRenderer::FontTexture(const GlyphAtlas* font) {
  if (font == nullptr) return white_;
  // The atlas is uploaded whole again when its version moves on, for example after new glyphs were
  // added to it.
  if (font_ == 0 || fontVersion_ != font->version()) {
    if (font_ != 0) glDeleteTextures(1, &font_);
    font_ = MakeTexture(font->image(), false, true, true);
    fontVersion_ = font->version();
  }
  return font_;
}

void GlRenderer::Sweep() {
  // Uploads of meshes and pictures nobody shows any longer.
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    // An upload last used in frame 599 goes at the sweep of frame 1200, being 601 frames old. One
    // used in frame 600 is exactly 600 old by then and stays until 1800. Expired owners go at the
    // next sweep whatever their age.
    if (it->second.owner.expired() || frame_ - it->second.lastUsed > kKeepUnused) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vertices);
      glDeleteBuffers(1, &it->second.indices);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.owner.expired() || frame_ - it->second.lastUsed > kKeepUnused) {
      glDeleteTextures(1, &it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

// [SECTION] Drawing

void GlRenderer::Draw(const FrameBuilder& frame, const FrameView& view, const FrameLook& look, const UiBatch& ui,
                      const GlyphAtlas* font) {
  ++frame_;
  drawCalls_ = 0;
  // Before any drawing, so no pointer or texture name fetched for this frame can be freed under
  // it.
  if (frame_ % kSweepEvery == 0) Sweep();

  // When the target cannot be made, post is false and the scene goes straight to the window
  // without grading.
  bool post = look.postProcessing && EnsureTarget(view.width, view.height);
  glBindFramebuffer(GL_FRAMEBUFFER, post ? targetFbo_ : 0);
  glViewport(0, 0, view.width, view.height);
  // Clearing obeys both the scissor and the depth mask. Either one left over from earlier drawing
  // would leave parts of the old picture or the old depth in place.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(look.clearColor.x, look.clearColor.y, look.clearColor.z, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // One upload each before the first draw; the batches and quad ranges below are only offsets into
  // these buffers.
  UploadInstances(frame.instances());
  UploadQuads(frame.quads());
  const bool inParts = handOverInParts_ && frame.stats().triangles >= kPartsFromTriangles;
  partTriangles_ = inParts ? frame.stats().triangles / kFrameParts : 0;
  sinceHandOver_ = 0;
  notYetDrawn_ = frame.stats().triangles;

  glEnable(GL_DEPTH_TEST);
  // Less-or-equal and not less, so that the sky at the far plane still passes where the depth
  // holds its cleared value.
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // our front faces run clockwise (see mesh_data.h)
  glDisable(GL_BLEND);
  DrawBatches(frame, 0, frame.opaqueBatchCount(), view, look);
  // The sky after the opaque batches, only where they left the far plane:
  // no pixel is filled twice.
  glDepthMask(GL_FALSE);
  if (look.hasSky) DrawSky(look, view);

  // Decals and effects: blended, tested against depth but not writing it.
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that an opaque target stays opaque: half-transparent paint over
  // alpha 1 gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  DrawQuads(frame.skidQuads(), white_, view, look);
  DrawQuads(frame.shadowQuads(), softDisc_, view, look);
  // DrawQuads needs culling off and the mesh batches need it on, hence the switching around this
  // call.
  glEnable(GL_CULL_FACE);
  DrawBatches(frame, frame.opaqueBatchCount(), frame.batches().size(), view, look);
  glDisable(GL_CULL_FACE);
  DrawQuads(frame.particleQuads(), softDisc_, view, look);
  glDepthMask(GL_TRUE);

  if (post) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    DrawPost(view);
  }
  // After the grading, so interface colours reach the window unaltered.
  DrawUi(ui, view, font);
  glBindVertexArray(0);
}

void GlRenderer::DrawSky(const FrameLook& look, const FrameView& view) {
  // At the far plane, depth tested: it fills what the opaque batches left.
  const Program& p = program(ProgramKind::Sky);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glUseProgram(p.id);
  SetColor(p.topColor, look.skyTop);
  SetColor(p.bottomColor, look.skyBottom);
  glUniform1f(p.horizon, std::clamp(HorizonHeight(view), -1.0f, 1.0f));
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++drawCalls_;
}

void GlRenderer::UploadInstances(const std::vector<MeshInstance>& instances) {
  // Every instance of the frame in one upload.
  const size_t bytes = instances.size() * sizeof(MeshInstance);
  if (bytes == 0) return;
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // Grows to at least double, so a slowly rising count does not resize every frame: with 1000
  // bytes held, a need for 1200 gives 2000, and a need for 5000 gives 5000.
  if (instanceCapacity_ < bytes) instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
  // Passing no data gives the buffer fresh storage, so the driver need not wait for a previous
  // frame still reading the old one.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
}

void GlRenderer::DrawBatches(const FrameBuilder& frame, size_t begin, size_t end, const FrameView& view,
                             const FrameLook& look) {
  if (begin >= end) return;
  glm::vec3 toLight = -look.sunDirection;
  const Program* current = nullptr;
  // Matches the clockwise setting Draw made; both calls of this method start from it, which is why
  // it is restored at the end.
  bool mirrored = false;
  for (size_t i = begin; i < end; ++i) {
    const MeshBatch& batch = frame.batches()[i];
    // MeshFor and TextureFor may upload and change the bound vertex array, array buffer and
    // texture, so the bindings for the draw come after them.
    GpuMesh* mesh = MeshFor(*batch.sharedMesh);
    const GLuint texture = TextureFor(batch.material->mainTexture);
    const Program& p = program(MeshProgram(batch.shader, texture != white_, look.vertexLighting || mesh->flat));
    // Uniform values stay with their program, so they are sent only when the program changes, not
    // for each batch.
    if (current != &p) {
      current = &p;
      glUseProgram(p.id);
      glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
      glUniform3f(p.cameraPosition, view.position.x, view.position.y, view.position.z);
      if (p.lightDirection >= 0) glUniform3f(p.lightDirection, toLight.x, toLight.y, toLight.z);
      if (p.ambient >= 0) glUniform3f(p.ambient, look.ambient.x, look.ambient.y, look.ambient.z);
      SetColor(p.fogColor, look.fogColor);
      glUniform2f(p.fogRange, look.fogStart, look.fogEnd);
      SetColor(p.foamColor, look.foamColor);
      if (p.time >= 0) glUniform1f(p.time, look.time);
      glUniform1i(p.texture, 0);
      glActiveTexture(GL_TEXTURE0);
    }
    if (batch.mirrored != mirrored) {
      // A mirroring transform turns clockwise corners anticlockwise on screen.
      mirrored = batch.mirrored;
      glFrontFace(mirrored ? GL_CCW : GL_CW);
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    glUniform2f(p.textureScale, batch.material->textureScale.x, batch.material->textureScale.y);
    glBindVertexArray(mesh->vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // ES 3.0 has no draw call with a base instance, so each batch points the instance attributes
    // at its own first record. With firstInstance 5 they start five records into the buffer, and
    // column k lies k * 16 bytes further on.
    size_t base = static_cast<size_t>(batch.firstInstance) * sizeof(MeshInstance);
    for (GLuint k = 0; k < 4; ++k) {
      glVertexAttribPointer(kInstanceModel + k, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                            reinterpret_cast<const void*>(base + offsetof(MeshInstance, model) + k * sizeof(glm::vec4)));
    }
    glVertexAttribPointer(kInstanceColor, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                          reinterpret_cast<const void*>(base + offsetof(MeshInstance, color)));
    glDrawElementsInstanced(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(batch.instanceCount));
    ++drawCalls_;
    HandOverPart(static_cast<int64_t>(mesh->indexCount / 3) * batch.instanceCount);
  }
  if (mirrored) glFrontFace(GL_CW);
}

// With 30000 triangles a part is 10000. Batches of 4000 reach 12000 at the third, and 18000
// remain, so it flushes and counts from zero. The sixth flushes again with 6000 left. The last two
// add 8000, below a part, and no flush follows. Draw sets the part to 0 when parts are off.
void GlRenderer::HandOverPart(int64_t triangles) {
  if (partTriangles_ <= 0) return;
  sinceHandOver_ += triangles;
  notYetDrawn_ -= triangles;
  // No hand-over for a last bit: the swap hands that over anyway.
  if (sinceHandOver_ < partTriangles_ || notYetDrawn_ < partTriangles_ / 2) return;
  glFlush();  // the rasteriser's threads start on what came so far
  sinceHandOver_ = 0;
}

// The capacity counts quads, not bytes. The pattern is the same for all quads, so the buffer is
// rewritten only when it has to grow.
void GlRenderer::EnsureQuadIndices(size_t quads) {
  if (quads <= quadIndexCapacity_) return;
  size_t capacity = std::max(quads, quadIndexCapacity_ * 2);
  std::vector<uint32_t> indices;
  indices.reserve(capacity * 6);
  for (uint32_t q = 0; q < capacity; ++q) {
    // Two triangles sharing the diagonal from corner 0 to corner 2; quad 1 gives 4, 5, 6, 4, 6, 7.
    // The corners must therefore arrive in order around the quad.
    for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(q * 4 + k);
  }
  // The quad vertex array has to be bound first, or the index buffer would attach to whichever one
  // was bound before.
  glBindVertexArray(quadVao_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  quadIndexCapacity_ = capacity;
}

void GlRenderer::UploadQuads(std::span<const QuadVertex> quads) {
  // Shadows, particles and skid marks share one buffer, filled once a frame.
  if (quads.empty()) return;
  // Four vertices make a quad, so the span's length should be a multiple of four.
  EnsureQuadIndices(quads.size() / 4);
  glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
  size_t bytes = quads.size() * sizeof(QuadVertex);
  if (bytes > quadCapacity_) quadCapacity_ = std::max(bytes, quadCapacity_ * 2);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadCapacity_), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), quads.data());
}

void GlRenderer::DrawQuads(QuadRange range, GLuint texture, const FrameView& view, const FrameLook& look) {
  if (range.count == 0) return;
  const Program& p = program(ProgramKind::Quad);
  glUseProgram(p.id);
  glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
  glUniform3f(p.cameraPosition, view.position.x, view.position.y, view.position.z);
  SetColor(p.fogColor, look.fogColor);
  glUniform2f(p.fogRange, look.fogStart, look.fogEnd);
  glUniform1i(p.texture, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  // A range counts in quads, at six indices each: one starting at quad 10 begins 10 * 6 * 4 = 240
  // bytes into the index buffer.
  glBindVertexArray(quadVao_);
  // The indices count quads from the start of the shared buffer.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(range.count * 6), GL_UNSIGNED_INT,
                 reinterpret_cast<const void*>(static_cast<size_t>(range.first) * 6 * sizeof(uint32_t)));
  ++drawCalls_;
}

// Makes the offscreen colour and depth buffers on first use and gives them new storage when the
// window size changes, keeping the same names. It leaves the window's framebuffer bound, so Draw
// binds its choice afterwards.
bool GlRenderer::EnsureTarget(int width, int height) {
  if (targetFbo_ != 0 && targetWidth_ == width && targetHeight_ == height) return true;
  if (targetFbo_ == 0) {
    glGenFramebuffers(1, &targetFbo_);
    glGenTextures(1, &targetColor_);
    glGenRenderbuffers(1, &targetDepth_);
  }
  glBindTexture(GL_TEXTURE_2D, targetColor_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindRenderbuffer(GL_RENDERBUFFER, targetDepth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, targetFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, targetColor_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, targetDepth_);
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // A failed attempt records size 0, so the early return above cannot take the incomplete target
  // for a usable one and the next frame tries again.
  targetWidth_ = complete ? width : 0;
  targetHeight_ = complete ? height : 0;
  return complete;
}

void GlRenderer::DrawPost(const FrameView& view) {
  const Program& p = program(ProgramKind::Post);
  glViewport(0, 0, view.width, view.height);
  // The copy must reach every pixel, so depth, blending and culling are all off; DrawUi sets again
  // what it needs.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glUseProgram(p.id);
  glUniform1i(p.texture, 0);
  // A little contrast and saturation, a warm tint and a soft vignette.
  glUniform4f(p.grading, 1.06f, 1.12f, 0.03f, 0.35f);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, targetColor_);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++drawCalls_;
}

void GlRenderer::DrawUi(const UiBatch& ui, const FrameView& view, const GlyphAtlas* font) {
  if (ui.empty()) return;
  const Program& p = program(ProgramKind::Ui);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_SCISSOR_TEST);
  glUseProgram(p.id);
  glUniform2f(p.screenSize, static_cast<float>(view.width), static_cast<float>(view.height));
  glUniform1i(p.texture, 0);
  glActiveTexture(GL_TEXTURE0);

  // Bound before the index buffer below, whose binding and data then belong to the UI's vertex
  // array.
  glBindVertexArray(uiVao_);
  size_t vbytes = ui.vertices().size() * sizeof(UiVertex);
  size_t ibytes = ui.indices().size() * sizeof(uint32_t);
  glBindBuffer(GL_ARRAY_BUFFER, uiVertices_);
  if (vbytes > uiVertexCapacity_) uiVertexCapacity_ = std::max(vbytes, uiVertexCapacity_ * 2);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiVertexCapacity_), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), ui.vertices().data());
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIndices_);
  if (ibytes > uiIndexCapacity_) uiIndexCapacity_ = std::max(ibytes, uiIndexCapacity_ * 2);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiIndexCapacity_), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), ui.indices().data());

  // In the batch's order, because with no depth test later commands simply paint over earlier
  // ones.
  for (const UiDrawCommand& c : ui.commands()) {
    if (c.indexCount == 0) continue;
    GLuint texture = c.kind == UiTextureKind::Font ? FontTexture(font)
                     : c.kind == UiTextureKind::Image ? TextureFor(c.texture)
                                                      : white_;
    glBindTexture(GL_TEXTURE_2D, texture);
    // Rounded outwards so that a partly covered pixel is kept: a clip from 10.4 to 20.2 gives x =
    // 10 and w = 21 - 10 = 11. An inverted clip becomes size 0, since GL rejects negative sizes.
    // No flip is needed, as both the clip and GL count from the bottom left.
    int x = static_cast<int>(std::floor(c.clip.min.x));
    int y = static_cast<int>(std::floor(c.clip.min.y));
    int w = std::max(0, static_cast<int>(std::ceil(c.clip.max.x)) - x);
    int h = std::max(0, static_cast<int>(std::ceil(c.clip.max.y)) - y);
    glScissor(x, y, w, h);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<size_t>(c.firstIndex) * sizeof(uint32_t)));
    ++drawCalls_;
  }
  // Scissoring would also cut the clears and draws that come later.
  glDisable(GL_SCISSOR_TEST);
}

// Copies the window's framebuffer into out with the top row first. On failure it returns false and
// leaves out untouched, because out is assigned only after the read has succeeded.
bool GlRenderer::ReadPixels(int width, int height, Image& out) const {
  if (width <= 0 || height <= 0) return false;
  Image flipped(width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, flipped.Bytes().data());
  if (glGetError() != GL_NO_ERROR) return false;
  out = Image(width, height);
  size_t row = static_cast<size_t>(width) * 4;
  // For a height of 3, output row 0 comes from GL's row 2, row 1 from row 1 and row 2 from row 0.
  for (int y = 0; y < height; ++y) {  // GL's rows start at the bottom
    std::copy_n(flipped.Bytes().begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(height - 1 - y) * row), row,
                out.Bytes().begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row));
  }
  // Every fourth byte is alpha. Blending may have left other values in the window, which would
  // make a saved picture look see-through.
  for (size_t i = 3; i < out.Bytes().size(); i += 4) out.Bytes()[i] = 255;
  return true;
}

}  // namespace engine

// The renderer's shader programs: GLSL ES 3.00 sources, compiled with the
// version line the context wants (ES 3.00, or desktop 3.30 core).
#pragma once

#include <string>

#include "engine/render/gl/gl_api.h"

namespace engine::gl {

// Vertex attribute slots shared by every program.
enum AttributeSlot : GLuint {
  kPosition = 0,
  kNormal = 1,
  kUv = 2,
  kColor = 3,
  kInstanceModel = 4,  // four slots, 4 to 7
  kInstanceColor = 8,
};

// MeshLitVertex lights the corners instead of every pixel: the low quality,
// and at every quality the meshes whose faces are flat, where it comes out
// the same. The Plain kinds are for surfaces without a texture: they read none.
enum class ProgramKind {
  MeshLit,
  MeshLitVertex,
  MeshUnlit,
  MeshWater,
  MeshLitPlain,
  MeshLitVertexPlain,
  MeshUnlitPlain,
  Sky,
  Quad,
  Ui,
  Post,
  Count
};

struct Program {
  GLuint id = 0;
  // Uniforms (-1 where a program has none).
  GLint viewProjection = -1;
  GLint texture = -1;
  GLint textureScale = -1;
  GLint cameraPosition = -1;
  GLint lightDirection = -1;
  GLint ambient = -1;
  GLint fogColor = -1;
  GLint fogRange = -1;
  GLint foamColor = -1;
  GLint time = -1;
  GLint topColor = -1;
  GLint bottomColor = -1;
  GLint horizon = -1;
  GLint screenSize = -1;
  GLint grading = -1;
};

// Compiles and links one program; on failure returns a program with id 0
// and says why in `error`.
Program BuildProgram(ProgramKind kind, bool esContext, std::string& error);
void DestroyProgram(Program& program);

}  // namespace engine::gl

/*
 * Holds the GLSL text of the mesh, sky, quad, UI and post-processing programs and turns a
 * ProgramKind into a linked program. BuildProgram picks a vertex and a fragment source, puts the
 * version line and the defines in front, adds the fog function where the fragment needs it,
 * compiles both through Compile and links them. The mesh kinds share one pair of sources, cut into
 * variants by LIT, VERTEX_LIGHT, WATER and PLAIN; both stages must get the same defines, or their
 * in and out variables no longer match. Uniform locations are looked up once after linking and
 * kept in the Program.
 */
#include "engine/render/gl/gl_shaders.h"

#include <vector>

namespace engine::gl {
namespace {

// [SECTION] Sources

// The fog of the mesh and quad fragments: how far into it a point lies.
const char* kFog = R"(
uniform vec4 u_fogColor;
uniform vec2 u_fogRange;
float FogAmount(float distance) {
  return clamp((distance - u_fogRange.x) / max(u_fogRange.y - u_fogRange.x, 0.001), 0.0, 1.0);
}
)";

const char* kMeshVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in mat4 a_model;
layout(location = 8) in vec4 a_instanceColor;
uniform mat4 u_viewProjection;
uniform vec2 u_textureScale;
uniform vec3 u_cameraPosition;
uniform vec3 u_lightDirection;  // toward the light
uniform vec3 u_ambient;
// Few outputs: a software rasteriser sets up every one of them per triangle.
#ifdef WATER
out vec4 v_uv;  // scaled, then as authored (for the foam at the edges)
#elif !defined(PLAIN)
out vec2 v_uv;
#endif
#if defined(LIT) && !defined(VERTEX_LIGHT)
out vec4 v_normalDistance;  // the world normal, and the distance from the camera
#else
out float v_distance;
#endif
out vec4 v_color;
void main() {
  vec4 world = a_model * vec4(a_position, 1.0);
  vec3 normal = mat3(a_model) * a_normal;
  float distance = length(world.xyz - u_cameraPosition);
#ifdef WATER
  v_uv = vec4(a_uv * u_textureScale, a_uv);
#elif !defined(PLAIN)
  v_uv = a_uv * u_textureScale;
#endif
  v_color = a_color * a_instanceColor;
#if defined(LIT) && !defined(VERTEX_LIGHT)
  v_normalDistance = vec4(normal, distance);
#else
  v_distance = distance;
#endif
#ifdef VERTEX_LIGHT
  // The low quality lights the corners and blends between them.
  float diffuse = max(dot(normalize(normal), u_lightDirection), 0.0);
  v_color.rgb *= u_ambient + (vec3(1.0) - u_ambient) * diffuse;
#endif
  gl_Position = u_viewProjection * world;
}
)";

// Water blends two samples of one texture that scroll opposite ways, so no single drift shows. Its
// foam reads the authored coordinates, which must run from 0 to 1 across the surface: 0.025 from
// an edge gives 1 - smoothstep = 0.5. Foam is mixed in after the light and so is not darkened by
// it; fog comes last and leaves alpha alone.
const char* kMeshFragment = R"(
#ifdef WATER
in vec4 v_uv;
#elif !defined(PLAIN)
in vec2 v_uv;
#endif
#if defined(LIT) && !defined(VERTEX_LIGHT)
in vec4 v_normalDistance;
#else
in float v_distance;
#endif
in vec4 v_color;
uniform sampler2D u_texture;
uniform vec3 u_lightDirection;  // toward the light
uniform vec3 u_ambient;
uniform vec4 u_foamColor;
uniform float u_time;
out vec4 o_color;
void main() {
#ifdef WATER
  vec2 uv = v_uv.xy;
  vec2 rawUv = v_uv.zw;
  vec2 flow = vec2(0.0, u_time * 0.08);
  vec4 albedo = v_color * mix(texture(u_texture, uv + flow), texture(u_texture, uv * 0.7 - flow * 0.6), 0.5);
#elif defined(PLAIN)
  vec4 albedo = v_color;  // what a white texture would give
#else
  vec2 uv = v_uv;
  vec4 albedo = v_color * texture(u_texture, uv);
#endif
#if defined(LIT) && !defined(VERTEX_LIGHT)
  float distance = v_normalDistance.w;
  float diffuse = max(dot(normalize(v_normalDistance.xyz), u_lightDirection), 0.0);
  vec3 light = u_ambient + (vec3(1.0) - u_ambient) * diffuse;
  vec3 rgb = albedo.rgb * light;
#else
  float distance = v_distance;
  vec3 rgb = albedo.rgb;
#endif
#ifdef WATER
  vec2 edge = min(rawUv, vec2(1.0) - rawUv);
  float foam = 1.0 - smoothstep(0.0, 0.05, min(edge.x, edge.y));
  foam = max(foam, smoothstep(0.93, 1.0, sin((uv.x + uv.y) * 9.0 + u_time * 1.5)) * 0.35);
  rgb = mix(rgb, u_foamColor.rgb, foam * u_foamColor.a);
#endif
  o_color = vec4(mix(rgb, u_fogColor.rgb, FogAmount(distance)), albedo.a);
}
)";

// Reads no vertex attributes: gl_VertexID 0, 1 and 2 give the corners (-1,-1), (3,-1) and (-1,3),
// which cover the screen. Depth comes out as exactly 1, so over a depth buffer cleared to 1 a
// GL_LESS test would reject it. With the horizon at 0.5 the height is 0 at mid-screen, 1 at the
// top and -1 at the bottom.
const char* kSkyVertex = R"(
uniform float u_horizon;
out float v_height;
void main() {
  // One triangle over the whole screen, drawn at the far plane; the gradient
  // runs from the horizon (0) to the top of the picture (1).
  vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
  v_height = (p.y * 0.5 + 0.5 - u_horizon) / max(1.0 - u_horizon, 0.001);
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Heights below the horizon are negative; the clamp gives them the plain bottom colour.
const char* kSkyFragment = R"(
in float v_height;
uniform vec4 u_topColor;
uniform vec4 u_bottomColor;
out vec4 o_color;
void main() {
  o_color = vec4(mix(u_bottomColor.rgb, u_topColor.rgb, smoothstep(0.0, 1.0, clamp(v_height, 0.0, 1.0))), 1.0);
}
)";

// Quad corners arrive in world space, so there is no model matrix. Slot 1 stays unused because
// quads carry no normal; the other slots keep the shared numbers.
const char* kQuadVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_viewProjection;
uniform vec3 u_cameraPosition;
out vec2 v_uv;
out vec4 v_color;
out float v_distance;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  v_distance = length(a_position - u_cameraPosition);
  gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
)";

// Fog fades the alpha instead of mixing in the fog colour, because the surface behind has been
// fogged already. With fog from 60 to 220, a quad 140 away keeps half its alpha.
const char* kQuadFragment = R"(
in vec2 v_uv;
in vec4 v_color;
in float v_distance;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
  vec4 c = v_color * texture(u_texture, v_uv);
  o_color = vec4(c.rgb, c.a * (1.0 - FogAmount(v_distance)));
}
)";

// Maps pixels to clip space: x = 960 on a 1280 wide screen gives 0.75 * 2 - 1 = 0.5. The y axis is
// not flipped, so y = 0 is the bottom edge of the picture.
const char* kUiVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform vec2 u_screenSize;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = vec4(a_position / u_screenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kUiFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 o_color;
void main() { o_color = v_color * texture(u_texture, v_uv); }
)";

// The same oversized triangle as the sky's; v_uv runs from 0 to 1 over the visible part and serves
// the vignette only.
const char* kPostVertex = R"(
out vec2 v_uv;
void main() {
  vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
  v_uv = p * 0.5 + 0.5;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

// A grading of (1, 1, 0, 0) leaves the picture as it was. The vignette reaches its darkest towards
// the corners: there the scaled offset is (0.5, 0.4), about 0.64 long, so smoothstep gives about
// 0.88 and a strength of 0.3 takes off roughly a quarter of the light.
const char* kPostFragment = R"(
in vec2 v_uv;
uniform sampler2D u_texture;
uniform vec4 u_grading;  // contrast, saturation, warmth, vignette strength
out vec4 o_color;
void main() {
  // The picture is the window's size: one texel per pixel, read without filtering.
  vec3 c = texelFetch(u_texture, ivec2(gl_FragCoord.xy), 0).rgb;
  c = (c - 0.5) * u_grading.x + 0.5;
  float luma = dot(c, vec3(0.299, 0.587, 0.114));
  c = mix(vec3(luma), c, u_grading.y);
  c *= vec3(1.0 + u_grading.z, 1.0, 1.0 - u_grading.z);
  vec2 d = v_uv - 0.5;
  c *= 1.0 - u_grading.w * smoothstep(0.25, 0.75, length(d * vec2(1.0, 0.8)));
  o_color = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";

// [SECTION] Compiling

GLuint Compile(GLenum stage, const std::string& source, std::string& error) {
  // The caller owns the shader returned; on failure it is deleted here and 0 comes back.
  GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so that the log reads as a terminated string even when the driver
    // reports no length.
    std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

// A program with a non-zero id belongs to the caller, who gives it back through DestroyProgram
// while the context is still current.
Program BuildProgram(ProgramKind kind, bool esContext, std::string& error) {
  const char* vertex = kMeshVertex;
  const char* fragment = kMeshFragment;
  std::string defines;
  switch (kind) {
    case ProgramKind::MeshLit: defines = "#define LIT\n"; break;
    case ProgramKind::MeshLitVertex: defines = "#define LIT\n#define VERTEX_LIGHT\n"; break;
    case ProgramKind::MeshUnlit: break;
    case ProgramKind::MeshWater: defines = "#define LIT\n#define WATER\n"; break;
    case ProgramKind::MeshLitPlain: defines = "#define LIT\n#define PLAIN\n"; break;
    case ProgramKind::MeshLitVertexPlain: defines = "#define LIT\n#define VERTEX_LIGHT\n#define PLAIN\n"; break;
    case ProgramKind::MeshUnlitPlain: defines = "#define PLAIN\n"; break;
    case ProgramKind::Sky: vertex = kSkyVertex; fragment = kSkyFragment; break;
    case ProgramKind::Quad: vertex = kQuadVertex; fragment = kQuadFragment; break;
    case ProgramKind::Ui: vertex = kUiVertex; fragment = kUiFragment; break;
    case ProgramKind::Post: vertex = kPostVertex; fragment = kPostFragment; break;
    case ProgramKind::Count: break;
  }
  // GLSL wants the version line before everything else, so the defines follow it. ES has no
  // default float precision in fragment shaders, hence the extra line there.
  std::string header = esContext ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
  header += defines;
  Program p;
  GLuint vs = Compile(GL_VERTEX_SHADER, header + vertex, error);
  if (vs == 0) return p;
  // Compares pointers, not text, which works because `fragment` was set from these same constants.
  // Both sources call FogAmount without declaring it and rely on kFog standing in front.
  const bool fogged = fragment == kMeshFragment || fragment == kQuadFragment;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, header + (fogged ? kFog : "") + fragment, error);
  if (fs == 0) {
    // Not attached to any program yet, so nothing else would free it.
    glDeleteShader(vs);
    return p;
  }
  GLuint id = glCreateProgram();
  glAttachShader(id, vs);
  glAttachShader(id, fs);
  glLinkProgram(id);
  // Deleting an attached shader only marks it; GL frees it together with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(id, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    char log[1024] = {};
    glGetProgramInfoLog(id, sizeof(log), nullptr, log);
    error = std::string("link: ") + log;
    glDeleteProgram(id);
    return p;
  }
  p.id = id;
  // A name the program lacks, or that the GLSL compiler dropped as unused, gives -1. glUniform
  // calls ignore that location, so one can be set without asking for the kind first.
  auto at = [&](const char* name) { return glGetUniformLocation(id, name); };
  p.viewProjection = at("u_viewProjection");
  p.texture = at("u_texture");
  p.textureScale = at("u_textureScale");
  p.cameraPosition = at("u_cameraPosition");
  p.lightDirection = at("u_lightDirection");
  p.ambient = at("u_ambient");
  p.fogColor = at("u_fogColor");
  p.fogRange = at("u_fogRange");
  p.foamColor = at("u_foamColor");
  p.time = at("u_time");
  p.topColor = at("u_topColor");
  p.bottomColor = at("u_bottomColor");
  p.horizon = at("u_horizon");
  p.screenSize = at("u_screenSize");
  p.grading = at("u_grading");
  return p;
}

// Resetting the struct clears the id and the locations, so a second call does nothing.
void DestroyProgram(Program& program) {
  if (program.id != 0) glDeleteProgram(program.id);
  program = {};
}

}  // namespace engine::gl

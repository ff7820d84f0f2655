/*
 * Gives every pointer in the shared function list its storage, null at first, then fills them in
 * list order and stops at the first lookup that fails.
 */
#include "engine/render/gl/gl_api.h"

namespace engine::gl {

#define HALVICK_GL_DEFINE(type, name) type name = nullptr;
HALVICK_GL_FUNCTIONS(HALVICK_GL_DEFINE)
#undef HALVICK_GL_DEFINE

const char* LoadFunctions(GetProcAddress getProcAddress) {
#define HALVICK_GL_LOAD(type, name)                                     \
  name = reinterpret_cast<type>(getProcAddress(#name));                 \
  if (name == nullptr) return #name;
  HALVICK_GL_FUNCTIONS(HALVICK_GL_LOAD)
#undef HALVICK_GL_LOAD
  return nullptr;
}

}  // namespace engine::gl

// The OpenGL ES 3.0 entry points the renderer uses, loaded once through the
// window's GetProcAddress so that the same code runs on an ES context and on
// a desktop core 3.3 context. Only these names exist: calling any other GL
// function does not compile.
#pragma once

// One list of pointer types and names drives all the loading: here it expands into extern
// declarations, and in gl_api.cpp into the definitions and the lookups, so the three cannot drift
// apart. The pointers are globals in engine::gl, and code that opens that namespace calls them
// with ordinary GL syntax. They start out null, so LoadFunctions has to return nullptr before the
// first GL call is made. The zero below must come before the include: it keeps the Khronos header
// from declaring real functions under the same names, which would clash with the variables.
#define GL_GLES_PROTOTYPES 0
#include <GLES3/gl3.h>

namespace engine::gl {

// To use another GL function, add one row with its pointer type and exact name; the declaration,
// the definition and the lookup follow from it. The name is also turned into the string handed to
// getProcAddress, so a misspelling that compiles would still fail at load time. Each row is
// required: one that a context does not provide makes LoadFunctions stop there, and the rows after
// it stay null. The rows therefore need to exist on both an ES 3.0 and a desktop 3.3 context. X is
// any macro taking (type, name), and every line but the last ends in a backslash.
#define HALVICK_GL_FUNCTIONS(X)                                                    \
  X(PFNGLGETSTRINGPROC, glGetString)                                               \
  X(PFNGLGETERRORPROC, glGetError)                                                 \
  X(PFNGLGETINTEGERVPROC, glGetIntegerv)                                           \
  X(PFNGLVIEWPORTPROC, glViewport)                                                 \
  X(PFNGLSCISSORPROC, glScissor)                                                   \
  X(PFNGLENABLEPROC, glEnable)                                                     \
  X(PFNGLDISABLEPROC, glDisable)                                                   \
  X(PFNGLCLEARPROC, glClear)                                                       \
  X(PFNGLCLEARCOLORPROC, glClearColor)                                             \
  X(PFNGLBLENDFUNCSEPARATEPROC, glBlendFuncSeparate)                               \
  X(PFNGLDEPTHMASKPROC, glDepthMask)                                               \
  X(PFNGLDEPTHFUNCPROC, glDepthFunc)                                               \
  X(PFNGLCULLFACEPROC, glCullFace)                                                 \
  X(PFNGLFRONTFACEPROC, glFrontFace)                                               \
  X(PFNGLCREATESHADERPROC, glCreateShader)                                         \
  X(PFNGLSHADERSOURCEPROC, glShaderSource)                                         \
  X(PFNGLCOMPILESHADERPROC, glCompileShader)                                       \
  X(PFNGLGETSHADERIVPROC, glGetShaderiv)                                           \
  X(PFNGLGETSHADERINFOLOGPROC, glGetShaderInfoLog)                                 \
  X(PFNGLDELETESHADERPROC, glDeleteShader)                                         \
  X(PFNGLCREATEPROGRAMPROC, glCreateProgram)                                       \
  X(PFNGLATTACHSHADERPROC, glAttachShader)                                         \
  X(PFNGLBINDATTRIBLOCATIONPROC, glBindAttribLocation)                             \
  X(PFNGLLINKPROGRAMPROC, glLinkProgram)                                           \
  X(PFNGLGETPROGRAMIVPROC, glGetProgramiv)                                         \
  X(PFNGLGETPROGRAMINFOLOGPROC, glGetProgramInfoLog)                               \
  X(PFNGLDELETEPROGRAMPROC, glDeleteProgram)                                       \
  X(PFNGLUSEPROGRAMPROC, glUseProgram)                                             \
  X(PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation)                             \
  X(PFNGLUNIFORM1IPROC, glUniform1i)                                               \
  X(PFNGLUNIFORM1FPROC, glUniform1f)                                               \
  X(PFNGLUNIFORM2FPROC, glUniform2f)                                               \
  X(PFNGLUNIFORM3FPROC, glUniform3f)                                               \
  X(PFNGLUNIFORM4FPROC, glUniform4f)                                               \
  X(PFNGLUNIFORMMATRIX4FVPROC, glUniformMatrix4fv)                                 \
  X(PFNGLGENBUFFERSPROC, glGenBuffers)                                             \
  X(PFNGLDELETEBUFFERSPROC, glDeleteBuffers)                                       \
  X(PFNGLBINDBUFFERPROC, glBindBuffer)                                             \
  X(PFNGLBUFFERDATAPROC, glBufferData)                                             \
  X(PFNGLBUFFERSUBDATAPROC, glBufferSubData)                                       \
  X(PFNGLGENVERTEXARRAYSPROC, glGenVertexArrays)                                   \
  X(PFNGLDELETEVERTEXARRAYSPROC, glDeleteVertexArrays)                             \
  X(PFNGLBINDVERTEXARRAYPROC, glBindVertexArray)                                   \
  X(PFNGLENABLEVERTEXATTRIBARRAYPROC, glEnableVertexAttribArray)                   \
  X(PFNGLVERTEXATTRIBPOINTERPROC, glVertexAttribPointer)                           \
  X(PFNGLVERTEXATTRIBDIVISORPROC, glVertexAttribDivisor)                           \
  X(PFNGLDRAWELEMENTSPROC, glDrawElements)                                         \
  X(PFNGLDRAWELEMENTSINSTANCEDPROC, glDrawElementsInstanced)                       \
  X(PFNGLDRAWARRAYSPROC, glDrawArrays)                                             \
  X(PFNGLGENTEXTURESPROC, glGenTextures)                                           \
  X(PFNGLDELETETEXTURESPROC, glDeleteTextures)                                     \
  X(PFNGLBINDTEXTUREPROC, glBindTexture)                                           \
  X(PFNGLACTIVETEXTUREPROC, glActiveTexture)                                       \
  X(PFNGLTEXIMAGE2DPROC, glTexImage2D)                                             \
  X(PFNGLTEXPARAMETERIPROC, glTexParameteri)                                       \
  X(PFNGLGENERATEMIPMAPPROC, glGenerateMipmap)                                     \
  X(PFNGLPIXELSTOREIPROC, glPixelStorei)                                           \
  X(PFNGLGENFRAMEBUFFERSPROC, glGenFramebuffers)                                   \
  X(PFNGLDELETEFRAMEBUFFERSPROC, glDeleteFramebuffers)                             \
  X(PFNGLBINDFRAMEBUFFERPROC, glBindFramebuffer)                                   \
  X(PFNGLFRAMEBUFFERTEXTURE2DPROC, glFramebufferTexture2D)                         \
  X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, glCheckFramebufferStatus)                     \
  X(PFNGLGENRENDERBUFFERSPROC, glGenRenderbuffers)                                 \
  X(PFNGLDELETERENDERBUFFERSPROC, glDeleteRenderbuffers)                           \
  X(PFNGLBINDRENDERBUFFERPROC, glBindRenderbuffer)                                 \
  X(PFNGLRENDERBUFFERSTORAGEPROC, glRenderbufferStorage)                           \
  X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, glFramebufferRenderbuffer)                   \
  X(PFNGLREADPIXELSPROC, glReadPixels)                                             \
  X(PFNGLFLUSHPROC, glFlush)

// For the first row this becomes extern PFNGLGETSTRINGPROC glGetString; and so on down the list.
// The extern matters because this header is included by several sources: without it each of them
// would define its own variables, and the link would fail on duplicates. The one definition of
// each pointer is in gl_api.cpp.
#define HALVICK_GL_DECLARE(type, name) extern type name;
// Expanded inside engine::gl, so the variables carry that scope and stay apart from global symbols
// that a linked GL library may export under the same names. The helper macro is dropped right
// after use, while the list itself stays defined because gl_api.cpp expands it twice more.
HALVICK_GL_FUNCTIONS(HALVICK_GL_DECLARE)
#undef HALVICK_GL_DECLARE

using GetProcAddress = void* (*)(const char* name);

// Loads every entry point; returns the name of the first one missing, or
// nullptr when all were found.
const char* LoadFunctions(GetProcAddress getProcAddress);

}  // namespace engine::gl

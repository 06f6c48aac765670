// The OpenGL entry points the renderer uses: the subset GL 3.3 core and OpenGL ES 3.0 share.
#pragma once
// On the desktop Mesa's libGL exports every core function, and calls through it reach an ES
// context as well, so no loader is needed. The browser build gets WebGL 2 through emscripten's
// ES 3.0 header; DC_GL_ES3_HEADERS compiles against that header here, to catch desktop-only use.
#define GL_GLEXT_PROTOTYPES 1
#if defined(__EMSCRIPTEN__) || defined(DC_GL_ES3_HEADERS)
#include <GLES3/gl3.h>
#else
#include <GL/glcorearb.h>
#endif

#include <cstring>

namespace dc {

/// True when the current context is OpenGL ES (or WebGL 2), false for desktop GL. Needs a
/// current context.
inline bool GlContextIsEs() {
#if defined(__EMSCRIPTEN__)
  return true;
#else
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  return version && std::strncmp(version, "OpenGL ES", 9) == 0;
#endif
}

}  // namespace dc

// The OpenGL 3.3 core entry points the renderer uses (the subset OpenGL ES 3.0 shares).
#pragma once
// The OpenGL 3.3 core entry points. Mesa's libGL exports every core function, so no loader is
// needed on the desktop; the renderer only uses what OpenGL ES 3.0 also has.
#ifdef __EMSCRIPTEN__
// The browser's WebGL 2 is OpenGL ES 3.0.
#include <GLES3/gl3.h>
#else
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#endif

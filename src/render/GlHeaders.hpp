#pragma once

// The OpenGL entry points the renderer uses. The desktop library exports the 3.3 core functions
// directly; a phone build swaps this header for the ES 3.0 one.
#ifdef __EMSCRIPTEN__
// The browser's WebGL 2 is OpenGL ES 3.0; it multisamples the canvas by itself, so enabling
// multisampling is a desktop step only.
#include <GLES3/gl3.h>
#define GB_GL_ES 1
#else
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#endif

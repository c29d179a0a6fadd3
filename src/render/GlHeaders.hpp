#pragma once

// The OpenGL entry points the renderer uses. The desktop library exports the 3.3 core functions
// directly; a phone build swaps this header for the ES 3.0 one.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#pragma once

// The one place the renderer gets its GL functions from: libepoxy on the desktop and on phones
// (it loads whatever the context is, desktop GL or GLES), the browser's WebGL 2 in the web build
// (emscripten's OpenGL ES 3.0 headers). Include it before any other GL header.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

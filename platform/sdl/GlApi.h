#pragma once
// The GL entry points the renderer calls: libepoxy's on the desktop (GL 3.3 core or OpenGL ES 3),
// the GLES 3 headers in the browser, where the context is always WebGL2 (the ES 3 path).

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace fw::gl {

// Whether the current context is desktop GL (GLSL 3.30) rather than OpenGL ES or WebGL2 (GLSL ES 3.00).
inline bool IsDesktopContext() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return epoxy_is_desktop_gl();
#endif
}

}  // namespace fw::gl

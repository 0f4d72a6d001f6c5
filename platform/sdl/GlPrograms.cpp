/*
 * Compiles and links the mesh and dynamic shader programs and looks up their uniform locations.
 * Each Build turns its variant into a block of defines and compiles shared shader bodies with it.
 * A failure in compiling or linking logs the driver's message, deletes what was created and comes
 * back as id 0, which Build reports as false. A GL context must be current.
 */
#include "platform/sdl/GlPrograms.h"

#include <string>

#include "platform/Log.h"
#include "platform/sdl/GlShaders.h"

namespace fw::gl {
namespace {

GLuint CompileShader(GLenum kind, const char* version, const std::string& defines, const char* body) {
    GLuint s = glCreateShader(kind);
    // The version line has to come first, as GLSL allows only comments and white space before it;
    // the defines must precede the body that tests them.
    const char* parts[3] = {version, defines.c_str(), body};
    glShaderSource(s, 3, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof(log) - 1, nullptr, log);
        Log::Error(std::string("Render: a shader did not compile: ") + log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

GLuint LinkProgram(const char* version, const std::string& defines, const char* vertex, const char* fragment) {
    GLuint vs = CompileShader(GL_VERTEX_SHADER, version, defines, vertex);
    GLuint fs = CompileShader(GL_FRAGMENT_SHADER, version, defines, fragment);
    // Checked only after both were compiled, so errors in both stages reach the log in one go. The
    // one that did compile is deleted here.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // While attached, a shader is only marked for deletion; it goes when the program does, so no
    // exit below has to free it.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof(log) - 1, nullptr, log);
        Log::Error(std::string("Render: a shader program did not link: ") + log);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

}  // namespace

bool MeshProgram::Build(const char* versionLine, unsigned featureBits) {
    features = featureBits;
    id = LinkProgram(versionLine, MeshVariantDefines(features), kMeshVertex, kMeshFragment);
    if (!id) return false;
    // A uniform this variant lacks, or that the driver dropped as unused, gives -1. GL ignores a
    // glUniform call on -1, so callers can set them all without asking which variant they hold.
    auto u = [&](const char* name) { return glGetUniformLocation(id, name); };
    viewProjection = u("uViewProjection");
    uvTransform = u("uUvTransform");
    color = u("uColor");
    texture = u("uTexture");
    sunDirection = u("uSunDirection");
    sunColor = u("uSunColor");
    ambientSky = u("uAmbientSky");
    ambientGround = u("uAmbientGround");
    cameraPosition = u("uCameraPosition");
    fogColor = u("uFogColor");
    fogRange = u("uFogRange");
    return true;
}

bool DynamicProgram::Build(const char* versionLine, int mode) {
    id = LinkProgram(versionLine, DynamicVariantDefines(mode), kDynamicVertex, kDynamicFragment);
    if (!id) return false;
    viewProjection = glGetUniformLocation(id, "uViewProjection");
    texture = glGetUniformLocation(id, "uTexture");
    outline = glGetUniformLocation(id, "uOutline");
    outlineEdge = glGetUniformLocation(id, "uOutlineEdge");
    return true;
}

}  // namespace fw::gl

#include "platform/sdl/GlRenderBackend.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ProceduralTextures.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ScreenImage.h"
#include "platform/render/ScreenText.h"
#include "platform/render/TextMesh.h"
#include "platform/sdl/GlShaders.h"

namespace fw {
namespace {

// GL objects of a mesh or texture; deleted with their data while the context lives.
class GpuMesh final : public GpuResource {
public:
    std::shared_ptr<bool> alive;
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    ~GpuMesh() override {
        if (!alive || !*alive) return;
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ibo);
    }
};

class GpuTexture final : public GpuResource {
public:
    std::shared_ptr<bool> alive;
    GLuint texture = 0, framebuffer = 0, depth = 0;
    ~GpuTexture() override {
        if (!alive || !*alive) return;
        glDeleteTextures(1, &texture);
        if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
        if (depth) glDeleteRenderbuffers(1, &depth);
    }
};

struct MeshVertex {
    float position[3];
    float normal[3];
    float uv[2];
    uint8_t color[4];
};

struct DynamicVertex {
    float position[3];
    float uv[2];
    uint8_t color[4];
};

// Per drawn object: the model matrix, then the inverse transpose of its 3×3 part for the normals.
constexpr size_t kInstanceFloats = 16 + 9;

uint8_t Byte(float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

GLuint CompileShader(GLenum kind, const char* version, const char* body) {
    GLuint s = glCreateShader(kind);
    const char* parts[2] = {version, body};
    glShaderSource(s, 2, parts, nullptr);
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

GLuint LinkProgram(const char* version, const char* vertex, const char* fragment) {
    GLuint vs = CompileShader(GL_VERTEX_SHADER, version, vertex);
    GLuint fs = CompileShader(GL_FRAGMENT_SHADER, version, fragment);
    if (!vs || !fs) return 0;
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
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

struct MeshProgram {
    GLuint id = 0;
    GLint viewProjection, uvTransform, color, texture, useTexture, lit, fog, sunDirection, sunColor, ambientSky,
        ambientGround, cameraPosition, fogColor, fogRange;
};

struct DynamicProgram {
    GLuint id = 0;
    GLint viewProjection, texture, mode;
};

enum DynamicMode { kColorOnly = 0, kPicture = 1, kGlyphs = 2 };

struct DrawItem {
    const Material* material;
    const Mesh* mesh;
    MeshRenderer* renderer;
    float distance;  // from the camera, for the blended ones
};

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct Plane4 {
    Vector3 n;
    float d;
};

void FrustumPlanes(const Matrix4& m, Plane4 out[6]) {
    auto row = [&](int i) { return Vector4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    Vector4 p[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (int i = 0; i < 6; ++i) out[i] = {Vector3(p[i]), p[i].w};
}

bool InFrustum(const Plane4 planes[6], const Bounds& b) {
    for (int i = 0; i < 6; ++i) {
        float r = math::Dot(b.extents, glm::abs(planes[i].n));
        if (math::Dot(planes[i].n, b.center) + planes[i].d < -r) return false;
    }
    return true;
}

}  // namespace

struct GlRenderBackend::Impl {
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    bool ready = false;
    MeshProgram meshProgram;
    DynamicProgram dynamicProgram;
    GLuint instanceBuffer = 0;
    size_t instanceCapacity = 0;  // bytes
    GLuint dynamicVao = 0, dynamicBuffer = 0;
    size_t dynamicCapacity = 0;  // bytes
    GLuint white = 0;
    TexturePtr softDot;
    int frameWidth = 0, frameHeight = 0;
    RenderStats* stats = nullptr;

    struct Batch {
        GLuint texture;
        int mode;
        GLint first;
        GLsizei count;
    };
    struct ScreenItem {
        int depth;
        int order;
        ScreenImage* image;
        ScreenText* text;
    };
    std::vector<DrawItem> opaque, blended;
    std::vector<float> instances;  // kInstanceFloats per drawn renderer
    std::vector<DynamicVertex> dynamicVertices;
    std::vector<Batch> batches;
    std::vector<ScreenItem> screenItems;

    ~Impl() {
        if (ready) {
            glDeleteProgram(meshProgram.id);
            glDeleteProgram(dynamicProgram.id);
            glDeleteBuffers(1, &instanceBuffer);
            glDeleteBuffers(1, &dynamicBuffer);
            glDeleteVertexArrays(1, &dynamicVao);
            glDeleteTextures(1, &white);
        }
        *alive = false;
    }

    template <typename T>
    T* Resident(std::unique_ptr<GpuResource>& slot) {
        auto* g = dynamic_cast<T*>(slot.get());
        if (g && g->alive != alive) {
            g->alive.reset();  // made by another context: forget it without touching GL
            slot.reset();
            g = nullptr;
        }
        return g;
    }

    GpuMesh* Upload(const Mesh& mesh) {
        GpuMesh* g = Resident<GpuMesh>(mesh.gpu);
        if (g && g->uploadedVersion == mesh.version()) return g;
        if (!g) {
            auto fresh = std::make_unique<GpuMesh>();
            fresh->alive = alive;
            glGenVertexArrays(1, &fresh->vao);
            glGenBuffers(1, &fresh->vbo);
            glGenBuffers(1, &fresh->ibo);
            glBindVertexArray(fresh->vao);
            glBindBuffer(GL_ARRAY_BUFFER, fresh->vbo);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, fresh->ibo);
            const GLsizei stride = sizeof(MeshVertex);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(MeshVertex, position));
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(MeshVertex, normal));
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(MeshVertex, uv));
            glEnableVertexAttribArray(3);
            glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, (void*)offsetof(MeshVertex, color));
            for (GLuint i = 4; i < 11; ++i) {
                glEnableVertexAttribArray(i);
                glVertexAttribDivisor(i, 1);
            }
            g = fresh.get();
            mesh.gpu = std::move(fresh);
        }
        std::vector<MeshVertex> vertices(mesh.positions.size());
        for (size_t i = 0; i < vertices.size(); ++i) {
            MeshVertex& v = vertices[i];
            const Vector3& p = mesh.positions[i];
            Vector3 n = i < mesh.normals.size() ? mesh.normals[i] : math::kUp;
            Vector2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vector2(0.0f);
            Color c = i < mesh.colors.size() ? mesh.colors[i] : Color();
            v = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}, {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}};
        }
        glBindVertexArray(g->vao);
        glBindBuffer(GL_ARRAY_BUFFER, g->vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(MeshVertex)), vertices.data(), GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(uint32_t)), mesh.indices.data(),
                     GL_STATIC_DRAW);
        g->indexCount = GLsizei(mesh.indices.size());
        g->uploadedVersion = mesh.version();
        return g;
    }

    void ApplySampling(const Texture& t) {
        GLint wrap = t.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        const bool nearest = t.filter == TextureFilter::Nearest;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
        GLint minFilter = t.mipmaps ? (nearest ? GL_NEAREST_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_LINEAR)
                                    : (nearest ? GL_NEAREST : GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    }

    GpuTexture* Target(const RenderTexture& t) {
        GpuTexture* g = Resident<GpuTexture>(t.gpu);
        if (g) return g;
        auto fresh = std::make_unique<GpuTexture>();
        fresh->alive = alive;
        glGenTextures(1, &fresh->texture);
        glBindTexture(GL_TEXTURE_2D, fresh->texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        ApplySampling(t);
        glGenRenderbuffers(1, &fresh->depth);
        glBindRenderbuffer(GL_RENDERBUFFER, fresh->depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t.width(), t.height());
        glGenFramebuffers(1, &fresh->framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, fresh->framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, fresh->texture, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, fresh->depth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Error("Render: an off-screen target could not be made");
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        fresh->uploadedVersion = t.version();
        g = fresh.get();
        t.gpu = std::move(fresh);
        return g;
    }

    GLuint TextureName(const Texture* t) {
        if (!t) return white;
        if (t->isRenderTarget()) return Target(static_cast<const RenderTexture&>(*t))->texture;
        GpuTexture* g = Resident<GpuTexture>(t->gpu);
        if (g && g->uploadedVersion == t->version()) return g->texture;
        const size_t channels = t->singleChannel ? 1 : 4;
        if (t->width() <= 0 || t->height() <= 0 ||
            t->pixels().size() < size_t(t->width()) * size_t(t->height()) * channels)
            return white;
        if (!g) {
            auto fresh = std::make_unique<GpuTexture>();
            fresh->alive = alive;
            glGenTextures(1, &fresh->texture);
            g = fresh.get();
            t->gpu = std::move(fresh);
        }
        glBindTexture(GL_TEXTURE_2D, g->texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        if (t->singleChannel) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, t->width(), t->height(), 0, GL_RED, GL_UNSIGNED_BYTE, t->pixels().data());
        } else {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         t->pixels().data());
        }
        ApplySampling(*t);
        if (t->mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
        g->uploadedVersion = t->version();
        return g->texture;
    }

    bool Initialise() {
        const bool es = !epoxy_is_desktop_gl();
        const char* version = gl::ShaderVersionLine(es);
        meshProgram.id = LinkProgram(version, gl::kMeshVertex, gl::kMeshFragment);
        dynamicProgram.id = LinkProgram(version, gl::kDynamicVertex, gl::kDynamicFragment);
        if (!meshProgram.id || !dynamicProgram.id) return false;
        MeshProgram& m = meshProgram;
        auto u = [&](const char* name) { return glGetUniformLocation(m.id, name); };
        m.viewProjection = u("uViewProjection");
        m.uvTransform = u("uUvTransform");
        m.color = u("uColor");
        m.texture = u("uTexture");
        m.useTexture = u("uUseTexture");
        m.lit = u("uLit");
        m.fog = u("uFog");
        m.sunDirection = u("uSunDirection");
        m.sunColor = u("uSunColor");
        m.ambientSky = u("uAmbientSky");
        m.ambientGround = u("uAmbientGround");
        m.cameraPosition = u("uCameraPosition");
        m.fogColor = u("uFogColor");
        m.fogRange = u("uFogRange");
        DynamicProgram& d = dynamicProgram;
        d.viewProjection = glGetUniformLocation(d.id, "uViewProjection");
        d.texture = glGetUniformLocation(d.id, "uTexture");
        d.mode = glGetUniformLocation(d.id, "uMode");

        glGenBuffers(1, &instanceBuffer);
        glGenVertexArrays(1, &dynamicVao);
        glGenBuffers(1, &dynamicBuffer);
        glBindVertexArray(dynamicVao);
        glBindBuffer(GL_ARRAY_BUFFER, dynamicBuffer);
        const GLsizei stride = sizeof(DynamicVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(DynamicVertex, position));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(DynamicVertex, uv));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, (void*)offsetof(DynamicVertex, color));
        glBindVertexArray(0);

        const uint8_t px[4] = {255, 255, 255, 255};
        glGenTextures(1, &white);
        glBindTexture(GL_TEXTURE_2D, white);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        softDot = ProceduralTextures::SoftDot(64);
        ready = true;
        return true;
    }

    // ---- dynamic geometry ---------------------------------------------------------------------
    void PushVertex(const Vector3& p, const Vector2& uv, const Color& c) {
        dynamicVertices.push_back({{p.x, p.y, p.z}, {uv.x, uv.y}, {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}});
    }
    // Corners a, b, c, d in order around the quad.
    void PushQuad(GLuint texture, int mode, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                  const Vector2& uvMin, const Vector2& uvMax, const Color& color) {
        if (batches.empty() || batches.back().texture != texture || batches.back().mode != mode) {
            batches.push_back({texture, mode, GLint(dynamicVertices.size()), 0});
        }
        PushVertex(a, uvMin, color);
        PushVertex(b, {uvMax.x, uvMin.y}, color);
        PushVertex(c, uvMax, color);
        PushVertex(a, uvMin, color);
        PushVertex(c, uvMax, color);
        PushVertex(d, {uvMin.x, uvMax.y}, color);
        batches.back().count += 6;
    }

    void FlushDynamic(const Matrix4& viewProjection) {
        if (dynamicVertices.empty()) {
            batches.clear();
            return;
        }
        glBindVertexArray(dynamicVao);
        glBindBuffer(GL_ARRAY_BUFFER, dynamicBuffer);
        size_t bytes = dynamicVertices.size() * sizeof(DynamicVertex);
        if (bytes > dynamicCapacity) dynamicCapacity = std::max(bytes, dynamicCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(dynamicCapacity), nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), dynamicVertices.data());
        glUseProgram(dynamicProgram.id);
        glUniformMatrix4fv(dynamicProgram.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
        glUniform1i(dynamicProgram.texture, 0);
        glActiveTexture(GL_TEXTURE0);
        for (const Batch& b : batches) {
            glBindTexture(GL_TEXTURE_2D, b.texture);
            glUniform1i(dynamicProgram.mode, b.mode);
            glDrawArrays(GL_TRIANGLES, b.first, b.count);
            ++stats->drawCalls;
            stats->triangles += b.count / 3;
        }
        dynamicVertices.clear();
        batches.clear();
    }

    // ---- meshes ---------------------------------------------------------------------------------
    void SetMaterial(const Material& m, const SceneLighting& light) {
        const MeshProgram& p = meshProgram;
        glUniform4f(p.color, m.color.r, m.color.g, m.color.b, m.color.a);
        glUniform4f(p.uvTransform, m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x,
                    m.mainTextureOffset.y);
        glUniform1i(p.useTexture, m.mainTexture ? 1 : 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, TextureName(m.mainTexture.get()));
        glUniform1i(p.lit, m.lit ? 1 : 0);
        glUniform1i(p.fog, m.fog && light.fog ? 1 : 0);
        if (m.doubleSided) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
        }
    }

    void DrawInstances(const Mesh& mesh, size_t firstInstance, size_t count) {
        GpuMesh* g = Upload(mesh);
        if (g->indexCount == 0) return;
        glBindVertexArray(g->vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        const size_t base = firstInstance * kInstanceFloats * sizeof(float);
        const GLsizei stride = kInstanceFloats * sizeof(float);
        for (GLuint i = 0; i < 4; ++i) {
            glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, stride, (void*)(base + i * 16));
        }
        for (GLuint i = 0; i < 3; ++i) {
            glVertexAttribPointer(8 + i, 3, GL_FLOAT, GL_FALSE, stride, (void*)(base + 64 + i * 12));
        }
        glDrawElementsInstanced(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(count));
        ++stats->drawCalls;
        stats->triangles += int64_t(g->indexCount / 3) * int64_t(count);
    }

    void UploadInstances() {
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        size_t bytes = instances.size() * sizeof(float);
        if (bytes > instanceCapacity) instanceCapacity = std::max(bytes, instanceCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity), nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), instances.data());
    }

    void PushInstance(const MeshRenderer& r) {
        const Matrix4& m = r.transform().localToWorldMatrix();
        const glm::mat3 n = glm::inverseTranspose(glm::mat3(m));
        instances.insert(instances.end(), &m[0][0], &m[0][0] + 16);
        instances.insert(instances.end(), &n[0][0], &n[0][0] + 9);
    }

    void DrawCamera(Camera& camera, RenderSystem& world) {
        Rect px = camera.pixelRect();
        if (px.width < 1.0f || px.height < 1.0f) return;
        ++stats->camerasDrawn;
        GLuint framebuffer = camera.targetTexture ? Target(*camera.targetTexture)->framebuffer : 0;
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        const GLint vx = GLint(px.x), vy = GLint(px.y), vw = GLsizei(px.width), vh = GLsizei(px.height);
        glViewport(vx, vy, vw, vh);
        if (camera.clearFlags != CameraClearFlags::Nothing) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(vx, vy, vw, vh);
            glDepthMask(GL_TRUE);
            if (camera.clearFlags == CameraClearFlags::Color) {
                const Color& bg = camera.backgroundColor;
                glClearColor(bg.r, bg.g, bg.b, 1.0f);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            } else {
                glClear(GL_DEPTH_BUFFER_BIT);
            }
            glDisable(GL_SCISSOR_TEST);
        }
        const Matrix4 view = camera.worldToCameraMatrix();
        const Matrix4 viewProjection = camera.projectionMatrix() * view;
        Plane4 planes[6];
        FrustumPlanes(viewProjection, planes);
        const Vector3 eye = camera.transform().position();
        auto prepareStart = std::chrono::steady_clock::now();

        // Gather what this camera sees.
        opaque.clear();
        blended.clear();
        for (MeshRenderer* r : world.meshRenderers()) {
            const Material* m = r->sharedMaterial().get();
            if (!r->mesh || !m || !camera.DrawsLayer(r->gameObject().layer())) continue;
            Bounds b = r->bounds();
            if (!InFrustum(planes, b)) continue;
            DrawItem item{m, r->mesh.get(), r, 0.0f};
            if (m->transparent) {
                item.distance = math::Distance(b.center, eye);
                blended.push_back(item);
            } else {
                opaque.push_back(item);
            }
        }
        std::sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
            return a.material != b.material ? a.material < b.material : a.mesh < b.mesh;
        });
        // std::sort, not stable_sort: the stable one takes a scratch buffer every frame.
        std::sort(blended.begin(), blended.end(), [](const DrawItem& a, const DrawItem& b) {
            if (a.material->renderQueue != b.material->renderQueue) return a.material->renderQueue < b.material->renderQueue;
            if (a.distance != b.distance) return a.distance > b.distance;
            return a.renderer < b.renderer;
        });
        instances.clear();
        for (const DrawItem& item : opaque) PushInstance(*item.renderer);
        for (const DrawItem& item : blended) PushInstance(*item.renderer);
        stats->objectsDrawn += int(opaque.size() + blended.size());
        stats->prepareSeconds += SecondsSince(prepareStart);

        const SceneLighting& light = world.lighting();
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glFrontFace(GL_CW);
        glCullFace(GL_BACK);
        if (!instances.empty()) {
            UploadInstances();
            const MeshProgram& p = meshProgram;
            glUseProgram(p.id);
            glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
            glUniform1i(p.texture, 0);
            Vector3 toSun = -math::Normalized(light.sunDirection);
            glUniform3f(p.sunDirection, toSun.x, toSun.y, toSun.z);
            glUniform3f(p.sunColor, light.sunColor.r, light.sunColor.g, light.sunColor.b);
            glUniform3f(p.ambientSky, light.ambientSky.r, light.ambientSky.g, light.ambientSky.b);
            glUniform3f(p.ambientGround, light.ambientGround.r, light.ambientGround.g, light.ambientGround.b);
            glUniform3f(p.cameraPosition, eye.x, eye.y, eye.z);
            glUniform3f(p.fogColor, light.fogColor.r, light.fogColor.g, light.fogColor.b);
            glUniform2f(p.fogRange, light.fogStart, light.fogEnd);

            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
            // Opaque: one draw per run of the same material and mesh.
            const Material* current = nullptr;
            for (size_t i = 0; i < opaque.size();) {
                size_t j = i + 1;
                while (j < opaque.size() && opaque[j].material == opaque[i].material && opaque[j].mesh == opaque[i].mesh) ++j;
                if (opaque[i].material != current) {
                    current = opaque[i].material;
                    SetMaterial(*current, light);
                }
                DrawInstances(*opaque[i].mesh, i, j - i);
                i = j;
            }
            // Blended: far first, one at a time.
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            for (size_t i = 0; i < blended.size(); ++i) {
                if (blended[i].material != current) {
                    current = blended[i].material;
                    SetMaterial(*current, light);
                }
                DrawInstances(*blended[i].mesh, opaque.size() + i, 1);
            }
        }

        // Lines, 3D text and particles: blended, depth-tested, not written.
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        prepareStart = std::chrono::steady_clock::now();
        const Vector3 camRight = camera.transform().right(), camUp = camera.transform().up();
        for (LineRenderer* line : world.lineRenderers()) {
            if (!camera.DrawsLayer(line->gameObject().layer())) continue;
            for (int i = 0; i + 1 < line->positionCount(); ++i) {
                Vector3 a = line->WorldPosition(i), b = line->WorldPosition(i + 1);
                Vector3 side = math::Normalized(math::Cross(b - a, eye - (a + b) * 0.5f)) * (line->width * 0.5f);
                PushQuad(white, kColorOnly, a - side, b - side, b + side, a + side, {0, 0}, {1, 1}, line->color);
            }
        }
        FontAtlas& font = world.font();
        for (TextMesh* text : world.textMeshes()) {
            if (!camera.DrawsLayer(text->gameObject().layer()) || text->text.empty()) continue;
            const TextLayoutResult& layout = text->Layout();
            if (layout.quads.empty()) continue;
            const GLuint atlas = TextureName(font.texture().get());
            const Matrix4& m = text->transform().localToWorldMatrix();
            for (const GlyphQuad& q : layout.quads) {
                auto at = [&](float x, float y) { return Vector3(m * Vector4(x, y, 0.0f, 1.0f)); };
                PushQuad(atlas, kGlyphs, at(q.min.x, q.min.y), at(q.max.x, q.min.y), at(q.max.x, q.max.y),
                         at(q.min.x, q.max.y), q.uvMin, q.uvMax, text->color);
            }
        }
        for (ParticleSystem* ps : world.particleSystems()) {
            if (!camera.DrawsLayer(ps->gameObject().layer()) || ps->particleCount() == 0) continue;
            const GLuint tex = TextureName(ps->texture ? ps->texture.get() : softDot.get());
            for (const Particle& p : ps->particles()) {
                float h = ps->SizeOf(p) * 0.5f;
                Vector3 r = camRight * h, u = camUp * h;
                PushQuad(tex, kPicture, p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u,
                         {0, 0}, {1, 1}, ps->ColorOf(p));
            }
        }
        stats->prepareSeconds += SecondsSince(prepareStart);
        FlushDynamic(viewProjection);

        // The camera's fade over its own picture.
        if (camera.fadeColor.a > 0.0f) {
            glDisable(GL_DEPTH_TEST);
            PushQuad(white, kColorOnly, {-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}, {0, 0}, {1, 1}, camera.fadeColor);
            FlushDynamic(Matrix4(1.0f));
        }
        glDepthMask(GL_TRUE);
    }

    void DrawScreenLayer(RenderSystem& world, int width, int height) {
        screenItems.clear();
        for (ScreenImage* image : world.screenImages()) {
            screenItems.push_back({image->depth, int(screenItems.size()), image, nullptr});
        }
        for (ScreenText* text : world.screenTexts()) {
            if (!text->text.empty()) screenItems.push_back({text->depth, int(screenItems.size()), nullptr, text});
        }
        if (screenItems.empty()) return;
        // Equal depths keep their registration order (pictures before texts).
        std::sort(screenItems.begin(), screenItems.end(), [](const ScreenItem& a, const ScreenItem& b) {
            return a.depth != b.depth ? a.depth < b.depth : a.order < b.order;
        });
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        FontAtlas& font = world.font();
        for (const ScreenItem& item : screenItems) {
            if (ScreenImage* img = item.image) {
                const Rect& r = img->pixelRect;
                const Rect& uv = img->uvRect;
                PushQuad(TextureName(img->texture.get()), img->texture ? kPicture : kColorOnly, {r.x, r.y, 0},
                         {r.x + r.width, r.y, 0}, {r.x + r.width, r.y + r.height, 0}, {r.x, r.y + r.height, 0},
                         {uv.x, uv.y}, {uv.x + uv.width, uv.y + uv.height}, img->color);
            } else {
                ScreenText* text = item.text;
                const TextLayoutResult& layout = text->Layout();
                const GLuint atlas = TextureName(font.texture().get());
                const Vector2 o = text->position;
                for (const GlyphQuad& q : layout.quads) {
                    PushQuad(atlas, kGlyphs, {o.x + q.min.x, o.y + q.min.y, 0}, {o.x + q.max.x, o.y + q.min.y, 0},
                             {o.x + q.max.x, o.y + q.max.y, 0}, {o.x + q.min.x, o.y + q.max.y, 0}, q.uvMin, q.uvMax,
                             text->color);
                }
            }
        }
        const Matrix4 pixels = glm::ortho(0.0f, float(width), 0.0f, float(height), -1.0f, 1.0f);
        FlushDynamic(pixels);
    }
};

GlRenderBackend::GlRenderBackend() : impl_(std::make_unique<Impl>()) {}
GlRenderBackend::~GlRenderBackend() = default;

bool GlRenderBackend::Initialise() { return impl_->Initialise(); }

void GlRenderBackend::DrawFrame(Engine&, RenderSystem& world) {
    Impl& d = *impl_;
    if (!d.ready) return;
    d.stats = &world.mutableStats();
    d.frameWidth = world.screen().width;
    d.frameHeight = world.screen().height;
    // The screen starts dark where no camera draws.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, d.frameWidth, d.frameHeight);
    glDepthMask(GL_TRUE);
    glClearColor(0.08f, 0.08f, 0.1f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (Camera* camera : world.camerasByDepth()) d.DrawCamera(*camera, world);
    d.DrawScreenLayer(world, d.frameWidth, d.frameHeight);
    glBindVertexArray(0);
    if (finishEachFrame) {
        auto start = std::chrono::steady_clock::now();
        glFinish();
        world.mutableStats().finishSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
}

bool GlRenderBackend::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    Impl& d = *impl_;
    if (!d.ready || d.frameWidth <= 0 || d.frameHeight <= 0) return false;
    width = d.frameWidth;
    height = d.frameHeight;
    const size_t row = size_t(width) * 4;
    std::vector<uint8_t> bottomUp(row * size_t(height));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    rgba.resize(bottomUp.size());
    for (int y = 0; y < height; ++y) {
        std::memcpy(&rgba[size_t(y) * row], &bottomUp[size_t(height - 1 - y) * row], row);
    }
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the screen is opaque
    return true;
}

}  // namespace fw

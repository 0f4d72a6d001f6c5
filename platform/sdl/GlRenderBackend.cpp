#include "platform/sdl/GlRenderBackend.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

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
#include "platform/sdl/GlApi.h"
#include "platform/sdl/GlDynamicBatch.h"
#include "platform/sdl/GlPrograms.h"
#include "platform/sdl/GlResourceCache.h"
#include "platform/sdl/GlShaders.h"

namespace fw {

using namespace gl;

namespace {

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
    bool ready = false;
    GlResourceCache cache;
    GlDynamicBatch dynamic;
    MeshProgram meshProgram;
    DynamicProgram dynamicProgram;
    GLuint instanceBuffer = 0;
    size_t instanceCapacity = 0;  // bytes
    TexturePtr softDot;
    int frameWidth = 0, frameHeight = 0;
    RenderStats* stats = nullptr;
    bool reportedError = false;

    struct ScreenItem {
        int depth;
        int order;
        ScreenImage* image;
        ScreenText* text;
    };
    std::vector<DrawItem> opaque, blended;
    std::vector<float> instances;  // kInstanceFloats per drawn renderer
    std::vector<ScreenItem> screenItems;
    struct TextItem {
        float distance;  // from the camera
        TextMesh* text;
    };
    std::vector<TextItem> texts;

    ~Impl() {
        if (meshProgram.id) glDeleteProgram(meshProgram.id);
        if (dynamicProgram.id) glDeleteProgram(dynamicProgram.id);
        if (instanceBuffer) glDeleteBuffers(1, &instanceBuffer);
    }

    bool Initialise() {
        const char* version = ShaderVersionLine(!IsDesktopContext());
        if (!meshProgram.Build(version) || !dynamicProgram.Build(version)) return false;
        glGenBuffers(1, &instanceBuffer);
        cache.Initialise();
        dynamic.Initialise();
        softDot = ProceduralTextures::SoftDot(64);
        ready = true;
        return true;
    }

    // ---- meshes ---------------------------------------------------------------------------------
    void SetMaterial(const Material& m, const SceneLighting& light) {
        const MeshProgram& p = meshProgram;
        glUniform4f(p.color, m.color.r, m.color.g, m.color.b, m.color.a);
        glUniform4f(p.uvTransform, m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x,
                    m.mainTextureOffset.y);
        glUniform1i(p.useTexture, m.mainTexture ? 1 : 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, cache.TextureName(m.mainTexture.get()));
        glUniform1i(p.lit, m.lit ? 1 : 0);
        glUniform1i(p.fog, m.fog && light.fog ? 1 : 0);
        if (m.doubleSided) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
        }
    }

    void DrawInstances(const Mesh& mesh, size_t firstInstance, size_t count) {
        const GlResourceCache::MeshBuffers g = cache.Upload(mesh);
        if (g.indexCount == 0) return;
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        const size_t base = firstInstance * kInstanceFloats * sizeof(float);
        const GLsizei stride = kInstanceFloats * sizeof(float);
        for (GLuint i = 0; i < 4; ++i) {
            glVertexAttribPointer(kFirstInstanceAttribute + i, 4, GL_FLOAT, GL_FALSE, stride, (void*)(base + i * 16));
        }
        for (GLuint i = 0; i < 3; ++i) {
            glVertexAttribPointer(kFirstInstanceAttribute + 4 + i, 3, GL_FLOAT, GL_FALSE, stride, (void*)(base + 64 + i * 12));
        }
        glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(count));
        ++stats->drawCalls;
        stats->triangles += int64_t(g.indexCount / 3) * int64_t(count);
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
        GLuint framebuffer = camera.targetTexture ? cache.Framebuffer(*camera.targetTexture) : 0;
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
        const Vector3 camForward = camera.transform().forward();
        // Metres one pixel covers at a depth along the view.
        const float pixelAtUnitDepth = 2.0f * std::tan(camera.fieldOfView * 0.5f * math::kDeg2Rad) / px.height;
        for (LineRenderer* line : world.lineRenderers()) {
            if (!camera.DrawsLayer(line->gameObject().layer())) continue;
            if (line->style == LineStyle::Dotted) {
                const GLuint dot = cache.TextureName(line->dotTexture ? line->dotTexture.get() : softDot.get());
                line->ForEachDot([&](const Vector3& p) {
                    const float pixel = camera.orthographic ? 2.0f * camera.orthographicSize / px.height
                                                            : pixelAtUnitDepth * math::Dot(p - eye, camForward);
                    const float h = 0.5f * std::max(line->width, line->minDotPixels * pixel);
                    const Vector3 r = camRight * h, u = camUp * h;
                    dynamic.PushQuad(dot, kPicture, p - r - u, p + r - u, p + r + u, p - r + u, {0, 0}, {1, 1}, line->color);
                });
                continue;
            }
            for (int i = 0; i + 1 < line->positionCount(); ++i) {
                Vector3 a = line->WorldPosition(i), b = line->WorldPosition(i + 1);
                Vector3 side = math::Normalized(math::Cross(b - a, eye - (a + b) * 0.5f)) * (line->width * 0.5f);
                dynamic.PushQuad(cache.white(), kColorOnly, a - side, b - side, b + side, a + side, {0, 0}, {1, 1}, line->color);
            }
        }
        FontAtlas& font = world.font();
        // Blended like the see-through meshes: far first, so that a text's shadow behind it stays behind.
        texts.clear();
        for (TextMesh* text : world.textMeshes()) {
            if (!camera.DrawsLayer(text->gameObject().layer()) || text->text.empty()) continue;
            texts.push_back({math::Distance(text->transform().position(), eye), text});
        }
        std::sort(texts.begin(), texts.end(), [](const TextItem& a, const TextItem& b) {
            return a.distance != b.distance ? a.distance > b.distance : a.text < b.text;
        });
        for (const TextItem& item : texts) {
            TextMesh* text = item.text;
            const TextLayoutResult& layout = text->Layout();
            if (layout.quads.empty()) continue;
            const GLuint atlas = cache.TextureName(font.texture().get());
            const Matrix4& m = text->transform().localToWorldMatrix();
            const float outlineEdge = 0.5f * (1.0f - std::clamp(text->outlineWidth, 0.0f, 1.0f));
            for (const GlyphQuad& q : layout.quads) {
                auto at = [&](float x, float y) { return Vector3(m * Vector4(x, y, 0.0f, 1.0f)); };
                dynamic.PushQuad(atlas, kGlyphs, at(q.min.x, q.min.y), at(q.max.x, q.min.y), at(q.max.x, q.max.y),
                         at(q.min.x, q.max.y), q.uvMin, q.uvMax, text->color, text->outlineColor, outlineEdge);
            }
        }
        for (ParticleSystem* ps : world.particleSystems()) {
            if (!camera.DrawsLayer(ps->gameObject().layer()) || ps->particleCount() == 0) continue;
            const GLuint tex = cache.TextureName(ps->texture ? ps->texture.get() : softDot.get());
            for (const Particle& p : ps->particles()) {
                float h = ps->SizeOf(p) * 0.5f;
                Vector3 r = camRight * h, u = camUp * h;
                dynamic.PushQuad(tex, kPicture, p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u,
                         {0, 0}, {1, 1}, ps->ColorOf(p));
            }
        }
        stats->prepareSeconds += SecondsSince(prepareStart);
        dynamic.Flush(dynamicProgram, viewProjection, *stats);

        // The camera's fade over its own picture.
        if (camera.fadeColor.a > 0.0f) {
            glDisable(GL_DEPTH_TEST);
            dynamic.PushQuad(cache.white(), kColorOnly, {-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}, {0, 0}, {1, 1}, camera.fadeColor);
            dynamic.Flush(dynamicProgram, Matrix4(1.0f), *stats);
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
                dynamic.PushQuad(cache.TextureName(img->texture.get()), img->texture ? kPicture : kColorOnly, {r.x, r.y, 0},
                         {r.x + r.width, r.y, 0}, {r.x + r.width, r.y + r.height, 0}, {r.x, r.y + r.height, 0},
                         {uv.x, uv.y}, {uv.x + uv.width, uv.y + uv.height}, img->color);
            } else {
                ScreenText* text = item.text;
                const TextLayoutResult& layout = text->Layout();
                const GLuint atlas = cache.TextureName(font.texture().get());
                const Vector2 o = text->position;
                for (const GlyphQuad& q : layout.quads) {
                    dynamic.PushQuad(atlas, kGlyphs, {o.x + q.min.x, o.y + q.min.y, 0}, {o.x + q.max.x, o.y + q.min.y, 0},
                             {o.x + q.max.x, o.y + q.max.y, 0}, {o.x + q.min.x, o.y + q.max.y, 0}, q.uvMin, q.uvMax,
                             text->color);
                }
            }
        }
        const Matrix4 pixels = glm::ortho(0.0f, float(width), 0.0f, float(height), -1.0f, 1.0f);
        dynamic.Flush(dynamicProgram, pixels, *stats);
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
    // One check a frame; a fault is told once so that a broken driver cannot flood the log.
    if (GLenum error = glGetError(); error != GL_NO_ERROR && !d.reportedError) {
        char code[16];
        std::snprintf(code, sizeof(code), "0x%04X", unsigned(error));
        Log::Error(std::string("Render: the GL driver reported error ") + code + " while drawing a frame");
        d.reportedError = true;
    }
    if (flushEachFrame && !finishEachFrame) glFlush();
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

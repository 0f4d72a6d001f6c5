#include "platform/sdl/GlRenderBackend.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <tuple>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PlainDetail.h"
#include "platform/render/ProceduralTextures.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ScreenImage.h"
#include "platform/render/ScreenText.h"
#include "platform/render/TextMesh.h"
#include "platform/sdl/GlApi.h"
#include "platform/sdl/GlDrawFilter.h"
#include "platform/sdl/GlDynamicBatch.h"
#include "platform/sdl/GlPrograms.h"
#include "platform/sdl/GlResourceCache.h"
#include "platform/sdl/GlScaledView.h"
#include "platform/sdl/GlShaders.h"
#include "platform/sdl/GlStreamBuffer.h"

namespace fw {

using namespace gl;

namespace {

struct DrawItem {
    const Material* material;
    const Mesh* mesh;
    MeshRenderer* renderer;
    float distance;  // from the camera: to the nearest point of the bounds (opaque), to their centre (blended)
    bool plain = false;  // far enough for its texture's average colour in place of the texture
};

// Consecutive opaque items of one material and mesh: one instanced draw.
struct DrawRun {
    uint32_t first, count;  // in the opaque items
    int queue;
    float distance;         // of its nearest item
    uint32_t instanceBase;  // its first instance in the instance stream
};

// Where a camera's picture goes: a framebuffer and the share of the camera's pixel rectangle it has.
struct Surface {
    GLuint framebuffer = 0;
    float scaleX = 1.0f, scaleY = 1.0f;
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

// The shader variant a material needs under this light on a curved or a flat mesh.
unsigned FeaturesOf(const Material& m, const SceneLighting& light, bool curved) {
    unsigned f = 0;
    if (m.mainTexture) f |= kTextured;
    if (m.lit) f |= kLit;
    if (m.lit && m.doubleSided) f |= kTwoSidedLight;
    if (m.lit && curved) f |= kPixelLight;
    if (m.fog && light.fog) f |= kFog;
    if (m.sky) f |= kSky;
    return f;
}

bool ValidVariant(unsigned features) { return (features & kLit) || !(features & (kTwoSidedLight | kPixelLight)); }

void BlendedState() {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
}

// A mesh variant in one blend state with one texture, or a dynamic one with a texture and depth test:
// what the driver builds a shader for on first use.
// The driver builds its code per program, state and kind of sampling (the filters, the wrap, the
// channels, whether the sides are powers of two), not per picture: one warm-up per kind is enough, and
// each more keeps memory for nothing. The meshes in view get one each (some of the driver's work is per
// mesh); those of hidden objects (the menus away) share one per kind of mesh.
unsigned SamplingKind(const Texture* t) {
    if (!t) return 0;
    const auto powerOfTwo = [](int n) { return n > 0 && (n & (n - 1)) == 0; };
    return 1u | (t->wrap == TextureWrap::Repeat ? 2u : 0u) | (t->filter == TextureFilter::Nearest ? 4u : 0u) |
           (t->mipmaps && !t->isRenderTarget() ? 8u : 0u) | (t->singleChannel ? 16u : 0u) |
           (powerOfTwo(t->width()) ? 32u : 0u) | (powerOfTwo(t->height()) ? 64u : 0u) | (t->blendMipLevels ? 0u : 128u);
}
int MeshKind(const Mesh& m) {
    const size_t v = m.vertexCount(), i = m.indices.size();
    return (v > 4096 ? 1 : 0) + (i > 4096 ? 2 : 0) + (v > 65535 ? 4 : 0);
}
struct MeshWarmUp {
    unsigned features;
    bool blended;
    unsigned sampling;
    GLuint texture;  // one picture of that kind
    const Mesh* mesh;
    const Mesh* own = nullptr;  // a mesh in view now gets a warm-up of its own
    int meshKind = MeshKind(*mesh);
    bool operator<(const MeshWarmUp& o) const {
        return std::tie(features, blended, sampling, meshKind, own) < std::tie(o.features, o.blended, o.sampling, o.meshKind, o.own);
    }
    bool operator==(const MeshWarmUp& o) const {
        return std::tie(features, blended, sampling, meshKind, own) == std::tie(o.features, o.blended, o.sampling, o.meshKind, o.own);
    }
};
struct DynamicWarmUp {
    int mode;
    unsigned sampling;
    GLuint texture;
    bool operator<(const DynamicWarmUp& o) const { return std::tie(mode, sampling) < std::tie(o.mode, o.sampling); }
    bool operator==(const DynamicWarmUp& o) const { return std::tie(mode, sampling) == std::tie(o.mode, o.sampling); }
};

}  // namespace

struct GlRenderBackend::Impl {
    bool ready = false;
    GlResourceCache cache;
    GlDynamicBatch dynamic;
    GlScaledView scaledView;
    GlDrawFilter filter;
    // Built for what the loaded scenes use, when they load (each costs the driver about a megabyte);
    // one first needed later is built at its first use, with a warning.
    MeshProgram meshPrograms[kMeshVariantCount];
    MeshVariantSet refusedPrograms = 0;  // a bit per mesh variant the driver would not build: not tried again
    const char* shaderVersion = nullptr;
    bool preloaded = false;  // a scene's load has readied the renderer for what it shows
    DynamicProgram dynamicPrograms[kDynamicModeCount];
    GlStreamBuffer instanceStream;
    TexturePtr softDot;
    RenderTexturePtr pictureStandIn = std::make_shared<RenderTexture>(3, 3);
    GLuint warmFramebuffer = 0, warmColor = 0, warmDepth = 0;  // a tiny RGBA8 target like the off-screen ones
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
    std::vector<DrawRun> runs;
    std::vector<float> instances;  // kInstanceFloats per drawn renderer
    std::vector<ScreenItem> screenItems;
    std::vector<MeshWarmUp> meshWarmUps;        // waiting for the next frame
    // Their meshes, kept until then: the scene that loaded them may be put away before the next drawn
    // frame (drawing pauses while the window is minimised).
    std::vector<MeshPtr> warmUpMeshes;
    // The warm-ups bind their textures by name at the frame's end: held till then, so that a texture
    // whose scene goes in the meantime keeps its name.
    std::vector<TexturePtr> warmUpTextures;
    std::vector<DynamicWarmUp> dynamicWarmUps;
    std::vector<MeshRenderer*> preloadRenderers;
    std::vector<const Texture*> targets;  // camera pictures that materials may show
    MeshVariantSet preparedPrograms = 0;  // a bit per mesh variant that has this camera's uniforms
    struct TextItem {
        float distance;  // from the camera
        TextMesh* text;
    };
    std::vector<TextItem> texts;

    ~Impl() {
        for (MeshProgram& p : meshPrograms) {
            if (p.id) glDeleteProgram(p.id);
        }
        for (DynamicProgram& p : dynamicPrograms) {
            if (p.id) glDeleteProgram(p.id);
        }
        if (warmFramebuffer) glDeleteFramebuffers(1, &warmFramebuffer);
        if (warmColor) glDeleteRenderbuffers(1, &warmColor);
        if (warmDepth) glDeleteRenderbuffers(1, &warmDepth);
    }

    bool Initialise() {
        shaderVersion = ShaderVersionLine(!IsDesktopContext());
        // The plain mesh variant shows now that this context takes the mesh shaders at all; the text
        // and picture programs serve every screen.
        if (!meshPrograms[0].Build(shaderVersion, 0)) return false;
        for (int mode = 0; mode < kDynamicModeCount; ++mode) {
            if (!dynamicPrograms[mode].Build(shaderVersion, mode)) return false;
        }
        instanceStream.Initialise();
        filter.ReadEnvironment();
        cache.nearestMipmaps = filter.nearestMip;
        cache.Initialise();
        dynamic.Initialise();
        softDot = ProceduralTextures::SoftDot(64);
        glGenRenderbuffers(1, &warmColor);
        glBindRenderbuffer(GL_RENDERBUFFER, warmColor);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 4, 4);
        glGenRenderbuffers(1, &warmDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, warmDepth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, 4, 4);
        glGenFramebuffers(1, &warmFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, warmFramebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, warmColor);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, warmDepth);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        ready = true;
        return true;
    }

    // ---- shader programs ------------------------------------------------------------------------
    bool BuildMeshProgram(unsigned features) {
        MeshProgram& p = meshPrograms[features];
        if (p.id) return true;
        if (!ValidVariant(features) || (refusedPrograms & (MeshVariantSet(1) << features))) return false;
        if (p.Build(shaderVersion, features)) return true;
        refusedPrograms |= MeshVariantSet(1) << features;
        return false;
    }

    // Exactly the variants in `needed` afterwards: those no loaded scene uses any more go.
    void KeepMeshPrograms(MeshVariantSet needed) {
        for (unsigned f = 0; f < kMeshVariantCount; ++f) {
            MeshProgram& p = meshPrograms[f];
            if (needed & (MeshVariantSet(1) << f)) {
                BuildMeshProgram(f);
            } else if (p.id && f != 0) {  // the plain one stays: the menus and stand-ins draw with it
                glDeleteProgram(p.id);
                p = MeshProgram{};
            }
        }
    }

    // A variant that no loaded scene used when it loaded: built now, in the middle of a frame.
    const MeshProgram& MeshProgramInPlay(unsigned features) {
        MeshProgram& p = meshPrograms[features];
        if (p.id || (refusedPrograms & (MeshVariantSet(1) << features))) return p;
        if (BuildMeshProgram(features) && preloaded) {
            Log::Warning("Render: shader variant " + std::to_string(features) +
                         " was built in the middle of play; no loaded scene used it when it loaded");
        }
        return p;
    }

    // ---- meshes ---------------------------------------------------------------------------------
    // The variant's program, with this camera's view and light set on its first use in the camera.
    const MeshProgram& UseMeshProgram(unsigned features, const Matrix4& viewProjection, const Vector3& eye,
                                      const SceneLighting& light) {
        const MeshProgram& p = MeshProgramInPlay(features);
        glUseProgram(p.id);
        if (preparedPrograms & (MeshVariantSet(1) << features)) return p;
        preparedPrograms |= MeshVariantSet(1) << features;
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
        return p;
    }

    void SetMaterial(const MeshProgram& p, const Material& m, bool plain) {
        const Color c = plain ? Color(m.color.r * m.plainColor.r, m.color.g * m.plainColor.g, m.color.b * m.plainColor.b,
                                      m.color.a * m.plainColor.a)
                              : m.color;
        glUniform4f(p.color, c.r, c.g, c.b, c.a);
        glUniform4f(p.uvTransform, m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x,
                    m.mainTextureOffset.y);
        if (p.features & kTextured) {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, cache.TextureName(m.mainTexture.get()));
        }
        if (m.doubleSided) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
        }
    }

    void DrawInstances(const GlResourceCache::MeshBuffers& g, size_t firstInstance, size_t count) {
        if (g.indexCount == 0) return;
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceStream.current());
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

    void UploadInstances() { instanceStream.Upload(instances.data(), instances.size() * sizeof(float)); }

    void PushInstance(const Matrix4& m) {
        const glm::mat3 n = glm::inverseTranspose(glm::mat3(m));
        instances.insert(instances.end(), &m[0][0], &m[0][0] + 16);
        instances.insert(instances.end(), &n[0][0], &n[0][0] + 9);
    }

    // Opaque ones nearest first, so that the depth test rejects what they hide before it is shaded,
    // in instanced runs of one material and mesh; a higher queue (the sky) after a lower one.
    void OrderOpaque() {
        std::sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
            if (a.material != b.material) return a.material < b.material;
            if (a.mesh != b.mesh) return a.mesh < b.mesh;
            if (a.distance != b.distance) return a.distance < b.distance;
            return a.renderer < b.renderer;
        });
        runs.clear();
        for (uint32_t i = 0; i < opaque.size();) {
            uint32_t j = i + 1;
            while (j < opaque.size() && opaque[j].material == opaque[i].material && opaque[j].mesh == opaque[i].mesh) ++j;
            runs.push_back({i, j - i, opaque[i].material->renderQueue, opaque[i].distance, 0});
            i = j;
        }
        std::sort(runs.begin(), runs.end(), [](const DrawRun& a, const DrawRun& b) {
            return std::tie(a.queue, a.distance, a.first) < std::tie(b.queue, b.distance, b.first);
        });
    }

    void DrawCamera(Camera& camera, RenderSystem& world, const Surface& surface) {
        Rect px = camera.pixelRect();
        if (px.width < 1.0f || px.height < 1.0f) return;
        ++stats->camerasDrawn;
        GLuint framebuffer = camera.targetTexture ? cache.Framebuffer(*camera.targetTexture) : surface.framebuffer;
        const float sx = camera.targetTexture ? 1.0f : surface.scaleX, sy = camera.targetTexture ? 1.0f : surface.scaleY;
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        const GLint vx = GLint(std::lround(px.x * sx)), vy = GLint(std::lround(px.y * sy));
        const GLsizei vw = std::max(GLsizei(std::lround((px.x + px.width) * sx)) - vx, 1);
        const GLsizei vh = std::max(GLsizei(std::lround((px.y + px.height) * sy)) - vy, 1);
        glViewport(vx, vy, vw, vh);
        if (filter.listing()) {
            std::fprintf(stderr, "camera %s: %dx%d%s, depth %.0f\n", camera.gameObject().name().c_str(), int(vw), int(vh),
                         camera.targetTexture ? " into a picture" : "", double(camera.depth()));
        }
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
        // Metres one pixel covers at a depth along the view.
        const float pixelAtUnitDepth = 2.0f * std::tan(camera.fieldOfView * 0.5f * math::kDeg2Rad) / px.height;
        auto prepareStart = std::chrono::steady_clock::now();

        const float farZoom = camera.orthographic ? 0.0f : MeshRenderer::ViewZoom(camera.fieldOfView);
        // Gather what this camera sees.
        opaque.clear();
        blended.clear();
        for (MeshRenderer* r : world.meshRenderers()) {
            const Material* m = r->sharedMaterial().get();
            if (!r->mesh || !m || !camera.DrawsLayer(r->gameObject().layer())) continue;
            Bounds b = r->bounds();
            if (!InFrustum(planes, b) || filter.Omits(*r, m->transparent)) continue;
            const float nearest = math::Distance(b.ClosestPoint(eye), eye);
            const Mesh* drawn = r->MeshSeenFrom(nearest, farZoom);
            if (m->transparent && !filter.noBlend) {
                blended.push_back({m, drawn, r, math::Distance(b.center, eye)});
            } else {
                const bool plain = !camera.orthographic && DrawnPlain(*m, b, eye, pixelAtUnitDepth);
                opaque.push_back({m, drawn, r, nearest, plain});
            }
        }
        OrderOpaque();
        // std::sort, not stable_sort: the stable one takes a scratch buffer every frame.
        std::sort(blended.begin(), blended.end(), [](const DrawItem& a, const DrawItem& b) {
            if (a.material->renderQueue != b.material->renderQueue) return a.material->renderQueue < b.material->renderQueue;
            if (a.distance != b.distance) return a.distance > b.distance;
            return a.renderer < b.renderer;
        });
        instances.clear();
        for (DrawRun& run : runs) {
            run.instanceBase = uint32_t(instances.size() / kInstanceFloats);
            for (uint32_t i = run.first; i < run.first + run.count; ++i) {
                PushInstance(opaque[i].renderer->transform().localToWorldMatrix());
            }
        }
        const size_t blendedBase = instances.size() / kInstanceFloats;
        for (const DrawItem& item : blended) PushInstance(item.renderer->transform().localToWorldMatrix());
        stats->objectsDrawn += int(opaque.size() + blended.size());
        stats->prepareSeconds += SecondsSince(prepareStart);

        const SceneLighting& light = world.lighting();
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glFrontFace(GL_CW);
        glCullFace(GL_BACK);
        preparedPrograms = 0;
        if (!instances.empty()) {
            UploadInstances();
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
            const Material* current = nullptr;
            unsigned currentFeatures = 0;
            bool currentPlain = false;
            auto draw = [&](const DrawItem& item, size_t firstInstance, size_t count) {
                const GlResourceCache::MeshBuffers g = cache.Upload(*item.mesh);
                unsigned features = FeaturesOf(*item.material, light, g.curved);
                if (filter.noFog) features &= ~unsigned(kFog);
                const bool plain = item.plain && (features & kTextured);
                if (filter.noTexture || plain) features &= ~unsigned(kTextured);
                if (filter.listing()) {
                    std::fprintf(stderr, "draw %s / %s / %s: features %u, %d triangles, %d vertices x %zu, distance %.1f\n",
                                 item.renderer->gameObject().name().c_str(), item.mesh->name.c_str(),
                                 item.material->name.c_str(), features, int(g.indexCount / 3), int(g.vertexCount), count,
                                 double(item.distance));
                }
                if (item.material != current || features != currentFeatures || plain != currentPlain) {
                    current = item.material;
                    currentFeatures = features;
                    currentPlain = plain;
                    SetMaterial(UseMeshProgram(features, viewProjection, eye, light), *current, plain);
                }
                DrawInstances(g, firstInstance, count);
            };
            for (const DrawRun& run : runs) draw(opaque[run.first], run.instanceBase, run.count);
            // Blended: far first, one at a time.
            BlendedState();
            for (size_t i = 0; i < blended.size(); ++i) draw(blended[i], blendedBase + i, 1);
        }

        // Lines, 3D text and particles: blended, depth-tested, not written.
        BlendedState();
        glDisable(GL_CULL_FACE);
        prepareStart = std::chrono::steady_clock::now();
        const Vector3 camRight = camera.transform().right(), camUp = camera.transform().up();
        const Vector3 camForward = camera.transform().forward();
        for (LineRenderer* line : world.lineRenderers()) {
            if (!filter.lines || !camera.DrawsLayer(line->gameObject().layer())) continue;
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
            if (!filter.texts || !camera.DrawsLayer(text->gameObject().layer()) || text->text.empty()) continue;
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
            if (!filter.particles || !camera.DrawsLayer(ps->gameObject().layer()) || ps->particleCount() == 0) continue;
            const GLuint tex = cache.TextureName(ps->texture ? ps->texture.get() : softDot.get());
            for (const Particle& p : ps->particles()) {
                float h = ps->SizeOf(p) * 0.5f;
                Vector3 r = camRight * h, u = camUp * h;
                dynamic.PushQuad(tex, kPicture, p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u,
                         {0, 0}, {1, 1}, ps->ColorOf(p));
            }
        }
        stats->prepareSeconds += SecondsSince(prepareStart);
        dynamic.Flush(dynamicPrograms, viewProjection, *stats);

        // The camera's fade over its own picture.
        if (camera.fadeColor.a > 0.0f) {
            glDisable(GL_DEPTH_TEST);
            dynamic.PushQuad(cache.white(), kColorOnly, {-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}, {0, 0}, {1, 1}, camera.fadeColor);
            dynamic.Flush(dynamicPrograms, Matrix4(1.0f), *stats);
        }
        glDepthMask(GL_TRUE);
    }

    // The cameras by depth. Under a render scale, each unbroken series of renderScaled cameras draws
    // into the smaller picture, which is then stretched over the screen before the next camera.
    void DrawCameras(RenderSystem& world) {
        const float scale = world.renderScale();
        const int width = std::max(1, int(std::lround(float(frameWidth) * scale)));
        const int height = std::max(1, int(std::lround(float(frameHeight) * scale)));
        const bool scaling = width < frameWidth || height < frameHeight;
        const Surface screen;
        Surface small;
        bool drawingSmall = false;
        for (Camera* camera : world.camerasByDepth()) {
            const bool scaled = scaling && camera->renderScaled && !camera->targetTexture;
            if (scaled && !drawingSmall) {
                small = {scaledView.Framebuffer(width, height), float(width) / float(frameWidth),
                         float(height) / float(frameHeight)};
                const Rect& r = camera->rect;
                const bool coversAll = r.x <= 0.0f && r.y <= 0.0f && r.x + r.width >= 1.0f && r.y + r.height >= 1.0f;
                if (camera->clearFlags != CameraClearFlags::Color || !coversAll) {
                    // It draws over what the cameras before it left (the depth starts afresh).
                    scaledView.CopyFromScreen(frameWidth, frameHeight);
                    glDepthMask(GL_TRUE);
                    glClear(GL_DEPTH_BUFFER_BIT);
                }
                drawingSmall = true;
            } else if (!scaled && drawingSmall && !camera->targetTexture) {
                scaledView.CopyToScreen(frameWidth, frameHeight);
                drawingSmall = false;
            }
            DrawCamera(*camera, world, scaled ? small : screen);
        }
        if (drawingSmall) scaledView.CopyToScreen(frameWidth, frameHeight);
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
        dynamic.Flush(dynamicPrograms, pixels, *stats);
    }

    // ---- preloading -----------------------------------------------------------------------------
    void WarmUpMesh(const MeshRenderer& r, const Material& m, const MeshPtr& mesh, const SceneLighting& light) {
        const bool curved = cache.Upload(*mesh).curved;
        const GLuint texture = cache.TextureName(m.mainTexture.get());
        const unsigned features = FeaturesOf(m, light, curved);
        const bool textured = features & kTextured;
        const Mesh* own = r.gameObject().activeInHierarchy() ? mesh.get() : nullptr;
        meshWarmUps.push_back({features, m.transparent, textured ? SamplingKind(m.mainTexture.get()) : 0u,
                               textured ? texture : 0, mesh.get(), own});
        // Far off it may show its plain colour without the texture: the untextured variant.
        if (textured && m.plainFromPixelSize > 0.0f && !m.transparent) {
            meshWarmUps.push_back({features & ~unsigned(kTextured), false, 0u, 0, mesh.get(), own});
        }
        warmUpMeshes.push_back(mesh);
        if (textured) warmUpTextures.push_back(m.mainTexture);
    }

    void Preload(Engine& engine, RenderSystem& world) {
        preloadRenderers.clear();
        std::vector<ScreenImage*> images;
        std::vector<ParticleSystem*> particles;
        std::vector<Camera*> cameras;
        std::vector<LineRenderer*> lines;
        for (const auto& scene : engine.scenes()) {
            for (const auto& root : scene->roots()) {
                root->GetComponentsInChildren(lines, true);
                root->GetComponentsInChildren(preloadRenderers, true);
                root->GetComponentsInChildren(images, true);
                root->GetComponentsInChildren(particles, true);
                root->GetComponentsInChildren(cameras, true);
            }
        }
        const SceneLighting& light = world.lighting();
        for (MeshRenderer* r : preloadRenderers) {
            const Material* m = r->sharedMaterial().get();
            if (!m) continue;
            for (const MeshPtr& mesh : {r->mesh, r->farFrom > 0.0f ? r->farMesh : MeshPtr()}) {
                if (mesh) WarmUpMesh(*r, *m, mesh, light);
            }
        }
        // A camera's picture may take the place of any texture in play (the opponent's arrow view, whose
        // camera gets its target only then): one of the same kind stands in for those not made yet.
        targets.assign(1, pictureStandIn.get());
        for (Camera* camera : cameras) {
            if (camera->targetTexture) targets.push_back(camera->targetTexture.get());
            if (camera->targetTexture) warmUpTextures.push_back(camera->targetTexture);
        }
        for (const RenderTexturePtr& picture : world.keptPictures()) targets.push_back(picture.get());
        const size_t materialWarmUps = meshWarmUps.size();
        for (const Texture* target : targets) {
            const GLuint name = cache.TextureName(target);
            const unsigned sampling = SamplingKind(target);
            for (size_t i = 0; i < materialWarmUps; ++i) {
                const MeshWarmUp w = meshWarmUps[i];
                if (w.features & kTextured) meshWarmUps.push_back({w.features, w.blended, sampling, name, w.mesh, w.own});
            }
            dynamicWarmUps.push_back({kPicture, sampling, name});
        }
        world.font().AddGlyphs(FontAtlas::kCommonCharacters);  // the score texts' digits, the menus' letters
        const GLuint atlas = cache.TextureName(world.font().texture().get());
        for (int mode = 0; mode < kDynamicModeCount; ++mode) dynamicWarmUps.push_back({mode, 0u, cache.white()});
        const unsigned glyphs = SamplingKind(world.font().texture().get());
        dynamicWarmUps.push_back({kGlyphs, glyphs, atlas});
        dynamicWarmUps.push_back({kOutlinedGlyphs, glyphs, atlas});
        const auto picture = [&](const TexturePtr& t) {
            if (!t) return;
            dynamicWarmUps.push_back({kPicture, SamplingKind(t.get()), cache.TextureName(t.get())});
            warmUpTextures.push_back(t);
        };
        picture(softDot);
        for (ScreenImage* image : images) picture(image->texture);
        for (ParticleSystem* ps : particles) picture(ps->texture);
        for (LineRenderer* line : lines) picture(line->dotTexture);
        std::sort(meshWarmUps.begin(), meshWarmUps.end());
        meshWarmUps.erase(std::unique(meshWarmUps.begin(), meshWarmUps.end()), meshWarmUps.end());
        std::sort(dynamicWarmUps.begin(), dynamicWarmUps.end());
        dynamicWarmUps.erase(std::unique(dynamicWarmUps.begin(), dynamicWarmUps.end()), dynamicWarmUps.end());
        preloadRenderers.clear();
        MeshVariantSet needed = 0;
        for (const MeshWarmUp& w : meshWarmUps) needed |= MeshVariantSet(1) << w.features;
        KeepMeshPrograms(needed);
        preloaded = true;
    }

    // Draws each waiting warm-up on the screen (cleared right after) and on a small target of the
    // off-screen format, in every state the frame draws it in, so that the driver builds its shaders now,
    // behind the loading screen, and not in the middle of play. Each mesh is drawn itself: the driver
    // builds some of its code per kind of mesh, not per shader.
    void RunWarmUps(const SceneLighting& light) {
        if (meshWarmUps.empty() && dynamicWarmUps.empty()) return;
        const RenderStats counted = *stats;  // the frame's figures leave the warm-ups out
        instances.clear();
        PushInstance(Matrix4(1.0f));
        PushInstance(Matrix4(1.0f));
        UploadInstances();
        glDisable(GL_SCISSOR_TEST);
        glDepthFunc(GL_LEQUAL);
        glFrontFace(GL_CW);
        glCullFace(GL_BACK);
        for (GLuint framebuffer : {GLuint(0), warmFramebuffer}) {
            glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
            glViewport(0, 0, 4, 4);  // the code does not depend on the size; the driver's memory for the draws does
            glEnable(GL_DEPTH_TEST);
            preparedPrograms = 0;
            for (const MeshWarmUp& w : meshWarmUps) {
                if (w.blended) {
                    BlendedState();
                } else {
                    glDisable(GL_BLEND);
                    glDepthMask(GL_TRUE);
                }
                UseMeshProgram(w.features, Matrix4(1.0f), Vector3(0.0f), light);
                glActiveTexture(GL_TEXTURE0);
                glBindTexture(GL_TEXTURE_2D, w.texture ? w.texture : cache.white());
                for (bool cull : {true, false}) {
                    if (cull) {
                        glEnable(GL_CULL_FACE);
                    } else {
                        glDisable(GL_CULL_FACE);
                    }
                    // One kind of code for the first instance at the stream's start, another further on.
                    const GlResourceCache::MeshBuffers g = cache.Upload(*w.mesh);
                    DrawInstances(g, 0, 1);
                    DrawInstances(g, 1, 1);
                }
                // The driver keeps the memory of its largest batch of queued draws: a batch per mesh
                // keeps that small.
                glFlush();
            }
            BlendedState();
            glDisable(GL_CULL_FACE);
            for (bool depthTest : {true, false}) {
                if (depthTest) {
                    glEnable(GL_DEPTH_TEST);
                } else {
                    glDisable(GL_DEPTH_TEST);
                }
                for (const DynamicWarmUp& w : dynamicWarmUps) {
                    const bool outlined = w.mode == kOutlinedGlyphs;
                    dynamic.PushQuad(w.texture, outlined ? kGlyphs : w.mode, {-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0},
                                     {0, 0}, {1, 1}, Color(1, 1, 1, 1), Color(0, 0, 0, outlined ? 1.0f : 0.0f), 0.3f);
                }
                dynamic.Flush(dynamicPrograms, Matrix4(1.0f), *stats);
            }
        }
        // The stretches of the render scale, both ways between the screen and a picture of its format.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, warmFramebuffer);
        glBlitFramebuffer(0, 0, 2, 2, 0, 0, 4, 4, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, warmFramebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, 2, 2, 0, 0, 4, 4, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDepthMask(GL_TRUE);
        meshWarmUps.clear();
        warmUpMeshes.clear();
        warmUpTextures.clear();
        dynamicWarmUps.clear();
        *stats = counted;
    }
};

GlRenderBackend::GlRenderBackend() : impl_(std::make_unique<Impl>()) {}
GlRenderBackend::~GlRenderBackend() = default;

bool GlRenderBackend::Initialise() { return impl_->Initialise(); }

void GlRenderBackend::Preload(Engine& engine, RenderSystem& world) {
    if (impl_->ready) impl_->Preload(engine, world);
}

void GlRenderBackend::DrawFrame(Engine& engine, RenderSystem& world) {
    Impl& d = *impl_;
    if (!d.ready) return;
    // Scenes built before the first frame (the persistent one) were not loaded through the engine.
    if (!d.preloaded) d.Preload(engine, world);
    d.stats = &world.mutableStats();
    d.frameWidth = world.screen().width;
    d.frameHeight = world.screen().height;
    d.RunWarmUps(world.lighting());
    ++d.filter.frame;
    // The screen starts dark where no camera draws.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, d.frameWidth, d.frameHeight);
    glDepthMask(GL_TRUE);
    glClearColor(0.08f, 0.08f, 0.1f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    d.DrawCameras(world);
    if (d.filter.screen) d.DrawScreenLayer(world, d.frameWidth, d.frameHeight);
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

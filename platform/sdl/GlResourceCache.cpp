#include "platform/sdl/GlResourceCache.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/Log.h"

namespace fw::gl {
namespace {

// Adding 0.5 before the cast rounds to nearest: 0.5 becomes 128, and 1.2 is clamped to 255.
uint8_t Byte(float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Light worked out at the corners and blended across a triangle differs from light worked out at each
// pixel by about 1 - cos(a / 2) for corner normals a apart: under 3% up to 25 degrees, which nobody
// sees; a smooth round arrow shaft with 60 degrees between its corners shows bands instead. A mesh is
// lit per pixel when more than a few of its triangles turn that far (a meadow's grass blades), not for
// a handful on a steep bank of a terrain.
constexpr float kCurvedCosine = 0.906f;        // cos 25°
constexpr float kCurvedShare = 0.01f;          // of the triangles

// Counts the triangles with at least one pair of corner normals further apart than the limit. A
// mesh without exactly one normal per position counts as flat.
bool IsCurved(const Mesh& mesh) {
    if (mesh.normals.size() != mesh.positions.size()) return false;
    const size_t n = mesh.normals.size();
    auto apart = [](const Vector3& u, const Vector3& v) {
        const float lengths = std::sqrt(math::Dot(u, u) * math::Dot(v, v));
        // Scaling the limit by both lengths spares normalising. Unit normals 60 degrees apart give
        // 0.5 < 0.906, so they count; a zero-length normal has no direction and never does.
        return lengths > 0.0f && math::Dot(u, v) < kCurvedCosine * lengths;
    };
    size_t curved = 0;
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
        if (a >= n || b >= n || c >= n) continue;
        const Vector3 &na = mesh.normals[a], &nb = mesh.normals[b], &nc = mesh.normals[c];
        if (apart(na, nb) || apart(nb, nc) || apart(na, nc)) ++curved;
    }
    // Of 1000 triangles, 20 curved ones pass the 1% limit and 5 do not. An empty mesh compares 0 >
    // 0 and stays flat.
    return float(curved) > kCurvedShare * float(mesh.indices.size() / 3);
}

// Sets the state of whichever texture is bound to GL_TEXTURE_2D, so the caller binds first.
// nearestMipmap affects only linearly filtered textures that have mipmaps.
void ApplySampling(const Texture& t, bool nearestMipmap) {
    GLint wrap = t.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    const bool nearest = t.filter == TextureFilter::Nearest;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
    const GLint blendedLevels = nearestMipmap || !t.blendMipLevels ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR;
    // A mipmap filter on a texture that has only its base level would leave it incomplete and
    // unreadable for the shader, hence the separate choice without mipmaps.
    GLint minFilter = t.mipmaps ? (nearest ? GL_NEAREST_MIPMAP_LINEAR : blendedLevels) : (nearest ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
}

}  // namespace

// Owned by the mesh's gpu slot, so it may be destroyed after the cache. It then skips the GL
// calls, as it does when Resident has taken its flag away.
class GlResourceCache::GpuMesh final : public GpuResource {
public:
    std::shared_ptr<bool> alive;
    MeshBuffers buffers;
    GLuint vbo = 0, ibo = 0;
    ~GpuMesh() override {
        if (!alive || !*alive) return;
        glDeleteVertexArrays(1, &buffers.vao);
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ibo);
    }
};

// Serves plain textures and render targets alike; for a plain texture framebuffer and depth stay 0
// and are not deleted.
class GlResourceCache::GpuTexture final : public GpuResource {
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

// Copies that outlive the cache see the flag turn false and leave GL alone. The context must still
// be current here for deleting white_.
GlResourceCache::~GlResourceCache() {
    if (white_) glDeleteTextures(1, &white_);
    *alive_ = false;
}

// White leaves a colour unchanged when multiplied, so a material without a texture can be drawn by
// the textured shader too.
void GlResourceCache::Initialise() {
    const uint8_t px[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

template <typename T>
T* GlResourceCache::Resident(std::unique_ptr<GpuResource>& slot) {
    auto* g = dynamic_cast<T*>(slot.get());
    // Compares which flag the copy holds, not its value. The copy keeps its old flag allocated, so
    // a new cache's flag can't have the same address.
    if (g && g->alive != alive_) {
        g->alive.reset();  // made by another context: forget it without touching GL
        slot.reset();
        g = nullptr;
    }
    return g;
}

// Creates the vertex array and buffers once per mesh, then refills them whenever the version
// changes. An unchanged mesh returns early without binding anything, so callers must bind the
// vertex array themselves.
GlResourceCache::MeshBuffers GlResourceCache::Upload(const Mesh& mesh) {
    GpuMesh* g = Resident<GpuMesh>(mesh.gpu);
    if (g && g->uploadedVersion == mesh.version()) return g->buffers;
    if (!g) {
        auto fresh = std::make_unique<GpuMesh>();
        fresh->alive = alive_;
        glGenVertexArrays(1, &fresh->buffers.vao);
        glGenBuffers(1, &fresh->vbo);
        glGenBuffers(1, &fresh->ibo);
        // The vertex array must be bound first: it records the index buffer binding and, with each
        // attribute pointer, the vertex buffer bound at that moment.
        glBindVertexArray(fresh->buffers.vao);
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
        // Attributes 4 to 10 advance once per instance instead of once per vertex. Their pointers
        // are not set here; the drawing code has to aim them at its instance data.
        for (GLuint i = kFirstInstanceAttribute; i < kFirstInstanceAttribute + 7; ++i) {
            glEnableVertexAttribArray(i);
            glVertexAttribDivisor(i, 1);
        }
        g = fresh.get();
        mesh.gpu = std::move(fresh);
    }
    std::vector<MeshVertex>& vertices = staging_;  // kept between uploads: a changed mesh allocates nothing
    vertices.resize(mesh.positions.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vector3& p = mesh.positions[i];
        // Normals, uvs and colours may be shorter than the positions; the vertices beyond their
        // end get an up normal, zero uv and a default colour.
        Vector3 n = i < mesh.normals.size() ? mesh.normals[i] : math::kUp;
        Vector2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vector2(0.0f);
        Color c = i < mesh.colors.size() ? mesh.colors[i] : Color();
        vertices[i] = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}, {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}};
    }
    // Must come before the buffers are filled: it shrinks staging_, which vertices refers to, and
    // writes stagedIndices_.
    WeldStaged(mesh.indices);
    // The index upload below goes to the bound vertex array's index buffer, so without this bind
    // it could overwrite another mesh's indices.
    glBindVertexArray(g->buffers.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g->vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(MeshVertex)), vertices.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(stagedIndices_.size() * sizeof(uint32_t)), stagedIndices_.data(),
                 GL_STATIC_DRAW);
    g->buffers.indexCount = GLsizei(mesh.indices.size());
    g->buffers.vertexCount = GLsizei(vertices.size());
    g->buffers.curved = IsCurved(mesh);
    g->uploadedVersion = mesh.version();
    return g->buffers;
}

// Finds duplicates with a hash table using linear probing. Staged vertices A B A C become A B C
// with the map 0 1 0 2, so index 3 turns into 2.
void GlResourceCache::WeldStaged(const std::vector<uint32_t>& indices) {
    std::vector<MeshVertex>& vertices = staging_;
    const size_t count = vertices.size();
    // A power of two lets a mask replace the modulo, and at least twice the vertex count keeps
    // free slots, so each probe ends. 100 vertices get 256 slots.
    size_t slots = 16;
    while (slots < 2 * count) slots *= 2;
    weldTable_.assign(slots, 0);  // 0: free, else 1 + the merged vertex's index
    weldedIndexOf_.resize(count);
    // Comparing bytes works because the struct's floats and four colour bytes leave no padding.
    // 0.0 and -0.0 count as different, which only costs a merge.
    const auto same = [](const MeshVertex& a, const MeshVertex& b) { return std::memcmp(&a, &b, sizeof(MeshVertex)) == 0; };
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        uint64_t h = 1469598103934665603ull;  // FNV-1a over the vertex's bytes
        const auto* bytes = reinterpret_cast<const unsigned char*>(&vertices[i]);
        for (size_t b = 0; b < sizeof(MeshVertex); ++b) h = (h ^ bytes[b]) * 1099511628211ull;
        size_t slot = size_t(h) & (slots - 1);
        while (weldTable_[slot] != 0 && !same(vertices[weldTable_[slot] - 1], vertices[i])) slot = (slot + 1) & (slots - 1);
        if (weldTable_[slot] == 0) {
            vertices[kept] = vertices[i];  // kept <= i: the merged ones pack at the front
            weldTable_[slot] = uint32_t(kept + 1);
            ++kept;
        }
        weldedIndexOf_[i] = weldTable_[slot] - 1;
    }
    vertices.resize(kept);
    stagedIndices_.resize(indices.size());
    for (size_t i = 0; i < indices.size(); ++i) stagedIndices_[i] = indices[i] < count ? weldedIndexOf_[indices[i]] : indices[i];
}

// Makes the colour texture, depth buffer and framebuffer together on first use, whether the target
// is first drawn into or first sampled.
GlResourceCache::GpuTexture* GlResourceCache::Target(const RenderTexture& t) {
    if (GpuTexture* g = Resident<GpuTexture>(t.gpu)) return g;
    auto fresh = std::make_unique<GpuTexture>();
    fresh->alive = alive_;
    glGenTextures(1, &fresh->texture);
    glBindTexture(GL_TEXTURE_2D, fresh->texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    ApplySampling(t, nearestMipmaps);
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
    // Creation leaves the default framebuffer bound, whatever was bound before, so callers bind
    // their target after asking for it.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    fresh->uploadedVersion = t.version();
    GpuTexture* g = fresh.get();
    t.gpu = std::move(fresh);
    return g;
}

GLuint GlResourceCache::Framebuffer(const RenderTexture& target) { return Target(target)->framebuffer; }

GLuint GlResourceCache::TextureName(const Texture* t) {
    if (!t) return white_;
    if (t->isRenderTarget()) return Target(static_cast<const RenderTexture&>(*t))->texture;
    GpuTexture* g = Resident<GpuTexture>(t->gpu);
    if (g && g->uploadedVersion == t->version()) return g->texture;
    const size_t channels = t->singleChannel ? 1 : 4;
    // Checked after the version, so a copy that is up to date needs no pixels any more. A 2 × 2
    // texture needs 16 bytes, or 4 with a single channel.
    if (t->width() <= 0 || t->height() <= 0 ||
        t->pixels().size() < size_t(t->width()) * size_t(t->height()) * channels)
        return white_;
    if (!g) {
        auto fresh = std::make_unique<GpuTexture>();
        fresh->alive = alive_;
        glGenTextures(1, &fresh->texture);
        g = fresh.get();
        t->gpu = std::move(fresh);
    }
    glBindTexture(GL_TEXTURE_2D, g->texture);
    // Rows are tightly packed. With GL's default alignment of 4, a single-channel picture 3 wide
    // would be read as 4 bytes per row and come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (t->singleChannel) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, t->width(), t->height(), 0, GL_RED, GL_UNSIGNED_BYTE, t->pixels().data());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     t->pixels().data());
    }
    ApplySampling(*t, nearestMipmaps);
    // Builds the smaller levels from the base level, so it has to follow each glTexImage2D.
    if (t->mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    g->uploadedVersion = t->version();
    t->PixelsUploaded();
    return g->texture;
}

}  // namespace fw::gl

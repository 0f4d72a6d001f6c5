#pragma once
// The GL copies of meshes, textures and off-screen targets, made on first use and again when their
// data changes. Each copy hangs off its data object and goes with it while this context lives.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/sdl/GlApi.h"

#include "platform/render/GpuResource.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace fw::gl {

// Per drawn object in the instance stream: the model matrix, then the inverse transpose of its 3×3
// part for the normals.
inline constexpr size_t kInstanceFloats = 16 + 9;
inline constexpr GLuint kFirstInstanceAttribute = 4;  // 4..7 model matrix, 8..10 normal matrix

class GlResourceCache {
public:
    GlResourceCache() = default;
    ~GlResourceCache();
    GlResourceCache(const GlResourceCache&) = delete;
    GlResourceCache& operator=(const GlResourceCache&) = delete;

    void Initialise();
    struct MeshBuffers {
        GLuint vao = 0;  // vertex arrays with the index buffer; instance attributes enabled
        GLsizei indexCount = 0;
        GLsizei vertexCount = 0;  // after merging the corners that are the same in every attribute
        bool curved = false;  // its normals turn so far across a triangle that light per vertex would show
    };
    MeshBuffers Upload(const Mesh& mesh);
    // The texture's GL name; a white pixel for none or for one without usable pixels.
    GLuint TextureName(const Texture* texture);
    GLuint Framebuffer(const RenderTexture& target);
    GLuint white() const { return white_; }
    // Textures uploaded from now on take the nearest mipmap level instead of blending two.
    bool nearestMipmaps = false;

private:
    struct MeshVertex {
        float position[3];
        float normal[3];
        float uv[2];
        uint8_t color[4];
    };
    class GpuMesh;
    class GpuTexture;
    template <typename T>
    T* Resident(std::unique_ptr<GpuResource>& slot);
    GpuTexture* Target(const RenderTexture& target);

    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // false once this context's cache is gone
    GLuint white_ = 0;
    // Merges the staged vertices that are the same in every attribute (the corners that the flat
    // faces of a mesh share) and points the indices at the merged ones: the driver shades each vertex
    // once per draw, and a mesh built face by face repeats most of them.
    void WeldStaged(const std::vector<uint32_t>& indices);

    std::vector<MeshVertex> staging_;  // the vertices of the mesh being uploaded
    // Kept between uploads, so that a mesh changed in play allocates nothing.
    std::vector<uint32_t> stagedIndices_, weldTable_, weldedIndexOf_;
};

}  // namespace fw::gl

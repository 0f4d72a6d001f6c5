// What reaches the driver of a mesh: the corners that its faces share in every attribute go once.
#include <cmath>

#include "platform/render/Mesh.h"
#include "platform/sdl/GlResourceCache.h"
#include "tests/render/GlPictureFixture.h"

namespace fw {
namespace {

using GlResourceCacheTest = testing::GlPictureFixture;

// A square of two triangles, each with its own three corners, as a mesh built face by face has them.
Mesh SquareOfTwoTriangles() {
    Mesh m;
    const Vector3 corners[6] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    for (const Vector3& p : corners) {
        m.positions.push_back(p);
        m.normals.push_back(math::kBack);
        m.uvs.push_back(Vector2(p.x, p.y));
        m.colors.push_back(Color(0.5f, 0.5f, 0.5f));
    }
    m.indices = {0, 1, 2, 3, 4, 5};
    return m;
}

TEST_F(GlResourceCacheTest, CornersTheSameInEveryAttributeAreUploadedOnce) {
    struct Case {
        const char* what;
        void (*change)(Mesh&);
        int vertices;
    };
    const Case cases[] = {
        {"the two shared corners go once", [](Mesh&) {}, 4},
        {"a shared corner of another colour stays apart", [](Mesh& m) { m.colors[3] = Color(1.0f, 0.0f, 0.0f); }, 5},
        {"a shared corner with another normal stays apart", [](Mesh& m) { m.normals[4] = math::kUp; }, 5},
        {"a shared corner a hair off stays apart", [](Mesh& m) { m.positions[2].x = std::nextafter(1.0f, 2.0f); }, 5},
    };
    gl::GlResourceCache cache;
    for (const Case& c : cases) {
        Mesh m = SquareOfTwoTriangles();
        c.change(m);
        m.MarkChanged();
        const gl::GlResourceCache::MeshBuffers b = cache.Upload(m);
        EXPECT_EQ(b.vertexCount, c.vertices) << c.what;
        EXPECT_EQ(b.indexCount, 6) << c.what << ": every triangle stays";
    }
}

}  // namespace
}  // namespace fw

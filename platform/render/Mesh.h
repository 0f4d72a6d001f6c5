#pragma once
// Triangle geometry: positions with optional normals, texture coordinates and vertex colours, and
// three indices per triangle. Front faces wind clockwise seen from the front, so that
// cross(b - a, c - a) points out of the surface.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/render/Bounds.h"
#include "platform/render/GpuResource.h"

namespace fw {

class Mesh {
public:
    std::string name;
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;   // empty or one per position
    std::vector<Vector2> uvs;       // empty or one per position
    std::vector<Color> colors;      // empty or one per position (white when empty)
    std::vector<uint32_t> indices;  // three per triangle

    size_t vertexCount() const { return positions.size(); }
    size_t triangleCount() const { return indices.size() / 3; }
    // Recomputes the bounds and marks the mesh for upload; call after changing the arrays.
    void MarkChanged();
    const Bounds& bounds() const { return bounds_; }
    uint64_t version() const { return version_; }
    // Smooth normals: each vertex gets the area-weighted mean of its triangles' normals.
    void RecalculateNormals();
    // Every triangle gets its own three vertices with the face normal (the low-poly look).
    void MakeFlat();
    // Adds another mesh carried through a matrix (normals through its inverse transpose).
    void Append(const Mesh& other, const Matrix4& transform = Matrix4(1.0f));
    void SetColor(const Color& c);

    mutable std::unique_ptr<GpuResource> gpu;  // the backend's copy

private:
    // Widens the bounds by the positions from `first` on, as a full MarkChanged would find them.
    void MarkAppended(size_t first);

    Bounds bounds_;
    Vector3 lo_{0, 0, 0}, hi_{0, 0, 0};  // the corners bounds_ was made from, kept exactly
    size_t bounded_ = 0;                 // how many positions they cover
    uint64_t version_ = 1;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace fw

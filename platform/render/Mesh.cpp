/*
 * Edits triangle geometry and keeps its bounds and version in step with the arrays. The editing
 * methods change the arrays first and then mark the mesh, which refreshes the bounds and raises
 * the version. Appending marks only the new positions, relying on the exact corners and the count
 * kept from the last mark; the others scan everything.
 */
#include "platform/render/Mesh.h"

namespace fw {

void Mesh::MarkChanged() { MarkAppended(0); }

void Mesh::MarkAppended(size_t first) {
    // With 100 positions bounded, an append starting at 100 scans only the new ones; one starting
    // at 105 shows five unmarked positions and scans from 0. Positions edited in place do not
    // change the count, so they need MarkChanged.
    if (first != bounded_) first = 0;  // positions were added without a mark: look at them all
    bounded_ = positions.size();
    if (positions.empty()) {
        bounds_ = {};
        lo_ = hi_ = Vector3(0.0f);
    } else {
        // A full scan starts from a real point, since starting from the old corners could never
        // shrink the bounds.
        if (first == 0) lo_ = hi_ = positions[0];
        for (size_t i = first; i < positions.size(); ++i) {
            lo_ = glm::min(lo_, positions[i]);
            hi_ = glm::max(hi_, positions[i]);
        }
        bounds_ = Bounds::FromMinMax(lo_, hi_);
    }
    ++version_;
}

void Mesh::RecalculateNormals() {
    normals.assign(positions.size(), Vector3(0.0f));
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // Left unnormalised on purpose: its length is twice the triangle's area, so legs of 2 and
        // 3 at a right angle add a vector of length 6, and larger triangles weigh more.
        Vector3 n = math::Cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vector3& n : normals) {
        float len = glm::length(n);
        // Vertices in no triangle, or whose normals cancel out, point up instead of being divided
        // by nearly zero.
        n = len > 1e-12f ? n / len : math::kUp;
    }
    MarkChanged();
}

void Mesh::MakeFlat() {
    // Built aside because the old arrays are read until the last triangle. A quad of 4 vertices
    // and 6 indices comes out with 6 vertices; vertices in no triangle disappear.
    Mesh flat;
    const bool hasUv = uvs.size() == positions.size();
    const bool hasColor = colors.size() == positions.size();
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        uint32_t t[3] = {indices[i], indices[i + 1], indices[i + 2]};
        Vector3 n = math::Normalized(
            math::Cross(positions[t[1]] - positions[t[0]], positions[t[2]] - positions[t[0]]));
        if (n == math::kZero) n = math::kUp;
        for (uint32_t v : t) {
            flat.indices.push_back(uint32_t(flat.positions.size()));
            flat.positions.push_back(positions[v]);
            flat.normals.push_back(n);
            if (hasUv) flat.uvs.push_back(uvs[v]);
            if (hasColor) flat.colors.push_back(colors[v]);
        }
    }
    positions = std::move(flat.positions);
    normals = std::move(flat.normals);
    uvs = std::move(flat.uvs);
    colors = std::move(flat.colors);
    indices = std::move(flat.indices);
    MarkChanged();
}

void Mesh::Append(const Mesh& other, const Matrix4& transform) {
    const uint32_t base = uint32_t(positions.size());
    // Compared before the loop, since positions grows in it. An optional array this mesh lacks
    // stays absent and the other's data for it is dropped, unless this mesh was empty; that keeps
    // one entry per position.
    const bool mineHasNormals = normals.size() == positions.size();
    const bool mineHasUv = uvs.size() == positions.size();
    const bool mineHasColor = colors.size() == positions.size();
    // Keeps normals perpendicular under uneven scale: stretching x by 2 turns (1, 1, 0) into (0.5,
    // 1, 0) before normalising.
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    for (size_t i = 0; i < other.positions.size(); ++i) {
        positions.push_back(Vector3(transform * Vector4(other.positions[i], 1.0f)));
        if (mineHasNormals || base == 0) {
            Vector3 n = i < other.normals.size() ? math::Normalized(normalMatrix * other.normals[i]) : math::kUp;
            normals.push_back(n);
        }
        if (mineHasUv || base == 0) uvs.push_back(i < other.uvs.size() ? other.uvs[i] : Vector2(0.0f));
        if (mineHasColor || base == 0) colors.push_back(i < other.colors.size() ? other.colors[i] : Color());
    }
    // A flipping matrix turns the winding inside out; swap two corners to keep faces outward.
    const bool flips = glm::determinant(glm::mat3(transform)) < 0.0f;
    for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        // The other mesh counts its vertices from 0, so each index moves up by base. When
        // mirrored, corners 0, 1, 2 are stored as 0, 2, 1.
        indices.push_back(base + other.indices[i]);
        indices.push_back(base + other.indices[i + (flips ? 2 : 1)]);
        indices.push_back(base + other.indices[i + (flips ? 1 : 2)]);
    }
    // Only the new corners are looked at: a structure of thousands of appended stones stays linear.
    MarkAppended(base);
}

void Mesh::SetColor(const Color& c) {
    colors.assign(positions.size(), c);
    MarkChanged();
}

}  // namespace fw

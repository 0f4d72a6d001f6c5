#pragma once
// A height grid: the object's origin is the grid's first corner, columns run along +x, rows along +z.

#include <span>
#include <vector>

#include "platform/physics/Collider.h"

namespace fw {

class TerrainCollider final : public Collider {
public:
    // heights[row * columns + column] in the object's units; size is the grid's extent in x and z.
    // At least 2×2 samples; anything else is refused with a message.
    bool SetHeights(int columns, int rows, std::span<const float> heights, const Vector2& size);
    int columns() const { return columns_; }
    int rows() const { return rows_; }

private:
    void BuildShape(detail::ColliderCore& core) const override;
    void Rescale(detail::ColliderCore& core) const override;
    Vector3 shapeOrigin() const override;

    int columns_ = 0;
    int rows_ = 0;
    Vector2 size_{0, 0};
    float minHeight_ = 0;
    float maxHeight_ = 0;
    mutable std::vector<float> heights_;  // Bullet reads the samples in place
};

}  // namespace fw

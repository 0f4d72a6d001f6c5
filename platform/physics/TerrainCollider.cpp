/*
 * Turns a grid of height samples into a Bullet heightfield that reads them from this component's
 * own copy. SetHeights validates and stores the grid before reporting the change; BuildShape and
 * Rescale then derive the cell spacing from the stored size and the object's scale.
 */
#include "platform/physics/TerrainCollider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/physics/BulletCore.h"

namespace fw {

bool TerrainCollider::SetHeights(int columns, int rows, std::span<const float> heights, const Vector2& size) {
    const std::string where = "TerrainCollider on \"" + gameObject().name() + "\": ";
    // GridScaling divides by the count less one, so each side needs two samples. Widening to
    // size_t before multiplying avoids int overflow.
    if (columns < 2 || rows < 2 || size_t(columns) * size_t(rows) != heights.size()) {
        Log::Error(where + "a " + std::to_string(columns) + "x" + std::to_string(rows) + " grid needs that many samples, got " +
                   std::to_string(heights.size()) + "; the terrain was not changed");
        return false;
    }
    // Written as !(x > 0) so that NaN is refused along with zero and negative sizes.
    if (!(size.x > 0) || !(size.y > 0) || !std::all_of(heights.begin(), heights.end(), [](float h) { return std::isfinite(h); })) {
        Log::Error(where + "the size must be positive and every height finite; the terrain was not changed");
        return false;
    }
    auto old = std::move(heights_);  // alive until the shape that reads it is gone
    heights_.assign(heights.begin(), heights.end());
    columns_ = columns;
    rows_ = rows;
    size_ = size;
    auto [lo, hi] = std::minmax_element(heights_.begin(), heights_.end());
    minHeight_ = *lo;
    maxHeight_ = *hi;
    ShapeChanged();
    return true;
}

namespace {
btVector3 GridScaling(int columns, int rows, const Vector2& size, const Vector3& scale) {
    // Five columns across 100 units leave four gaps of 25, or 50 under an x scale of 2. Heights
    // take the y scale alone.
    return btVector3(size.x / float(columns - 1) * scale.x, scale.y, size.y / float(rows - 1) * scale.z);
}
}  // namespace

void TerrainCollider::BuildShape(detail::ColliderCore& core) const {
    if (heights_.empty()) {
        // Until samples are set, the collider has a shape that touches nothing.
        core.shape = std::make_unique<btEmptyShape>();
        return;
    }
    // The 1 after the height limits makes y the up axis.
    auto shape = std::make_unique<btHeightfieldTerrainShape>(columns_, rows_, heights_.data(), 1.0f, minHeight_,
                                                             maxHeight_, 1, PHY_FLOAT, false);
    shape->setLocalScaling(GridScaling(columns_, rows_, size_, core.scale));
    core.shape = std::move(shape);
}

void TerrainCollider::Rescale(detail::ColliderCore& core) const {
    if (heights_.empty()) return;
    core.shape->setLocalScaling(GridScaling(columns_, rows_, size_, core.scale));
}

// Bullet centres the grid on its bounds; the object's origin is the grid's first corner.
Vector3 TerrainCollider::shapeOrigin() const {
    // With size (100, 60) and heights from 0 to 10 the offset is (50, 5, 30).
    return center() + Vector3(size_.x * 0.5f, (minHeight_ + maxHeight_) * 0.5f, size_.y * 0.5f);
}

}  // namespace fw

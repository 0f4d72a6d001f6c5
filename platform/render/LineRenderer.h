#pragma once
// A ribbon through a few points (the bow string's three), facing the camera, of one width and colour.

#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace fw {

class LineRenderer final : public Component {
public:
    // ---- hooks --------------------------------------------------------------------------------
    void OnEnable() override;
    void OnDisable() override;

    // ---- operations -----------------------------------------------------------------------------
    int positionCount() const { return int(positions_.size()); }
    void SetPositionCount(int count) { positions_.resize(size_t(std::max(count, 0)), Vector3(0.0f)); }
    void SetPosition(int index, const Vector3& p) {
        if (index >= 0 && index < positionCount()) positions_[size_t(index)] = p;
    }
    Vector3 GetPosition(int index) const {
        return index >= 0 && index < positionCount() ? positions_[size_t(index)] : Vector3(0.0f);
    }
    // The points in world space.
    Vector3 WorldPosition(int index) const;

    float width = 0.01f;               // metres
    Color color{0.9f, 0.88f, 0.8f};
    bool useWorldSpace = true;         // points are world positions; otherwise local to the object

private:
    std::vector<Vector3> positions_ = std::vector<Vector3>(3, Vector3(0.0f));
};

}  // namespace fw

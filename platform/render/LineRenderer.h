#pragma once
// A ribbon through a few points (the bow string's three), facing the camera, of one width and colour;
// or a dotted line: round dots of that width at even steps along the points (a trail in the world).

#include <algorithm>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/render/Texture.h"

namespace fw {

enum class LineStyle { Solid, Dotted };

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
    // All the points at once; within the reserved room this takes no memory.
    void SetPositions(const Vector3* points, int count) { positions_.assign(points, points + std::max(count, 0)); }
    void Reserve(int count) { positions_.reserve(size_t(std::max(count, 0))); }
    // The points in world space.
    Vector3 WorldPosition(int index) const;
    // Calls visit(point) for each dot of a dotted line, in world space: the first at the first point,
    // then every dotSpacing along the line.
    template <typename Visit>
    void ForEachDot(Visit&& visit) const;

    float width = 0.01f;               // metres
    Color color{0.9f, 0.88f, 0.8f};
    bool useWorldSpace = true;         // points are world positions; otherwise local to the object
    LineStyle style = LineStyle::Solid;
    float dotSpacing = 0.5f;           // dotted: metres from one dot to the next along the line
    float minDotPixels = 0.0f;         // dotted: a far dot is drawn at least this many pixels across
    TexturePtr dotTexture;             // dotted: the dot's picture; none: a soft round spot

private:
    std::vector<Vector3> positions_ = std::vector<Vector3>(3, Vector3(0.0f));
};

template <typename Visit>
void LineRenderer::ForEachDot(Visit&& visit) const {
    if (positionCount() == 0 || !(dotSpacing > 0.0f)) return;
    float untilNext = 0.0f;  // metres along the line to the next dot
    Vector3 a = WorldPosition(0);
    if (positionCount() == 1) visit(a);
    for (int i = 1; i < positionCount(); ++i) {
        const Vector3 b = WorldPosition(i);
        const float length = math::Distance(a, b);
        float along = untilNext;
        for (; along <= length; along += dotSpacing) visit(a + (b - a) * (length > 0.0f ? along / length : 0.0f));
        untilNext = along - length;
        a = b;
    }
}

}  // namespace fw

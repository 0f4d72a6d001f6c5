#pragma once
// The scenery of a range from its layout, gathered into a few shared meshes: "Scenery" (rocks, bushes,
// flowers, grass, fences, walls, reeds, hay) and "Trees", both in pieces by where they stand, each with
// a lighter mesh for afar; "Buildings" (ruins, barn, cliffs, ledges), the distant "Hills", the clouds
// and the "Sky"; and "Colliders", boxes for what arrows should strike.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace fw {
class Engine;
class GameObject;
class Transform;
}  // namespace fw

namespace fw::game {

struct RangeLayout;
class RangeGround;

namespace range_scenery {

// 0..1 from two integers: the scatter of flowers and grass is the same on every run.
float Hash01(uint32_t a, uint32_t b);

// The blocks that stand on the ground (ruins, barn, cliffs), to tell which ground lies in their shadow.
class Shadows {
public:
    Shadows(const RangeLayout& layout, const RangeGround& ground);
    bool InShadow(const Vector3& point) const;

private:
    struct Box {
        Vector3 centre;
        Vector3 half;
        float cosYaw, sinYaw;
    };
    std::vector<Box> boxes_;
    Vector3 towardsSun_;
};

// Builds everything but the ground and the water; returns the triangles it added.
size_t BuildScenery(Engine& engine, const RangeLayout& layout, const RangeGround& ground, Transform* world);

}  // namespace range_scenery
}  // namespace fw::game

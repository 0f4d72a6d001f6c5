#pragma once
// Low-poly buildings and blocks of rock for the ranges, added into a shared mesh like the rest of the
// scenery: ruined castle walls, towers and arches of coursed stone, a plank barn, stacks and rolls of
// hay, dry-stone field walls, and layered cliffs and ledges of rock. Vertex colours carry the colour.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/render/Mesh.h"

namespace fw::game {
struct Structure;
}

namespace fw::game::BuildingMeshes {

using HeightAt = std::function<float(float x, float z)>;

// A knee-high wall of rough stones from one point to the other, following the ground.
void AddStoneWall(Mesh& out, const Vector3& from, const Vector3& to, const HeightAt& ground, uint32_t seed);
// A round bale of hay lying on its side, its axis turned yaw degrees from x.
void AddHayBale(Mesh& out, const Vector3& base, float scale, float yaw, uint32_t seed);
// A structure of the layout standing at foot; sunk: how far its base reaches below foot (a slope).
void AddStructure(Mesh& out, const Structure& s, const Vector3& foot, float sunk, uint32_t seed);

// The solid blocks of a structure, for its colliders: each a box of size (in the structure's own
// frame, turned by its yaw) whose bottom face is centred on foot.
struct Block {
    Vector3 foot;
    Vector3 size;
};
std::vector<Block> CollisionBlocks(const Structure& s, const Vector3& foot, float sunk);

}  // namespace fw::game::BuildingMeshes

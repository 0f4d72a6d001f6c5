#pragma once
// Low-poly pieces of countryside, added into shared meshes so that a whole range draws in a handful
// of draw calls: trees, rocks, flowers, grass tufts, fence, the stream's water, distant hills, clouds
// and the sky dome. Vertex colours carry the colour; every piece is varied by its seed.

#include <cstdint>
#include <vector>

#include "platform/render/Mesh.h"

namespace fw::game::SceneryMeshes {

// A broadleaf tree with its foot at base: kind 0 green, 1 fresh spring green, 2 in white-pink blossom.
void AddTree(Mesh& out, const Vector3& base, float scale, int kind, uint32_t seed);
// A low round bush of a few leafy lumps.
void AddBush(Mesh& out, const Vector3& base, float scale, uint32_t seed);
// A grey boulder sunk a little into the ground at base.
void AddRock(Mesh& out, const Vector3& base, float scale, uint32_t seed);
// A flower head on a short stem.
void AddFlower(Mesh& out, const Vector3& base, const Color& petals, uint32_t seed);
// A few blades of grass.
void AddGrassTuft(Mesh& out, const Vector3& base, const Color& color, uint32_t seed);
// A fence post with its foot at base.
void AddFencePost(Mesh& out, const Vector3& base, float height);
// A rail between two points (its centre line).
void AddFenceRail(Mesh& out, const Vector3& from, const Vector3& to);
// A flat ribbon of water along a course of points (already at water height), width wide.
MeshPtr WaterRibbon(const std::vector<Vector3>& course, float width);
// A ring of low hills between the two radii around centre, their feet at y = base.
MeshPtr DistantHills(const Vector3& centre, float innerRadius, float outerRadius, int count, float base, uint32_t seed);
// A cloud of a few flattened puffs, centred on the origin.
MeshPtr Cloud(float size, uint32_t seed);
// A dome seen from inside: horizon colour at the rim fading into the sky colour overhead.
MeshPtr SkyDome(float radius, const Color& horizon, const Color& zenith);

}  // namespace fw::game::SceneryMeshes

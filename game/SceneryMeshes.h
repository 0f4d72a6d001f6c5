#pragma once
// Low-poly pieces of countryside, added into shared meshes so that a whole range draws in a handful
// of draw calls: trees, rocks, flowers, grass tufts, fence, the stream's water, distant hills, clouds
// and the sky dome. Vertex colours carry the colour; every piece is varied by its seed.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/render/Mesh.h"

namespace fw::game {
struct DistantHills;
struct Lake;
}  // namespace fw::game

namespace fw::game::SceneryMeshes {

// A broadleaf tree with its foot at base, its crown by kind: "green", "spring" (fresh green),
// "blossom" (white-pink), or in autumn "orange", "red" and "gold".
void AddTree(Mesh& out, const Vector3& base, float scale, std::string_view kind, uint32_t seed);
// A conifer: a tall straight trunk under tiers of needles, "pine" (warm green) or "fir" (dark, blue-green).
void AddPine(Mesh& out, const Vector3& base, float scale, std::string_view kind, uint32_t seed);
// A low round bush of a few leafy lumps: "green", "autumn" (russet) or "dark".
void AddBush(Mesh& out, const Vector3& base, float scale, std::string_view kind, uint32_t seed);
// A boulder sunk a little into the ground at base: "grey", "sand" (the canyon's red sandstone) or "dark".
void AddRock(Mesh& out, const Vector3& base, float scale, std::string_view kind, uint32_t seed);
// A clump of reeds with brown heads, for the water's edge.
void AddReeds(Mesh& out, const Vector3& base, float scale, uint32_t seed);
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
// A flat oval of water at centre, facing up, with these half-widths along x and z.
MeshPtr WaterDisc(const Vector3& centre, const Vector2& radius);
// Banks of mist lying on the lakes: soft upright sheets and flat layers, for a blended soft-dot texture.
MeshPtr MistBanks(const std::vector<Lake>& lakes, int count, float height, uint32_t seed);
// The ring of hills or mountains the layout describes, around centre.
MeshPtr HillRing(const Vector3& centre, const DistantHills& hills, uint32_t seed);
// A cloud of a few flattened puffs, centred on the origin, shaded from its underside's colour to its top's.
MeshPtr Cloud(float size, uint32_t seed, const Color& bottom, const Color& top);
// The sky's colour at an elevation (its sine) seen from the dome's middle: the horizon's low down,
// turning to the zenith's by about 27 degrees up.
Color SkyColour(const Color& horizon, const Color& zenith, float sinElevation);
// A dome seen from inside: horizon colour at the rim fading into the sky colour overhead.
MeshPtr SkyDome(float radius, const Color& horizon, const Color& zenith);

}  // namespace fw::game::SceneryMeshes

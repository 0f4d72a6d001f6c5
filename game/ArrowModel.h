#pragma once
// The arrow every archer shoots: a slim wooden shaft with an iron point, and at its rear a nock, a
// painted crest and three low vanes, all three dyed in the archer's colour when the archer loads it.
//
// The arrow's frame: +z forward, the origin at the rear end. Its parts by name: "Arrow_Shaft" is the
// rear of the shaft (nock and crest, dyed), "Arrow_Top" the rest of the shaft and the point (never
// dyed); the two together make the arrow's length. "Arrow_Feathers" holds the vanes. The vanes stand
// at 0 and ±120 degrees from the arrow's up, so at full draw, when the rear end is just below the
// eye, one is seen edge-on along the shaft and the other two lie below and beside the line of sight.
// "Nock Marker" shows the nock of a stuck arrow as a dot of its colour from anywhere in the range.

#include <memory>

#include "platform/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace fw {
class Engine;
class GameObject;
}  // namespace fw

namespace fw::game {

inline constexpr float kArrowLength = 0.75f;      // units, nock to point
inline constexpr float kArrowCrestLength = 0.10f; // the dyed rear of the shaft
inline constexpr float kArrowShaftRadius = 0.004f;

struct ArrowMeshes {
    MeshPtr rear;      // nock and crest, the colours in the vertices (white where the dye shows whole)
    MeshPtr front;     // the bare shaft and the point
    MeshPtr vanes;     // all three
    MaterialPtr dyed;  // white until the archer dyes each arrow's own copy
    MaterialPtr bare;  // the wood and iron as they are
    TexturePtr nockDisc;  // a crisp spot, so that the stuck nock's few pixels still read as a dot
};

// The meshes and materials every arrow shares; made once.
std::shared_ptr<const ArrowMeshes> MakeArrowMeshes();

// An arrow object named name, with its controls, its parts and its smoke trail (off).
GameObject* MakeArrow(Engine& engine, const char* name, const ArrowMeshes& meshes);

}  // namespace fw::game

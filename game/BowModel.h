#pragma once
// The wooden recurve bow the player holds (and any archer figure that uses the bow template): a dark
// riser with a leather grip wrap and an arrow shelf, two laminated limbs that sweep back and curl
// forward at their dark tips, the string's end points on the limbs and the bend clip "Take 001".
//
// The bow's own frame: +x towards the target (its back), +z up along the bow, +y across it. The
// origin is where the arrow crosses the bow, just above the shelf; the string at rest lies
// kBraceHeight behind it. The riser stands beside the arrow on the far side of the line of sight, so a
// right-handed bow has it towards +y and the left-handed one is its mirror image.

#include <memory>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace fw {
class Engine;
class GameObject;
class Transform;
}  // namespace fw

namespace fw::game {

struct BowMeshes {
    MeshPtr riserRight, riserLeft;  // with the grip wrap and the shelf
    MeshPtr limb;                   // from its root along +z, the tip curling forward
    Vector3 stringAttach{0.0f};     // where the string leaves the limb, in the limb's frame
    MaterialPtr material;           // lit, the colours in the vertices
};

inline constexpr float kBowRiserHalf = 0.12f;     // units: the limbs sit this far up and down
inline constexpr float kBowLimbLength = 0.36f;
inline constexpr float kBowBraceHeight = 0.14f;   // the string at rest lies this far behind the arrow pass
inline constexpr float kBowFullBendDegrees = 24.0f;

// The meshes every bow shares; made once.
std::shared_ptr<const BowMeshes> MakeBowMeshes();

// One bow model ("Bow" or "BowLeft") under parent: the riser, the limbs "UpperLimb" and "LowerLimb"
// with "LeftStringAttach" and "RightStringAttach" where the string leaves them, and the bend clip.
GameObject* MakeBowModel(Engine& engine, const char* name, Transform* parent, const BowMeshes& meshes, bool rightHanded);

}  // namespace fw::game

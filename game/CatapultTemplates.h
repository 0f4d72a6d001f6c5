#pragma once
// The catapult, its flying duck and the duck's big splash as object templates. A copy of
// "Prefabs/Catapult" stands on its wheels at the origin and throws along its +z:
//
//   "Catapult"                   the Catapult; box colliders round the frame
//     "Frame"                    wheels, side beams, uprights with the padded stop, windlass
//     "CockingSound", "FireSound", "ReleaseSound"
//     "Axle"                     at the pivot, its +y across the frame (along -x)
//       "Catapult_Arm"           turns about the axle; leans against the stop at rest
//         "ProjectilePosition"   in the cup; its -x is the way the duck is thrown
//
// A copy of "Prefabs/CatapultDuck" is the duck board "Target_Duck", painted on both faces, flying
// along its -x with its body's middle at its origin:
//
//   "Target_Duck"                the CatapultDuck with its kinematic body
//     "Board"                    mesh renderer and collider, tagged "Animal"
//     "GroundDetector"           a small trigger ball under the body

namespace fw {
class Engine;
class GameObject;
}  // namespace fw

namespace fw::game {

inline constexpr const char* kCatapultTemplate = "Prefabs/Catapult";
inline constexpr const char* kCatapultDuckTemplate = "Prefabs/CatapultDuck";

// Registers the three templates once (the splash under the name the duck looks for).
void RegisterCatapultTemplates(Engine& engine);

}  // namespace fw::game

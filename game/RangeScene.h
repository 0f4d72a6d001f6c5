#pragma once
// A range built from its layout (RangeLayout.h): the ground with its water, the scenery, the archers'
// stands, the props, the scenery sounds and the boards of both stages. Every range is built by this
// one builder; what differs between them is in their files.
//
//   "<Level>Range"
//     "Terrain" (with the collider "Ground"), "Water", "Mist"    the ground and its water
//     "Scenery", "Trees" (each "... piece"s by where they stand),  scenery
//     "Buildings", "Hills", "Cloud"..., "Sky"                     (one mesh each)
//     "Colliders"                                                 boxes round trunks, rocks, walls
//     "PlayerStand", "OpponentStand"                              where the archers stand
//     "WeatherVane" with "RoosterArrow" and "Cups"                shows the wind
//     "Scenery Sounds"                                            each a ScenerySound
//     "Stage One Targets" (active), "Stage Two Targets" (inactive)
//       "<template> Stand" ...                                    the boards; those on a path carry a BoardPath
//       "Catapult" ...                                            numbered in their stage's order
//   and the moving scenery of RangeProps.h

#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/Object.h"

namespace fw {
class Engine;
class GameObject;
}  // namespace fw

namespace fw::game {

struct RangeLayout;

struct BuiltRange {
    Ref<GameObject> root;
    Vector3 playerEye;                   // the player's eye, looking along +z
    Ref<GameObject> opponentStand;
    std::vector<Ref<GameObject>> boards[2];  // the stands of stage one and two, in layout order
    std::vector<Ref<GameObject>> catapults[2];
    size_t triangles = 0;                // in the scenery and boards of stage one
};

// The height of a stand's deck above its foot: the archer stands on it.
inline constexpr float kStandDeck = 0.18f;

// The layout of a level's range from "Levels/<level>.json"; each fault in the file is logged as an
// error (the file, the field, what was expected) and the part it belongs to is left out.
RangeLayout LoadRangeLayout(Engine& engine, std::string_view level);
// Builds the range from a layout into the scene being built, its root named rootName; sets the
// scene's light and fog. Registers the board templates first if they are not yet registered.
BuiltRange BuildRange(Engine& engine, const RangeLayout& layout, const std::string& rootName);
// Switches the targets of one stage (1 or 2) on and the other's off.
void SelectRangeStage(GameObject& rangeRoot, int stage);

}  // namespace fw::game

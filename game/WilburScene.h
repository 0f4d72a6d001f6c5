#pragma once
// The Wilbur range: a spring meadow with a stream, flowers, blossoming and green trees, rocks, a fence
// along one side, wooded slopes and distant hills under a soft afternoon sky. Its layout (where the
// archers stand, the boards of both stages, the scenery) is read from assets/Levels/Wilbur.json.
//
//   "WilburRange"
//     "Terrain", "Water", "Meadow", "Trees", "Hills", "Sky"       scenery (one mesh each)
//     "Tree Trunks"                                             colliders of the tree trunks
//     "PlayerStand", "OpponentStand"                            where the archers stand
//     "WeatherVane" with "RoosterArrow" and "Cups"              shows the wind
//     "Stage One Targets" (active), "Stage Two Targets" (inactive)
//       "<template> Stand" ...                                  the boards; those on a path carry a BoardPath

#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Object.h"

namespace fw {
class Engine;
class GameObject;
class Scene;
}  // namespace fw

namespace fw::game {

struct RangeLayout;

struct BuiltRange {
    Ref<GameObject> root;
    Vector3 playerEye;                   // the player's eye, looking along +z
    Ref<GameObject> opponentStand;
    std::vector<Ref<GameObject>> boards[2];  // the stands of stage one and two, in layout order
    size_t triangles = 0;                // in the scenery and boards of stage one
};

// The range's layout from assets/Levels/Wilbur.json; an empty one (after an error) when it is missing or bad.
RangeLayout LoadWilburLayout(Engine& engine);
// Registers the scene "Wilbur" (and the board templates it needs, if they are not yet registered).
void RegisterWilburScene(Engine& engine);
// Builds the range from a layout into the scene being built; sets the scene's light and fog.
BuiltRange BuildWilburRange(Engine& engine, const RangeLayout& layout);
// Switches the targets of one stage (1 or 2) on and the other's off.
void SelectRangeStage(GameObject& rangeRoot, int stage);

}  // namespace fw::game

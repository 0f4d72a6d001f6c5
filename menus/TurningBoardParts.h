#pragma once
// What on/off and spinning boards share: an icon on each face, set to the side, and the iron rings at
// the top and bottom edge by which the board turns on the menu's middle pole.
//
// Template: "Menus/OnOffBoardTopHinge" (one ring; the bottom one is the same turned over).

#include "menus/Menu.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace fw {
class Engine;
class GameObject;
class Transform;
}  // namespace fw

namespace fw::menus {

class TurningBoardParts {
public:
    // Where a face icon sits, in the board's units (the back one is this turned half a turn).
    static constexpr Vector3 kFaceIconPosition{-0.4194208f, 0.0f, 0.06459037f};

    // Moves the front icon to its place and scales it by the board's height scale times iconScale.
    static void PlaceFrontIcon(GameObject& icon, const Transform& board, float iconScale);
    // A second copy of the icon on the back face; null without a template.
    static GameObject* MakeBackIcon(Engine& engine, const IconTemplate* iconTemplate, Transform& board, float iconScale);
    // Both rings, at the board's top and bottom edge, attached to the board.
    void MakeRings(Engine& engine, Transform& board, float height);
    // Hangs the rings on the slider where the board now is, so that they stay when it turns; the lowest
    // board of a run has no bottom ring.
    void LayoutRings(const Transform& board, GameObject* slider, float height, bool isLowest);

    Ref<GameObject> topHingeRingTransform;
    Ref<GameObject> bottomHingeRingTransform;
};

}  // namespace fw::menus

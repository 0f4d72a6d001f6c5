#pragma once
// A small range for trying the bow on a desktop or in tests: the managers the shooting code asks for,
// the player at a shooting position with the controls on, a meadow, a hillside and three boards.

#include "platform/Object.h"

namespace fw {
class Engine;
class GameObject;
}
namespace fw::shooting {
class ArcherPosition;
}

namespace fw::game {

struct ShootingRange {
    Ref<shooting::ArcherPosition> position;  // the player's
    Ref<GameObject> positionObject;
};

// Builds the range in the persistent scene; the player takes control on the second frame.
ShootingRange BuildShootingRange(Engine& engine);

}  // namespace fw::game

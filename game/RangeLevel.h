#pragma once
// A level as the game plays it: its range built from its file, the boards made targets (each flips
// when killed, sounds when it shows itself, falls and moves), the boards with a path carried along
// it, the targets of the current stage put out, and the player's and the opponent's positions moved
// onto the range's stands.

#include "core/Level.h"

namespace fw {
class Engine;
class GameObject;
}  // namespace fw

namespace fw::game {

// Registers the board templates dressed as flip targets, unless some board templates already are.
void RegisterTargetBoards(Engine& engine);
// Builds the level's range into the scene being built and readies it for play. Returns its root.
GameObject* BuildRangeLevel(Engine& engine, core::Level level);

}  // namespace fw::game

#pragma once
// The "Wilbur" level as the game plays it: the meadow range with its boards made targets (each board
// flips when killed), the boards with a path carried along it, the targets of the current stage
// switched on, and the player's and the opponent's positions moved onto the range's stands.

namespace fw {
class Engine;
}

namespace fw::game {

// Registers the board templates (dressed as flip targets) and the level scene "Wilbur"; the plain
// empty level scene of LevelScenes is then not registered for it. Once per engine.
void RegisterWilburLevel(Engine& engine);

}  // namespace fw::game

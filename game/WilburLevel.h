#pragma once
// The "Wilbur" level as the game plays it: the meadow range with its boards made targets (each board
// flips when killed), the boards with a path carried along it, the targets of the current stage
// switched on, and the player's and the opponent's positions moved onto the range's stands.

#include <string>

namespace fw {
class Engine;
}

namespace fw::game {

// Registers the board templates (dressed as flip targets) and the level scene "Wilbur"; the plain
// empty level scene of LevelScenes is then not registered for it. Once per engine. Under another
// level's name, that level is played on the meadow (for runs of the whole game while ranges are missing).
void RegisterWilburLevel(Engine& engine, const std::string& sceneName = "Wilbur");

}  // namespace fw::game

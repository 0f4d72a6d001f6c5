#pragma once
// One scene per level, named after it ("Wilbur" ... "Tutorial"), so that every level can be loaded
// beside the persistent scene and left again. Each is its range, built from its file by the range
// builder; the tutorial's holds its script as well.

namespace fw {
class Engine;
}

namespace fw::game {

void RegisterLevelScenes(Engine& engine);

}  // namespace fw::game

#pragma once
// One scene per level, named after it ("Wilbur" ... "Tutorial"), so that every level can be loaded
// beside the persistent scene and left again.

namespace fw {
class Engine;
}

namespace fw::game {

void RegisterLevelScenes(Engine& engine);

}  // namespace fw::game

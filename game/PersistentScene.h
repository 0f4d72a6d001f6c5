#pragma once
// The objects that live for the whole run: managers, menus, pools, effect templates, the shooting
// positions with the archers and the cameras; and the level scenes and menu templates they load.

namespace fw {
class Engine;
}

namespace fw::game {

// Builds the persistent scene's objects into the engine's persistent scene, after registering the
// level scenes and the templates it needs (once per engine).
void BuildPersistentScene(Engine& engine);

}  // namespace fw::game

#include "game/LevelScenes.h"

#include <string>

#include "core/Level.h"
#include "menus/TutorialProcess.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace fw::game {

void RegisterLevelScenes(Engine& engine) {
    for (core::Level level : core::kAllLevels) {
        const std::string name(core::LevelName(level));
        if (engine.HasScene(name)) continue;
        // Each range is empty for now: its scenery and targets come with the level layouts.
        engine.RegisterScene(name, [name, level](Engine& e, Scene&) {
            e.CreateGameObject(name + " Range");
            if (level == core::Level::Tutorial)
                e.CreateGameObject("TutorialProcess")->AddComponent<menus::TutorialProcess>();
        });
    }
}

}  // namespace fw::game

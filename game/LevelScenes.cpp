#include "game/LevelScenes.h"

#include <string>

#include "core/Level.h"
#include "game/RangeLevel.h"
#include "menus/TutorialProcess.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace fw::game {

void RegisterLevelScenes(Engine& engine) {
    RegisterTargetBoards(engine);
    for (core::Level level : core::kAllLevels) {
        const std::string name(core::LevelName(level));
        if (engine.HasScene(name)) continue;
        engine.RegisterScene(name, [level](Engine& e, Scene&) {
            BuildRangeLevel(e, level);
            if (level == core::Level::Tutorial) e.CreateGameObject("TutorialProcess")->AddComponent<menus::TutorialProcess>();
        });
    }
}

}  // namespace fw::game

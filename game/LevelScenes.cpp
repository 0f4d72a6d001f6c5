#include "game/LevelScenes.h"

#include <string>

#include "core/Level.h"
#include "menus/TutorialProcess.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "shooting/ViewControls.h"

namespace fw::game {

void RegisterLevelScenes(Engine& engine) {
    for (core::Level level : core::kAllLevels) {
        const std::string name(core::LevelName(level));
        if (engine.HasScene(name)) continue;
        // Each range is empty for now: its scenery and targets come with the level layouts.
        engine.RegisterScene(name, [name, level](Engine& e, Scene&) {
            e.CreateGameObject(name + " Range");
            // Without a layout the view starts at the game's default pitch, whatever the last range chose.
            if (GameObject* player = e.Find("PlayerPosition")) {
                if (auto* view = player->GetComponentInChildren<shooting::ViewControls>(true)) view->startPitch.reset();
            }
            if (level == core::Level::Tutorial)
                e.CreateGameObject("TutorialProcess")->AddComponent<menus::TutorialProcess>();
        });
    }
}

}  // namespace fw::game

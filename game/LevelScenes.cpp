#include "game/LevelScenes.h"

#include <string>
#include <string_view>

#include "core/Level.h"
#include "game/RangeLevel.h"
#include "menus/TutorialProcess.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "targets/ArrowTarget.h"

namespace fw::game {

namespace {

// The board built from that template: the target on its stand, or on the stand's child board.
targets::ArrowTarget* FindBoard(GameObject* rangeRoot, std::string_view templateName) {
    if (!rangeRoot) return nullptr;
    for (targets::ArrowTarget* target : rangeRoot->GetComponentsInChildren<targets::ArrowTarget>(true)) {
        for (const GameObject* g = &target->gameObject(); g; g = g->parent()) {
            if (g->templatePath() == templateName) return target;
        }
    }
    return nullptr;
}

// The script of the practice yard, told which of its boards is the deer, the boar and the goat.
void AddTutorialProcess(Engine& engine, GameObject* rangeRoot) {
    auto* process = engine.CreateGameObject("TutorialProcess")->AddComponent<menus::TutorialProcess>();
    process->deer = FindBoard(rangeRoot, "Target_Deer_A");
    process->boar = FindBoard(rangeRoot, "Target_Boar");
    process->goat = FindBoard(rangeRoot, "Target_Goat");
}

}  // namespace

void RegisterLevelScenes(Engine& engine) {
    RegisterTargetBoards(engine);
    for (core::Level level : core::kAllLevels) {
        const std::string name(core::LevelName(level));
        if (engine.HasScene(name)) continue;
        engine.RegisterScene(name, [level](Engine& e, Scene&) {
            GameObject* root = BuildRangeLevel(e, level);
            if (level == core::Level::Tutorial) AddTutorialProcess(e, root);
        });
    }
}

}  // namespace fw::game

#include "menus/TutorialProcess.h"

#include "core/ConfigurationManager.h"
#include "core/GameManager.h"
#include "core/LevelsManager.h"
#include "core/Singletons.h"

namespace fw::menus {

void TutorialProcess::StartTutorial(Transform* /*cameraTransform*/) {
    isStarted = true;
    if (core::GameManager* game = core::Singletons::gameManager()) {
        game->DisableShooting();
        game->Pause();
    }
    core::ConfigurationManager& config = core::ConfigurationManager::Instance();
    const core::ConfigurationManager::SaveBatch batch(config);
    config.SetHasShownTutorial(true);  // from now on the game starts at the main menu
    core::LevelsManager* levels = core::Singletons::levelsManager();
    if (!levels) return;
    if (config.hasStartedToPlayWilbur()) {
        levels->FadeToMainMenu();
        return;
    }
    levels->level = core::Level::Wilbur;
    levels->stage = core::Stage::One;
    config.SetHasStartedToPlayWilbur(true);
    levels->FadeToLoadLevel();
}

}  // namespace fw::menus

#include "core/GameManager.h"

#include "menus/IngameMenu.h"

namespace fw::core {

void GameManager::Pause() {
    isPaused = true;
    OnPaused.Raise();
}

void GameManager::Unpause() {
    isPaused = false;
    OnUnpaused.Raise();
}

float GameManager::GetRelativeWindStrength() const {
    return maxWindStrength > 0.0f ? math::Clamp01(windStrength / maxWindStrength) : 0.0f;
}

void GameManager::EnableIngameMenu() {
    ++ingameMenuEnables;
    if (auto* menu = menus::IngameMenu::instance()) menu->Enable();
}

}  // namespace fw::core

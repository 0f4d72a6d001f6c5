#include "menus/MainMenu.h"

#include "core/MusicManager.h"
#include "platform/GameObject.h"

namespace fw::menus {

void MainMenu::Awake() {
    MenuAwake();
    gameObject().SetName("MainMenu");
}

void MainMenu::Show(float delay, std::function<void()> onComplete) {
    if (core::MusicManager* music = core::MusicManager::instance()) {
        music->FadeTo(core::MusicManager::Song::MainMenu, 2.0f, true);
    }
    Menu::Show(delay, std::move(onComplete));
}

void MainMenu::OnChildMenuFinished(Command /*chosenCommand*/) {
    OnChildMenuQuit();  // destroys the child this menu opened
    Show(0.0f, {});
}

}  // namespace fw::menus

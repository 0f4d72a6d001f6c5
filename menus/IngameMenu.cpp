#include "menus/IngameMenu.h"

#include "core/GameManager.h"
#include "core/Singletons.h"
#include "menus/GUIManager.h"
#include "platform/GameObject.h"
#include "shooting/ArcherPosition.h"

namespace fw::menus {

void IngameMenu::Awake() { Initialize(); }

void IngameMenu::Show(bool restoreToStartPosition, std::function<void()> onShown) {
    core::GameManager* game = core::Singletons::gameManager();
    shooting::ArcherPosition* position = game ? game->playerArcherPosition.get() : nullptr;
    Ref<IngameMenu> self(this);
    auto slideIn = [self, onShown = std::move(onShown)] {
        if (!self) return;
        self->gameObject().SetActive(true);
        self->state_ = State::SlidingIn;
        self->CancelInvoke(self->slideIn_);
        self->slideIn_ = self->Invoke(kSlideInDuration, [self, onShown] {
            if (!self) return;
            if (onShown) onShown();
            self->OnSlidIn();
        });
    };
    if (!position) {
        slideIn();
    } else if (restoreToStartPosition) {
        position->ReturnToStartPosition(slideIn, true);
    } else {
        position->RestoreViewAfterMenu(slideIn);
    }
}

void IngameMenu::OnSlidIn() {
    state_ = State::Shown;
    GUIManager* gui = core::Singletons::guiManager();
    if (gui && gui->areControlsFrozen()) gui->UnfreezeControls();
    if (isPaused) {
        if (core::GameManager* game = core::Singletons::gameManager()) game->Unpause();
        isPaused = false;
    }
}

void IngameMenu::Hide(bool /*immediately*/) {
    if (state_ == State::SlidingOut || state_ == State::Hidden) return;
    CancelInvoke(slideIn_);
    slideIn_ = 0;
    Disable(false);
    state_ = State::Hidden;
}

void IngameMenu::Enable() { gameObject().SetActive(true); }

void IngameMenu::Disable(bool /*setPositionToShown*/) { gameObject().SetActive(false); }

bool IngameMenu::ProcessTouchBegan(int /*fingerId*/, const Vector2& /*touchPosition*/) { return false; }

bool IngameMenu::isShown() const {
    return gameObject().activeInHierarchy() && (state_ == State::SlidingIn || state_ == State::Shown);
}

void IngameMenu::OnChildMenuFinished(Menu::Command /*command*/) { Show(false, {}); }

void IngameMenu::OnChildMenuQuit() {}

}  // namespace fw::menus

#include "menus/IngameMenu.h"

#include "core/GameManager.h"
#include "core/Layers.h"
#include "core/Singletons.h"
#include "menus/GUIManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/physics/Physics.h"
#include "shooting/ArcherPosition.h"

namespace fw::menus {

void IngameMenu::Awake() {
    if (Transform* t = transform().Find("CameraPivot/Camera")) menuCamera = t->gameObject().GetComponent<Camera>();
    if (Transform* t = transform().Find("MenuSlider/PauseButton")) pauseButton = &t->gameObject();
    Initialize();
}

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

bool IngameMenu::ProcessTouchBegan(int /*fingerId*/, const Vector2& touchPosition) {
    if (GUIManager* gui = core::Singletons::guiManager()) {
        gui->HideGUI();
    } else {
        Log::Warning("IngameMenu.ProcessTouchBegan: Singletons.guiManager is null");
    }
    Camera* camera = menuCamera.get();
    if (!camera) {
        // Once per bar: every touch of a stage would repeat it.
        if (!reportedNoCamera_) Log::Warning("IngameMenu.ProcessTouchBegan: menuCamera is null");
        reportedNoCamera_ = true;
        return false;
    }
    const Ray ray = camera->ScreenPointToRay({touchPosition.x, touchPosition.y, 0.0f});
    RaycastHit hit;
    if (!Physics::Raycast(ray.origin, ray.direction, hit, kTouchRayLength,
                          core::Layers::Mask(core::Layers::Layer::Menu))) {
        return false;
    }
    GameObject* touched = hit.gameObject();
    GameObject* button = pauseButton.get();
    if (touched && button && touched->transform().IsChildOf(button->transform())) {
        OnPauseButtonPressed();
    } else {
        Log::Message("Unknown component pressed in ingame menu: " + (touched ? touched->name() : std::string("?")));
    }
    return true;
}

bool IngameMenu::isShown() const {
    return gameObject().activeInHierarchy() && (state_ == State::SlidingIn || state_ == State::Shown);
}

void IngameMenu::OnChildMenuFinished(Menu::Command /*command*/) { Show(false, {}); }

void IngameMenu::OnChildMenuQuit() {}

}  // namespace fw::menus

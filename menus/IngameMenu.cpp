/*
 * Drives the in-game bar as a small state machine: Show lets the archer position bring the view
 * back, SlideIn raises the slider, and Hide lowers it and ends in OnSlidOut. A press of the pause
 * button, by touch or back key, picks the child menu, starts hiding the bar and pauses the game;
 * the child is shown once the bar is away. When the child finishes, the bar returns through Show,
 * and OnSlidIn unpauses. Callbacks that outlast a call hold a Ref to the bar and test it, as the
 * bar may be gone by then.
 */
#include "menus/IngameMenu.h"

#include "core/ConfigurationManager.h"
#include "core/GameManager.h"
#include "core/Layers.h"
#include "core/Singletons.h"
#include "core/SoundSource.h"
#include "menus/GUIManager.h"
#include "menus/PauseMenu.h"
#include "menus/QuitYesNoMenu.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/physics/Physics.h"
#include "shooting/ArcherPosition.h"
#include "targets/OpponentWidget.h"

namespace fw::menus {

namespace {

GameObject* Part(const Transform& root, std::string_view path) {
    Transform* t = root.Find(path);
    return t ? &t->gameObject() : nullptr;
}

Ref<core::SoundSource> SoundOf(GameObject* sounds, std::string_view name) {
    GameObject* g = sounds ? Part(sounds->transform(), name) : nullptr;
    return g ? g->GetComponent<core::SoundSource>() : nullptr;
}

}  // namespace

// Initialize is virtual, so a variant's whole setup runs from here.
void IngameMenu::Awake() { Initialize(); }

void IngameMenu::Update() {
    // The back key (Escape on a desktop) is the pause button while the bar stands in view.
    if (state_ == State::Shown && engine().input().backKeyDown()) OnPauseButtonPressed();
}

void IngameMenu::Initialize() {
    GameObject* slider = Part(transform(), "MenuSlider");
    menuSliderTransform = slider;
    if (slider) {
        // The slider's place at this moment becomes the hidden one, and the shown place is derived
        // from it, so the slider must be out of view when this runs.
        hiddenPosition = slider->transform().localPosition();
        display = Part(slider->transform(), "InGameMenuDisplay");
        GameObject* sounds = Part(slider->transform(), "MenuSounds");
        buttonPressSound = SoundOf(sounds, "ButtonPress");
        slideInSound = SoundOf(sounds, "SlideIn");
        slideOutSound = SoundOf(sounds, "SlideOut");
    }
    if (GameObject* display_ = display.get()) {
        pauseButtonTransform = Part(display_->transform(), "PauseButton");
        if (GameObject* button = pauseButtonTransform.get()) originalPauseButtonPos = button->transform().localPosition();
    }
    if (GameObject* camera = Part(transform(), "CameraPivot/Camera")) menuCamera = camera->GetComponent<Camera>();
    opponentWidget = GetComponentInChildren<targets::OpponentWidget>(true);

    pauseMenu = core::Singletons::pauseMenu();
    quitMenu = core::Singletons::quitYesNoMenu();
    if (Menu* menu = pauseMenu.get()) menu->gameObject().SetActive(false);
    if (Menu* menu = quitMenu.get()) menu->gameObject().SetActive(false);

    core::ConfigurationManager& settings = core::ConfigurationManager::Instance();
    playAudio = settings.sound();
    // The handler captures this, so the subscription must not outlive the bar; OnDestroy resets
    // it.
    configurationChanged_ = settings.OnConfigurationChanged.Subscribe(
        [this] { playAudio = core::ConfigurationManager::Instance().sound(); });
}

void IngameMenu::OnDestroy() {
    configurationChanged_.Reset();
    // Another bar may already have been set as the current one, and that one must stay.
    if (instance_.get() == this) instance_.reset();
}

Vector3 IngameMenu::shownPosition() const {
    const GameObject* slider = menuSliderTransform.get();
    const Quaternion turn = slider ? slider->transform().localRotation() : math::kIdentity;
    // Rises along the slider's own up direction. Unrotated and hidden at y = -3, it is shown at y
    // = -3 + 2 = -1.
    return hiddenPosition + (turn * math::kUp) * kShownOffset;
}

void IngameMenu::Show(bool restoreToStartPosition, std::function<void()> onShown) {
    core::GameManager* game = core::Singletons::gameManager();
    shooting::ArcherPosition* position = game ? game->playerArcherPosition.get() : nullptr;
    Ref<IngameMenu> self(this);
    auto slideIn = [self, onShown = std::move(onShown)] {
        if (self) self->SlideIn(onShown);
    };
    // With no archer position there is no view to bring back, so the bar slides in at once;
    // otherwise the slide waits as the callback of the view's return.
    if (!position) {
        slideIn();
    } else if (restoreToStartPosition) {
        position->ReturnToStartPosition(slideIn, true);
    } else {
        position->RestoreViewAfterMenu(slideIn);
    }
}

void IngameMenu::SlideIn(std::function<void()> onComplete) {
    Tweens& tweens = engine().tweens();
    GameObject* slider = menuSliderTransform.get();
    if (slider) {
        // Each rise starts from the hidden place, even when an earlier slide was cut short
        // halfway.
        slider->transform().SetLocalPosition(hiddenPosition);
        tweens.StopAll(*slider);
    }
    gameObject().SetActive(true);
    state_ = State::SlidingIn;
    // Kept here rather than in the tween's closure, which then holds only the handle and fits inside it.
    slidIn_ = std::move(onComplete);
    Ref<IngameMenu> self(this);
    auto arrived = [self] {
        if (!self) return;
        // The callback is moved out and the member cleared before the call, so a callback that
        // starts another SlideIn can store its own without losing it.
        std::function<void()> done = std::move(self->slidIn_);
        self->slidIn_ = nullptr;
        if (done) done();
        // Tested again because the callback may have destroyed the bar. While it ran, the state
        // was still SlidingIn and the game still paused.
        if (self) self->OnSlidIn();
    };
    if (!slider) {
        arrived();
        return;
    }
    TweenOptions options;
    options.duration = kSlideInDuration;
    options.ease = Ease::OutSine;
    options.onComplete = std::move(arrived);
    tweens.MoveTo(slider->transform(), shownPosition(), std::move(options), true);
    PlaySound(slideInSound);
}

// Moves the slider up, measures and puts it back within one call, as the screen points depend on
// where the bar stands. A variant calls it once its own targets are found.
void IngameMenu::StoreScoreScreenPositionsAtShownPlace() {
    GameObject* slider = menuSliderTransform.get();
    if (!slider) return;
    const Vector3 at = slider->transform().localPosition();
    slider->transform().SetLocalPosition(shownPosition());
    StoreScoreScreenPositions();
    slider->transform().SetLocalPosition(at);
}

void IngameMenu::OnSlidIn() {
    StoreScoreScreenPositions();
    state_ = State::Shown;
    GUIManager* gui = core::Singletons::guiManager();
    if (gui && gui->areControlsFrozen()) gui->UnfreezeControls();
    // Undoes only a pause made by this bar; clearing the flag lets the next press pause again.
    if (isPaused) {
        if (core::GameManager* game = core::Singletons::gameManager()) game->Unpause();
        isPaused = false;
    }
}

void IngameMenu::Hide(bool immediately) {
    // A bar already leaving or gone ignores the call, even when asked to go immediately.
    if (state_ == State::SlidingOut || state_ == State::Hidden) return;
    GameObject* slider = menuSliderTransform.get();
    if (slider) engine().tweens().StopAll(*slider);
    if (immediately || !slider) {
        OnSlidOut();
        return;
    }
    Ref<IngameMenu> self(this);
    TweenOptions options;
    options.duration = kSlideOutDuration;
    options.ease = Ease::InSine;
    options.onComplete = [self] {
        if (self) self->OnSlidOut();
    };
    engine().tweens().MoveTo(slider->transform(), hiddenPosition, std::move(options), true);
    state_ = State::SlidingOut;
    PlaySound(slideOutSound);
}

void IngameMenu::OnSlidOut() {
    Disable(false);
    state_ = State::Hidden;
    // Undoes the press, so the button is back in its place when the bar next rises.
    if (GameObject* button = pauseButtonTransform.get()) {
        engine().tweens().StopAll(*button);
        button->transform().SetLocalPosition(originalPauseButtonPos);
    }
    if (Menu* child = childMenu.get()) {
        // The parent is set before the child is shown, so that its finish or quit is reported back
        // to this bar.
        child->SetMenuParent(this);
        child->Show(0.0f, {});
    }
}

void IngameMenu::Enable() {
    if (GameObject* slider = menuSliderTransform.get()) engine().tweens().StopAll(*slider);
    gameObject().SetActive(true);
}

// Leaves state_ alone; OnSlidOut sets Hidden itself after calling this.
void IngameMenu::Disable(bool setPositionToShown) {
    if (GameObject* slider = menuSliderTransform.get()) {
        engine().tweens().StopAll(*slider);
        slider->transform().SetLocalPosition(setPositionToShown ? shownPosition() : hiddenPosition);
    }
    gameObject().SetActive(false);
}

bool IngameMenu::ProcessTouchBegan(int /*fingerId*/, const Vector2& touchPosition) {
    if (GUIManager* gui = core::Singletons::guiManager()) {
        // A touch removes the notification whether or not it goes on to hit the bar.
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
    GameObject* button = pauseButtonTransform.get();
    // The touched object may be a part below the button, so the hierarchy is checked rather than
    // the object itself.
    if (touched && button && touched->transform().IsChildOf(button->transform())) {
        OnPauseButtonPressed();
    } else {
        Log::Message("Unknown component pressed in ingame menu: " + (touched ? touched->name() : std::string("?")));
    }
    return true;
}

void IngameMenu::OnPauseButtonPressed() {
    PlaySound(buttonPressSound);
    // Chosen before Hide, because OnSlidOut shows whatever childMenu holds, and without a slider
    // Hide gets there at once.
    childMenu = pauseMenu.get();
    if (Menu* child = childMenu.get()) child->gameObject().SetActive(true);
    if (GameObject* button = pauseButtonTransform.get()) {
        engine().tweens().StopAll(*button);
        TweenOptions press;
        press.duration = kButtonAnimDuration;
        press.ease = Ease::Linear;
        engine().tweens().MoveTo(button->transform(),
                                 originalPauseButtonPos + Vector3(0.0f, 0.0f, -0.01f * kPressedOffset), press, true);
    }
    Hide(false);
    // The flag keeps pauses single: a further press before OnSlidIn has cleared it does not pause
    // the game again.
    if (!isPaused) {
        if (core::GameManager* game = core::Singletons::gameManager()) game->Pause();
        isPaused = true;
    }
}

bool IngameMenu::isShown() const {
    // Wider than the back key's test in Update, which waits for the slide to end.
    return gameObject().activeInHierarchy() && (state_ == State::SlidingIn || state_ == State::Shown);
}

void IngameMenu::OnChildMenuFinished(Menu::Command /*command*/) {
    // Detached before the reference is dropped, so the menu no longer reports to this bar.
    if (Menu* child = childMenu.get()) child->SetMenuParent(nullptr);
    childMenu.reset();
    Show(false, {});
}

// Unlike a finish, a quit does not bring the bar back, and isPaused stays as it was.
void IngameMenu::OnChildMenuQuit() {
    if (Menu* child = childMenu.get()) child->SetMenuParent(nullptr);
    childMenu.reset();
}

void IngameMenu::PlaySound(const Ref<core::SoundSource>& sound) {
    if (core::SoundSource* s = sound.get()) s->Play();
}

}  // namespace fw::menus

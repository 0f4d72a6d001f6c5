#include "menus/Menu.h"

#include "core/ConfigurationManager.h"
#include "core/LevelsManager.h"
#include "core/Singletons.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace fw::menus {

namespace {

// The level a level command loads, if it is one.
bool LevelOfCommand(MenuCommand command, core::Level& level) {
    switch (command) {
        case MenuCommand::WilburTheNovice: level = core::Level::Wilbur; return true;
        case MenuCommand::BjornTheMighty: level = core::Level::Bjorn; return true;
        case MenuCommand::FitzroyTheSwift: level = core::Level::Fitzroy; return true;
        case MenuCommand::AlbertTheAccurate: level = core::Level::Albert; return true;
        case MenuCommand::LeonardTheAble: level = core::Level::Leonard; return true;
        default: return false;
    }
}

}  // namespace

void Menu::MenuAwake() { shownOffset = 4.4f; }

void Menu::Show(float delay, std::function<void()> onComplete) {
    if (state_ != State::Hidden && state_ != State::SlidingOut) {
        if (onComplete) onComplete();
        return;
    }
    if (delay > 0.0f) {
        CancelInvoke(pendingShow_);
        pendingShow_ = Invoke(delay, [this, onComplete = std::move(onComplete)]() mutable {
            pendingShow_ = 0;
            ShowNow(std::move(onComplete));
        });
        return;
    }
    ShowNow(std::move(onComplete));
}

void Menu::ShowNow(std::function<void()> onComplete) { SlideIn(true, std::move(onComplete)); }

void Menu::SlideIn(bool /*playSlideInSound*/, std::function<void()> onComplete) {
    gameObject().SetActive(true);
    chosenCommand_ = Command::None;
    Tweens& tweens = engine().tweens();
    tweens.StopAll(gameObject());
    TweenOptions options;
    options.duration = kSlideInDuration;
    options.ease = Ease::SmoothBounceOut;
    Ref<Menu> self(this);
    options.onComplete = [self, onComplete = std::move(onComplete)] {
        if (!self) return;
        self->OnSlidIn();
        if (onComplete) onComplete();
    };
    tweens.Float(
        gameObject(), this, "menuPosition", [this] { return menuPosition(); }, [this](float v) { SetMenuPosition(v); },
        shownOffset, std::move(options));
    state_ = State::SlidingIn;
}

void Menu::OnSlidIn() { OnMenuReady(); }

void Menu::OnMenuReady() {
    if (state_ == State::SlidingIn) state_ = State::Shown;
}

void Menu::OnOptionChosen(Command eCommand) {
    chosenCommand_ = eCommand;
    Hide();
}

void Menu::ForceFinish() { OnOptionChosen(Command::Ok); }

void Menu::Hide() {
    if (state_ == State::SlidingOut || state_ == State::Hidden) return;
    engine().tweens().StopAll(gameObject());
    state_ = State::RotatingCamera;
    SlideOut(0.0f, {});
}

void Menu::SlideOut(float delay, std::function<void()> onComplete) {
    if (delay > 0.0f) {
        Invoke(delay, [this, onComplete = std::move(onComplete)]() mutable { SlideOutNow(std::move(onComplete)); });
        return;
    }
    SlideOutNow(std::move(onComplete));
}

void Menu::SlideOutNow(std::function<void()> onComplete) {
    TweenOptions options;
    options.duration = kSlideOutDuration;
    options.ease = Ease::InSine;
    Ref<Menu> self(this);
    options.onComplete = [self, onComplete = std::move(onComplete)] {
        // One frame to put the slider away, one more before the menu finishes.
        core::LevelsManager* levels = core::Singletons::levelsManager();
        auto finish = [self, onComplete] {
            if (!self) return;
            self->Finish();
            self->gameObject().SetActive(false);
            if (onComplete) onComplete();
        };
        if (!levels) {
            finish();
            return;
        }
        levels->CallNextFrame([finish] {
            if (core::LevelsManager* l = core::Singletons::levelsManager()) {
                l->CallNextFrame(finish);
            } else {
                finish();
            }
        });
    };
    engine().tweens().Float(
        gameObject(), this, "menuPosition", [this] { return menuPosition(); }, [this](float v) { SetMenuPosition(v); },
        0.0f, std::move(options));
    state_ = State::SlidingOut;
}

void Menu::Finish() {
    engine().tweens().StopAll(gameObject());
    state_ = State::Hidden;
    core::LevelsManager* levels = core::Singletons::levelsManager();
    core::Level level = core::Level::Wilbur;
    switch (chosenCommand_) {
        case Command::NewGame:
            if (levels) levels->LoadLevel(core::Level::Wilbur, core::Stage::One);
            return;
        case Command::Tutorial:
            if (levels) levels->LoadLevel(core::Level::Tutorial, core::Stage::One);
            return;
        case Command::MainMenu:
            if (levels) levels->FadeToMainMenu();
            if (IMenuParent* parent = menuParent()) parent->OnChildMenuQuit();
            return;
        case Command::Continue: OpenChildMenu("Menus/ResumeMenu"); return;
        case Command::ShowQuitYesNo: OpenChildMenu("Menus/QuitYesNoMenu"); return;
        case Command::ViewControls: OpenChildMenu("Menus/ViewControlsMenu"); return;
        case Command::CalibrateMenu: OpenChildMenu("Menus/CalibrateMenu"); return;
        case Command::Settings: OpenChildMenu("Menus/SettingsMenu"); return;
        case Command::Quit: engine().device().RequestQuit(); return;
        default: break;
    }
    if (LevelOfCommand(chosenCommand_, level)) {
        if (levels) levels->LoadLevel(level, core::ConfigurationManager::Instance().GetFirstNonBeatenStage(level));
        return;
    }
    if (IMenuParent* parent = menuParent()) parent->OnChildMenuFinished(chosenCommand_);
}

void Menu::OpenChildMenu(std::string_view templatePath) {
    GameObject* copy = engine().Instantiate(templatePath, Vector3(0.0f, -300.0f, 0.0f), math::kIdentity);
    Menu* child = copy ? copy->GetComponent<Menu>() : nullptr;
    if (!child) return;
    childMenu_ = child;
    child->SetMenuParent(this);
    child->Show(0.0f, {});
    destroyChildMenuOnFinish_ = true;
}

void Menu::OnChildMenuFinished(Command chosenCommand) {
    if (destroyChildMenuOnFinish_) {
        if (Menu* child = childMenu_.get()) engine().Destroy(&child->gameObject());
        childMenu_.reset();
        destroyChildMenuOnFinish_ = false;
    }
    if (chosenCommand == Command::SkipMenusAndContinue) {
        chosenCommand_ = chosenCommand;
        Finish();
        return;
    }
    Show(0.0f, {});
}

void Menu::OnChildMenuQuit() {
    if (destroyChildMenuOnFinish_) {
        if (Menu* child = childMenu_.get()) engine().Destroy(&child->gameObject());
        childMenu_.reset();
        destroyChildMenuOnFinish_ = false;
    }
}

}  // namespace fw::menus

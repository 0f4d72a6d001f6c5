/*
 * Runs the tutorial as a state machine that alternates messages with shooting. Opening the film or
 * a message pauses the game and disables shooting; OnChildMenuFinished then moves the script on,
 * to the next message or back to play. While the player shoots, OnTargetEvent only notes hits in
 * two flags, and OnArrowCameraReturned reads them once the view is back to choose the next
 * message. Both sides work from the same state, so it has to be set before a menu is opened.
 */
#include "menus/TutorialProcess.h"

#include "core/ConfigurationManager.h"
#include "core/GameManager.h"
#include "core/LevelsManager.h"
#include "core/Singletons.h"
#include "menus/ShowHowToShootMenu.h"
#include "menus/TutorialMenu.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "shooting/ArcherPlayer.h"
#include "targets/ArrowTarget.h"
#include "targets/TargetEvent.h"

namespace fw::menus {

void TutorialProcess::Start() {
    // The callbacks test this Ref first, so an event that comes once the script is gone is
    // ignored.
    Ref<TutorialProcess> self(this);
    for (const Ref<targets::ArrowTarget>* board : {&deer, &boar, &goat}) {
        targets::ArrowTarget* target = board->get();
        if (!target) {
            Log::Warning("TutorialProcess: a board of the tutorial is missing");
            continue;
        }
        subscriptions_ += target->OnTargetEvent.Subscribe([self](targets::ArrowTarget* sender, targets::TargetEvent e) {
            if (self) self->OnTargetEvent(sender, e);
        });
    }
    core::GameManager* game = core::Singletons::gameManager();
    // The game manager's player comes first; the archer's own instance stands in when there is
    // none.
    shooting::ArcherPlayer* player = game && game->player ? game->player.get() : shooting::ArcherPlayer::instance();
    if (player) {
        subscriptions_ += player->OnArcherArrowCameraReturned.Subscribe([self] {
            if (self) self->OnArrowCameraReturned();
        });
    }
}

void TutorialProcess::OnDestroy() {
    subscriptions_.Clear();
    DestroyMenus();
}

void TutorialProcess::StartTutorial(Transform* camera) {
    cameraTransform = camera ? &camera->gameObject() : nullptr;
    ShowVideo();
}

Menu* TutorialProcess::CreateMenu(const char* templatePath) {
    const GameObject* camera = cameraTransform.get();
    const Vector3 position = camera ? camera->transform().position() : math::kZero;
    const Quaternion rotation = camera ? camera->transform().rotation() : math::kIdentity;
    GameObject* copy = engine().Instantiate(templatePath, position, rotation);
    Menu* menu = copy ? copy->GetComponent<Menu>() : nullptr;
    if (!menu) {
        // A copy without a Menu is of no use and would otherwise stay in the scene.
        if (copy) engine().Destroy(copy);
        return nullptr;
    }
    // Makes this script the receiver of the menu's finish and quit calls, so it must precede Show.
    menu->SetMenuParent(this);
    return menu;
}

void TutorialProcess::ShowVideo() {
    if (core::GameManager* game = core::Singletons::gameManager()) {
        game->DisableShooting();
        game->Pause();
    }
    // Set before the menu is made: if that fails, OnChildMenuFinished runs at once and goes by
    // this state to the first message.
    state = State::ShowingVideo;
    auto* menu = dynamic_cast<ShowHowToShootMenu*>(CreateMenu("Menus/ShowHowToShootMenu"));
    if (!menu) {
        // Instantiate has said what is missing; the script goes on to its first message.
        OnChildMenuFinished(MenuCommand::Ok);
        return;
    }
    videoMenu = menu;
    menu->Show(0.0f, {});
}

void TutorialProcess::ShowMenu() {
    if (core::GameManager* game = core::Singletons::gameManager()) {
        game->DisableShooting();
        game->Pause();
    }
    auto* menu = dynamic_cast<TutorialMenu*>(CreateMenu("Menus/TutorialMenu"));
    if (!menu) {
        // A message that cannot be shown must not stop the player: go on as if it was read.
        OnChildMenuFinished(MenuCommand::Ok);
        return;
    }
    tutorialMenu = menu;
    menu->SetState(state);
    menu->Show(0.0f, {});
}

void TutorialProcess::ResumePlay() {
    if (core::GameManager* game = core::Singletons::gameManager()) {
        game->Unpause();
        game->EnableShooting();
    }
    // Hits count afresh from here, so the next message cannot come from a shot of an earlier step.
    targetInjured = targetKilled = false;
}

void TutorialProcess::OnTargetEvent(targets::ArrowTarget* sender, const targets::TargetEvent& event) {
    using EType = targets::TargetEvent::EType;
    // The null check matters: with no deer set, a null sender would otherwise compare equal to it.
    const bool fromDeer = sender && sender == deer.get();
    switch (state) {
        case State::ShootingDeer:
        case State::DeerInjured:
            if (!fromDeer) return;
            if (event.type == EType::Injured) targetInjured = true;
            if (event.type == EType::Destroyed) targetKilled = true;
            break;
        // Injuries do not count for the boar and the goat; only their destruction ends the step.
        case State::ShootingBoar:
            if (sender && sender == boar.get() && event.type == EType::Destroyed) targetKilled = true;
            break;
        case State::ShootingGoat:
            if (sender && sender == goat.get() && event.type == EType::Destroyed) targetKilled = true;
            break;
        default: break;
    }
}

void TutorialProcess::OnArrowCameraReturned() {
    State next = state;
    switch (state) {
        case State::ShootingDeer:
            if (targetInjured) {
                next = State::DeerInjured;
            } else if (targetKilled) {
                next = State::DeerKilled;
            }
            break;
        case State::DeerInjured:
            if (targetKilled) next = State::DeerKilled;
            break;
        case State::ShootingBoar:
            if (targetKilled) next = State::BoarKilled;
            break;
        case State::ShootingGoat:
            if (targetKilled) next = State::GoatKilled;
            break;
        default: break;
    }
    // A miss leaves the state as it was, so no menu opens and the player simply shoots again.
    if (next == state) return;
    state = next;
    ShowMenu();
}

void TutorialProcess::DestroyMenus() {
    for (Ref<Menu> menu : {Ref<Menu>(tutorialMenu.get()), Ref<Menu>(videoMenu.get())}) {
        if (Menu* m = menu.get()) engine().Destroy(&m->gameObject());
    }
    tutorialMenu.reset();
    videoMenu.reset();
}

void TutorialProcess::OnChildMenuFinished(MenuCommand /*chosenCommand*/) {
    // Comes first, because the steps below may open a new menu and store it in the same fields.
    DestroyMenus();
    core::GameManager* game = core::Singletons::gameManager();
    core::ConfigurationManager& config = core::ConfigurationManager::Instance();
    switch (state) {
        case State::ShowingVideo:
            // Advanced first, since ShowMenu hands the state to the new menu to pick its text.
            state = State::ShowingHitTheDeer;
            ShowMenu();
            break;
        case State::ShowingHitTheDeer:
            state = State::ShootingDeer;
            ResumePlay();
            // Marked as soon as the first message is closed, so leaving halfway still counts as
            // shown.
            config.SetHasShownTutorial(true);  // saves
            break;
        // The state stays: the player shoots on in DeerInjured until the deer is destroyed.
        case State::DeerInjured: ResumePlay(); break;
        case State::DeerKilled:
            state = State::ShootingBoar;
            // The new limits are in place before play resumes. The horizontal range runs from -50
            // to 0 degrees here and from -50 to 50 in the goat's step.
            if (game) game->SetTiltControl(true, false, kBoarMinHorizAngle, kBoarMaxHorizAngle, kMinVertAngle, kMaxVertAngle);
            ResumePlay();
            break;
        case State::BoarKilled:
            state = State::ShootingGoat;
            if (game) game->SetTiltControl(true, true, kGoatMinHorizAngle, kGoatMaxHorizAngle, kMinVertAngle, kMaxVertAngle);
            ResumePlay();
            break;
        case State::GoatKilled:
            if (core::LevelsManager* levels = core::Singletons::levelsManager()) {
                if (config.hasStartedToPlayWilbur()) {
                    levels->FadeToMainMenu();
                } else {
                    // Level and stage are chosen before the fade that is to load them.
                    levels->level = core::Level::Wilbur;
                    levels->stage = core::Stage::One;
                    config.SetHasStartedToPlayWilbur(true);  // saves
                    levels->FadeToLoadLevel();
                }
            }
            break;
        default: break;
    }
}

void TutorialProcess::OnChildMenuQuit() { DestroyMenus(); }

}  // namespace fw::menus

#pragma once
// The tutorial level's script: a film on how to shoot, then a message before each of three steps (the
// deer straight ahead, the boar with sideways aiming only, the goat with full aiming). It watches the
// boards' events and decides, each time the view has flown back from the player's arrow, whether the
// step is done; the aiming allowed widens from step to step. At the end a first-time player goes
// straight on to Wilbur's first stage, anyone else back to the main menu.

#include "menus/Menu.h"
#include "menus/TutorialState.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"

namespace fw {
class Transform;
}
namespace fw::targets {
class ArrowTarget;
class TargetEvent;
}  // namespace fw::targets

namespace fw::menus {

class ShowHowToShootMenu;
class TutorialMenu;

class TutorialProcess : public Component, public IMenuParent {
public:
    using State = TutorialState;

    // Aiming allowed in the boar's step (sideways, to the left only) and the goat's (all round).
    static constexpr float kBoarMinHorizAngle = -50.0f, kBoarMaxHorizAngle = 0.0f;  // degrees
    static constexpr float kGoatMinHorizAngle = -50.0f, kGoatMaxHorizAngle = 50.0f;
    static constexpr float kMinVertAngle = -6.6666665f, kMaxVertAngle = 20.0f;

    // ---- hooks --------------------------------------------------------------------------------
    void Start() override;      // listens to the three boards and to the player's view coming back
    void OnDestroy() override;  // takes its menus with it

    // ---- operations ---------------------------------------------------------------------------
    // Called by the stage flow instead of letting the player shoot: shows the film.
    void StartTutorial(Transform* cameraTransform);
    void OnTargetEvent(targets::ArrowTarget* sender, const targets::TargetEvent& event);
    // The decision point after each shot.
    void OnArrowCameraReturned();

    // ---- IMenuParent: the film and the messages -------------------------------------------------
    void OnChildMenuFinished(MenuCommand chosenCommand) override;
    void OnChildMenuQuit() override;

    // ---- fields -------------------------------------------------------------------------------
    Ref<targets::ArrowTarget> deer, boar, goat;  // the yard's three boards, set by the scene
    Ref<TutorialMenu> tutorialMenu;              // the message shown now
    Ref<ShowHowToShootMenu> videoMenu;           // the film
    Ref<GameObject> cameraTransform;             // the camera in front of which the menus come
    bool targetInjured = false;                  // since the last message
    bool targetKilled = false;
    State state = State::Init;

private:
    void ShowVideo();
    void ShowMenu();
    void ResumePlay();
    void DestroyMenus();
    // A menu from its template in front of the camera, with this as its parent; null if it cannot be made.
    Menu* CreateMenu(const char* templatePath);

    Subscriptions subscriptions_;
};

}  // namespace fw::menus

/*
 * Cuts the common bar down to its pause button by hiding the main frame and showing the pole that
 * carries the button.
 */
#include "menus/IngameMiniMenu.h"

#include "platform/GameObject.h"
#include "targets/MiscUtilities.h"

namespace fw::menus {

void IngameMiniMenu::Initialize() {
    IngameMenu::Initialize();
    if (GameObject* display_ = display.get()) {
        if (Transform* frame = display_->transform().Find("MainFrame")) frame->gameObject().SetActive(false);
    }
    if (GameObject* pole = targets::MiscUtilities::FindInChildren(&gameObject(), "LeftPoleMesh PauseButton")) {
        pole->SetActive(true);
    }
    // Needs the camera, slider and button that the base has found.
    StoreScoreScreenPositionsAtShownPlace();
}

void IngameMiniMenu::StoreScoreScreenPositions() {
    Camera* camera = menuCamera.get();
    GameObject* button = pauseButtonTransform.get();
    if (!camera || !button) return;
    // Both players share one point, the button's place seen through the bar's camera.
    playerScoreScreenPosition = opponentScoreScreenPosition = camera->WorldToScreenPoint(button->transform().position());
}

}  // namespace fw::menus

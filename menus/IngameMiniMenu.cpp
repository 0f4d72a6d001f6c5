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
    if (GameObject* slider = menuSliderTransform.get()) {
        const Vector3 at = slider->transform().localPosition();
        slider->transform().SetLocalPosition(shownPosition());
        StorePauseButtonScreenPosition();
        slider->transform().SetLocalPosition(at);
    }
}

void IngameMiniMenu::StorePauseButtonScreenPosition() {
    Camera* camera = menuCamera.get();
    GameObject* button = pauseButtonTransform.get();
    if (!camera || !button) return;
    playerScoreScreenPosition = opponentScoreScreenPosition = camera->WorldToScreenPoint(button->transform().position());
}

void IngameMiniMenu::OnSlidIn() {
    StorePauseButtonScreenPosition();
    IngameMenu::OnSlidIn();
}

}  // namespace fw::menus

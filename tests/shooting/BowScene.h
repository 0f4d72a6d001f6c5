#pragma once
// The headless range with the player standing at a shooting position with the controls on.

#include "ShootingScene.h"
#include "platform/render/Camera.h"
#include "shooting/BowControls.h"
#include "shooting/LookFromAcceleratorControl.h"
#include "shooting/MouseLookiPhone.h"
#include "shooting/ViewControls.h"

namespace fw::test {

class BowScene : public ShootingScene {
protected:
    // Bow finger and a string finger that give a valid draw on the 960 × 540 headless screen.
    static constexpr Vector2 kBowFinger{250, 300};
    static constexpr Vector2 kDrawStart{600, 100};
    static constexpr Vector2 kFullDraw{900, 0};
    static constexpr Vector2 kShortDraw{300, 300};  // a draw well under 0.29

    void StandAtPosition(bool tiltControl = true, core::Level level = core::Level::Bjorn) {
        core::ConfigurationManager::Instance().SetIsTiltControl(tiltControl);
        levels->level = level;
        positionObject = engine.Instantiate(game::kPlayerPositionTemplate, Vector3(0, 1.5f, 0), math::kIdentity);
        position = positionObject->GetComponent<shooting::ArcherPosition>();
        Frames(1);
        position->ActivatePlayerControls();
        Frames(30);  // the tilt filter settles on the phone's resting attitude
        player = shooting::ArcherPlayer::instance();
        bow = player->bowControls();
        view = position->viewControls.get();
        look = view->lookControl();
        sceneryCamera = view->cameraObject->GetComponent<Camera>();
    }
    // Bow finger down, string finger down and pulled to a full draw.
    void Draw(Vector2 to = kFullDraw) {
        script->FingerDown(0, kBowFinger);
        Frames(2);
        script->FingerDown(1, kDrawStart);
        Frames(2);
        script->FingerMove(1, to);
        Frames(3);
    }

    GameObject* positionObject = nullptr;
    shooting::ArcherPosition* position = nullptr;
    shooting::ArcherPlayer* player = nullptr;
    shooting::BowControls* bow = nullptr;
    shooting::ViewControls* view = nullptr;
    shooting::LookFromAcceleratorControl* look = nullptr;
    Camera* sceneryCamera = nullptr;
};

}  // namespace fw::test

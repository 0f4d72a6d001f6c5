#pragma once
// The buttons of a menu: a board on a hinge that flaps in from behind its pole after the menu has
// slid in, and flaps away when tapped; once it is away it reports its command to the menu. Boards
// alternate between the poles, the left-hinged ones mirrored.
//
// Template: "Menus/CommandBoard" (the board) and "Menus/HingeSystem" (the iron on the pole, with the
// turning leaf "PoleHinge/PanelHinge" that carries the board).

#include <cstdint>

#include "menus/MenuBoard.h"

namespace fw::core {
class SoundSource;
}

namespace fw::menus {

class CommandMenuBoard : public MenuBoard {
public:
    enum class State : int32_t { Hidden = 0, Shown = 1, FlappingIn = 2, FlappingOut = 3 };

    static constexpr float kFlapInDuration = 1.5f;   // seconds
    static constexpr float kFlapOutDuration = 0.2f;  // seconds
    static constexpr float kIconScale = 0.8f;

    // ---- hooks --------------------------------------------------------------------------------
    void Update() override;  // the back key chooses a board that answers it

    // ---- board ----------------------------------------------------------------------------------
    // Hangs the board on the left pole for even indexes and on the right one for odd, folded away.
    void DoLayout(int index, float& y) override;
    // Shown or flapping in: the board is chosen and takes the finger.
    bool ProcessTouchBegan(int fingerId, const Vector3& hitPosition, GameObject* touchedObject) override;

    using MenuBoard::Initialize;
    // The text is the command's name, translated; the board hangs on a hinge system of its own.
    void Initialize(Menu* parentMenu, const IconTemplate* iconTemplate, Menu::Command command);
    // Flaps in after delay seconds (the sound at once), or stands shown at once.
    void Show(float delay, bool immediately);
    // Flaps away and then reports the command, or stands folded away at once (no report).
    void Hide(bool immediately);
    // Chosen: stops the menu's touches and flaps away.
    void Activate();
    // Destroys the hinge system, and the board with it.
    void DestroyBoard();

    // The hinge angle in degrees: the leaf turns about its vertical axis.
    float angle() const { return angle_; }
    void SetAngle(float degrees);
    State state() const { return state_; }

    // ---- fields -------------------------------------------------------------------------------
    bool isLeftHinge = false;
    Ref<GameObject> hingeSystemGO;
    Ref<GameObject> panelHingeTransform;   // "PoleHinge/PanelHinge"
    float hingeShownAngle = 0.0f;          // degrees, set by the template
    float hingeHiddenAngle = 105.0f;       // degrees: folded away behind the pole
    Menu::Command eCommand = Menu::Command::None;
    bool answersBackKey = false;           // the back key chooses it: Back and Resume boards, or as a menu says
    Ref<core::SoundSource> hitSound, flapInSound, flapOutSound;

private:
    float angle_ = 0.0f;
    State state_ = State::Shown;
};

}  // namespace fw::menus

#pragma once
// A switch: a board showing a yes/no setting on its front (on) or back (off) face. Tapped, it turns
// half a turn, pushed away on the side the finger touched, and writes the setting when the turn ends.
//
// Template: "Menus/OnOffBoard": "Panel", the front text "Text" and the back text "OffText".

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "menus/MenuBoard.h"
#include "menus/TurningBoardParts.h"
#include "platform/Tween.h"

namespace fw::core {
class SoundSource;
}

namespace fw::menus {

class OnOffMenuBoard : public MenuBoard {
public:
    enum class State : int32_t { ShowingOn = 0, ShowingOff = 1, Turning = 2 };

    static constexpr float kTurnDuration = 0.5f;  // seconds for the half turn, each quarter half of it
    static constexpr float kIconScale = 0.8f;

    // ---- board ----------------------------------------------------------------------------------
    // Refused while turning; otherwise starts the turn away from the touched side.
    bool ProcessTouchBegan(int fingerId, const Vector3& hitPosition, GameObject* touchedObject) override;
    bool ShouldCenterTextIfNoIcon() const override { return false; }

    using MenuBoard::DoLayout;
    void DoLayout(int index, float& y, bool isLowest);
    using MenuBoard::Initialize;
    void Initialize(std::string_view settingName, Menu* parentMenu, const IconTemplate* iconOnTemplate,
                    const IconTemplate* iconOffTemplate, std::string_view onTextId, std::string_view offTextId);
    // Reads the setting and shows its face.
    void SetStateAndRotation();

    State state() const { return state_; }
    // The board's turn about its vertical axis, in degrees.
    float yaw() const { return yaw_; }

    // ---- fields -------------------------------------------------------------------------------
    std::string settingName;            // a yes/no setting of the settings store
    State oldState = State::ShowingOn;  // the face before the turn
    bool tappedRight = false;           // the touch was on the right half as the player sees it
    Ref<GameObject> onTextGO;           // "Text"
    Ref<GameObject> offTextGO;          // "OffText"
    TurningBoardParts rings;
    Ref<core::SoundSource> rotateSound, hitSound;

private:
    void SetYaw(float degrees);
    // Turns a quarter the short way to the yaw `to` (degrees), then calls done.
    void TurnTo(float to, Ease ease, std::function<void()> done);
    void OnFirstQuarterTurned();
    void OnTurned();
    bool ReadSetting() const;

    State state_ = State::ShowingOn;
    float yaw_ = 0.0f;
    bool knownSetting_ = true;  // the store has a yes/no setting of that name
};

}  // namespace fw::menus

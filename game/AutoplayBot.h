#pragma once
// Plays the player's bow with the touches a person would make, through the scripted input: picks a
// live board, holds the bow with one finger and draws with another, then moves both fingers together
// until the arrow on the string points where the ballistics say (leading a moving board, with a small
// error of its own), and lets go. It answers the menus by tapping their boards (AutoplayMenus).

#include <cstdint>

#include "game/AutoplayMenus.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace fw::targets {
class ArrowTarget;
}

namespace fw::game {

class AutoplayBot final : public Component {
public:
    static constexpr Vector2 kBowFinger{250.0f, 300.0f};  // on a 960 × 540 screen, scaled to the real one
    static constexpr Vector2 kDrawStart{600.0f, 100.0f};
    static constexpr Vector2 kFullDraw{900.0f, 0.0f};
    static constexpr float kPixelsPerDegree = 10.0f;   // finger travel per degree of aim error, before the gain
    static constexpr float kGain = 0.5f;               // share of the error corrected per frame
    static constexpr float kReleaseError = 0.15f;      // degrees: close enough to let go
    static constexpr int kMaxAimFrames = 360;          // lets go anyway after this
    static constexpr float kTurnWithin = 8.0f;         // degrees: the view is turned by tilting until this close
    static constexpr float kMaxTurnSeconds = 4.0f;
    static constexpr float kThinkSeconds = 1.0f;       // before it raises the bow: the opponent gets his turns too

    void Update() override;

    float aimError = 0.25f;  // standard deviation of the aim point's miss, units
    int shots = 0;           // arrows released
    int menusAnswered = 0;   // boards tapped in menus

private:
    enum class Phase { Idle, Thinking, Turning, Holding, Drawing, Aiming, Watching };

    targets::ArrowTarget* ChooseTarget() const;
    bool Turn();  // one frame of tilting the view towards the target; true once it faces it
    bool Aim();   // one correction; true once the aim is good enough
    void Release();
    Vector2 Screen(const Vector2& at960) const;

    AutoplayMenus menus_;
    Phase phase_ = Phase::Idle;
    float phaseTime_ = 0.0f;
    int aimFrames_ = 0;
    Vector2 lastWanted_{0, 0};          // the aim's yaw and pitch wanted at the last correction
    bool hasWanted_ = false;
    Ref<targets::ArrowTarget> target_;
    Vector3 miss_{0, 0, 0};
    Vector2 bow_{0, 0}, string_{0, 0};  // where the two fingers are now
    Vector3 rest_{0, 0, 0};             // the phone's resting attitude
    bool hasRest_ = false;
    float tiltSign_ = 1.0f;
    bool canTilt_ = true;
    int tiltFrames_ = 0;
    float yawAtTiltCheck_ = 0.0f;
};

}  // namespace fw::game

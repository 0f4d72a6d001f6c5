#pragma once
// The stage flow's face towards the shooting code: pausing, the arrow range, the wind, and the
// in-game menu switch. (The full stage flow builds on these same operations.)

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"

namespace fw::core {

class GameManager : public Component {
public:
    // ---- operations ---------------------------------------------------------------------------
    void Pause();    // raises OnPaused
    void Unpause();  // raises OnUnpaused
    Vector3 GetWindVelocity() const { return windStrength * windDirection; }
    // Wind strength over its maximum, 0 to 1.
    float GetRelativeWindStrength() const;
    bool CanCancelWatchCamera() const { return false; }
    void EnableIngameMenu();

    // ---- fields -------------------------------------------------------------------------------
    bool isPaused = false;
    bool isStageActive = false;
    float arrowRange = 110.0f;          // units an arrow may fly from where it left the bow
    float windStrength = 0.0f;          // units per second
    float maxWindStrength = 1.0f;       // units per second
    Vector3 windDirection{1, 0, 0};     // unit, horizontal
    int ingameMenuEnables = 0;          // how often EnableIngameMenu ran
    Event<> OnPaused;
    Event<> OnUnpaused;
};

}  // namespace fw::core

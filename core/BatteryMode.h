#pragma once
// Keeps the engine's frame-rate cap to the player's battery setting: 30 frames a second while it is
// on, for long play on a phone; none while it is off. Read when created and after every change of the
// settings. A run's own --fps goes over either.

#include "platform/Component.h"
#include "platform/Event.h"

namespace fw::core {

class BatteryMode : public Component {
public:
    static constexpr int kFrameRate = 30;  // frames per second while the setting is on

    // ---- hooks --------------------------------------------------------------------------------
    void Awake() override;      // applies the setting and follows its changes
    void OnDestroy() override;  // lifts the cap and stops following

private:
    void Apply();

    Subscription configurationChanged_;
};

}  // namespace fw::core

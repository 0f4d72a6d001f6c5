#pragma once
// How well the autoplay bot shoots: how far its aim point strays and how long it waits before it
// raises the bow again. The defaults are a fair club archer's.

namespace fw::game {

struct BotSkill {
    static constexpr float kMaxAimError = 20.0f;  // metres: beyond this it hardly ever hits anything
    static constexpr float kMaxThink = 60.0f;     // seconds

    float aimError = 0.25f;     // metres: standard deviation of the aim point's miss, up and sideways
    float thinkSeconds = 1.0f;  // from the view's return to the next draw: the opponent gets his turns too
};

}  // namespace fw::game

#pragma once
// The level being played and the figures that depend on it: gravity, bow strength, shot tolerance.

#include "core/Level.h"
#include "platform/Component.h"

namespace fw::core {

class LevelsManager : public Component {
public:
    static constexpr float kGravity = 12.262501f;   // units per second squared, downwards
    static constexpr float kShootTolerance = 20.0f;  // degrees

    // ---- operations ---------------------------------------------------------------------------
    float Gravity() const { return kGravity; }
    // The factor of the player's draw to the sixth power that gives the launch speed.
    float BowStrength() const { return BowStrength(currentLevel); }
    static float BowStrength(Level level);
    float GetShootTolerance() const { return kShootTolerance; }

    // ---- fields -------------------------------------------------------------------------------
    Level currentLevel = Level::Wilbur;
    Stage currentStage = Stage::One;
};

}  // namespace fw::core

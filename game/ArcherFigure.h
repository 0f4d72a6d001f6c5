#pragma once
// Poses the computer archer's figure from what the archer is doing: the body turns towards the
// chosen target, the head looks left and right while searching, the bow arm lifts and the string
// hand draws while the archer draws, and lets go at the shot. Only looks: nothing here collides.

#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace fw {
class LineRenderer;
}
namespace fw::targets {
class ComputerArcher;
}

namespace fw::game {

class ArcherFigure : public Component {
public:
    // Figure frame: feet at the origin, facing +z.
    static constexpr float kTurnSpeed = 120.0f;      // degrees per second towards the target
    static constexpr float kMaxTurn = 80.0f;         // degrees either side of the stand's facing
    static constexpr float kHeadSearchYaw = 28.0f;   // degrees the head turns while searching
    static constexpr float kRaiseRate = 2.5f;        // bow arm lifts in 0.4 s
    static constexpr float kPullRate = 1.6f;         // the draw takes a little longer
    static constexpr float kLetGoRate = 14.0f;       // the release is quick
    static constexpr float kFollowThrough = 0.7f;    // seconds the bow stays up after the shot

    // ---- hooks --------------------------------------------------------------------------------
    void Start() override;   // finds the archer above and the parts below
    void Update() override;

    // ---- pose ---------------------------------------------------------------------------------
    // 0 lowered .. 1 up and aimed; 0 string at rest .. 1 at full draw.
    float raise() const { return raise_; }
    float pull() const { return pull_; }
    // The body's yaw relative to the stand, degrees.
    float yaw() const { return yaw_; }
    // Puts the parts in the pose of the current weights.
    void ApplyPose();

    // Whose figure this is (the level's name), and its parts, made by the figure's builder.
    std::string lookName;
    Ref<GameObject> body, head, bowArm, upperArm, forearm;
    Ref<LineRenderer> string;
    Vector3 bowShoulder{-0.2f, 1.3f, 0.0f}, drawShoulder{0.2f, 1.3f, 0.0f};
    float upperArmLength = 0.28f;
    float bowArmLength = 0.5f;   // shoulder to the grip
    float bowHalfLength = 0.55f;
    float bowBend = 0.12f;       // the tips lie this far back from the grip
    Vector3 anchor{0.02f, 1.44f, 0.1f};  // the string hand at full draw, under the chin

private:
    Ref<targets::ComputerArcher> archer_;
    float raise_ = 0.0f, pull_ = 0.0f, yaw_ = 0.0f, headYaw_ = 0.0f;
};

}  // namespace fw::game

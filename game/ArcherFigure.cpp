/*
 * Turns the archer's state into a pose in two steps. Each frame Update picks goals for raise,
 * pull, body yaw and head yaw, and moves the stored weights towards them at limited rates, so a
 * sudden state change still gives smooth motion. ApplyPose then computes the arms, head and
 * bowstring from those weights alone. Without an archer above, the goals stay zero and the figure
 * rests.
 */
#include "game/ArcherFigure.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/render/LineRenderer.h"
#include "targets/ArrowTarget.h"
#include "targets/ComputerArcher.h"

namespace fw::game {
namespace {

using State = targets::ComputerArcher::State;

// Arm parts hang along -y when unrotated, so each rotation is taken from this direction.
constexpr Vector3 kDown{0.0f, -1.0f, 0.0f};
// Arm directions in the figure's frame, lowered and at full draw.
constexpr Vector3 kBowArmRest{0.08f, -0.9f, 0.42f};
constexpr Vector3 kBowArmAimed{0.18f, 0.1f, 0.46f};
constexpr Vector3 kUpperArmRest{0.1f, -1.0f, 0.02f};
constexpr Vector3 kForearmRest{-0.05f, -0.75f, 0.65f};
// A point in the figure's frame, unlike the directions above; ApplyPose subtracts the shoulder
// from it, and subtracts it from the anchor, to get directions.
constexpr Vector3 kElbowDrawn{0.36f, 1.38f, -0.2f};

// The arm's direction between its two poses.
Vector3 Between(const Vector3& rest, const Vector3& posed, float t) {
    // Both ends are normalized first so that their different lengths don't skew the blend.
    return math::Normalized(math::Lerp(math::Normalized(rest), math::Normalized(posed), t));
}

void Place(GameObject* part, const Vector3& position, const Quaternion& rotation) {
    if (!part) return;
    part->transform().SetLocalPosition(position);
    part->transform().SetLocalRotation(rotation);
}

// Eases in and out for t in 0..1: 0.25 gives 0.156, and 0.5 stays 0.5.
float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

}  // namespace

void ArcherFigure::Start() {
    for (Transform* t = transform().parent(); t && !archer_; t = t->parent()) {
        archer_ = t->gameObject().GetComponent<targets::ComputerArcher>();
    }
    ApplyPose();
}

void ArcherFigure::Update() {
    const float dt = time().deltaTime;
    float raiseGoal = 0.0f, pullGoal = 0.0f, yawGoal = 0.0f, headGoal = 0.0f;
    if (auto* archer = archer_.get()) {
        const State state = archer->state;
        if (state == State::DRAWING_BOW) {
            raiseGoal = pullGoal = 1.0f;
        } else if (state == State::WAITING_FOR_ARROW_TO_HIT && archer->stateTime < kFollowThrough) {
            raiseGoal = 1.0f;
        }
        if (auto* target = archer->arrowTarget.get()) {
            const Transform* parent = transform().parent();
            Vector3 d = target->transform().position() - transform().position();
            // The yaw is set as a local rotation, so the direction must be in the parent's frame
            // too; otherwise the stand's own facing would count twice.
            if (parent) d = parent->InverseTransformDirection(d);
            // Within 1 cm horizontally there is no usable bearing, so the goal stays 0.
            if (d.x * d.x + d.z * d.z > 1e-4f) {
                yawGoal = math::Clamp(std::atan2(d.x, d.z) * math::kRad2Deg, -kMaxTurn, kMaxTurn);
            }
        } else if (state == State::SEARCHING) {
            headGoal = archer->isSearchingLeft ? -kHeadSearchYaw : kHeadSearchYaw;
        }
    }
    raise_ = math::MoveTowards(raise_, raiseGoal, kRaiseRate * dt);
    // Needs raise_ already updated: the pull is capped by it, so the string can't be drawn further
    // than the bow is raised. At the release rate a full draw is gone in about 0.07 s.
    pull_ = math::MoveTowards(pull_, std::min(pullGoal, raise_), (pullGoal > pull_ ? kPullRate : kLetGoRate) * dt);
    yaw_ = math::MoveTowards(yaw_, yawGoal, kTurnSpeed * dt);
    headYaw_ = math::MoveTowards(headYaw_, headGoal, kTurnSpeed * 0.75f * dt);
    ApplyPose();
}

void ArcherFigure::ApplyPose() {
    transform().SetLocalRotation(math::AngleAxis(yaw_, math::kUp));
    if (GameObject* h = head.get()) h->transform().SetLocalRotation(math::AngleAxis(headYaw_, math::kUp));
    const float up = Smooth(raise_), draw = Smooth(pull_);

    const Vector3 bowDir = Between(kBowArmRest, kBowArmAimed, up);
    const Quaternion bowRotation = math::FromToRotation(kDown, bowDir);
    Place(bowArm.get(), bowShoulder, bowRotation);

    // The string hand goes from the hip to the anchor under the chin as the draw comes.
    const Vector3 upperDir = Between(kUpperArmRest, kElbowDrawn - drawShoulder, draw);
    // The forearm is placed in the same frame as the upper arm, so its elbow position is worked
    // out here.
    const Vector3 elbow = drawShoulder + upperDir * upperArmLength;
    const Vector3 foreDir = Between(kForearmRest, anchor - kElbowDrawn, draw);
    Place(upperArm.get(), drawShoulder, math::FromToRotation(kDown, upperDir));
    Place(forearm.get(), elbow, math::FromToRotation(kDown, foreDir));

    if (LineRenderer* line = string.get()) {
        // The tips, in the bow arm's frame, lie behind the grip at the end of the arm.
        const Vector3 top = bowShoulder + bowRotation * Vector3(0.0f, -bowArmLength + bowBend, bowHalfLength);
        const Vector3 bottom = bowShoulder + bowRotation * Vector3(0.0f, -bowArmLength + bowBend, -bowHalfLength);
        line->SetPosition(0, top);
        // Undrawn, the middle point lies halfway between the tips and the string is straight; it
        // shares the arm's eased draw, so both reach full draw together.
        line->SetPosition(1, math::Lerp((top + bottom) * 0.5f, anchor, draw));
        line->SetPosition(2, bottom);
    }
}

}  // namespace fw::game

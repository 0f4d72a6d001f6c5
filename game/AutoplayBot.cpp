#include "game/AutoplayBot.h"

#include <cmath>

#include "core/GameManager.h"
#include "core/LevelsManager.h"
#include "core/Singletons.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/ScriptedInput.h"
#include "platform/render/RenderSystem.h"
#include "shooting/ArcherPlayer.h"
#include "shooting/ArrowControls.h"
#include "shooting/Ballistics.h"
#include "shooting/BowControls.h"
#include "targets/Animal.h"
#include "targets/ArrowTarget.h"

namespace fw::game {
namespace {

constexpr int kBowId = 0, kStringId = 1;

float Yaw(const Vector3& d) { return std::atan2(d.x, d.z) * shooting::Ballistics::kRad2Deg; }
float Pitch(const Vector3& d) {
    return std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * shooting::Ballistics::kRad2Deg;
}
float Wrap(float degrees) {
    while (degrees > 180.0f) degrees -= 360.0f;
    while (degrees < -180.0f) degrees += 360.0f;
    return degrees;
}

}  // namespace

Vector2 AutoplayBot::Screen(const Vector2& at960) const {
    const RenderSystem* render = RenderSystem::Of(engine());
    const float w = render ? float(render->screen().width) : 960.0f;
    const float h = render ? float(render->screen().height) : 540.0f;
    return {at960.x * w / 960.0f, at960.y * h / 540.0f};
}

targets::ArrowTarget* AutoplayBot::ChooseTarget() const {
    core::GameManager* game = core::Singletons::gameManager();
    shooting::ArcherPlayer* player = shooting::ArcherPlayer::instance();
    if (!game || !player) return nullptr;
    const Vector3 from = player->transform().position();
    targets::ArrowTarget* best = nullptr;
    float bestDistance = 0.0f;
    for (const Ref<targets::ArrowTarget>& t : game->GetTargets()) {
        targets::ArrowTarget* target = t.get();
        // Only what can be hurt now: not a duck still in its catapult's cup or already falling.
        if (!target || !target->isActiveAndEnabled() || !target->IsReady()) continue;
        // Only boards that stand alive in view: not yet out on their path, or already falling.
        if (auto* animal = dynamic_cast<targets::Animal*>(target); animal && animal->state != targets::Animal::State::Alive)
            continue;
        const float d = math::Distance(from, target->GetTargetPoint());
        if (!best || d < bestDistance) {
            best = target;
            bestDistance = d;
        }
    }
    return best;
}

bool AutoplayBot::Aim() {
    shooting::ArcherPlayer* player = shooting::ArcherPlayer::instance();
    shooting::BowControls* bow = player ? player->bowControls() : nullptr;
    shooting::ArrowControls* arrow = player ? player->loadedArrowControls.get() : nullptr;
    targets::ArrowTarget* target = target_.get();
    if (!bow || !arrow || !target) return true;
    const core::LevelsManager* levels = core::Singletons::levelsManager();
    const float strength = levels ? levels->BowStrength() : core::LevelsManager::BowStrength(core::Level::Wilbur);
    const float speed = shooting::BowControls::LaunchSpeed(strength, bow->extension());
    const Transform& t = arrow->transform();
    const Vector3 start = t.position() + t.forward() * arrow->length;
    // Lead a moving target by its flight time to where it will be: a second pass takes the longer (or
    // shorter) flight to the led point, which a duck crossing the view at speed needs.
    const Vector3 point = target->GetTargetPoint() + miss_;
    Vector3 aimAt = point;
    for (int pass = 0; pass < 2; ++pass) {
        aimAt = point + target->GetSmoothedVelocity() * shooting::Ballistics::flightTimeFromTo(start, aimAt, speed);
    }
    const Vector3 wanted = shooting::Ballistics::ComputeDirectionForStaticTarget(start, aimAt, speed);
    if (math::SqrMagnitude(wanted) < 0.5f) return true;  // out of reach at this draw: shoot as it is
    const Vector3 now = t.forward();
    const float yawError = Wrap(Yaw(wanted) - Yaw(now));
    const float pitchError = Pitch(wanted) - Pitch(now);
    ScriptedInput* input = engine().GetSystem<ScriptedInput>();
    if (!input) return true;
    if (std::abs(yawError) < kReleaseError && std::abs(pitchError) < kReleaseError) return true;
    // Both fingers move together, so the draw stays the same while the bow turns. A degree spans
    // fewer pixels on a smaller screen (the field of view is vertical, so the height counts).
    const float pixelsPerDegree = kPixelsPerDegree * Screen({0.0f, 1.0f}).y;
    // A target crossing the view (a thrown duck) moves the aim on every frame: follow that motion as
    // well as closing the error, or the bow would trail behind it for good.
    const Vector2 wantedAngles(Yaw(wanted), Pitch(wanted));
    const Vector2 drift = hasWanted_ ? Vector2(Wrap(wantedAngles.x - lastWanted_.x), wantedAngles.y - lastWanted_.y)
                                     : Vector2(0.0f);
    lastWanted_ = wantedAngles;
    hasWanted_ = true;
    const Vector2 step = (Vector2(yawError, pitchError) * kGain + drift) * pixelsPerDegree;
    bow_ += step;
    string_ += step;
    input->FingerMove(kBowId, bow_);
    input->FingerMove(kStringId, string_);
    return false;
}

bool AutoplayBot::Turn() {
    shooting::ArcherPlayer* player = shooting::ArcherPlayer::instance();
    shooting::BowControls* bow = player ? player->bowControls() : nullptr;
    GameObject* camera = bow ? bow->sceneryCamera.get() : nullptr;
    targets::ArrowTarget* target = target_.get();
    ScriptedInput* input = engine().GetSystem<ScriptedInput>();
    if (!camera || !target || !input) return true;
    const Vector3 eye = camera->transform().position();
    const float viewYaw = Yaw(camera->transform().forward());
    const float error = Wrap(Yaw(target->GetTargetPoint() - eye) - viewYaw);
    if (!canTilt_ || std::abs(error) < kTurnWithin) {
        input->SetAcceleration(rest_);
        return true;
    }
    // Which way a tilt turns depends on the settings: learnt from how the view answers.
    input->SetAcceleration(rest_ + Vector3(math::Clamp(error / 30.0f, -0.5f, 0.5f) * tiltSign_, 0.0f, 0.0f));
    if (++tiltFrames_ % 20 == 0) {
        const float turned = Wrap(viewYaw - yawAtTiltCheck_);
        if (std::abs(turned) > 0.5f && (turned > 0.0f) != (error > 0.0f)) tiltSign_ = -tiltSign_;
        // The view does not follow the tilt (finger control, or a level that allows none).
        if (std::abs(turned) <= 0.5f && tiltFrames_ >= 60) canTilt_ = false;
        yawAtTiltCheck_ = viewYaw;
    }
    return false;
}

void AutoplayBot::Release() {
    if (ScriptedInput* input = engine().GetSystem<ScriptedInput>()) {
        input->SetAcceleration(rest_);
        input->FingerUp(kStringId);
        input->FingerUp(kBowId);
    }
    ++shots;
}

void AutoplayBot::Update() {
    phaseTime_ += time().unscaledDeltaTime;
    ScriptedInput* input = engine().GetSystem<ScriptedInput>();
    core::GameManager* game = core::Singletons::gameManager();
    shooting::ArcherPlayer* player = shooting::ArcherPlayer::instance();
    if (!input || !game || !player) return;
    const bool canShoot = game->isStageActive() && game->isShootingEnabled() && !game->isPaused();
    // Menus come only while the bow is put away.
    if (!canShoot && menus_.Step(engine(), *input)) {
        menusAnswered = menus_.answered();
        return;
    }
    auto go = [this](Phase p) {
        phase_ = p;
        phaseTime_ = 0.0f;
    };
    if (!canShoot && phase_ != Phase::Idle && phase_ != Phase::Watching) {
        // The stage stopped under the fingers: lift them.
        input->FingerUp(kStringId);
        input->FingerUp(kBowId);
        go(Phase::Idle);
        return;
    }
    switch (phase_) {
        case Phase::Idle:
            if (canShoot && player->IsStartingPosition() && player->loadedArrowControls) go(Phase::Thinking);
            break;
        case Phase::Thinking:
            if (phaseTime_ < kThinkSeconds) break;
            target_ = ChooseTarget();
            if (!target_) {
                go(Phase::Idle);
                break;
            }
            miss_ = Vector3(Random::Gaussian(), Random::Gaussian(), 0.0f) * aimError;
            if (!hasRest_) {
                rest_ = engine().input().acceleration();  // the phone's attitude at rest
                hasRest_ = true;
            }
            tiltFrames_ = 0;
            go(Phase::Turning);
            break;
        case Phase::Turning:
            if (!target_) {
                go(Phase::Idle);
                break;
            }
            if (!Turn() && phaseTime_ < kMaxTurnSeconds) break;
            input->SetAcceleration(rest_);
            bow_ = Screen(kBowFinger);
            string_ = Screen(kDrawStart);
            input->FingerDown(kBowId, bow_);
            go(Phase::Holding);
            break;
        case Phase::Holding:
            if (phaseTime_ < 2.0f / 60.0f) break;
            input->FingerDown(kStringId, string_);
            go(Phase::Drawing);
            break;
        case Phase::Drawing:
            if (phaseTime_ < 2.0f / 60.0f) break;
            string_ = Screen(kFullDraw);
            input->FingerMove(kStringId, string_);
            aimFrames_ = 0;
            hasWanted_ = false;
            go(Phase::Aiming);
            break;
        case Phase::Aiming:
            if (phaseTime_ < 3.0f / 60.0f) break;  // the draw settles
            if (!target_ || Aim() || ++aimFrames_ > kMaxAimFrames) {
                Release();
                go(Phase::Watching);
            }
            break;
        case Phase::Watching:
            // Until the view has flown back from the arrow.
            if (phaseTime_ > 0.2f && player->IsStartingPosition()) go(Phase::Idle);
            break;
    }
}

}  // namespace fw::game

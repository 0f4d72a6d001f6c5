/*
 * Follows one arrow with a pooled camera, from the launch through the strike to the end of the
 * watch. Follow resets the camera for a shot and subscribes to the arrow, whose events then drive
 * the state: a strike moves it from Following to watching the target or the ground, and
 * StopWatching sends it back to the pool. LateUpdate picks the movement for the current state. The
 * work is split over two transforms: the outer one carries the path and the view direction, and
 * the inner camera carries only the shake, so shaking never disturbs the smoothing.
 */
#include "shooting/ArrowFollowCamera.h"

#include <cmath>

#include "core/GameManager.h"
#include "core/Singletons.h"
#include "menus/IngameMenu.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/audio/AudioListener.h"
#include "platform/render/Camera.h"
#include "shooting/ArrowControls.h"
#include "targets/ArrowTarget.h"
#include "targets/ObjectPool.h"
#include "targets/PoolableObject.h"

namespace fw::shooting {
namespace {

// Goes a share of the way that is left, so repeated calls slow down near the goal. With a goal at
// 10 and a fraction of 0.25, a start at 0 leads to 2.5 and then to 4.375.
void MoveTowardsFraction(Transform& t, const Vector3& goal, float fraction) {
    t.SetPosition(math::Lerp(t.position(), goal, fraction));
}

void TurnTowards(Transform& t, const Vector3& lookAt, float fraction) {
    const Vector3 dir = lookAt - t.position();
    // When the camera stands on the point it looks at there is no direction to turn to, so the old
    // rotation stays.
    if (math::SqrMagnitude(dir) < 1e-12f) return;
    t.SetRotation(math::Slerp(t.rotation(), math::LookRotation(dir, math::kUp), fraction));
}

}  // namespace

const RenderTexturePtr& ArrowFollowCamera::SharedRenderTexture() {
    // Made on the first call and then shared by every camera that draws to the picture. Awake
    // calls this early, so that the texture does not have to be created in the middle of a shot.
    static const RenderTexturePtr picture = std::make_shared<RenderTexture>(kPictureSize, kPictureSize);
    return picture;
}

// Packs three separate factors into one vector, each blended by the wind strength w: x is the
// speed of the swing, y its size in position and z its size in rotation. FlightShake unpacks them
// in that order.
Vector3 ArrowFollowCamera::FlightShakeFactors(float w) {
    return {math::Lerp(kFlightTurbulenceMin, kFlightTurbulenceMax, w),
            math::Lerp(kFlightShakePositionFactorMin, kFlightShakePositionFactorMax, w),
            math::Lerp(kFlightShakeRotationFactorMin, kFlightShakeRotationFactorMax, w)};
}

void ArrowFollowCamera::Awake() {
    SharedRenderTexture();
    followVerticalBuffer = 1.0f;
}

void ArrowFollowCamera::OnDestroy() { arrowEvents_.Reset(); }

Camera* ArrowFollowCamera::camera() const {
    if (Camera* c = camera_.get()) return c;
    Transform* inner = transform().Find("Camera");
    return inner ? inner->gameObject().GetComponent<Camera>() : nullptr;
}

Transform* ArrowFollowCamera::Inner() const {
    Camera* c = camera();
    return c ? &c->transform() : nullptr;
}

void ArrowFollowCamera::SetFov(float f) {
    fov_ = f;
    if (Camera* c = camera()) c->fieldOfView = f;
}

// Puts the camera's anchor d units before the hit point, against the view direction: a hit at z =
// 50 seen along +z with d = 2 gives z = 48. The hit point and the direction must be set first.
void ArrowFollowCamera::SetAnimatedCameraDist(float d) {
    animatedCameraDist_ = d;
    cameraPositionWhenHit = hitPoint - originalViewDirection * d;
}

void ArrowFollowCamera::SetState(State s) {
    state_ = s;
    stateTime_ = 0.0f;
}

// ---- start --------------------------------------------------------------------------------------

void ArrowFollowCamera::Follow(ArrowControls* arrow, float fieldOfView, bool isFullScreen) {
    if (!initialized_) {
        camera_ = camera();
        originalFov = 60.0f;
        SetFov(60.0f);
        poolMarker_ = GetComponent<targets::PoolableObject>();
        initialized_ = true;
    }
    targetArrowControls = arrow;
    const Vector2 disc = Random::InsideUnitCircle();
    flightShakeVector = Vector3(disc.x, disc.y, 0.0f);
    followHorizontalBuffer = kInitialHorizontalBuffer;
    cameraRotateLeft = Random::Value() < 0.5f;
    // A pooled camera has served other arrows, so the old subscription goes before the new one is
    // made.
    arrowEvents_.Reset();
    if (arrow) {
        arrowEvents_ = arrow->OnArrowEvent.Subscribe([this](ArrowControls* s, ArrowEvent e) { OnArrowEvent(s, e); });
    }
    rotationAxis = math::Normalized(Vector3(0.0f, 0.8f, 0.2f));

    Camera* cam = camera();
    rendersToPicture_ = !isFullScreen;
    // A null target means the screen. Other shots are drawn into the shared picture, which the
    // menu shows.
    if (cam) cam->targetTexture = isFullScreen ? nullptr : SharedRenderTexture();
    if (!isFullScreen) {
        if (auto* bar = menus::IngameMenu::instance()) bar->SetArrowCameraTexture(SharedRenderTexture());
    }
    if (cam) {
        // Only the full-screen camera listens, so a picture camera does not add a second pair of
        // ears.
        if (auto* ears = cam->gameObject().GetComponent<AudioListener>()) ears->SetEnabled(isFullScreen);
    }

    // Sets the angle the tween starts from. The view then goes to the flight angle and back to
    // originalFov.
    SetFov(fieldOfView);
    TweenFov(kFlightFov, kFovChangeDuration1, true);
    SetState(State::Following);
}

void ArrowFollowCamera::TweenFov(float to, float duration, bool thenBack) {
    // Closures holding only the handle fit inside the tween: starting one allocates nothing.
    Ref<ArrowFollowCamera> self(this);
    TweenOptions options;
    options.duration = duration;
    options.ease = Ease::InSine;
    if (thenBack) {
        options.onComplete = [self] {
            if (auto* s = self.get()) s->TweenFov(s->originalFov, s->kFovChangeDuration2, false);
        };
    }
    engine().tweens().Float(
        gameObject(), this, "fov", [self] { return self ? self->fov() : 0.0f; },
        [self](float v) {
            if (auto* s = self.get()) s->SetFov(v);
        },
        to, std::move(options));
}

// ---- events -------------------------------------------------------------------------------------

void ArrowFollowCamera::OnArrowEvent(ArrowControls* sender, ArrowEvent event) {
    // Ignores an arrow this camera no longer follows.
    if (sender != targetArrowControls.get()) return;
    switch (event.Type()) {
        case ArrowEvent::EType::KilledTarget:
        case ArrowEvent::EType::InjuredTarget:
        case ArrowEvent::EType::HitScenery:
        case ArrowEvent::EType::HitFruitTarget: OnImpact(event.Type()); break;
        // Nothing to do yet: the arrow destroys itself right after this event, and its OnDestroy
        // sends the StopWatching that ends the chase.
        case ArrowEvent::EType::FlewTooFar: break;
        case ArrowEvent::EType::StopWatching: StopWatching(); break;
    }
}

void ArrowFollowCamera::OnImpact(ArrowEvent::EType type) {
    ArrowControls* arrow = targetArrowControls.get();
    if (!arrow) return;
    // Catches up with the arrow's final pose first, because the view direction measured below
    // stays the basis for the whole watch.
    Chase(std::min(kMaxStep, time().deltaTime));
    engine().tweens().StopNamed(gameObject(), "fov");
    // The camera can now come within a fraction of a unit of a surface, which a farther near plane
    // would cut away.
    if (Camera* cam = camera()) cam->nearClipPlane = 0.01f;

    hitPoint = arrow->arrowTop;
    origViewDirNotNormalized = hitPoint - transform().position();
    originalViewDirection = math::Normalized(origViewDirNotNormalized);
    arrowTarget = arrow->GetTarget();
    targets::ArrowTarget* target = arrowTarget.get();
    SetAnimatedCameraDist(target ? (kJerkFromMobs ? target->GetStartViewDistance() : 0.01f) : 0.25f);

    // An animal part without a target also raises InjuredTarget, so the missing target is tested
    // as well as the event type.
    if (type == ArrowEvent::EType::HitScenery || !target) {
        SetState(State::WatchingGround);
        hitShakeIntensity = 0.0f;
        return;
    }
    SetState(State::WatchingMovingTarget);
    if (kUseParentPivot) {
        Transform& tt = target->transform();
        transform().SetParent(&tt, true);
        // From here the remembered position and directions are in the target's own space, matching
        // the local position that LateUpdate sets. They then follow the target's moves and turns.
        cameraPositionWhenHit = tt.InverseTransformPoint(transform().position());
        origViewDirNotNormalized = tt.InverseTransformDirection(origViewDirNotNormalized);
        originalViewDirection = tt.InverseTransformDirection(originalViewDirection);
    } else if (kJerkFromMobs) {
        // The camera lunges towards the hit and settles.
        Ref<ArrowFollowCamera> self(this);
        TweenOptions o;
        o.duration = kHitAnimDuration;
        o.ease = Ease::OutBack;
        engine().tweens().Float(
            gameObject(), this, "animatedCameraDist", [self] { return self ? self->animatedCameraDist() : 0.0f; },
            [self](float v) {
                if (auto* s = self.get()) s->SetAnimatedCameraDist(v);
            },
            animatedCameraDist_ * kHitAnimFraction, o);
    }
    // Grows with the impact speed up to a limit: 45 units per second give half of the mob's
    // intensity, and from 108 on it stays at 1.2 times.
    hitShakeIntensity = mobShakeIntensity * std::min(1.2f, arrow->hitSpeed / 90.0f);
}

// ---- every frame --------------------------------------------------------------------------------

void ArrowFollowCamera::LateUpdate() {
    if (state_ == State::Inactive || state_ == State::Launching) return;
    // A long frame is cut to kMaxStep, so a hitch cannot throw the camera far along its path. The
    // state clock runs on the same shortened time.
    const float dt = std::min(kMaxStep, time().deltaTime);
    stateTime_ += dt;
    const float t = stateTime_;
    ArrowControls* arrow = targetArrowControls.get();
    switch (state_) {
        case State::Following:
            if (!arrow) break;
            Chase(dt);
            if (arrow->State() == ArrowControls::EState::Flying) {
                // The buffers hold the camera closer behind the arrow and a little higher at
                // first. As they run down to zero, the goal moves back and down to the plain
                // offsets.
                followHorizontalBuffer = std::max(0.0f, followHorizontalBuffer - kFollowBufferHorizChangeSpeed * dt);
                followVerticalBuffer = std::max(0.0f, followVerticalBuffer - kFollowBufferVertChangeSpeed * dt);
            } else {
                followHorizontalBuffer = followVerticalBuffer = 0.0f;
            }
            FlightShake(dt);
            break;
        case State::WatchingMovingTarget: {
            targets::ArrowTarget* target = arrowTarget.get();
            const Vector3 top = arrow ? arrow->arrowTop : hitPoint;
            const Vector3 viewPoint = target ? target->GetViewTargetPoint(top) : hitPoint;
            const float endDistance = target ? target->GetEndViewDistance() : 0.0f;
            // Falls from 1 at the strike through 0.55 after two seconds to 0.1 after four, so the
            // camera follows ever more slowly.
            pivotPositionSaturation = math::Lerp(0.1f, 1.0f, 1.0f - 0.25f * t);
            const float zoomOut = math::Lerp(0.0f, endDistance, t / pivotZoomOutDuration);
            if (kOrbitMobs) {
                Orbit(dt, hitPoint, viewPoint, 0.025f, 6.0f, 20.0f);
            } else if (kUseParentPivot) {
                const Vector3 goal = cameraPositionWhenHit - origViewDirNotNormalized * zoomOut + Vector3(0, 0.01f, 0);
                transform().SetLocalPosition(
                    math::Lerp(transform().localPosition(), goal, dt * 5.0f * pivotZoomOutPosSmooth));
            } else if (kUseInertiaPivot) {
                Pivot(dt, viewPoint, zoomOut, 0.01f, pivotZoomOutPosSmooth, pivotRotationSmooth);
            } else {
                Pivot(dt, viewPoint, endDistance, 0.1f, pivotZoomOutPosSmooth, 1.0f);
            }
            HitShake(dt);
            break;
        }
        case State::WatchingGround: Orbit(dt, cameraPositionWhenHit, hitPoint, 0.1f, 2.0f, 2.0f); break;
        default: break;
    }
    HitShake(dt);
}

// Moves behind the arrow and turns towards its tip. OnImpact calls it as well, outside the normal
// update, to settle the pose at the strike.
void ArrowFollowCamera::Chase(float dt) {
    ArrowControls* arrow = targetArrowControls.get();
    if (!arrow) return;
    const Transform& at = arrow->transform();
    const Vector3 arrowPos = at.position();
    const Vector3 back = math::Normalized(math::Horizontal(-at.forward()));
    const Vector3 goal = arrowPos + back * (kHorizOffset - followHorizontalBuffer) +
                         math::kUp * (followVerticalBuffer / 10.0f + kVertOffset);
    const float t = stateTime_;
    // Despite the unit its name suggests, this value divides a power of the time. With 0.1 the
    // share is about 0.04 after 0.3 seconds and reaches 1 near 0.6. Zero is handled apart to avoid
    // the division.
    const float s = positionSaturationDuration == 0.0f
                        ? 1.0f
                        : std::min(1.0f, std::pow(t, 4.5f) / positionSaturationDuration);
    Transform& me = transform();
    // Moves only when the goal is nearer to the arrow than the camera is. A camera that is already
    // closer waits for the arrow to draw ahead instead of backing away.
    if (math::Distance(goal, arrowPos) < math::Distance(me.position(), arrowPos)) {
        MoveTowardsFraction(me, goal, std::min(1.0f, dt * s * positionSmooth));
    }
    // The turning speed builds up over the first 0.8 seconds, so the view does not snap round at
    // launch.
    TurnTowards(me, arrow->arrowTop, dt * 2.0f * std::min(1.0f, 1.25f * t));
}

void ArrowFollowCamera::FlightShake(float /*dt*/) {
    auto* gm = core::Singletons::gameManager();
    const Vector3 f = FlightShakeFactors(gm ? gm->GetRelativeWindStrength() : 0.0f);
    const float t = stateTime_;
    // A sine swing that fades in over the first 0.4 seconds.
    const float a = std::min(1.0f, 2.5f * t) * std::sin(f.x * 6.0f * t);
    const float sign = math::Sign(a);
    // The shake may change direction only as a new positive swing begins, when the offset is near
    // zero and the change does not show as a jump. It happens in 40 percent of swings, by up to 15
    // degrees either way.
    if (sign == 1.0f && lastBowAmplitudeSign != 1.0f && Random::Value() < 0.4f) {
        flightShakeVector = math::RotateAround(flightShakeVector, math::kUp, (0.5f - Random::Value()) * 30.0f);
    }
    if (Transform* inner = Inner()) {
        inner->SetLocalPosition(f.y * a * flightShakeVector);
        inner->SetLocalRotation(math::AngleAxis(f.z * a * flightShakeVector.x, math::kForward));
    }
    lastBowAmplitudeSign = sign;
}

void ArrowFollowCamera::Pivot(float dt, const Vector3& p, float distance, float height, float speed, float turnRate) {
    Transform& me = transform();
    if (kUseInertiaPivot) {
        // Backs away along the line of sight at the strike, whatever the target does since. The
        // other branch keeps the camera's present bearing from p, and there the height is a share
        // of the distance: 4 units at 0.1 put it 0.4 above p.
        const Vector3 goal = cameraPositionWhenHit - originalViewDirection * distance + math::kUp * height;
        if (kJerkFromMobs) pivotPositionSaturation = 1.0f;
        MoveTowardsFraction(me, goal, dt * speed * pivotPositionSaturation);
    } else {
        Vector3 goal = p + math::Normalized(me.position() - p) * distance;
        goal.y = p.y + distance * height;
        MoveTowardsFraction(me, goal, dt * speed);
    }
    TurnTowards(me, p, dt * turnRate);
}

// Circles the hit point while backing away, up to a largest angle, and looks at p.
void ArrowFollowCamera::Orbit(float dt, const Vector3& start, const Vector3& p, float height, float zoomOut,
                              float turn) {
    const float t = stateTime_;
    float angle = t * (kOrbitMobs ? 30.0f : kCameraRotationAngle);
    if (cameraRotateLeft) angle = -angle;
    angle = math::Clamp(angle, -kMaxAngle, kMaxAngle);
    Transform& me = transform();
    const Vector3 rememberedPos = me.position();
    const Quaternion rememberedRot = me.rotation();
    // Uses the view vector at its full length, so a camera that was farther away retreats faster.
    // A vector 3 long with a zoomOut of 2 has gone back 3 units after half a second.
    Vector3 goal = start - origViewDirNotNormalized * t * zoomOut;
    goal = hitPoint + math::RotateAround(goal - hitPoint, rotationAxis, angle);
    goal.y += height;
    const Vector3 pos = math::Lerp(rememberedPos, goal, dt * cameraOrbitSpeed * 20.0f);
    me.SetPosition(pos);
    const Vector3 dir = p - pos;
    if (math::SqrMagnitude(dir) > 1e-12f) {
        const float k = turn * (kOrbitMobs ? 1.0f : std::min(1.0f, 1.25f * t));
        me.SetRotation(math::Slerp(rememberedRot, math::LookRotation(dir, math::kUp), dt * k));
    }
}

void ArrowFollowCamera::HitShake(float dt) {
    // With no hit shake left the inner camera is not touched. LateUpdate calls this during the
    // flight too, where writing a zero offset would wipe out the one FlightShake has just set.
    if (hitShakeIntensity <= 0.0f) return;
    if (Transform* inner = Inner()) {
        inner->SetLocalPosition(Random::InsideUnitSphere() * hitShakeIntensity * kPositionShake * 0.01f);
    }
    hitShakeIntensity = std::max(0.0f, hitShakeIntensity - kShakeDecay * dt);
}

// ---- end ----------------------------------------------------------------------------------------

void ArrowFollowCamera::StopWatching() {
    arrowEvents_.Reset();
    targetArrowControls.reset();
    // Tweens must stop before the reset, or a running one would write its field of view or
    // distance into a camera that is already back in the pool.
    engine().tweens().StopAll(gameObject());
    ReturnToPool();
    if (rendersToPicture_) {
        if (auto* bar = menus::IngameMenu::instance()) bar->SetArrowCameraTexture(nullptr);
        rendersToPicture_ = false;
    }
}

// Restores what the next shot relies on. Follow does not set the vertical buffer or the inner
// pose, so they have to be put back here, and clearing initialized_ makes it look up the camera
// and the pool marker again.
void ArrowFollowCamera::ReturnToPool() {
    initialized_ = false;
    SetFov(originalFov);
    if (Transform* inner = Inner()) {
        inner->SetLocalPosition(math::kZero);
        inner->SetLocalRotation(math::kIdentity);
    }
    hitShakeIntensity = 0.0f;
    // LateUpdate does nothing in this state, so the camera rests even when it has no pool to
    // return to.
    SetState(State::Inactive);
    pivotPositionSaturation = 1.0f;
    followVerticalBuffer = 1.0f;
    if (auto* marker = poolMarker_.get()) {
        if (auto* pool = marker->objectPool()) pool->Return(&gameObject());
    }
}

}  // namespace fw::shooting

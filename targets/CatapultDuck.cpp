/*
 * Moves the duck by its own arithmetic, with a kinematic body that physics doesn't push. OnLoaded
 * docks it, Release turns the cup's attitude into a velocity, and Update integrates that velocity
 * and eases the body round to the way it flies. StartDying keeps the velocity and changes just the
 * state, which brings stronger gravity and a roll. Detector reports and the height limit meet in
 * Land, which lets the first one count and picks the ending by state.
 */
#include "targets/CatapultDuck.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/Singletons.h"
#include "core/SoundSource.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "shooting/HitGroundDetector.h"

namespace fw::targets {

Ref<GameObject> CatapultDuck::sWaterSplashObject;

namespace {

// Along a, or b when a is too short to have a direction.
Vector3 DirectionOr(const Vector3& a, const Vector3& b) {
    // The limit is on the squared length, so vectors up to 0.0001 long count as having no
    // direction.
    return math::SqrMagnitude(a) > 1e-8f ? math::Normalized(a) : b;
}

// Looking along f with that up, turned a quarter about the vertical: the duck's -x along f.
Quaternion HeadingAlong(const Vector3& f, const Vector3& up) {
    // The quarter turn takes the duck's -x to +z, and LookRotation then takes +z to f.
    return math::LookRotation(f, up) * math::AngleAxis(90.0f, math::kUp);
}

}  // namespace

void CatapultDuck::Awake() {
    // Set ahead of the base class's Awake, so that it is in place while that runs.
    systemRoot = &gameObject();
    Animal::Awake();
    // The first duck makes the splash for those that follow; if it has been destroyed since, the
    // next duck to wake makes another.
    if (!sWaterSplashObject && engine().HasTemplate(kSplashTemplate)) {
        if (GameObject* splash = engine().Instantiate(kSplashTemplate)) {
            splash->SetActive(false);
            sWaterSplashObject = splash;
        }
    }
    Rigidbody* body = GetComponent<Rigidbody>();
    if (!body) body = gameObject().AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    _rigidbody = body;
    if (auto* detector = GetComponentInChildren<shooting::HitGroundDetector>(true)) {
        hitWater_ = detector->OnHitWater.Subscribe([this](Vector3 p) { OnHitWater(p); });
        hitTerrain_ = detector->OnHitTerrain.Subscribe([this](Vector3 p) { OnHitTerrain(p); });
    }
}

void CatapultDuck::OnDestroy() {
    hitWater_.Reset();
    hitTerrain_.Reset();
}

void CatapultDuck::OnLoaded() {
    Reset();
    SetDuckState(CatapultDuckState::Docked);
    // Keeps IsReady false until Release, so a duck in the cup can't be hurt or chosen.
    isInitialized = false;
    landed_ = false;
}

void CatapultDuck::Release() {
    isInitialized = true;
    SetDuckState(CatapultDuckState::Gliding);
    // Takes the duck's attitude at this moment, as the arm left it. Level, it flies at 12 units
    // per second with no climb; with -x pointing 30 degrees up, v has 8.66 across and 5 up, which
    // become about 10.4 and 2.6.
    const Vector3 v = -kReleaseSpeed * transform().right();
    horizontalVelocity = kHorizontalBoost * math::Horizontal(v);
    verticalSpeed = v.y / kVerticalDivisor;
    // It first shows itself in the air: its call, once.
    if (appearanceSound && !hasPlayedAppearanceSound) {
        if (auto* gm = core::Singletons::gameManager()) gm->Play2DAudio(appearanceSound);
        hasPlayedAppearanceSound = true;
    }
}

void CatapultDuck::StartDying(const Vector3& /*hitLocation*/, const Vector3& /*hitDirection*/) {
    // The state's clock restarts at 0, so the turn-in and the roll below begin from the moment of
    // the hit.
    SetDuckState(CatapultDuckState::Corkscrewing);
}

void CatapultDuck::Update() {
    Animal::Update();
    if (isPaused || landed_) return;
    const float dt = time().deltaTime;
    catapultDuckStateTime += dt;
    if (transform().position().y < kLowestHeight) {
        OnHitTerrain(transform().position());
        return;
    }
    // A long frame moves the duck by no more than 0.02 s of flight, so at 0.04 s a frame it flies
    // at half speed. The turning and the state clock still use the whole frame time.
    const float step = std::min(kMaxStep, dt);
    switch (catapultDuckState) {
        case CatapultDuckState::Gliding: {
            Fly(step, kGlidingGravity);
            const Vector3 back = -transform().right();
            // The heading blends from where the duck points now to where it really moves, with the
            // full weight on the movement after 0.5 s.
            const Vector3 f = math::Lerp(back, DirectionOr(GetSmoothedVelocity(), back),
                                         kGlideTurnIn * catapultDuckStateTime);
            const Quaternion target = HeadingAlong(DirectionOr(f, back), transform().up());
            transform().SetRotation(math::Slerp(transform().rotation(), target, kTurnRate * dt));
            break;
        }
        case CatapultDuckState::Corkscrewing: {
            Fly(step, kCorkscrewGravity);
            const Vector3 back = -transform().right();
            const Vector3 g = math::Lerp(back, DirectionOr(GetSmoothedVelocity(), back),
                                         kCorkscrewTurnIn * catapultDuckStateTime);
            // The two blends multiply: 0.05 s after the hit the weights are 0.5 and 0.1, so the
            // flight direction counts for 0.05. The nose leaves its old heading gently.
            const Vector3 f = math::Lerp(back, g, kGlideTurnIn * catapultDuckStateTime);
            // The roll is about the flight axis and is added to the duck's present up, which
            // already holds the roll so far, so the spin quickens as the fall goes on.
            const Quaternion target = HeadingAlong(DirectionOr(f, back), transform().up()) *
                                      math::AngleAxis(spinSpeed * catapultDuckStateTime, math::kRight);
            transform().SetRotation(math::Slerp(transform().rotation(), target, kTurnRate * dt));
            break;
        }
        case CatapultDuckState::Docked: break;  // rides on the arm
    }
}

void CatapultDuck::Fly(float step, float gravity) {
    // Speed is changed before position, so this step already moves with the new speed; the
    // horizontal part stays constant.
    verticalSpeed -= step * gravity;
    transform().SetPosition(transform().position() + step * (verticalSpeed * math::kUp + horizontalVelocity));
}

void CatapultDuck::OnHitTerrain(const Vector3& hitPoint) { Land(false, hitPoint); }

void CatapultDuck::OnHitWater(const Vector3& hitPoint) { Land(true, hitPoint); }

void CatapultDuck::Land(bool water, const Vector3& hitPoint) {
    // Contacts while docked are ignored, as the cup may be near the ground. The flag is set before
    // the endings below, so another report during them does nothing.
    if (landed_ || catapultDuckState == CatapultDuckState::Docked) return;
    landed_ = true;
    if (water) Splash(hitPoint);
    // A duck shot down ends as killed only: it has not got away.
    if (catapultDuckState == CatapultDuckState::Corkscrewing) {
        Die();
        Remove();
    } else {
        Escape();
    }
}

void CatapultDuck::Splash(const Vector3& point, const Vector3& normal) {
    // There is one splash for all ducks: a new hit moves it and starts it over, even if the last
    // one is still playing.
    GameObject* splash = sWaterSplashObject.get();
    if (!splash) return;
    splash->transform().SetPosition(point);
    splash->transform().SetRotation(math::FromToRotation(math::kUp, normal));
    // Switched on before its particles and sound are started.
    splash->SetActive(true);
    splash->ForEachComponentInChildren<ParticleSystem>([](ParticleSystem* p) { p->Restart(); }, true);
    if (auto* sound = splash->GetComponent<core::SoundSource>()) sound->Play();
}

}  // namespace fw::targets

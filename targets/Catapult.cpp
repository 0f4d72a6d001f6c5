/*
 * Runs each throw as a chain of states that clocks, tweens and target events push forward in turn.
 * Update's clock ends Idle and Loading, the end of the cocking tween calls Load, the bounce in the
 * firing tween calls ReleaseDuck, and the duck's end, told by an event or noticed because its
 * reference is empty, calls DuckEnded. SetState zeroes the clock at each change, so
 * targetStateTime counts from the moment Idle begins. The tweens have their own clock, which is
 * why pausing has to reach them separately from Update.
 */
#include "targets/Catapult.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/Singletons.h"
#include "core/SoundSource.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "targets/CatapultDuck.h"
#include "targets/MiscUtilities.h"

namespace fw::targets {

namespace {

// Null when the child or its sound component is missing; Play and Stop then do nothing, so a
// catapult without sounds still throws.
core::SoundSource* SoundOn(GameObject& catapult, const char* child) {
    GameObject* g = MiscUtilities::FindInChildren(&catapult, child);
    return g ? g->GetComponent<core::SoundSource>() : nullptr;
}

void Play(const Ref<core::SoundSource>& sound) {
    if (core::SoundSource* s = sound.get()) s->Play();
}

void Stop(const Ref<core::SoundSource>& sound) {
    if (core::SoundSource* s = sound.get()) s->Stop();
}

}  // namespace

void Catapult::Awake() {
    cockingSound = SoundOn(gameObject(), "CockingSound");
    fireSound = SoundOn(gameObject(), "FireSound");
    releaseSound = SoundOn(gameObject(), "ReleaseSound");
    armTransform = MiscUtilities::FindInChildren(&gameObject(), "Catapult_Arm");
    if (GameObject* arm = armTransform.get()) {
        projectilePositionTransform = MiscUtilities::FindInChildren(arm, "ProjectilePosition");
        // The rest pose has to be read before the first tween turns the arm, since ArmRotation
        // builds each later pose on it.
        startLocalRotation = arm->transform().localRotation();
    }
    if (!armTransform || !projectilePositionTransform) {
        Log::Error("Catapult \"" + gameObject().name() + "\" has no \"Catapult_Arm\" with a \"ProjectilePosition\"");
    }
}

void Catapult::Start() {
    // Catapult 0 starts cocking after 2 s, catapult 2 after 2 × 3 + 2 = 8 s.
    targetStateTime = float(catapultNumber) * kWaitPerNumber + kFirstWait;
    if (core::GameManager* gm = core::Singletons::gameManager()) {
        paused_ = gm->OnPaused.Subscribe([this] { OnPaused(); });
        unpaused_ = gm->OnUnpaused.Subscribe([this] { OnUnpaused(); });
        gm->RegisterTargetSpawner(this);
        registered_ = true;
    }
}

void Catapult::OnDestroy() {
    // Dropped before the duck is destroyed, so that an event sent by its end can't start another
    // wait in a catapult that is going away.
    duckEvents_.Reset();
    if (GameObject* duck = projectileGO.get()) engine().Destroy(duck);
    StopTween(armTween);
    StopTween(transformTween);
    paused_.Reset();
    unpaused_.Reset();
    // Leaves the stage only if Start joined it; without a game manager at Start there is nothing
    // to take back.
    if (registered_) {
        if (core::GameManager* gm = core::Singletons::gameManager()) gm->DeregisterTargetSpawner(this);
    }
}

bool Catapult::IsStagePaused() const {
    const core::GameManager* gm = core::Singletons::gameManager();
    return gm && gm->isPaused();
}

// Update stops counting by itself while the stage is paused, but the arm's tweens would run on. An
// id of 0 means that no tween is running.
void Catapult::OnPaused() {
    for (TweenId id : {armTween, transformTween}) {
        if (id != 0) engine().tweens().Pause(id);
    }
}

void Catapult::OnUnpaused() {
    for (TweenId id : {armTween, transformTween}) {
        if (id != 0) engine().tweens().Resume(id);
    }
}

// Takes the id by reference and zeroes it, so a stopped tween can't be paused, resumed or stopped
// again through it.
void Catapult::StopTween(TweenId& id) {
    if (id != 0) engine().tweens().Stop(id);
    id = 0;
}

void Catapult::Update() {
    if (IsStagePaused()) return;
    // A duck taken away without a word (its scene code destroyed it) has ended all the same.
    if ((state == State::Loading || state == State::Firing || state == State::WaitingForDuckToFinish) &&
        !catapultDuck) {
        DuckEnded();
        return;
    }
    switch (state) {
        case State::Idle:
            stateTime += time().deltaTime;
            if (stateTime >= targetStateTime) StartCocking();
            break;
        case State::Loading:
            stateTime += time().deltaTime;
            if (stateTime >= kLoadingTime) Fire();
            break;
        default:
            // Cocking, Firing and WaitingForDuckToFinish are ended by a tween or by the duck, not
            // by this clock.
            stateTime += time().deltaTime;
            break;
    }
}

void Catapult::StartCocking() {
    GameObject* arm = armTransform.get();
    if (!arm || !projectilePositionTransform) {
        SetState(State::Finished);  // nothing to throw with: the stage must not wait for it
        return;
    }
    SetState(State::Cocking);
    Play(cockingSound);
    StopTween(armTween);
    TweenOptions options;
    options.duration = kCockingDuration;
    options.ease = Ease::InOutSine;
    // The callback goes through a Ref, so it does nothing if the catapult is gone by then.
    Ref<Catapult> self(this);
    options.onComplete = [self] {
        if (Catapult* c = self.get()) {
            // The tween is over: its id is forgotten before Load moves on.
            c->armTween = 0;
            c->Load();
        }
    };
    armTween = engine().tweens().RotateTo(arm->transform(), ArmRotation(kCockingAngle), std::move(options), true);
}

void Catapult::Load() {
    SetState(State::Loading);
    Stop(cockingSound);
    GameObject* cup = projectilePositionTransform.get();
    GameObject* arm = armTransform.get();
    GameObject* duck = nullptr;
    if (cup && arm && !projectileTemplate.empty() && engine().HasTemplate(projectileTemplate)) {
        // Created at the cup's pose but as a child of the arm, so the duck swings with the arm
        // until ReleaseDuck takes it off.
        duck = engine().Instantiate(projectileTemplate, cup->transform().position(), cup->transform().rotation(),
                                    &arm->transform());
    }
    CatapultDuck* flyer = duck ? duck->GetComponent<CatapultDuck>() : nullptr;
    if (!flyer) {
        Log::Error("Catapult \"" + gameObject().name() + "\": the projectile \"" + projectileTemplate +
                   "\" is not a flying target; the catapult stops");
        if (duck) engine().Destroy(duck);
        // A projectile that can't fly won't do better next time, so the catapult finishes at once
        // and doesn't hold the stage open.
        duckAmmo = 0;
        SetState(State::Finished);
        return;
    }
    projectileGO = duck;
    catapultDuck = flyer;
    flyer->OnLoaded();
    duckEvents_ = flyer->OnTargetEvent.Subscribe(
        [this](ArrowTarget* sender, TargetEvent event) { OnTargetEvent(sender, event); });
    // Counted when loaded, not when fired: with 5 ducks the fifth load leaves 0, and DuckEnded
    // finishes the catapult after that duck.
    duckAmmo -= 1;
}

void Catapult::Fire() {
    SetState(State::Firing);
    Play(fireSound);
    hasPlayedHitTopSound = false;
    // Infinity makes the first angle of this swing the lowest so far, whatever the last throw left
    // here.
    minAngle = std::numeric_limits<float>::infinity();
    catapultAngle_ = kCockingAngle;  // the arm is there already
    StopTween(transformTween);
    TweenOptions options;
    options.duration = kFireDuration;
    options.ease = Ease::OutBounce;
    Ref<Catapult> self(this);
    options.onComplete = [self] {
        if (Catapult* c = self.get()) c->transformTween = 0;
    };
    // The value runs from 65 down to 0 degrees, with the bounce near the end. Both lambdas hold a
    // bare this, so OnDestroy must stop this tween.
    transformTween = engine().tweens().Float(
        gameObject(), this, "catapultAngle", [this] { return catapultAngle_; },
        [this](float a) { SetCatapultAngle(a); }, 0.0f, std::move(options), kCockingAngle);
}

void Catapult::SetCatapultAngle(float angle) {
    catapultAngle_ = angle;
    if (GameObject* arm = armTransform.get()) arm->transform().SetLocalRotation(ArmRotation(angle));
    // The swing lowers the angle step by step, and the first rise means the bounce. With steps 65,
    // 30, 2, 6 the minimum follows down to 2, and 6 lets the duck go. The flag and the state keep
    // later bounces of the same swing from doing it again.
    if (minAngle < angle && !hasPlayedHitTopSound && state == State::Firing) {
        // The arm has just bounced back off the stop: the duck flies on.
        ReleaseDuck();
        hasPlayedHitTopSound = true;
    } else {
        minAngle = std::min(minAngle, angle);
    }
}

void Catapult::ReleaseDuck() {
    SetState(State::WaitingForDuckToFinish);
    Stop(fireSound);
    Play(releaseSound);
    CatapultDuck* duck = catapultDuck.get();
    if (!duck) return;  // the next frame's clock hears of its end
    // Taken off the arm before it flies, or the rest of the bounce would carry it along.
    duck->transform().SetParent(nullptr, true);
    duck->Release();
}

void Catapult::OnTargetEvent(ArrowTarget* sender, const TargetEvent& event) {
    if (sender != static_cast<ArrowTarget*>(catapultDuck.get()) || !sender) {
        Log::Warning("Catapult got invalid target event");
        return;
    }
    // An injured duck is still flying; any other event from it ends the throw.
    if (event.Type() == TargetEvent::EType::Injured) return;
    DuckEnded();
}

void Catapult::DuckEnded() {
    // The subscription goes first, so a second event from the same duck can't end the throw twice
    // and cut the next wait short.
    duckEvents_.Reset();
    projectileGO.reset();
    catapultDuck.reset();
    stateTime = 0.0f;
    if (duckAmmo <= 0) {
        SetState(State::Finished);
    } else {
        SetState(State::Idle);
        targetStateTime = kNextWait;
    }
}

}  // namespace fw::targets

/*
 * Runs an animal through None, Alive, Dying and Dead. An animal with a path animation waits hidden
 * in None until LateUpdate measures enough speed to call MakeVisible; one without is Alive from
 * the start. Hits count only while Alive: OnDirectArrowHit passes the arrow's speed to TakeDamage,
 * which lowers currentHitPoints, credits the score and starts dying when they run out. Awake fills
 * in the kind's values by object name, and Reset restores hit points and state for another run.
 * Pausing freezes the animation and stops both update hooks.
 */
#include "targets/Animal.h"

#include <array>
#include <cmath>
#include <string>

#include "core/ConfigurationManager.h"
#include "core/GameManager.h"
#include "core/Level.h"
#include "core/LevelsManager.h"
#include "core/Singletons.h"
#include "platform/Animation.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/render/MeshRenderer.h"
#include "shooting/Archer.h"
#include "targets/MiscUtilities.h"

namespace fw::targets {

namespace {

// First match wins, so the longer names that share a start come first where it matters.
constexpr std::array<Animal::Kind, 11> kCatalogue = {{
    {"Target_Boar", 40, {}, {}, false, false},
    {"Target_Mse", 120, {}, {}, false, false},
    {"Target_Deer_A", 90, {}, {}, false, false},
    {"Target_Deer_B", 40, 1.2f, {}, true, false},
    {"Target_FltDuck", 30, {}, {}, false, false},
    {"Target_Duck", 38, 1.4f, {}, false, false},
    {"Target_Goat", 40, 1.5f, {}, false, false},
    {"Target_Bigbear", 1000, 0.85f, 16.0f, true, false},
    {"Target_Hase", 20, 1.5f, {}, false, false},
    {"Target_FltSwan", 80, {}, {}, true, false},
    {"Target_Fox", 30, {}, {}, false, true},
}};

core::Level CurrentLevel() {
    auto* levels = core::Singletons::levelsManager();
    return levels ? levels->level : core::Level::Wilbur;
}

}  // namespace

// Matches the start of the name only, so a suffix is ignored: "Target_Goat_2" still finds the
// "Target_Goat" row. A new row whose prefix begins with an existing one has to stand before it, or
// it is never reached.
const Animal::Kind* Animal::FindKind(std::string_view objectName) {
    for (const Kind& kind : kCatalogue) {
        if (objectName.starts_with(kind.prefix)) return &kind;
    }
    return nullptr;
}

float Animal::FoxMultiplier(core::Level level) {
    switch (level) {
        case core::Level::Wilbur:
        case core::Level::Bjorn:
        case core::Level::Fitzroy: return 4.0f;
        case core::Level::Albert: return 4.5f;
        case core::Level::Leonard: return 6.5f;
        case core::Level::Tutorial: break;
    }
    return 1.0f;
}

// The order matters: the path animation must be found before ApplyCatalogue, which sets its wrap
// modes, and the hit points must come from the catalogue before they are copied to
// currentHitPoints. The animation is stopped here so that it waits for Activate.
void Animal::Awake() {
    ArrowTarget::Awake();
    if (!systemRoot) systemRoot = &gameObject();
    _animation = gameObject().GetComponentInParent<Animation>(true);
    if (Animation* a = _animation.get()) a->Stop();
    ApplyCatalogue();
    targetPointXform = MiscUtilities::FindInChildren(&gameObject(), "TargetPoint");
    startPosition = transform().position();
    // Ready to be hit even before the stage's first reset.
    currentHitPoints = hitPoints;
    state = _animation ? State::None : State::Alive;
}

// Values absent from a row keep what the object already had, and an unknown name keeps them all
// after logging an error.
void Animal::ApplyCatalogue() {
    const Kind* kind = FindKind(gameObject().name());
    if (!kind) {
        Log::Error("Unknown animal: " + gameObject().name());
        return;
    }
    if (kind->hitPoints) hitPoints = *kind->hitPoints;
    if (kind->scoreMultiplier) scoreMultiplier = *kind->scoreMultiplier;
    if (kind->endViewDistance) endViewDistance = *kind->endViewDistance;
    if (kind->loops) {
        if (Animation* a = _animation.get()) {
            for (Animation::State& s : a->states()) s.wrapMode = WrapMode::Loop;
        }
    }
    if (kind->isFox) {
        IsSpecialAnimal = true;
        // Replaces the multiplier set above, since the fox's depends on the level being played
        // when it wakes.
        scoreMultiplier = FoxMultiplier(CurrentLevel());
    }
}

void Animal::Start() {
    ArrowTarget::Start();
    isInitialized = true;
    // The middle of the painted body, whichever way the model's axes point (a board's origin is the
    // flip pivot at its feet).
    const auto* renderer = GetComponent<MeshRenderer>();
    // Kept in local space so that GetMiddlePoint can follow the animal as it moves and turns.
    middlePoint = renderer ? transform().InverseTransformPoint(renderer->bounds().center) : math::kZero;
}

void Animal::OnEnable() {
    auto* gm = core::Singletons::gameManager();
    if (!gm) return;
    paused_ = gm->OnPaused.Subscribe([this] { OnPaused(); });
    unpaused_ = gm->OnUnpaused.Subscribe([this] { OnUnpaused(); });
}

void Animal::OnDisable() {
    // Harmless when the stage object is already gone.
    paused_.Reset();
    unpaused_.Reset();
}

void Animal::Activate() {
    Animation* a = _animation.get();
    if (a && !a->states().empty()) a->Play(a->states().front().clip->name);
}

void Animal::Reset() {
    ArrowTarget::Reset();
    stateTime = 0.0f;
    state = _animation ? State::None : State::Alive;
    currentHitPoints = hitPoints;
    hasPlayedAppearanceSound = false;
    if (Animation* a = _animation.get()) {
        // Hides the animal and puts it back to None, so it must move again before it can be seen
        // or hit. Animals without an animation skip this and stay visible.
        MakeInvisible();
        a->Rewind();
    }
}

Vector3 Animal::GetTargetPoint() const {
    if (const GameObject* p = targetPointXform.get()) return p->transform().position();
    return GetMiddlePoint();
}

Vector3 Animal::GetMiddlePoint() const { return transform().TransformPoint(middlePoint); }

// The vibration is requested before the state is checked, so a player's arrow that strikes a dying
// animal still vibrates though it scores nothing. Returns true only for the hit that kills.
bool Animal::OnDirectArrowHit(const RaycastHit& hit, float arrowSpeed, const Vector3& arrowDirection,
                              shooting::Archer* archer, int& score) {
    if (archer && archer->isPlayer && core::ConfigurationManager::Instance().vibrate()) {
        Invoke(vibrateDelay, [this] { Vibrate(); });
    }
    if (state != State::Alive || !IsReady()) {
        score = 0;
        return false;
    }
    const bool killed = TakeDamage(hit.point, arrowSpeed, arrowDirection, archer, score);
    if (killed) return true;
    FireInjuredEvent();
    return false;
}

bool Animal::TakeDamage(const Vector3& hitLocation, float damage, const Vector3& hitDirection,
                        shooting::Archer* archer, int& score) {
    const int d = int(damage);
    const int left = currentHitPoints - d;
    bool killed = false;
    if (left < 0) {
        score = currentHitPoints;
        currentHitPoints = 0;
        killed = true;
    } else if (left == 0) {
        currentHitPoints = 0;
        score = d;
        killed = true;
    } else {
        currentHitPoints = left;
        score = d;
    }
    if (killed) {
        // Leaves Alive before the score is credited, so a further hit is already refused by
        // OnDirectArrowHit.
        StartDying(hitLocation, hitDirection);
        // A fifth of the full hit points, rounded up, in whole numbers (no float rounding at 40).
        score += hitPoints > 0 ? (hitPoints + 4) / 5 : 0;
    }
    score = int(scoreMultiplier * float(score));
    if (archer && score > 0) {
        ScoreTextStyle style;
        style.specialText = "KO! {0}";
        style.isSpecial = killed;
        style.scale = 0.01f;
        style.growDuration = 1.0f;
        style.largeScale = 3.0f;
        style.riseDistance = 0.4f;
        style.riseDuration = 2.0f;
        CreditHit(archer, score, hitLocation, style);
    }
    return killed;
}

// Only enters Dying, which keeps the camera watching through KeepWatching; the step to Dead is
// made by Die.
void Animal::StartDying(const Vector3& /*hitLocation*/, const Vector3& /*hitDirection*/) { SetState(State::Dying); }

// The state changes first, so listeners to the destroyed event find the animal Dead. The object
// itself stays in the world, and Update lets its path run out.
void Animal::Die() {
    SetState(State::Dead);
    auto* gm = core::Singletons::gameManager();
    if (killSound && gm) gm->Play2DAudio(killSound);
    FireDestroyedEvent();
    if (gm) gm->DeregisterTarget(this);
}

// The event is raised before the removal, while listeners can still use the animal.
void Animal::Escape() {
    FireEscapeEvent();
    Remove();
}

void Animal::Remove() {
    if (GameObject* root = systemRoot.get()) engine().Destroy(root);
}

void Animal::SetRenderersEnabled(bool enabled) {
    if (GameObject* root = systemRoot.get()) {
        root->ForEachComponentInChildren<MeshRenderer>([enabled](MeshRenderer* r) { r->SetEnabled(enabled); }, true);
    }
}

// The sound plays at most once between resets, and only if the animal is really moving. The
// threshold is a squared speed, so 0.01 means 0.1 units per second.
void Animal::MakeVisible() {
    SetRenderersEnabled(true);
    SetCollidersEnabled(true);
    if (!hasPlayedAppearanceSound && appearanceSound &&
        math::SqrMagnitude(GetSmoothedVelocity()) > kAppearSpeedSqr) {
        if (auto* gm = core::Singletons::gameManager()) gm->Play2DAudio(appearanceSound);
        hasPlayedAppearanceSound = true;
    }
    SetState(State::Alive);
}

void Animal::MakeInvisible() {
    SetRenderersEnabled(false);
    SetCollidersEnabled(false);
    SetState(State::None);
}

// Zero speed holds each clip at its current point, so unpausing carries on from there instead of
// starting over.
void Animal::OnPaused() {
    if (Animation* a = _animation.get()) {
        for (Animation::State& s : a->states()) s.speed = 0.0f;
    }
    isPaused = true;
}

void Animal::OnUnpaused() {
    if (Animation* a = _animation.get()) {
        for (Animation::State& s : a->states()) s.speed = 1.0f;
    }
    isPaused = false;
}

void Animal::LateUpdate() {
    if (isPaused) return;
    // Velocity has to be sampled even while the animal is hidden, because that speed is what
    // reveals it on the next line.
    ArrowTarget::LateUpdate();
    if (state == State::None && math::SqrMagnitude(GetSmoothedVelocity()) > kAppearSpeedSqr) MakeVisible();
}

void Animal::Update() {
    if (isPaused) return;
    stateTime += time().deltaTime;
    Animation* a = _animation.get();
    if (!a) return;
    // Reached once a clip that does not loop has played out with the animal still alive. Looping
    // kinds keep playing and so do not end this way.
    if (state == State::Alive && !a->isPlaying()) {
        Deactivate();
    } else if (state == State::Dead && math::Distance(transform().position(), startPosition) < kDeadLapEndDistance) {
        // A dead animal on a looping path is carried along until it comes within 0.1 units of
        // where it started; changing Loop to Once there stops the path from repeating.
        for (Animation::State& s : a->states()) {
            if (s.wrapMode == WrapMode::Loop) s.wrapMode = WrapMode::Once;
        }
    }
}

Animal* Animal::GetTargetFromPart(const GameObject* t) {
    return t ? t->GetComponentInParent<Animal>(true) : nullptr;
}

}  // namespace fw::targets

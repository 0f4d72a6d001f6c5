/*
 * Tracks a target's velocity and turns hits into points. LateUpdate feeds displacement samples to
 * an averager, whose mean serves both the leading aim and the speed bonus. CreditHit works out the
 * two bonus factors, shows the points through CreateScoreTexts and credits the same sum to the
 * archer. Points travel on pooled floating texts where possible; otherwise they go directly to the
 * score bar, so each display path has to deliver them exactly once.
 */
#include "targets/ArrowTarget.h"

#include <algorithm>

#include "core/CameraManager.h"
#include "core/GameManager.h"
#include "core/Singletons.h"
#include "core/TranslationManager.h"
#include "menus/IngameMenu.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "shooting/ArcherPosition.h"
#include "shooting/Archer.h"
#include "shooting/Ballistics.h"
#include "targets/ObjectPool.h"
#include "targets/ScoreText.h"
#include "targets/ScoreTextManager.h"

namespace fw::targets {

namespace {

bool CanShowScoreTexts() {
    auto* gm = core::Singletons::gameManager();
    return gm && gm->CanShowScoreTexts();
}

}  // namespace

void ArrowTarget::Awake() {
    // The placement is the object's own transform (movableTransform); nothing to copy.
}

void ArrowTarget::Start() {
    if (auto* gm = core::Singletons::gameManager()) gm->RegisterTarget(this);
    // Each arrow that sticks becomes a child of the part it hit and listens to the target: room for
    // them now, so that a hit allocates nothing.
    OnTargetEvent.Reserve(kArrowsHeld);
    gameObject().ForEachComponentInChildren<Collider>([](Collider* c) { c->gameObject().ReserveChildren(kArrowsHeld); },
                                                     true);
}

void ArrowTarget::LateUpdate() { UpdateVelocity(time().deltaTime); }

// Deregisters first, so that listeners to the escape event find the target already off the
// registry.
void ArrowTarget::Deactivate() {
    if (auto* gm = core::Singletons::gameManager()) gm->DeregisterTarget(this);
    Escape();
}

void ArrowTarget::Reset() {
    // With no frame on record, a new sample can be taken even in the frame of the reset.
    frameCountOfLastVelocity = -1;
    oldLocation.y = kNoSampleY;
    smoothedVelocities.Clear();
}

Vector3 ArrowTarget::GetSmoothedVelocity() const {
    if (IsGround()) return math::kZero;
    return smoothedVelocities.GetAverage();
}

void ArrowTarget::UpdateVelocity(float deltaTime) {
    const float step = deltaTime < kMaxVelocityStep ? deltaTime : kMaxVelocityStep;
    const int64_t frame = time().frameCount;
    // One sample per frame at most: a second call in the same frame would measure no movement and
    // pull the mean down.
    if (frame == frameCountOfLastVelocity || IsGround()) return;
    // A frame without time (the clock stopped) has no velocity to tell; skip it rather than divide by 0.
    if (step <= 0.0f) return;
    const Vector3 position = movableTransform().position();
    // The first sample after creation or Reset measures from the current position, giving zero
    // velocity instead of a leap from the -10000 mark.
    if (oldLocation.y < -1000.0f) oldLocation = position;
    deltaVector = position - oldLocation;
    oldLocation = position;
    smoothedVelocities.AddVector(deltaVector / step);
    frameCountOfLastVelocity = frame;
}

// Aims at the target as if it stood still, takes that shot's flight time, then aims again at where
// the target will be by then. At velocity (2, 0, 0) and 0.5 s of flight, the second aim lies one
// unit further along x. The flight time is not refined again for the new point.
Vector3 ArrowTarget::ComputeShootDirection(const Vector3& shootingPos, float shootingSpeed) const {
    using shooting::Ballistics;
    const Vector3 p0 = GetTargetPoint();
    const Vector3 d0 = Ballistics::ComputeDirectionForStaticTarget(shootingPos, p0, shootingSpeed);
    const float t = Ballistics::ComputeDuration(shootingPos, p0, d0, shootingSpeed);
    const Vector3 p1 = GetTargetPoint(t);
    return Ballistics::ComputeDirectionForStaticTarget(shootingPos, p1, shootingSpeed);
}

int ArrowTarget::ComputeDistanceBonusFactor(const shooting::Archer& archer) const {
    const shooting::ArcherPosition* position = archer.archerPosition.get();
    if (!position) return 1;
    const float dist = math::Distance(movableTransform().position(), archer.transform().position());
    // Tested from the farthest inward, so the radii must ascend from near to far; a distance equal
    // to a radius earns the higher factor.
    if (dist >= position->farRadius) return 4;
    if (dist >= position->midRadius) return 3;
    if (dist >= position->nearRadius) return 2;
    return 1;
}

int ArrowTarget::ComputeSpeedBonusFactor() const {
    // These values serve only when there is no game manager.
    float veryFast = 2.5f, fast = 1.75f, moving = 0.02f;
    if (auto* gm = core::Singletons::gameManager()) {
        veryFast = gm->kSpeedForBonusVeryFast;
        fast = gm->kSpeedForBonusFast;
        moving = gm->kSpeedForBonusMoving;
    }
    const float v = math::Magnitude(GetSmoothedVelocity());
    // Unlike the distance radii, a speed equal to a limit stays in the lower class. With the
    // limits above, 2.0 gives factor 3.
    if (v > veryFast) return 4;
    if (v > fast) return 3;
    if (v > moving) return 2;
    return 1;
}

int ArrowTarget::ComputeDistanceBonusScore(int distanceBonusFactor, int baseScore) {
    // Factor 0 would otherwise give a negative bonus; factor 1 gives none by the formula itself.
    if (distanceBonusFactor == 0) return 0;
    // Fractions are cut off: base 10 at factor 3 is 80 / 3, so 26. Factor 4 adds four times the
    // base.
    return int(float(4 * baseScore * (distanceBonusFactor - 1)) / 3.0f);
}

int ArrowTarget::ComputeSpeedBonusScore(int speedBonusFactor, int baseScore) {
    if (speedBonusFactor == 0) return 0;
    // A quarter of the distance bonus before rounding: base 10 at factor 3 gives 6, and factor 4
    // adds the base once.
    return int(float(baseScore * (speedBonusFactor - 1)) / 3.0f);
}

void ArrowTarget::CreditHit(shooting::Archer* archer, int baseScore, const Vector3& hitLocation,
                            const ScoreTextStyle& style) {
    if (!archer || baseScore <= 0) return;
    const int distanceFactor = ComputeDistanceBonusFactor(*archer);
    const int speedFactor = ComputeSpeedBonusFactor();
    CreateScoreTexts(archer->isPlayer, hitLocation, baseScore, distanceFactor, speedFactor, style);
    // Uses the same bonus functions as the texts, so display and score agree: base 10 with
    // distance factor 3 and speed factor 2 makes 10 + 26 + 3 = 39.
    archer->ScoreHit(baseScore + ComputeDistanceBonusScore(distanceFactor, baseScore) +
                     ComputeSpeedBonusScore(speedFactor, baseScore));
}

Vector3 ArrowTarget::ScoreTextScreenPoint(const Vector3& hitLocation) {
    const float w = float(Screen::Width()), h = float(Screen::Height());
    Camera* camera = nullptr;
    if (auto* cm = core::CameraManager::Instance()) camera = cm->MainCamera();
    if (!camera) camera = Camera::main();
    // With no camera at all, the texts appear at the middle of the screen.
    Vector3 p = camera ? camera->WorldToScreenPoint(hitLocation) : Vector3(0.5f * w, 0.5f * h, 10.0f);
    // On a 1000 x 500 screen x stays within 150 to 850 and y within 50 to 300; the depth passes
    // through unchanged.
    p.x = math::Clamp(p.x, 0.15f * w, 0.85f * w);
    p.y = math::Clamp(p.y, 0.1f * h, 0.6f * h);
    return p;
}

void ArrowTarget::CreateScoreTexts(bool archerIsPlayer, const Vector3& hitLocation, int baseScore,
                                   int distanceBonusFactor, int speedBonusFactor, const ScoreTextStyle& style) {
    const int distanceBonus = ComputeDistanceBonusScore(distanceBonusFactor, baseScore);
    const int speedBonus = ComputeSpeedBonusScore(speedBonusFactor, baseScore);
    ScoreTextStyle s = style;
    // Changes the copy, so the bonus texts built from it below are quicker too: 2 s become 1.5 s.
    if (!archerIsPlayer) s.riseDuration *= kOpponentRiseFactor;
    const Vector3 screenPoint = ScoreTextScreenPoint(hitLocation);
    if (!CanShowScoreTexts()) {
        AddToScoreBar(archerIsPlayer, baseScore + distanceBonus + speedBonus);
        return;
    }
    const std::string_view baseText = s.isSpecial ? std::string_view(s.specialText) : std::string_view("{0}");
    CreateScoreText(archerIsPlayer, screenPoint, baseScore, baseText, s.isSpecial ? s.scale * 0.9f : s.scale,
                    s.growDuration, s.largeScale, s.riseDistance, s.riseDuration, 0.0f);
    // Small hits can end here despite a factor above 1: base 1 at speed factor 2 rounds down to 0.
    if (distanceBonus <= 0 && speedBonus <= 0) return;
    // The bonus texts belong to the whole stage, not to this target, which may be gone before the last.
    const BonusTextLook look{s.scale, s.growDuration, s.largeScale, s.riseDistance, s.riseDuration};
    ScoreTextManager* manager = core::Singletons::scoreTextManager();
    if (!manager || !manager->isActiveAndEnabled()) {
        // Only the bonuses, as the base points have already gone out with their own text.
        AddToScoreBar(archerIsPlayer, distanceBonus + speedBonus);
        return;
    }
    manager->StartRoutine(manager->BonusTexts(archerIsPlayer, screenPoint, distanceBonus, speedBonus, look));
}

void ArrowTarget::ShowBonusText(bool archerIsPlayer, const Vector3& screenPoint, int points, ScoreBonus bonus,
                                const BonusTextLook& look) {
    // Asked again here because the answer may have changed since the hit.
    if (!CanShowScoreTexts()) {
        AddToScoreBar(archerIsPlayer, points);
        return;
    }
    const bool distance = bonus == ScoreBonus::Distance;
    const std::string& text = core::TranslationManager::Instance().GetText(distance ? "DistanceBonus" : "SpeedBonus");
    // Half the base text's scale, and a shorter rise: of 0.4 units, distance gets 0.2 and speed
    // 0.08.
    CreateScoreText(archerIsPlayer, screenPoint, points, text, look.scale * 0.5f, look.growDuration, look.largeScale,
                    look.riseDistance * (distance ? 0.5f : 0.2f), look.riseDuration, distance ? 0.15f : 0.3f);
}

void ArrowTarget::CreateScoreText(bool archerIsPlayer, const Vector3& screenPoint, int score, std::string_view text,
                                  float scale, float growDuration, float largeScale, float riseDistance,
                                  float riseDuration, float returnDelay) {
    ObjectPool* pool =
        archerIsPlayer ? core::Singletons::playerScoreTextPool() : core::Singletons::opponentScoreTextPool();
    GameObject* go = pool ? pool->Get() : nullptr;
    ScoreText* scoreText = go ? go->GetComponent<ScoreText>() : nullptr;
    if (!scoreText) {
        // Without a text to carry them, the points still reach the bar.
        Log::Warning(std::string("ArrowTarget: no score text in the ") + (archerIsPlayer ? "player's" : "opponent's") +
                     " pool; " + std::to_string(score) + " points go straight to the score bar");
        // An object that lacks the text component still goes back, or the pool would lose it.
        if (go && pool) pool->Return(go);
        AddToScoreBar(archerIsPlayer, score);
        return;
    }
    scoreText->SetScreenPoint(screenPoint);
    go->transform().SetLocalScale(Vector3(scale));
    scoreText->growDuration = growDuration;
    scoreText->largeScale = largeScale;
    scoreText->SetText(text, score);
    scoreText->score = score;
    scoreText->riseDuration = riseDuration;
    scoreText->riseDistance = riseDistance;
    scoreText->isOwnerPlayer = archerIsPlayer;
    scoreText->returnDelay = returnDelay;
    // Comes last, once the recycled text has had its previous use's values overwritten.
    scoreText->StartRising();
}

void ArrowTarget::AddToScoreBar(bool archerIsPlayer, int points) {
    menus::IngameMenu* bar = menus::IngameMenu::instance();
    // Without a bar the points are simply not displayed; the archer's score is credited separately
    // in CreditHit.
    if (!bar) return;
    if (archerIsPlayer) {
        bar->AddToAllyScore(points);
    } else {
        bar->AddToOpponentScore(points);
    }
}

void ArrowTarget::Vibrate() { engine().device().Vibrate(); }

ArrowTarget* ArrowTarget::GetTargetOfCollider(const Collider* collider) {
    return collider ? collider->gameObject().GetComponentInParent<ArrowTarget>(true) : nullptr;
}

ArrowTarget* ArrowTarget::GetTargetOfCollider(const Ref<Collider>& collider) {
    return GetTargetOfCollider(collider.get());
}

}  // namespace fw::targets

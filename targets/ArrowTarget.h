#pragma once
// The base of everything in a stage that an arrow can hit and that is not plain scenery. A target
// joins the stage's registry when the scene starts, samples its own smoothed velocity every frame
// (for leading aimers and the speed bonus), answers the chase camera's questions after a hit, raises
// its events, and turns a scored hit into distance and speed bonuses and floating score texts.

#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "platform/Transform.h"
#include "platform/physics/RaycastHit.h"
#include "shooting/VectorAverager.h"
#include "targets/HitSoundType.h"
#include "targets/TargetEvent.h"

namespace fw {
class Collider;
}
namespace fw::shooting {
class Archer;
}

namespace fw::targets {

enum class ScoreBonus { Distance, Speed };
// How a hit's bonus texts look: sizes and rise.
struct BonusTextLook {
    float scale, growDuration, largeScale, riseDistance, riseDuration;
};

// The settings of one hit's floating texts.
struct ScoreTextStyle {
    std::string specialText;     // format of a special hit's base text, {0} = points
    bool isSpecial = false;
    float scale = 0.01f;
    float growDuration = 1.0f;   // seconds
    float largeScale = 3.0f;
    float riseDistance = 0.4f;   // world units
    float riseDuration = 2.0f;   // seconds
};

class ArrowTarget : public Component {
public:
    static constexpr float kMaxVelocityStep = 0.02f;     // seconds: the divisor of a velocity sample, at most
    static constexpr float kNoSampleY = -10000.0f;       // oldLocation.y before the first sample
    static constexpr float kPlayerTextGap = 0.15f;       // seconds between one hit's texts, player
    static constexpr float kOpponentTextGap = 0.1f;      // and opponent
    static constexpr float kOpponentRiseFactor = 0.75f;  // the opponent's texts rise faster

    // ---- hooks --------------------------------------------------------------------------------
    void Awake() override;       // creation: captures the placement
    void Start() override;       // registers with the stage
    void LateUpdate() override;  // samples the velocity

    // ---- virtual operations ---------------------------------------------------------------------
    virtual void Activate() {}                     // the stage was activated
    virtual void Deactivate();                     // leaves the registry, then escapes
    virtual void Escape() { FireEscapeEvent(); }
    virtual float GetEndViewDistance() const = 0;
    virtual HitSoundType GetMaterialType() const = 0;
    virtual float GetStartViewDistance() const = 0;
    virtual Vector3 GetViewTargetPoint(const Vector3& arrowTop) const = 0;
    virtual float GetZoomOutSpeed() const = 0;
    // Whether the camera should go on watching, timeSinceHit seconds (on the arrow's clock) after.
    virtual bool KeepWatching(float timeSinceHit) const = 0;
    // The point to aim at.
    virtual Vector3 GetTargetPoint() const { return transform().position(); }
    virtual bool IsGround() const { return false; }
    virtual bool IsMoving() const { return true; }
    virtual bool IsReady() const { return isInitialized; }
    virtual bool IsTargetForScoring() const { return true; }
    // score: the base score earned (0 for none). True when the hit finished the target.
    virtual bool OnDirectArrowHit(const RaycastHit& hit, float arrowSpeed, const Vector3& arrowDirection,
                                  shooting::Archer* archer, int& score) = 0;
    virtual void Reset();                          // clears the velocity tracking
    virtual bool ShouldShowStuck() const { return true; }

    // ---- operations -----------------------------------------------------------------------------
    // Where the target will be after time seconds at its present velocity.
    Vector3 GetTargetPoint(float time) const { return GetTargetPoint() + time * GetSmoothedVelocity(); }
    void FireInjuredEvent() { Fire(TargetEvent::EType::Injured); }
    void FireDestroyedEvent() { Fire(TargetEvent::EType::Destroyed); }
    void FireEscapeEvent() { Fire(TargetEvent::EType::Escaped); }
    // Zero for a ground target; else the mean of the kept samples.
    Vector3 GetSmoothedVelocity() const;
    void UpdateVelocity(float deltaTime);
    // The unit launch direction from shootingPos at that speed that leads the target by one
    // prediction step; zero when it is out of reach.
    Vector3 ComputeShootDirection(const Vector3& shootingPos, float shootingSpeed) const;
    int ComputeDistanceBonusFactor(const shooting::Archer& archer) const;
    int ComputeSpeedBonusFactor() const;
    static int ComputeDistanceBonusScore(int distanceBonusFactor, int baseScore);
    static int ComputeSpeedBonusScore(int speedBonusFactor, int baseScore);
    // Credits a scored hit: the bonuses, the floating texts, and base + bonuses on the archer's score.
    void CreditHit(shooting::Archer* archer, int baseScore, const Vector3& hitLocation, const ScoreTextStyle& style);
    // Starts the hit's floating texts (base, distance bonus, speed bonus); does not wait for them.
    void CreateScoreTexts(bool archerIsPlayer, const Vector3& hitLocation, int baseScore, int distanceBonusFactor,
                          int speedBonusFactor, const ScoreTextStyle& style);
    // One floating text from the owner's pool; points that cannot be shown go straight to the bar.
    // A "{0}" in the text shows the score.
    static void CreateScoreText(bool archerIsPlayer, const Vector3& screenPoint, int score, std::string_view text,
                                float scale, float growDuration, float largeScale, float riseDistance,
                                float riseDuration, float returnDelay);
    // One bonus's text, or its points straight to the bar when texts cannot be shown now.
    static void ShowBonusText(bool archerIsPlayer, const Vector3& screenPoint, int points, ScoreBonus bonus,
                              const BonusTextLook& look);
    // Points straight onto the owner's total on the score bar.
    static void AddToScoreBar(bool archerIsPlayer, int points);
    // The screen point of a hit for its texts: the main camera's view, kept off the edges.
    static Vector3 ScoreTextScreenPoint(const Vector3& hitLocation);
    void Vibrate();
    // The target on the collider's object or its nearest ancestor; null for none.
    static ArrowTarget* GetTargetOfCollider(const Collider* collider);
    static ArrowTarget* GetTargetOfCollider(const Ref<Collider>& collider);
    Transform& movableTransform() const { return transform(); }

    // ---- fields -------------------------------------------------------------------------------
    static constexpr size_t kArrowsHeld = 16;  // arrows stuck in one target before a hit allocates
    Event<ArrowTarget*, TargetEvent> OnTargetEvent;
    shooting::VectorAverager smoothedVelocities{2};  // the last two velocity samples
    Vector3 deltaVector{0, 0, 0};                    // displacement at the last sample
    Vector3 oldLocation{0, kNoSampleY, 0};           // position at the last sample
    bool isInitialized = false;                      // IsReady; set by the kinds
    int64_t frameCountOfLastVelocity = -1;           // -1: none

private:
    void Fire(TargetEvent::EType type) {
        if (!OnTargetEvent.empty()) OnTargetEvent.Raise(this, TargetEvent(type));
    }

};

}  // namespace fw::targets

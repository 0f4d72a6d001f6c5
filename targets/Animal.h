#pragma once
// An animal target: hit points, the damage rule that turns an arrow's impact speed into points, the
// catalogue of kinds by object name, appearance along a path animation, escape at its end, death.

#include <optional>
#include <string_view>

#include "platform/Animation.h"
#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/audio/AudioClip.h"
#include "targets/ArrowTarget.h"

namespace fw::core {
enum class Level : int32_t;
}

namespace fw::targets {

class Animal : public ArrowTarget {
public:
    enum class State : int32_t { None = 0, Alive = 1, Dying = 2, Dead = 3 };

    static constexpr float vibrateDelay = 0.1f;            // seconds after the player's hit
    static constexpr float kAppearSpeedSqr = 0.01f;        // smoothed speed squared that shows it
    static constexpr float kMinWatchTime = 0.5f;           // seconds on the arrow's clock
    static constexpr float kDeadLapEndDistance = 0.1f;     // units from the start: the last lap ends
    static constexpr float kKillBonusFraction = 0.2f;      // of the full hit points, rounded up

    // One row of the catalogue.
    struct Kind {
        std::string_view prefix;
        std::optional<int> hitPoints;
        std::optional<float> scoreMultiplier;
        std::optional<float> endViewDistance;
        bool loops = false;
        bool isFox = false;
    };
    // The first row whose prefix starts the name; null for none.
    static const Kind* FindKind(std::string_view objectName);
    // The fox's multiplier on a level: 4, 4.5 or 6.5; 1 in the tutorial.
    static float FoxMultiplier(core::Level level);

    // ---- hooks --------------------------------------------------------------------------------
    void Awake() override;       // catalogue, path animation, "TargetPoint", start position
    void Start() override;       // registers, becomes ready, measures its middle
    void OnEnable() override;    // listens to pausing
    void OnDisable() override;
    void Update() override;      // clock, escape at the end of the path
    void LateUpdate() override;  // velocity; shows itself once it moves

    // ---- overrides ----------------------------------------------------------------------------
    void Activate() override;    // starts the path animation
    void Escape() override;      // raises Escaped, removes the animal
    float GetEndViewDistance() const override { return endViewDistance; }
    HitSoundType GetMaterialType() const override { return HitSoundType::Wood; }
    float GetStartViewDistance() const override { return startViewDistance; }
    Vector3 GetViewTargetPoint(const Vector3& /*arrowTop*/) const override { return GetMiddlePoint(); }
    float GetZoomOutSpeed() const override { return 0.4f; }
    bool KeepWatching(float timeSinceHit) const override {
        return state == State::Dying || timeSinceHit < kMinWatchTime;
    }
    using ArrowTarget::GetTargetPoint;
    Vector3 GetTargetPoint() const override;
    bool IsMoving() const override { return state != State::None; }
    bool OnDirectArrowHit(const RaycastHit& hit, float arrowSpeed, const Vector3& arrowDirection,
                          shooting::Archer* archer, int& score) override;
    void Reset() override;

    // ---- own operations -----------------------------------------------------------------------
    virtual void OnPaused();
    virtual void OnUnpaused();
    virtual void StartDying(const Vector3& hitLocation, const Vector3& hitDirection);
    // Returns whether the damage killed the animal; score: the points earned, bonuses excluded.
    bool TakeDamage(const Vector3& hitLocation, float damage, const Vector3& hitDirection, shooting::Archer* archer,
                    int& score);
    void Die();
    void Remove();  // takes systemRoot out of the world, raising nothing
    void MakeVisible();
    void MakeInvisible();
    Vector3 GetMiddlePoint() const;
    Animation* pathAnimation() const { return _animation.get(); }
    // The Animal on t or its nearest ancestor; null for none.
    static Animal* GetTargetFromPart(const GameObject* t);

    // ---- fields -------------------------------------------------------------------------------
    float startViewDistance = 5.0f;        // camera distance at the start of a look at the hit
    AudioClipPtr appearanceSound;          // played once when it first shows itself
    AudioClipPtr killSound;
    int hitPoints = 0;                     // full hit points, from the catalogue
    float scoreMultiplier = 1.0f;          // multiplies every base score
    bool hasPlayedAppearanceSound = false;
    float stateTime = 0.0f;                // seconds in the current state
    bool IsSpecialAnimal = false;          // the fox: the opponent's last resort
    int currentHitPoints = 0;
    float endViewDistance = 10.0f;
    Ref<GameObject> systemRoot;            // shown, hidden and destroyed as a whole
    bool isPaused = false;
    Vector3 middlePoint{0, 0, 0};          // local to the animal
    Vector3 startPosition{0, 0, 0};
    Ref<Animation> _animation;             // the path animation, on this object or an ancestor
    Ref<GameObject> targetPointXform;      // the descendant "TargetPoint", if any
    State state = State::None;

protected:
    void SetState(State s) {
        state = s;
        stateTime = 0.0f;
    }
    void ApplyCatalogue();
    // Every renderer / collider under systemRoot on or off.
    void SetRenderersEnabled(bool enabled);
    void SetCollidersEnabled(bool enabled);

private:
    Subscription paused_, unpaused_;
};

}  // namespace fw::targets

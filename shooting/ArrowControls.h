#pragma once
// Every arrow, whoever shoots it: lies on the bow, flies the exact parabola under gravity and wind,
// sweeps each frame's travel for a hit, sticks where it struck, plays the surface's sound and effect,
// tells the struck target, and reports the outcome to its listeners.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/physics/RaycastHit.h"
#include "shooting/ArrowEvent.h"

namespace fw {
class MeshRenderer;
}
namespace fw::core {
class SoundSource;
}
namespace fw::targets {
class ArrowTarget;
class TargetEvent;
}

namespace fw::shooting {

class Archer;
class ArrowFollowCamera;
class ArrowSoundEmitter;

class ArrowControls : public Component {
public:
    enum class EState : int32_t { Loaded = 0, Stuck = 1, Flying = 2 };
    enum class ArrowType : int32_t {
        AllyArrowStandard = 0,
        MultiPlayer1 = 1,
        MultiPlayer2 = 2,
        MultiPlayer3 = 3,
        MultiPlayer4 = 4,
        OpponentArrowStandard = 5,
    };

    static constexpr float kSplashDelta = -0.02f;                // effects sit just inside the surface
    static constexpr float kArrowTerrainStuckWatchTime = 0.8f;   // on the doubled stuck clock
    static constexpr float kStuckDepth = 0.9f;                   // a tenth of the arrow sinks in
    static constexpr float kSmokeTrailLinger = 0.5f;             // seconds, without a camera
    static constexpr float kTestTurnSpeed = 100.0f;              // desktop: degrees or units per second

    // ---- hooks --------------------------------------------------------------------------------
    void OnEnable() override;    // listens to pausing
    void LateUpdate() override;  // moves, searches for hits, watches
    void OnDestroy() override;   // deregisters, reports StopWatching

    // ---- operations ---------------------------------------------------------------------------
    void Init(Archer* owner, const Color& color);
    void Show();
    void Hide();
    // Launches along the arrow's forward axis; without a camera pose no chase camera follows.
    void Shoot(float force, std::optional<Vector3> cameraPos, std::optional<Quaternion> cameraQ, float fov,
               float bowAngle);
    void SetScale(float scale);
    float GetSpeed() const { return math::Magnitude(verticalVelocity + horizontalVelocity); }
    targets::ArrowTarget* GetTarget() const;
    void SendStopWatching();
    void OnEquip() {}
    EState State() const { return state; }
    GameObject* ArrowCamera() const { return camera.get(); }
    int Score() const { return score; }

    Event<ArrowControls*, ArrowEvent> OnArrowEvent;

    // ---- fields -------------------------------------------------------------------------------
    float length = 0.0f;                     // units: the shaft and the head, at the current scale
    float unscaledLength = 0.0f;             // units at scale 1
    float hitSpeed = 0.0f;                   // units per second at impact
    Vector3 lastCameraPosition{0, 0, 0};     // chase camera pose when watching ended
    Quaternion lastCameraRotation{1, 0, 0, 0};
    Ref<Archer> owner;
    Ref<ArrowFollowCamera> arrowFollowCamera;
    Ref<GameObject> camera;                  // the chase camera's object
    bool keepWatching = false;               // a stuck arrow never ends the watch by itself
    int layerMask = ~0;                      // layers the arrow can strike
    bool isHidden = false;
    std::vector<Ref<MeshRenderer>> renderComponents;
    float stateTime = 0.0f;                  // seconds in the current state
    float bowAngle = 0.0f;                   // degrees of roll about the flight direction
    bool useSmokeTrail = false;
    bool wasCancelPressed = false;
    bool sentStopWatching = false;
    bool isPaused = false;
    Vector3 startVelocity{0, 0, 0};
    Vector3 horizontalVelocity{0, 0, 0};     // (vx, 0, vz)
    Vector3 verticalVelocity{0, 0, 0};       // (0, vy, 0), gains gravity every frame
    Vector3 startingLocation{0, 0, 0};       // tip at launch
    Vector3 arrowTop{0, 0, 0};               // tip now
    Vector3 oldArrowTop{0, 0, 0};            // tip a frame ago
    Vector3 arrowDirection{0, 0, 1};         // unit
    Ref<core::SoundSource> hitWoodSound, hitWaterSound, hitGrassSound, hitRockSound, hitMetalSound,
        hitDefaultSound, hitVibrateSound, hitFoliageSound, flySound;
    Ref<targets::ArrowTarget> arrowTarget;
    EState state = EState::Loaded;
    int score = 0;

    // Moves a shared impact effect to the hit, its up along the normal, and plays it from the start.
    static void PlayEffect(GameObject* effect, const RaycastHit& hit);

private:
    void SetState(EState s);
    void Move(float dt);
    void SearchHit();
    void Watch(float dt);
    void PlaceArrow(const Vector3& rearEnd);
    void AnimalHit(const RaycastHit& hit);
    void TargetHit(const RaycastHit& hit);
    void SceneryHit(const RaycastHit& hit);
    void AttachTarget();
    void OnTargetEvent(targets::ArrowTarget* sender, targets::TargetEvent event);
    void StoreCameraPose();
    void Raise(ArrowEvent::EType type);
    void DesktopSteering(float dt);
    void EndDesktopWarp();      // desktop slow motion ends with the flight, however it ends
    void ReleaseSounds();       // the sound set plays out what it plays and goes back to its pool
    bool IsDesktopTestMode() const;
    static void PlaySound(const Ref<core::SoundSource>& sound);
    void SetSmokeTrail(bool on);

    Ref<GameObject> smokeTrail_;        // the child "Smoke Trail"
    Ref<ArrowSoundEmitter> soundEmitter_;  // the pooled sound set riding with the arrow until it strikes
    bool steered_ = false;              // desktop steering switched this flight to step-wise moves
    Subscription paused_, unpaused_, targetEvent_;
    bool registered_ = false;
};

}  // namespace fw::shooting

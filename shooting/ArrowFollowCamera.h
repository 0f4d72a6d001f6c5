#pragma once
// A pooled chase camera: rides just behind and above a flying arrow with a small wind-dependent
// shake and a widening view, then watches the impact (pulling back from a struck target, or orbiting
// a hit in the scenery) until the arrow says the shot is over, and goes back to its pool.
// The player's shots show it full screen; the opponent's render it into a shared 400×400 picture.

#include <cstdint>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/render/Texture.h"
#include "shooting/ArrowEvent.h"

namespace fw {
class AudioListener;
class Camera;
}
namespace fw::targets {
class ArrowTarget;
class PoolableObject;
}

namespace fw::shooting {

class ArrowControls;

class ArrowFollowCamera : public Component {
public:
    enum class State : int32_t {
        Inactive = 0,
        Launching = 1,
        Following = 2,
        WatchingStationaryTarget = 3,
        WatchingMovingTarget = 4,
        WatchingGround = 5,
    };

    static constexpr float kHorizOffset = 0.4f;
    static constexpr float kVertOffset = 0.01611528f;
    static constexpr float kFollowBufferHorizChangeSpeed = 40.0f;
    static constexpr float kFollowBufferVertChangeSpeed = 2.2950816f;
    static constexpr float kInitialHorizontalBuffer = 0.0f;
    static constexpr float kCameraRotationAngle = 8.59f;   // degrees per second of the orbit
    static constexpr float kMaxAngle = 70.0f;              // degrees the orbit turns at most
    static constexpr float kFlightTurbulenceMin = 3.99f, kFlightTurbulenceMax = 1.13f;
    static constexpr float kFlightShakePositionFactorMin = 0.0048f, kFlightShakePositionFactorMax = 0.022f;
    static constexpr float kFlightShakeRotationFactorMin = 1.1f, kFlightShakeRotationFactorMax = 3.18f;
    static constexpr float kMaxStep = 0.02f;               // seconds: the longest step one frame moves for
    static constexpr int kPictureSize = 400;               // pixels of the opponent's arrow picture

    // ---- hooks --------------------------------------------------------------------------------
    void Awake() override;       // makes the shared picture on the first creation
    void LateUpdate() override;  // chases or watches
    void OnDestroy() override;   // stops listening to the arrow

    // ---- operations ---------------------------------------------------------------------------
    void Follow(ArrowControls* arrowControls, float fieldOfView, bool isFullScreen);
    void StopWatching();
    void ReturnToPool();
    Camera* camera() const;
    float fov() const { return fov_; }
    void SetFov(float f);
    // The field of view eases to `to`; then, if asked, back to originalFov.
    void TweenFov(float to, float duration, bool thenBack);
    float animatedCameraDist() const { return animatedCameraDist_; }
    void SetAnimatedCameraDist(float d);
    State state() const { return state_; }
    float stateTime() const { return stateTime_; }
    // The picture all opponent chase cameras draw into, made once.
    static const RenderTexturePtr& SharedRenderTexture();
    // The flight shake's turbulence, position and roll factors at a relative wind strength.
    static Vector3 FlightShakeFactors(float relativeWind);

    // ---- settings -----------------------------------------------------------------------------
    float pivotZoomOutPosSmooth = 5.0f;
    float pivotRotationSmooth = 4.0f;
    float cameraOrbitSpeed = 0.25f;
    float pivotZoomOutDuration = 6.0f;      // seconds
    float kHitAnimDuration = 0.5f;          // seconds
    float kHitAnimFraction = 0.3f;
    bool kUseInertiaPivot = true;
    bool kUseParentPivot = false;
    bool kJerkFromMobs = true;
    bool kOrbitMobs = false;
    float kPositionShake = 1.0f;
    float kShakeDecay = 2.0f;               // per second
    float mobShakeIntensity = 0.0f;
    float kFovChangeDuration1 = 1.0f, kFovChangeDuration2 = 1.0f;  // seconds
    float kFlightFov = 75.0f;               // degrees in mid flight
    float positionSaturationDuration = 0.0f;
    float positionSmooth = 150.0f;

    // ---- state --------------------------------------------------------------------------------
    float originalFov = 60.0f;
    float followHorizontalBuffer = 0.0f;
    float followVerticalBuffer = 1.0f;
    float pivotPositionSaturation = 1.0f;
    Vector3 rotationAxis{0, 0, 0};
    Vector3 hitPoint{0, 0, 0};
    Vector3 cameraPositionWhenHit{0, 0, 0};
    Vector3 originalViewDirection{0, 0, 1};
    Vector3 origViewDirNotNormalized{0, 0, 1};
    Ref<ArrowControls> targetArrowControls;
    Ref<targets::ArrowTarget> arrowTarget;
    float hitShakeIntensity = 0.0f;
    float lastBowAmplitudeSign = 0.0f;
    Vector3 flightShakeVector{0, 0, 0};
    bool cameraRotateLeft = false;

private:
    void OnArrowEvent(ArrowControls* sender, ArrowEvent event);
    void OnImpact(ArrowEvent::EType type);
    void Chase(float dt);
    void FlightShake(float dt);
    void Pivot(float dt, const Vector3& viewPoint, float distance, float height, float speed, float turnRate);
    void Orbit(float dt, const Vector3& start, const Vector3& viewPoint, float height, float zoomOut, float turn);
    void HitShake(float dt);
    void SetState(State s);
    Transform* Inner() const;

    bool initialized_ = false;
    bool rendersToPicture_ = false;
    float fov_ = 60.0f;
    float animatedCameraDist_ = 0.0f;
    float stateTime_ = 0.0f;
    State state_ = State::Inactive;
    Ref<Camera> camera_;
    Ref<targets::PoolableObject> poolMarker_;
    Subscription arrowEvents_;
};

}  // namespace fw::shooting

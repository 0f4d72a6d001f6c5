#pragma once
// The player's bow: turns touches into the three finger roles (the finger that holds the bow, the one
// that draws the string, and one that drags the view), shows the first-person bow, zooms while it is
// held and drawn, decides whether a release is a shot, launches the loaded arrow with a speed that
// grows with the sixth power of the draw, and flies the scenery camera back after the shot.
// The pose half (where the bow floats, where the arrow lies, how far it is drawn) is in
// BowControlsPose.cpp.

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Ray.h"
#include "menus/GUIManager.h"

namespace fw {
class AudioListener;
class Camera;
class LineRenderer;
}
namespace fw::core {
class SoundSource;
}
namespace fw::targets {
class ArrowTarget;
}

namespace fw::shooting {

class BowEndData;
class LookFromAcceleratorControl;
class MouseLookiPhone;

class BowControls : public Component {
public:
    static constexpr float kWideFOV = 60.0f;               // degrees: no bow
    static constexpr float kMidFOV = 50.0f;                // bow held
    static constexpr float kNearFOV = 40.0f;               // bow drawn
    static constexpr float kFovChangeDuration = 0.2f;      // seconds
    static constexpr float kAutoShootBowspeed = 60.0f;     // desktop click shots
    static constexpr float kMinExtensionForShot = 0.29f;   // units of draw
    static constexpr float kMinArrowExtension = 0.05f;     // below this the arrow stays on the string
    static constexpr float kBowAngle = 30.0f;              // degrees of cant, and the shot arrow's roll
    static constexpr float kEdgeScrollSpeed = 14.0f;       // drag units at the screen edge
    static constexpr float kEdgeScrollGain = -1.6f;        // per second of frame time
    static constexpr float kEditorRayLength = 300.0f;      // units
    static constexpr float kEditorDragPixels2 = 30.0f;     // squared pixels that count as a drag
    static constexpr float kSpringBackDuration = 0.2f;     // seconds a draw let go without a shot takes to rest

    // ---- hooks --------------------------------------------------------------------------------
    void Awake() override;       // finds the string, the end data and the sounds; scales the offsets
    void Start() override;       // reads the settings and builds the bow model
    void OnEnable() override;    // drops the drag (and the fingers while controls are frozen)
    void Update() override;      // reads the fingers, shoots
    void LateUpdate() override;  // places the bow and the arrow
    void OnDestroy() override;   // stops listening

    // ---- operations ---------------------------------------------------------------------------
    void Initialize();                 // listens to the settings and the HUD manager
    void Undeploy();                   // drops the fingers, stops listening
    void Activate();
    void Deactivate(bool showGUI);
    void ShowBow();
    float fov() const { return fov_; }
    void SetFov(float f);              // both cameras, and the view's pitch compensation
    bool bowEnabled() const { return bowEnabled_; }
    void SetBowEnabled(bool enabled);
    bool isActive() const { return isActive_; }
    bool isHidden() const { return isHidden_; }
    int bowTouchId() const { return bowTouchId_; }
    int arrowTouchId() const { return arrowTouchId_; }
    int dragTouchId() const { return dragTouchId_; }
    float extension() const { return extension_; }
    // A draw let go without a shot is springing back to rest (the bow stays in view meanwhile).
    bool isSpringingBack() const { return springBack_ > 0.0f; }
    // The view turn that holding the bow finger at p hands over per unit of frame time before the
    // gain, for a W × H screen: zero away from the edges, ±14 at them.
    static Vector2 EdgeScroll(const Vector2& p, float width, float height, bool isRightHanded);
    // The launch speed for a draw: bowStrength · extension⁶.
    static float LaunchSpeed(float bowStrength, float extension);

    // ---- pose (BowControlsPose.cpp) -------------------------------------------------------------
    void UpdateBowTouch(const Vector2& position);
    void UpdateArrowTouch(const Vector2& position);
    void ComputeMiddle();
    void ComputeNormal();
    void UpdateBow();
    Vector3 ComputeArrowEnd() const;
    float ComputeExtension(const Vector3& potentialArrowPosition) const;
    bool IsValidArrowPosition(const Vector3& potentialArrowPosition) const;
    bool IsValidShootingPosition() const;
    void UpdateArrow();
    void UpdateBowString();
    void BendBow();
    void InitializeBow();

    // ---- fields -------------------------------------------------------------------------------
    bool isRightHanded = true;                   // from the settings
    bool isTiltControl = true;                   // from the settings
    float kCameraChangeOnFov = 0.5f;             // view pitch per degree of zoom
    float cameraReturnDuration = 0.2f;           // seconds of the view's flight back
    bool kOrbitMobs = false;                     // doubles the flight back
    float kBowOffsetX = 163.24f;                 // pixels at a width of 720: grip from the finger
    float kBowOffsetY = 33.2f;
    float kBowRadius = 0.5f;                     // units from the camera to the grip
    float bowPlaneOffset = 3.50377f;             // hundredths of a unit: the draw plane below the camera
    Vector2 bowTouchPoint{0, 0}, bowModifiedPoint{0, 0};
    Vector2 arrowTouchPoint{0, 0}, arrowModifiedPoint{0, 0};
    Vector2 dragTouchPoint{0, 0}, lastDragPoint{0, 0};
    bool isDragPointValid = false;
    bool hasMouseBeenDragged = false;
    bool isEditorTargetShot = false;
    Vector3 editorTargetHitpoint{0, 0, 0};
    Ref<targets::ArrowTarget> editorArrowTarget;
    Vector2 initialMousePosition{0, 0};
    Vector3 bowMiddle{0, 0, 0};                  // world: the grip
    Vector3 bowPlaneCenter{0, 0, 0};             // world: a point of the draw plane
    Vector3 bowMiddleRelativeWithOffset{0, 0, 1};
    Vector3 bowNormal{0, 1, 0};                  // the bow's canted up, the draw plane's normal

    Ref<GameObject> sceneryCamera;               // child "Camera" of the bow's parent
    Ref<Camera> bowCamera;                       // "BowCamera" under it
    Ref<LookFromAcceleratorControl> playerControls;
    Ref<MouseLookiPhone> verticalRotation;
    Ref<GameObject> origParent;                  // the scenery camera's parent during the flight back
    Ref<LineRenderer> stringRenderer;
    Ref<BowEndData> bowEndData;
    Ref<core::SoundSource> drawSound, releaseSound, equipSound;
    Ref<core::SoundSource> undrawSound;          // the draw sound run backwards: a release that shot nothing

private:
    void ReadTouches(bool& bowReleased, bool& arrowReleased);
    void ReadMouse(bool& bowReleased, bool& arrowReleased);
    void EquipBow(int fingerId, const Vector2& position);
    void EquipArrow(int fingerId, const Vector2& position);
    void UnequipBow(bool showGUI);
    void UnequipArrow();
    void DropFingers();  // UnequipBow without the GUI step
    void DropDrag();
    void StartDrag(int fingerId, const Vector2& position);
    void HideBow();
    void UpdateFOV(bool withAnimation);
    bool ReleaseShoots() const;        // letting go of the drawn string now is a shot
    bool Shoot();                      // false when there was no arrow to shoot
    void SpringBack();
    float SpringWeight() const;        // 1 at the release, falling to 0 at rest
    void AimLoadedArrowAtClick(bool forShot);
    void RotateCameraFromDrag();
    void OnStopWatchingArrow();
    void OnCameraReturned();
    void OnConfigurationChanged();
    void OnGuiManagerEvent(menus::GUIManager::GUIManagerEvent e);
    void Freeze();
    bool ControlsFrozen() const;
    bool EditorControls() const;
    bool AtStartingPosition() const;
    Ray BowCameraRay(const Vector2& screenPoint) const;
    Camera* SceneryCameraComponent() const;
    std::string GrandparentName() const;
    static void Play(const Ref<core::SoundSource>& sound);

    int bowTouchId_ = -1;
    int arrowTouchId_ = -1;
    int dragTouchId_ = -1;
    bool isActive_ = false;
    bool isHidden_ = false;
    bool bowEnabled_ = true;
    float fov_ = kWideFOV;
    float extension_ = 0.0f;
    float springBack_ = 0.0f;                    // seconds left of a spring back to rest
    Vector3 springFrom_{0, 0, 0};                // the arrow's rear end when let go, in the scenery camera's frame
    float springFromExtension_ = 0.0f;           // the draw when let go
    bool reportedNoControls_ = false;
    Vector3 returnLocalPosition_{0, 0, 0};       // the scenery camera's pose under its own parent
    Quaternion returnLocalRotation_{1, 0, 0, 0};
    Subscription configurationChanged_, guiEvents_, stopWatching_;
};

}  // namespace fw::shooting

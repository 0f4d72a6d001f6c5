/*
 * Turns fingers or the mouse into holding, drawing and shooting a bow, and gives the view away for
 * the arrow's flight. Update reads input into three roles, bow, arrow and drag, where an id of -1
 * means that the role is free, and then settles releases as a shot, a spring-back or a change of
 * role. Shoot switches the scenery camera off and leaves the starting position. The player's
 * stop-watching event later starts the camera's way back, and OnCameraReturned restores the
 * starting position. Activate has to come first, because it looks up the cameras and view controls
 * used by the rest.
 */
#include "shooting/BowControls.h"

#include <cmath>

#include "core/CameraManager.h"
#include "core/ConfigurationManager.h"
#include "core/GameManager.h"
#include "core/Layers.h"
#include "core/LevelsManager.h"
#include "core/Singletons.h"
#include "core/SoundSource.h"
#include "menus/GUIManager.h"
#include "menus/IngameMenu.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/audio/AudioListener.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Screen.h"
#include "shooting/ArcherPlayer.h"
#include "shooting/ArrowControls.h"
#include "shooting/Ballistics.h"
#include "shooting/BowEndData.h"
#include "shooting/LookFromAcceleratorControl.h"
#include "shooting/MouseLookiPhone.h"
#include "targets/ArrowTarget.h"
#include "targets/MiscUtilities.h"

namespace fw::shooting {

using targets::MiscUtilities;

// ---- creation and settings ------------------------------------------------------------------------

void BowControls::Awake() {
    stringRenderer = GetComponentInChildren<LineRenderer>(true);
    bowEndData = GetComponent<BowEndData>();
    // A missing child or component yields a null sound, which Play skips, so a bow lacking one
    // stays usable.
    auto sound = [this](const char* name) -> Ref<core::SoundSource> {
        GameObject* g = MiscUtilities::FindInChildren(&gameObject(), name);
        return g ? g->GetComponent<core::SoundSource>() : nullptr;
    };
    drawSound = sound("DrawSound");
    releaseSound = sound("ReleaseSound");
    equipSound = sound("EquipSound");
    undrawSound = sound("UndrawSound");
    // The offsets are meant for a screen 720 pixels wide: at 1440 the scale is 2 and both double.
    // They are multiplied in place, so a second run would scale them again.
    const float scale = float(Screen::Width()) / 720.0f;
    kBowOffsetX *= scale;
    kBowOffsetY *= scale;
}

void BowControls::Start() { OnConfigurationChanged(); }

void BowControls::OnConfigurationChanged() {
    auto& config = core::ConfigurationManager::Instance();
    isRightHanded = config.isRightHanded();
    isTiltControl = config.isTiltControl();
    InitializeBow();
}

void BowControls::Initialize() {
    configurationChanged_ =
        core::ConfigurationManager::Instance().OnConfigurationChanged.Subscribe([this] { OnConfigurationChanged(); });
    if (auto* gui = core::Singletons::guiManager()) {
        guiEvents_ = gui->onGuiManagerEvent.Subscribe([this](menus::GUIManager::GUIManagerEvent e) { OnGuiManagerEvent(e); });
    }
}

void BowControls::Undeploy() {
    // Cleared before DropFingers, which leaves the bow in view as long as a spring-back is under
    // way.
    springBack_ = 0.0f;
    DropFingers();
    configurationChanged_.Reset();
    guiEvents_.Reset();
}

void BowControls::OnDestroy() {
    // The handlers hold a bare pointer to this object, so their subscriptions must end before it
    // is gone.
    configurationChanged_.Reset();
    guiEvents_.Reset();
    stopWatching_.Reset();
}

void BowControls::OnEnable() {
    // The freeze event may have come while the bow was not listening or was switched off, so the
    // present state is asked for here.
    if (ControlsFrozen()) Freeze();
    DropDrag();
}

void BowControls::OnGuiManagerEvent(menus::GUIManager::GUIManagerEvent e) {
    if (e == menus::GUIManager::GUIManagerEvent::FreezeControls) {
        Freeze();
    } else if (auto* look = playerControls.get()) {
        // Every event other than FreezeControls turns the view controls back on.
        look->SetEnabled(true);
    }
}

void BowControls::Freeze() {
    springBack_ = 0.0f;
    if (auto* look = playerControls.get()) look->SetEnabled(false);
    DropFingers();
    dragTouchId_ = -1;
    isDragPointValid = false;
}

// ---- activation -----------------------------------------------------------------------------------

void BowControls::Activate() {
    if (isActive_) Log::Error("BowControls.Activate called when bow is already active");
    gameObject().SetActive(true);
    MiscUtilities::SetLayerRecursively(&gameObject(), int(core::Layers::Layer::PlayerBow));
    if (auto* player = ArcherPlayer::instance()) {
        stopWatching_ = player->OnStopWatchingArrow.Subscribe([this] { OnStopWatchingArrow(); });
    }
    GameObject* parent = gameObject().parent();
    Transform* cam = parent ? parent->transform().Find("Camera") : nullptr;
    sceneryCamera = cam ? &cam->gameObject() : nullptr;
    if (!cam) Log::Error("no camera found: " + GrandparentName());
    Transform* bowCam = cam ? cam->Find("BowCamera") : nullptr;
    bowCamera = bowCam ? bowCam->gameObject().GetComponent<Camera>() : nullptr;
    // HideBow returns at once for a bow already marked hidden. Marking it shown first makes the
    // call really switch off the bow camera just found.
    isHidden_ = false;
    springBack_ = 0.0f;
    HideBow();
    playerControls = parent ? parent->GetComponent<LookFromAcceleratorControl>() : nullptr;
    // Has to be set before UpdateFOV, because SetFov passes the zoom lift to it.
    verticalRotation = playerControls ? playerControls->verticalRotation() : nullptr;
    reportedNoControls_ = false;
    UpdateFOV(true);
    isActive_ = true;
}

void BowControls::Deactivate(bool showGUI) {
    if (!isActive_) Log::Error("BowControls.Deactivate called when not active");
    springBack_ = 0.0f;
    // Frees both roles, which makes the wide view the goal of the next UpdateFOV. That call runs
    // without animation, so it also stops the zoom started in here, which would otherwise go on
    // after the bow is put away.
    UnequipBow(showGUI);
    // The view leaves the bow wide and unlifted, so that it is where it was when control comes back.
    UpdateFOV(false);
    if (auto* look = playerControls.get()) look->ResetDrag();
    dragTouchId_ = -1;
    isDragPointValid = false;
    if (auto* player = ArcherPlayer::instance()) player->DestroyArrow();
    stopWatching_.Reset();
    MiscUtilities::SetLayerRecursively(&gameObject(), int(core::Layers::Layer::Default));
    gameObject().SetActive(false);
    isActive_ = false;
}

void BowControls::SetBowEnabled(bool enabled) {
    if (!enabled) UnequipBow(true);
    bowEnabled_ = enabled;
}

// ---- per frame: fingers ---------------------------------------------------------------------------

void BowControls::Update() {
    // Remembered because Shoot and UnequipBow clear arrowTouchId_, while the code further down
    // still needs to know which finger held the string.
    const int arrowAtStart = arrowTouchId_;
    bool bowReleased = false, arrowReleased = false;
    if (EditorControls()) {
        ReadMouse(bowReleased, arrowReleased);
    } else {
        ReadTouches(bowReleased, arrowReleased);
    }

    if (arrowTouchId_ != -1 && (bowReleased || arrowReleased)) {
        // The order matters: Shoot has effects and runs only once the other two tests pass. It can
        // still answer false when no arrow is loaded, and the release then counts as a draw given
        // up.
        const bool shot = AtStartingPosition() && ReleaseShoots() && Shoot();
        if (!shot) {
            // Runs before the roles are dropped: it records the arrow's place and the extension,
            // and its running timer is what stops DropFingers from hiding the bow.
            SpringBack();
            if (bowReleased) {
                UnequipBow(true);
            } else {
                UnequipArrow();
            }
        }
    }

    if (isTiltControl) {
        if (bowReleased && bowTouchId_ != -1) UnequipBow(true);
    } else if (arrowReleased && !bowReleased && bowTouchId_ != -1) {
        // The string finger let go: the bow finger goes on dragging the view.
        StartDrag(bowTouchId_, bowTouchPoint);
        // Freed before UnequipBow, so that the zoom started in DropFingers already heads for the
        // wide view. After a shot the starting position is left, and UnequipBow would not correct
        // the zoom itself.
        bowTouchId_ = -1;
        UnequipBow(true);
    } else {
        // The bow finger let go while the string finger stays down: that one now drags the view,
        // whether or not the release shot an arrow.
        if (arrowAtStart != -1 && bowReleased && !arrowReleased) {
            StartDrag(arrowAtStart, arrowTouchPoint);
            UnequipBow(true);
        }
        if (bowReleased && bowTouchId_ != -1) UnequipBow(true);
    }

    // The upper finger always holds the bow.
    if (bowTouchId_ != -1 && arrowTouchId_ != -1 && bowTouchPoint.y < arrowTouchPoint.y) {
        std::swap(bowTouchId_, arrowTouchId_);
        // UpdateBowTouch replaces the bow's point, so the old one is kept for the string finger.
        // The ids change places too, so later moves reach the right role.
        const Vector2 oldBow = bowTouchPoint;
        UpdateBowTouch(arrowTouchPoint);
        UpdateArrowTouch(oldBow);
    }

    if (!isTiltControl && AtStartingPosition()) RotateCameraFromDrag();
}

void BowControls::ReadTouches(bool& bowReleased, bool& arrowReleased) {
    const Input& input = engine().input();
    const bool frozen = ControlsFrozen();
    auto* gui = core::Singletons::guiManager();
    for (int i = 0; i < input.touchCount(); ++i) {
        const Touch& t = input.GetTouch(i);
        const int id = t.fingerId;
        // While the controls are frozen a new finger lands in this branch and gets no role; it
        // stays without one even if the controls thaw before it is lifted.
        if (t.phase != TouchPhase::Began || frozen) {
            if (t.phase == TouchPhase::Moved) {
                if (id == bowTouchId_) {
                    UpdateBowTouch(t.position);
                } else if (id == arrowTouchId_) {
                    UpdateArrowTouch(t.position);
                } else if (id == dragTouchId_) {
                    dragTouchPoint = t.position;
                }
            }
        } else {
            if (gui) gui->HideGUI();
            // The first finger goes to the in-game menu if that claims it. Otherwise it takes the
            // bow at once in tilt control, but only drags the view in finger control, where the
            // bow comes out with the second finger.
            if (bowTouchId_ == -1 && dragTouchId_ == -1) {
                auto* bar = menus::IngameMenu::instance();
                if (!(bar && bar->ProcessTouchBegan(id, t.position))) {
                    if (isTiltControl) {
                        EquipBow(id, t.position);
                    } else {
                        StartDrag(id, t.position);
                    }
                }
            } else if (arrowTouchId_ == -1) {
                if (dragTouchId_ != -1) {
                    // The dragging finger takes the bow; the new one draws.
                    EquipBow(dragTouchId_, dragTouchPoint);
                    if (auto* look = playerControls.get()) look->ResetDrag();
                    dragTouchId_ = -1;
                    isDragPointValid = false;
                }
                EquipArrow(id, t.position);
            } else if (t.position.y > bowTouchPoint.y && t.position.y > arrowTouchPoint.y) {
                UnequipBow(true);  // a third finger above both cancels the draw
            }
        }

        // A cancelled touch gives up its role immediately and never shoots. An ended one only sets
        // a flag, so that Update can judge both fingers together after all touches are read.
        if (t.phase == TouchPhase::Canceled) {
            if (id == bowTouchId_) {
                UnequipBow(true);
            } else if (id == arrowTouchId_) {
                UnequipArrow();
            } else if (id == dragTouchId_) {
                DropDrag();
            }
        } else if (t.phase == TouchPhase::Ended) {
            if (id == bowTouchId_) {
                bowReleased = true;
            } else if (id == arrowTouchId_) {
                arrowReleased = true;
            } else if (id == dragTouchId_) {
                DropDrag();
            }
        }
    }
}

void BowControls::ReadMouse(bool& bowReleased, bool& arrowReleased) {
    // While the view is away with an arrow the mouse is ignored altogether, releases included.
    if (!AtStartingPosition()) return;
    const Input& input = engine().input();
    const Vector2 mouse = input.mousePosition();
    if (input.GetMouseButtonDown(MouseButton::Left) && !ControlsFrozen()) {
        if (auto* gui = core::Singletons::guiManager()) gui->HideGUI();
        auto* bar = menus::IngameMenu::instance();
        if (bowTouchId_ == -1 && !(bar && bar->ProcessTouchBegan(0, mouse))) {
            // One mouse plays both fingers, as ids 0 and 1. EquipBow clears isEditorTargetShot, so
            // it must come before the ray that may set it.
            EquipBow(0, mouse);
            EquipArrow(1, mouse);
            hasMouseBeenDragged = false;
            initialMousePosition = mouse;
            editorArrowTarget.reset();
            const Ray ray = BowCameraRay(mouse);
            RaycastHit hit;
            if (Physics::Raycast(ray.origin, ray.direction, hit, kEditorRayLength)) {
                isEditorTargetShot = true;
                editorTargetHitpoint = hit.point;
                GameObject* struck = hit.gameObject();
                // Only something tagged as an animal is remembered as a target to be led; anything
                // else struck is aimed at by its hit point alone.
                if (struck && struck->CompareTag("Animal")) {
                    editorArrowTarget = targets::ArrowTarget::GetTargetOfCollider(hit.collider);
                }
            }
        }
    }
    if (input.GetMouseButtonUp(MouseButton::Left) && bowTouchId_ != -1) {
        // A click without a drag shoots at the point under it. If the ray struck nothing, the bow
        // is put away, which frees the arrow role and keeps Update from shooting although both
        // release flags are set below.
        if (!hasMouseBeenDragged) {
            if (isEditorTargetShot) {
                AimLoadedArrowAtClick(false);
            } else {
                UnequipBow(true);
            }
        }
        bowReleased = arrowReleased = true;
    }
    if (input.GetMouseButtonDown(MouseButton::Right) && bowTouchId_ != -1) UnequipBow(true);
    if (bowTouchId_ != -1) {
        // The mouse moves the string finger, and the axes nudge the bow finger unless left shift
        // is held.
        UpdateArrowTouch(mouse);
        if (!input.GetKey(Key::LeftShift)) {
            UpdateBowTouch(bowTouchPoint + Vector2(input.GetAxis("Horizontal"), input.GetAxis("Vertical")));
        }
        const Vector2 moved = mouse - initialMousePosition;
        // Both sides are squared pixels, which saves the root. Once passed, the press stays a drag
        // even if the mouse comes back to where it started.
        if (glm::dot(moved, moved) > kEditorDragPixels2) {
            // A drag draws the bow: the shot's power follows the draw, not the point pressed.
            hasMouseBeenDragged = true;
            isEditorTargetShot = false;
        }
    }
}

// ---- finger roles ---------------------------------------------------------------------------------

void BowControls::EquipBow(int fingerId, const Vector2& position) {
    springBack_ = 0.0f;
    if (auto* bar = menus::IngameMenu::instance()) bar->Disable(true);
    Play(equipSound);
    // Set before the calls below: ShowBow poses the bow only for a held one, and UpdateFOV chooses
    // the zoom by the roles taken.
    bowTouchId_ = fingerId;
    UpdateBowTouch(position);
    ShowBow();
    if (auto* look = playerControls.get()) look->SetSlowDownFactor(0.5f);
    UpdateFOV(true);
    isEditorTargetShot = false;
}

void BowControls::EquipArrow(int fingerId, const Vector2& position) {
    springBack_ = 0.0f;
    Play(drawSound);
    arrowTouchId_ = fingerId;
    UpdateArrowTouch(position);
    UpdateFOV(true);
}

void BowControls::UnequipArrow() {
    arrowTouchId_ = -1;
    UpdateFOV(true);
}

void BowControls::DropFingers() {
    arrowTouchId_ = -1;
    UpdateFOV(true);  // the bow finger is still recorded: towards the middle zoom
    bowTouchId_ = -1;
    // A draw springing back keeps the bow in view until it rests (LateUpdate hides it then).
    if (springBack_ <= 0.0f) HideBow();
    hasMouseBeenDragged = false;
}

void BowControls::UnequipBow(bool showGUI) {
    DropFingers();
    // During an arrow's flight the menu stays away and the zoom is left alone; OnCameraReturned
    // makes up for both.
    if (showGUI && AtStartingPosition()) {
        if (auto* gm = core::Singletons::gameManager()) gm->EnableIngameMenu();
        if (auto* gui = core::Singletons::guiManager()) gui->ShowGUI();
        UpdateFOV(true);
    }
}

void BowControls::StartDrag(int fingerId, const Vector2& position) {
    dragTouchId_ = fingerId;
    // Both points start out equal, so the first frame of a drag turns nothing until the finger
    // moves.
    dragTouchPoint = lastDragPoint = position;
    isDragPointValid = true;
}

void BowControls::DropDrag() {
    if (auto* look = playerControls.get()) look->ResetDrag();
    dragTouchId_ = -1;
    isDragPointValid = false;
}

void BowControls::ShowBow() {
    // A bow taken up during an arrow's flight stays out of sight; OnCameraReturned calls again
    // once the view is back.
    if (!isHidden_ || !AtStartingPosition()) return;
    if (bowTouchId_ != -1) {
        // The pose is brought up to date before the camera is switched on, so the bow does not
        // appear for a frame where it was last held.
        ComputeMiddle();
        ComputeNormal();
        UpdateBow();
    }
    isHidden_ = false;
    if (auto* cam = bowCamera.get()) cam->SetEnabled(true);
    if (auto* gui = core::Singletons::guiManager()) gui->HideGUI();
}

void BowControls::HideBow() {
    if (isHidden_) return;
    isHidden_ = true;
    if (auto* cam = bowCamera.get()) cam->SetEnabled(false);
}

// ---- zoom -----------------------------------------------------------------------------------------

void BowControls::UpdateFOV(bool withAnimation) {
    auto* gui = core::Singletons::guiManager();
    if (!gui || !gui->useFOVChange) return;
    // No bow finger means wide, a bow finger alone means middle, and both fingers mean near.
    const float target = bowTouchId_ == -1 ? kWideFOV : (arrowTouchId_ != -1 ? kNearFOV : kMidFOV);
    // A zoom under way towards another goal stops even when the view already is at this one.
    Tweens& tweens = engine().tweens();
    tweens.StopAll(*this);
    if (fov_ == target) return;
    if (!withAnimation) {
        SetFov(target);
        return;
    }
    TweenOptions o;
    o.duration = kFovChangeDuration;
    o.ease = Ease::InOutSine;
    // The zoom can outlive the bow, so its callbacks hold a reference they can test instead of a
    // bare pointer.
    Ref<BowControls> self(this);
    tweens.Float(
        gameObject(), this, "fov", [self] { return self ? self->fov() : 0.0f; },
        [self](float v) {
            if (auto* s = self.get()) s->SetFov(v);
        },
        target, std::move(o));
}

void BowControls::SetFov(float f1) {
    fov_ = f1;
    if (Camera* cam = SceneryCameraComponent()) cam->fieldOfView = f1;
    if (auto* cam = bowCamera.get()) cam->fieldOfView = f1;
    if (auto* pitch = verticalRotation.get()) {
        // Zooming in lifts the view so that the aim point stays put on screen: 0.75 degrees per degree
        // of zoom with the defaults. The lift rides on top of the player's own pitch, whatever its limits.
        pitch->SetZoomLift((kWideFOV - f1) * kCameraChangeOnFov * 0.1f * pitch->sensitivityY);
    }
}

// ---- the shot and the return of the view ----------------------------------------------------------

float BowControls::LaunchSpeed(float bowStrength, float extension) {
    const float e3 = extension * extension * extension;
    return bowStrength * e3 * e3;
}

bool BowControls::Shoot() {
    ArcherPlayer* player = ArcherPlayer::instance();
    ArrowControls* arrow = player ? player->loadedArrowControls.get() : nullptr;
    if (!arrow) return false;  // nothing on the string: the view stays the player's
    springBack_ = 0.0f;
    Play(releaseSound);
    const bool clickShot = EditorControls() && isEditorTargetShot;
    float speed = kAutoShootBowspeed;
    if (!clickShot) {
        auto* levels = core::Singletons::levelsManager();
        const float strength = levels ? levels->BowStrength() : core::LevelsManager::BowStrength(core::Level::Wilbur);
        speed = LaunchSpeed(strength, extension_);
    }
    // The arrow has to be turned and placed before it is let go below.
    if (clickShot) AimLoadedArrowAtClick(true);
    Camera* cam = SceneryCameraComponent();
    if (cam) {
        Transform& t = cam->transform();
        // Hands over the view's pose and its zoom at the moment of release, so this must stay
        // ahead of UpdateFOV, which starts to change the zoom.
        arrow->Shoot(speed, t.position(), t.rotation(), cam->fieldOfView, isRightHanded ? kBowAngle : -kBowAngle);
    } else {
        arrow->Shoot(speed, std::nullopt, std::nullopt, fov_, isRightHanded ? kBowAngle : -kBowAngle);
    }
    player->OnShoot();
    arrowTouchId_ = -1;
    HideBow();
    if (cam) {
        cam->SetEnabled(false);
        if (auto* ears = cam->gameObject().GetComponent<AudioListener>()) ears->SetEnabled(false);
    }
    // From here on AtStartingPosition is false, so the UnequipBow that Update may call right after
    // the shot does not bring up the menu over the flight.
    if (auto* look = playerControls.get()) look->SetIsStartingPosition(false);
    UpdateFOV(true);
    return true;
}

bool BowControls::ReleaseShoots() const {
    if (IsValidShootingPosition()) return true;
    // With the mouse also a click on a point, and a draw long enough to shoot whichever way it points.
    return EditorControls() && (isEditorTargetShot || extension_ > kMinExtensionForShot);
}

void BowControls::SpringBack() {
    ArcherPlayer* player = ArcherPlayer::instance();
    Transform* arrow = player ? player->loadedArrowTransform() : nullptr;
    Camera* cam = SceneryCameraComponent();
    // Without a visible bow, a loaded arrow and a view at rest there is nothing to animate, and
    // the timer stays as it is, so the bow is simply hidden.
    if (isHidden_ || !AtStartingPosition() || !arrow || !cam) return;
    // In the camera's frame, so that the arrow springs back with the view if it turns meanwhile.
    springFrom_ = cam->transform().InverseTransformPoint(arrow->position());
    springFromExtension_ = extension_;
    springBack_ = kSpringBackDuration;
    if (auto* s = drawSound.get()) s->Stop();
    Play(undrawSound);
}

float BowControls::SpringWeight() const {
    // The clamp keeps the weight between 0 and 1. It is 1 at the start, 0.25 with half the time
    // left and 0 at rest.
    const float s = math::Clamp01(springBack_ / kSpringBackDuration);
    return s * s;  // quick at first, settling at rest
}

void BowControls::AimLoadedArrowAtClick(bool forShot) {
    ArcherPlayer* player = ArcherPlayer::instance();
    Transform* arrowT = player ? player->loadedArrowTransform() : nullptr;
    Camera* cam = SceneryCameraComponent();
    if (!arrowT || !cam) return;
    const Vector3 camPos = cam->transform().position();
    // On a click's release ReadMouse calls this first with forShot false, which moves the arrow to
    // the eye. The call from Shoot in the same frame therefore aims from the eye as well.
    if (!forShot) arrowT->SetPosition(camPos);
    const Vector3 from = arrowT->position();
    Vector3 dir(0.0f);
    if (auto* target = editorArrowTarget.get()) {
        dir = target->ComputeShootDirection(from, kAutoShootBowspeed);
    }
    // A point of the ground or the scenery (or a board out of reach): aimed straight at the point.
    if (dir == Vector3(0.0f)) {
        dir = Ballistics::ComputeDirectionForStaticTarget(from, editorTargetHitpoint, kAutoShootBowspeed);
    }
    arrowT->SetRotation(math::LookRotation(dir, math::kUp));
    if (forShot) {
        const auto* arrow = player->loadedArrowControls.get();
        const float length = arrow ? arrow->length : 0.0f;
        // Sets the arrow back by its own length along the aim, so that it starts behind the eye
        // instead of in front of it.
        arrowT->SetPosition(camPos - math::Normalized(dir) * length);
    }
}

void BowControls::OnStopWatchingArrow() {
    ArcherPlayer* player = ArcherPlayer::instance();
    ArrowControls* shot = player ? player->shotArrowControls.get() : nullptr;
    Camera* cam = SceneryCameraComponent();
    if (!shot || !cam) return;
    Transform& t = cam->transform();
    Transform* parent = t.parent();
    origParent = parent ? &parent->gameObject() : nullptr;
    // Taken before the change of parent, while the numbers still refer to the old one;
    // OnCameraReturned puts exactly these back.
    returnLocalPosition_ = t.localPosition();
    returnLocalRotation_ = t.localRotation();
    // The camera hangs below the bow during its return, so the goal moves along if the player
    // turns meanwhile. Keeping the world pose in this step makes the local pose read next the
    // resting place. Only then does the camera jump to where the arrow was last watched from.
    t.SetParent(&transform(), true);
    const Vector3 goalPosition = t.localPosition();
    const Quaternion goalRotation = t.localRotation();
    t.SetPositionAndRotation(shot->lastCameraPosition, shot->lastCameraRotation);

    const float duration = cameraReturnDuration * (kOrbitMobs ? 2.0f : 1.0f);
    Tweens& tweens = engine().tweens();
    TweenOptions o;
    o.duration = duration;
    o.ease = Ease::OutSine;
    tweens.RotateTo(t, goalRotation, o, true);
    Ref<BowControls> self(this);
    // Added after the turn has been started, so that only the move reports the end and
    // OnCameraReturned runs once. Both last equally long.
    o.onComplete = [self] {
        if (auto* s = self.get()) s->OnCameraReturned();
    };
    tweens.MoveTo(t, goalPosition, std::move(o), true);

    if (auto* cm = core::CameraManager::Instance()) cm->SetMainCamera(cam);
    cam->SetEnabled(true);
    if (auto* ears = cam->gameObject().GetComponent<AudioListener>()) ears->SetEnabled(true);
}

void BowControls::OnCameraReturned() {
    if (Camera* cam = SceneryCameraComponent()) {
        Transform& t = cam->transform();
        GameObject* parent = origParent.get();
        t.SetParent(parent ? &parent->transform() : nullptr, true);
        // Back exactly where it was, so that no drift builds up shot after shot.
        if (parent) {
            t.SetLocalPosition(returnLocalPosition_);
            t.SetLocalRotation(returnLocalRotation_);
        }
    }
    origParent.reset();
    // Must come before ShowBow, which refuses to act while the view is away from its starting
    // position.
    if (auto* look = playerControls.get()) look->SetIsStartingPosition(true);
    if (bowTouchId_ == -1) {
        if (auto* gm = core::Singletons::gameManager()) gm->EnableIngameMenu();
        if (auto* gui = core::Singletons::guiManager()) gui->ShowGUI();
        // A bow let go during the flight left the zoom at the held bow's; without a bow it is wide.
        UpdateFOV(true);
    } else {
        ShowBow();
    }
    if (auto* player = ArcherPlayer::instance()) player->OnArrowCameraReturned();
}

// ---- view turning in finger control ---------------------------------------------------------------

Vector2 BowControls::EdgeScroll(const Vector2& p, float width, float height, bool rightHanded) {
    // The bands are laid out for a screen of 640 by 1136. There a right-handed player has 85
    // pixels on the left and 125 on the right, and a left-handed one the reverse; the lower band
    // is 260 high and the upper one 130.
    const float narrow = 85.0f * width / 640.0f, wide = 125.0f * width / 640.0f;
    const float leftWidth = rightHanded ? narrow : wide;
    const float rightWidth = rightHanded ? wide : narrow;
    Vector2 d(0.0f);
    if (p.x < leftWidth) {
        // The speed rises from 0 at the inner border of a band to its full value at the screen
        // edge: 42.5 pixels into a band of 85 gives half. The signs are those of a drag away from
        // the edge, so a finger at the left acts like one dragging to the right.
        d.x = (leftWidth - p.x) * kEdgeScrollSpeed / leftWidth;
    } else if (p.x > width - rightWidth) {
        d.x = (p.x - (width - rightWidth)) * -kEdgeScrollSpeed / rightWidth;
    }
    const float bottom = 260.0f * height / 1136.0f, top = 130.0f * height / 1136.0f;
    if (p.y < bottom) {
        d.y = (bottom - p.y) * kEdgeScrollSpeed / bottom;
    } else if (p.y > height - top) {
        d.y = (p.y - (height - top)) * -kEdgeScrollSpeed / top;
    }
    return d;
}

void BowControls::RotateCameraFromDrag() {
    Vector2 d(0.0f);
    if (dragTouchId_ != -1) {
        if (isDragPointValid) d = dragTouchPoint - lastDragPoint;
        isDragPointValid = true;
        // The last point moves on even if the controls turn out to be frozen below, so the view
        // does not jump by the distance gathered meanwhile.
        lastDragPoint = dragTouchPoint;
    } else if (bowTouchId_ != -1) {
        d = EdgeScroll(bowTouchPoint, float(Screen::Width()), float(Screen::Height()), isRightHanded);
    }
    if (ControlsFrozen()) return;
    if (auto* look = playerControls.get()) look->RotateCameraFromDrag(d * (kEdgeScrollGain * time().deltaTime));
}

// ---- helpers --------------------------------------------------------------------------------------

bool BowControls::ControlsFrozen() const {
    auto* gui = core::Singletons::guiManager();
    return gui && gui->areControlsFrozen();
}

bool BowControls::EditorControls() const {
    auto* gui = core::Singletons::guiManager();
    return gui && gui->useEditorControls;
}

bool BowControls::AtStartingPosition() const {
    auto* look = playerControls.get();
    // Without view controls nothing can take the view away, so the bow counts as ready.
    return look ? look->IsStartingPosition() : true;
}

Camera* BowControls::SceneryCameraComponent() const {
    GameObject* g = sceneryCamera.get();
    return g ? g->GetComponent<Camera>() : nullptr;
}

Ray BowControls::BowCameraRay(const Vector2& p) const {
    const Camera* cam = bowCamera.get();
    // The bow camera comes first, then the scenery camera; with neither, the ray runs straight
    // ahead from the bow.
    if (!cam) cam = SceneryCameraComponent();
    if (!cam) return Ray{transform().position(), transform().forward()};
    Ray r = cam->ScreenPointToRay(Vector3(p, 0.0f));
    r.origin = cam->transform().position();  // from the eye, not the near plane
    return r;
}

std::string BowControls::GrandparentName() const {
    GameObject* parent = gameObject().parent();
    GameObject* grand = parent ? parent->parent() : nullptr;
    return grand ? grand->name() : std::string();
}

void BowControls::Play(const Ref<core::SoundSource>& sound) {
    if (auto* s = sound.get()) s->Play();
}

}  // namespace fw::shooting

// The pose half of the player's bow: where the bow floats under the bow finger, how it is canted,
// where the loaded arrow lies under the string finger, how far it is drawn, whether it may be
// released, the string and the bend.
#include <cmath>

#include "core/LevelsManager.h"
#include "core/Singletons.h"
#include "platform/Animation.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "shooting/ArcherPlayer.h"
#include "shooting/ArrowControls.h"
#include "shooting/BowControls.h"
#include "shooting/BowEndData.h"
#include "shooting/LookFromAcceleratorControl.h"
#include "shooting/Line.h"
#include "shooting/TKPlane.h"

namespace fw::shooting {
namespace {

// (x, y) turned counter-clockwise by degrees.
Vector2 Turn2D(const Vector2& v, float degrees) {
    const float c = std::cos(degrees * math::kDeg2Rad), s = std::sin(degrees * math::kDeg2Rad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

void BowControls::UpdateBowTouch(const Vector2& p) {
    bowTouchPoint = p;
    if (EditorControls()) {
        bowModifiedPoint = p;
        return;
    }
    // The grip floats above the finger, towards the bow hand's side.
    const Vector2 offset = isRightHanded ? Turn2D(Vector2(kBowOffsetX, kBowOffsetY), kBowAngle)
                                         : Turn2D(Vector2(-kBowOffsetX, kBowOffsetY), -kBowAngle);
    bowModifiedPoint = p + offset;
}

void BowControls::UpdateArrowTouch(const Vector2& p) { arrowTouchPoint = arrowModifiedPoint = p; }

// Has to run before ComputeNormal, UpdateBow and UpdateArrow, which all build on the points set
// here. Without a scenery camera only the grip moves; the plane point and the direction keep their
// last values.
void BowControls::ComputeMiddle() {
    const Ray ray = BowCameraRay(bowModifiedPoint);
    bowMiddle = ray.GetPoint(kBowRadius);
    if (Camera* cam = SceneryCameraComponent()) {
        const Transform& t = cam->transform();
        // The default 3.50377 puts the plane 0.035 units along the camera's own down, whereas the
        // direction below starts 0.01 units under the eye along world up.
        bowPlaneCenter = t.TransformPoint(Vector3(0.0f, -bowPlaneOffset * 0.01f, 0.0f));
        bowMiddleRelativeWithOffset = math::Normalized(bowMiddle - (t.position() - Vector3(0.0f, 0.01f, 0.0f)));
    }
}

// Crossing m with (up × m) leaves the part of up at right angles to m: m = (0, 0, 1) gives s = (1,
// 0, 0) and n = (0, 1, 0). The cant then turns that around m, so the normal stays perpendicular to
// the line to the grip.
void BowControls::ComputeNormal() {
    const Vector3& m = bowMiddleRelativeWithOffset;
    const Vector3 s = math::Cross(math::kUp, m);
    Vector3 n = math::Cross(m, s);  // the part of world up across m
    n = math::RotateAround(n, m, isRightHanded ? kBowAngle : -kBowAngle);
    bowNormal = math::Normalized(n);
}

void BowControls::UpdateBow() {
    transform().SetPositionAndRotation(
        bowMiddle, math::LookRotation(bowNormal, math::Cross(bowNormal, bowMiddleRelativeWithOffset)));
}

// Intersects the string finger's ray with the draw plane. With a normal of (0, 1, 0) and the plane
// 0.035 below the ray's origin, a direction dropping 0.1 per unit hits at t = 0.35 and one
// dropping 0.2 at 0.175, so a lower finger pulls the arrow closer to the eye. The sign of t is not
// tested here; IsValidArrowPosition checks which side of the camera the point is on.
Vector3 BowControls::ComputeArrowEnd() const {
    const Ray ray = BowCameraRay(arrowModifiedPoint);
    const float along = math::Dot(bowNormal, ray.direction);
    if (std::abs(along) < 1e-6f) return ray.origin;  // a ray in the draw plane's direction: no draw
    const float t = math::Dot(bowNormal, bowPlaneCenter - ray.origin) / along;
    return ray.origin + t * ray.direction;
}

// The draw is the distance from grip to arrow end beyond the rest distance. It is zero once the
// string finger is gone, so both validity checks below can only pass while arrowTouchId_ is still
// set.
float BowControls::ComputeExtension(const Vector3& q) const {
    if (arrowTouchId_ == -1) return 0.0f;
    const float zero = bowEndData ? bowEndData->zeroExtension : BowEndData::kZeroExtension;
    return std::max(0.0f, math::Distance(bowMiddle, q) - zero);
}

// Besides a minimum draw, the arrow's end must lie between the eye and the grip in depth along the
// camera's forward.
bool BowControls::IsValidArrowPosition(const Vector3& q) const {
    Camera* cam = SceneryCameraComponent();
    if (!cam) return false;
    const Transform& t = cam->transform();
    const Vector3 forward = t.forward();
    return ComputeExtension(q) > kMinArrowExtension && math::Dot(forward, bowMiddle - q) > 0.0f &&
           math::Dot(forward, q - t.position()) > 0.0f;
}

// Judges the arrow where UpdateArrow last put it, not the current touch point. No loaded arrow
// means no shot.
bool BowControls::IsValidShootingPosition() const {
    ArcherPlayer* player = ArcherPlayer::instance();
    Transform* arrow = player ? player->loadedArrowTransform() : nullptr;
    const Camera* view = bowCamera ? bowCamera.get() : SceneryCameraComponent();
    if (!arrow || !view) return false;
    const Vector3 q = arrow->position();
    auto* levels = core::Singletons::levelsManager();
    const float tolerance = levels ? levels->GetShootTolerance() : core::LevelsManager::kShootTolerance;
    // Only the horizontal directions are compared, so aiming up or down does not use up the
    // tolerance.
    const float off = math::Angle(math::Horizontal(view->transform().forward()), math::Horizontal(arrow->forward()));
    return IsValidArrowPosition(q) && ComputeExtension(q) > kMinExtensionForShot && off < tolerance;
}

void BowControls::UpdateArrow() {
    ArcherPlayer* player = ArcherPlayer::instance();
    Transform* arrow = player ? player->loadedArrowTransform() : nullptr;
    Camera* cam = SceneryCameraComponent();
    if (!arrow || !cam) return;
    bool placed = false;
    if (arrowTouchId_ != -1) {
        const Vector3 q = ComputeArrowEnd();
        if (IsValidArrowPosition(q)) {
            arrow->SetPosition(q);
            placed = true;
        }
    }
    // Reached without a string finger and also when its point is not valid, so a finger too near
    // the grip leaves the arrow resting on the string.
    if (!placed) {
        // At rest on the string, where the string crosses the plane through the grip and the eye.
        const Vector3 left = bowEndData ? bowEndData->LeftEnd() : bowMiddle;
        const Vector3 right = bowEndData ? bowEndData->RightEnd() : bowMiddle;
        Line line(left, math::Normalized(left - right));
        const Transform& t = cam->transform();
        // This plane holds the eye, the grip and the camera's up, so the resting arrow appears in
        // line with the grip.
        const TKPlane plane(bowMiddle, math::Cross(t.up(), math::Normalized(bowMiddle - t.position())));
        Vector3 rest;
        if (line.Intersect(plane) && line.numIntersections == 1) {
            rest = line.intersections[0];
        } else {
            const Vector3 c = 0.5f * (left + right);
            // Without a single crossing, takes the point of the string's line nearest to the grip.
            rest = c + math::Project(bowMiddle - c, right - c);
        }
        // A draw let go without a shot comes back from where it was let go.
        if (springBack_ > 0.0f) rest += SpringWeight() * (t.TransformPoint(springFrom_) - rest);
        // The spring's start is stored in the camera's frame and so follows the view. At weight 1
        // the arrow is at that start, at 0.25 a quarter of the way out from rest.
        arrow->SetPosition(rest);
    }
    if (auto* controls = player->loadedArrowControls.get()) controls->Show();
    // The arrow's position is its rear end, so looking from there to the grip makes it pass
    // through the grip, rolled with the bow's cant.
    arrow->SetRotation(math::LookRotation(bowMiddle - arrow->position(), bowNormal));
}

// Needs the arrow already placed this frame, since the string's middle point is taken from it.
void BowControls::UpdateBowString() {
    LineRenderer* line = stringRenderer.get();
    if (!line || !bowEndData) return;
    const Vector3 left = bowEndData->LeftEnd(), right = bowEndData->RightEnd();
    ArcherPlayer* player = ArcherPlayer::instance();
    Transform* arrow = player ? player->loadedArrowTransform() : nullptr;
    line->useWorldSpace = true;
    line->SetPositionCount(3);
    line->SetPosition(0, left);
    const bool drawn = arrowTouchId_ != -1 || springBack_ > 0.0f;
    line->SetPosition(1, drawn && arrow ? arrow->position() : 0.5f * (left + right));
    line->SetPosition(2, right);
}

void BowControls::BendBow() {
    Animation* anim = bowEndData ? bowEndData->animation() : nullptr;
    Animation::State* bend = anim ? anim->GetState(BowEndData::kBendClip) : nullptr;
    if (!bend) return;
    // extension_ is zero without a string finger, so the spring back scales the draw stored at
    // release instead.
    const float drawn = arrowTouchId_ != -1 ? extension_ : springFromExtension_ * SpringWeight();
    // A draw of 0.4 shows the clip at 0.3; the cap takes over from a draw of 1.32.
    bend->SetNormalizedTime(std::min(0.99f, drawn * 0.75f));
    // The clip is enabled just for the sample, so the draw sets the bend rather than passing time.
    bend->enabled = true;
    anim->Sample();
    bend->enabled = false;
}

void BowControls::InitializeBow() {
    if (auto* end = bowEndData.get()) end->SelectModel(isRightHanded);
}

void BowControls::LateUpdate() {
    LookFromAcceleratorControl* look = playerControls.get();
    if (!look) {
        if (!reportedNoControls_) Log::Message("playerControls is null: " + GrandparentName());
        reportedNoControls_ = true;
        return;
    }
    const bool springing = springBack_ > 0.0f;
    // Returning here also pauses the spring back, as its countdown comes after this check.
    if (!look->IsStartingPosition() || (bowTouchId_ == -1 && !springing)) {
        look->SetSlowDownFactor(1.0f);
        return;
    }
    // Counted down before posing, so the frame that reaches zero still draws the string at rest
    // before HideBow runs.
    if (springing) springBack_ = std::max(0.0f, springBack_ - time().deltaTime);
    ComputeMiddle();
    ComputeNormal();
    UpdateBow();
    UpdateArrow();
    UpdateBowString();
    ArcherPlayer* player = ArcherPlayer::instance();
    Transform* arrow = player ? player->loadedArrowTransform() : nullptr;
    // Measured after UpdateArrow and before BendBow, which reads it.
    extension_ = arrow ? ComputeExtension(arrow->position()) : 0.0f;
    BendBow();
    // With the bow finger still down, the tilt keeps full speed up to a draw of 0.32, halves at
    // 0.37 and bottoms out at 0.2 from 0.40 on; with no string finger it is 0.5.
    if (bowTouchId_ == -1) {
        // The bow was let go during the spring back: it goes once the string is at rest.
        look->SetSlowDownFactor(1.0f);
        if (springBack_ <= 0.0f) HideBow();
        return;
    }
    // The longer the draw, the slower the tilt aim.
    look->SetSlowDownFactor(arrowTouchId_ == -1 ? 0.5f : math::Clamp((0.42f - extension_) * 10.0f, 0.2f, 1.0f));
}

}  // namespace fw::shooting

/*
 * Derives the camera's vertical field of view from the screen's aspect, starting each time from
 * the values taken in Awake, so repeated fits don't add up.
 */
#include "game/ViewWidthFit.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/render/Camera.h"

namespace fw::game {

void ViewWidthFit::Awake() {
    camera_ = GetComponent<Camera>();
    if (Camera* camera = camera_.get()) baseFieldOfView_ = camera->fieldOfView;
    baseLocalPosition_ = transform().localPosition();
}

void ViewWidthFit::OnEnable() {
    // Zero matches no real aspect, so the call below can't take the early return.
    fittedAspect_ = 0.0f;
    Fit();
}

void ViewWidthFit::LateUpdate() { Fit(); }

void ViewWidthFit::Fit() {
    Camera* camera = camera_.get();
    if (!camera) return;
    const float aspect = camera->aspect();
    if (aspect == fittedAspect_) return;
    fittedAspect_ = aspect;
    const float baseHalfHeight = distance * std::tan(baseFieldOfView_ * 0.5f * math::kDeg2Rad);
    // With distance 10, a base of 60 degrees and minHalfWidth 4, aspect 0.5 needs 8 against 5.77,
    // giving 77.3 degrees.
    const float halfHeight = std::max(baseHalfHeight, minHalfWidth / aspect);
    camera->fieldOfView = 2.0f * std::atan(halfHeight / distance) * math::kRad2Deg;
    if (keepBottomEdge) transform().SetLocalPosition(baseLocalPosition_ + math::kUp * (halfHeight - baseHalfHeight));
}

}  // namespace fw::game

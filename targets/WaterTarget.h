#pragma once
// A water surface: registered like any target, never chosen by the opponent, scores nothing, hides
// the arrow and lets the camera watch the splash for a second.

#include "targets/ArrowTarget.h"

namespace fw::targets {

class WaterTarget : public ArrowTarget {
public:
    void Start() override {
        ArrowTarget::Start();
        isInitialized = true;
    }
    float GetEndViewDistance() const override { return 10.0f; }
    HitSoundType GetMaterialType() const override { return HitSoundType::Water; }
    float GetStartViewDistance() const override { return 0.4f; }
    Vector3 GetViewTargetPoint(const Vector3& arrowTop) const override { return arrowTop; }
    float GetZoomOutSpeed() const override { return 4.0f; }
    bool KeepWatching(float timeSinceHit) const override { return timeSinceHit < 1.0f; }
    bool IsGround() const override { return true; }
    bool IsMoving() const override { return false; }
    bool IsTargetForScoring() const override { return false; }
    bool OnDirectArrowHit(const RaycastHit& /*hit*/, float /*arrowSpeed*/, const Vector3& /*arrowDirection*/,
                          shooting::Archer* /*archer*/, int& score) override {
        score = 0;
        return false;
    }
    bool ShouldShowStuck() const override { return false; }
};

}  // namespace fw::targets

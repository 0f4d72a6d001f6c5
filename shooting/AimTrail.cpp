/*
 * Records where the tip of the player's arrow passes and shows that path as a line once the camera
 * is back. A shot clears the old path and starts recording, LateUpdate adds points while the arrow
 * flies, and the camera's return ends the recording and hands the points to the line. The aimTrail
 * setting decides only whether the line is shown; recording goes on without it.
 */
#include "shooting/AimTrail.h"

#include "core/ConfigurationManager.h"
#include "platform/GameObject.h"
#include "platform/render/LineRenderer.h"
#include "shooting/ArcherPlayer.h"
#include "shooting/ArrowControls.h"

namespace fw::shooting {

void AimTrail::Awake() {
    line_ = GetComponent<LineRenderer>();
    points_.reserve(size_t(kMaxPoints));
    if (auto* line = line_.get()) {
        line->useWorldSpace = true;
        line->Reserve(kMaxPoints);
        line->SetPositionCount(0);
    }
    Show(false);
}

void AimTrail::Start() {
    // Subscribes only if the player archer already exists at this moment; without it no shot is
    // recorded.
    if (ArcherPlayer* player = ArcherPlayer::instance()) {
        shoot_ = player->OnArcherShoot.Subscribe([this](ArrowControls* arrow) { OnPlayerShoot(arrow); });
        returned_ = player->OnArcherArrowCameraReturned.Subscribe([this] { OnCameraReturned(); });
    }
    settings_ = core::ConfigurationManager::Instance().OnConfigurationChanged.Subscribe([this] {
        // Before the view is back there is no finished path, so a changed setting must not bring
        // up the line early.
        if (hasPath_) Show(SettingOn());
    });
}

void AimTrail::OnDestroy() {
    shoot_.Reset();
    returned_.Reset();
    settings_.Reset();
}

bool AimTrail::SettingOn() const { return core::ConfigurationManager::Instance().aimTrail(); }

bool AimTrail::isShown() const {
    const LineRenderer* line = line_.get();
    return line && line->enabled();
}

bool AimTrail::isRecording() const { return bool(arrow_); }

void AimTrail::Show(bool show) {
    if (LineRenderer* line = line_.get()) line->SetEnabled(show);
}

void AimTrail::Clear() {
    arrow_.reset();
    points_.clear();
    hasPath_ = false;
    Show(false);
}

void AimTrail::OnPlayerShoot(ArrowControls* arrow) {
    // The last path goes at the release; the new one shows once the view is back.
    Clear();
    if (!arrow) return;
    arrow_ = arrow;
    start_ = arrow->startingLocation;
}

// Stuck records the striking point and lets go of the arrow, so the end is taken once. Other
// states add nothing and keep the arrow.
void AimTrail::LateUpdate() {
    if (!arrow_) return;
    ArrowControls* arrow = arrow_.get();
    if (arrow->State() == ArrowControls::EState::Flying) {
        Record(arrow->arrowTop, false);
    } else if (arrow->State() == ArrowControls::EState::Stuck) {
        Record(arrow->arrowTop, true);
        arrow_.reset();
    }
}

void AimTrail::Record(const Vector3& tip, bool end) {
    // Measured in a straight line from the release point. A shot that ends within 4 m leaves no
    // points, and so no trail.
    if (math::Distance(start_, tip) < kStartDistance) return;
    // Where it struck ends the path, even nearer than the spacing to the point before.
    if (!points_.empty() && math::Distance(points_.back(), tip) < (end ? 1e-4f : kPointSpacing)) return;
    if (int(points_.size()) < kMaxPoints) {
        points_.push_back(tip);
    } else {
        // The spacing test above still applies, so point 600 moves on in steps of at least 0.3 m
        // while the first 599 stay.
        points_.back() = tip;  // a flight longer than the buffer keeps its true end
    }
}

void AimTrail::OnCameraReturned() {
    arrow_.reset();
    // One point makes no line, so a path needs at least two.
    hasPath_ = points_.size() >= 2;
    // Filled even when the setting is off, so that switching it on later only has to enable the
    // line.
    if (LineRenderer* line = line_.get()) line->SetPositions(points_.data(), int(points_.size()));
    Show(hasPath_ && SettingOn());
}

}  // namespace fw::shooting

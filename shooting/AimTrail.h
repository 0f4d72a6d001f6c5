#pragma once
// The path of the player's last shot, left in the range as a faint dotted line from the moment the
// view comes back until the next shot is released, so that a player sees how far short or long the
// arrow fell. It is drawn through the points the arrow's tip really passed, recorded as it flew (no
// prediction of the next shot), and only for the player's own arrows. The setting "aimTrail" switches
// it off.
//
// On an object beside the player archer, with a dotted LineRenderer whose points are world positions.
// The points go into a buffer reserved at creation, so recording and showing take no memory in play.

#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace fw {
class LineRenderer;
}

namespace fw::shooting {

class ArrowControls;

class AimTrail : public Component {
public:
    static constexpr int kMaxPoints = 600;           // a whole flight at the spacing below, and more
    static constexpr float kPointSpacing = 0.3f;     // metres of flight between recorded points
    static constexpr float kStartDistance = 4.0f;    // metres from the bow: nearer, the dots would pile up over the aim

    // ---- hooks --------------------------------------------------------------------------------
    void Awake() override;       // finds the line, reserves the buffers, hides the line
    void Start() override;       // listens to the player archer and to the settings
    void LateUpdate() override;  // records where the shot arrow's tip is
    void OnDestroy() override;   // stops listening

    // ---- operations ---------------------------------------------------------------------------
    // Forgets the path and hides it (a new stage or level).
    void Clear();
    bool isShown() const;
    bool isRecording() const;
    // The recorded path, tip positions from the first one past kStartDistance to where the arrow ended.
    const std::vector<Vector3>& points() const { return points_; }

private:
    void OnPlayerShoot(ArrowControls* arrow);
    void OnCameraReturned();
    void Show(bool show);
    void Record(const Vector3& tip, bool end);
    bool SettingOn() const;

    Ref<LineRenderer> line_;
    Ref<ArrowControls> arrow_;        // the shot arrow while it is recorded
    Vector3 start_{0.0f};             // its tip at the release
    std::vector<Vector3> points_;
    bool hasPath_ = false;            // a whole path is recorded and the view has come back
    Subscription shoot_, returned_, settings_;
};

}  // namespace fw::shooting

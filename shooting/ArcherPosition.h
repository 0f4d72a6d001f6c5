#pragma once
// A place where an archer stands; the player's carries the view point with the player's cameras and
// view controls, and the distance bands of the distance bonus.

#include <cstdint>
#include <functional>

#include "platform/Component.h"
#include "platform/Object.h"
#include "shooting/ViewControls.h"

namespace fw::shooting {

class Archer;
class ViewControls;

class ArcherPosition : public Component {
public:
    enum class EState : int32_t { Idle = 0, ZoomingIn = 1, ZoomedIn = 2, ZoomingOut = 3 };
    static constexpr float kArcherDrop = 1.4f;  // units the archer stands below the position

    // ---- hooks --------------------------------------------------------------------------------
    void Awake() override;  // finds the view controls, deploys the archer below
    // After the archer and the view controls below it have made themselves ready.
    int creationOrder() const override { return 10; }

    // ---- operations ---------------------------------------------------------------------------
    void ActivatePlayerControls();
    void ExitPlayerPerspective();
    void ReturnToStartPosition(std::function<void()> onComplete, bool withAnimation);
    void CenterViewForMenu(std::function<void()> onComplete);
    void RestoreViewAfterMenu(std::function<void()> onComplete);
    bool IsStartingPosition() const;

    // ---- fields -------------------------------------------------------------------------------
    float farRadius = 76.64f;   // units: distance bands of the distance bonus
    float midRadius = 58.85f;
    float nearRadius = 23.29f;
    Ref<Archer> archer;
    Ref<ViewControls> viewControls;  // on the child "ArcherViewPoint"
    bool isViewCentered = false;
    EState state = EState::Idle;
};

}  // namespace fw::shooting

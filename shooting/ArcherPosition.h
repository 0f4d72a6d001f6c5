#pragma once
// A place where an archer stands; the player's carries the view point with the cameras.

#include <cstdint>
#include <functional>

#include "platform/Component.h"
#include "platform/Object.h"
#include "shooting/ViewControls.h"

namespace fw::shooting {

class Archer;

// Stand-in: moving the archer in and the distance radii's users are still to come.
class ArcherPosition : public Component {
public:
    enum class EState : int32_t { Idle = 0, ZoomingIn = 1, ZoomedIn = 2, ZoomingOut = 3 };

    void Awake() override;  // finds the view controls on "ArcherViewPoint"

    void ActivatePlayerControls();
    void ExitPlayerPerspective();
    void ReturnToStartPosition(std::function<void()> onComplete, bool withAnimation);
    void CenterViewForMenu(std::function<void()> onComplete);
    void RestoreViewAfterMenu(std::function<void()> onComplete);

    float farRadius = 76.64f, midRadius = 58.85f, nearRadius = 23.29f;  // distance bands for the bonus
    Ref<Archer> archer;                                                 // the archer standing here
    Ref<ViewControls> viewControls;                                     // on the child "ArcherViewPoint", if present
    bool isViewCentered = false;
    EState state = EState::Idle;
};

}  // namespace fw::shooting

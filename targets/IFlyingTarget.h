#pragma once
// A target that a launcher loads and lets go (the catapult's duck).

namespace fw::targets {

class IFlyingTarget {
public:
    virtual ~IFlyingTarget() = default;
    virtual void OnLoaded() = 0;  // put into the launcher; waits, docked
    virtual void Release() = 0;   // let go: starts flying
};

}  // namespace fw::targets

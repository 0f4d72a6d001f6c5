#pragma once
// Something that still launches targets into the stage (a catapult); the stage stays open while any
// spawner has more to give. Implemented by components only.

namespace fw::targets {

class ITargetSpawner {
public:
    virtual ~ITargetSpawner() = default;
    virtual bool HasMoreTargetsToSpawn() = 0;
};

}  // namespace fw::targets

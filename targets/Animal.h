#pragma once
// Animal targets as an arrow sees them: the target that owns a struck body part.

#include "platform/GameObject.h"
#include "targets/ArrowTarget.h"

namespace fw::targets {

class Animal {
public:
    Animal() = delete;
    // The animal target on the part or its nearest ancestor, or null.
    static ArrowTarget* GetTargetFromPart(const GameObject* part) {
        return part ? part->GetComponentInParent<ArrowTarget>(true) : nullptr;
    }
};

}  // namespace fw::targets

#pragma once
// What happened to a target: hurt, destroyed or gone from the stage.

#include <cstdint>

namespace fw::targets {

class TargetEvent {
public:
    enum class EType : int32_t { Injured = 0, Destroyed = 1, Escaped = 2 };

    explicit TargetEvent(EType type) : type_(type) {}
    EType Type() const { return type_; }

private:
    EType type_;
};

}  // namespace fw::targets

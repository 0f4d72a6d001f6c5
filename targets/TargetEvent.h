#pragma once
// What happened to a target: hurt, destroyed, or gone from the stage.

#include <cstdint>
#include <string_view>

namespace fw::targets {

class TargetEvent {
public:
    enum class EType : int32_t { Injured = 0, Destroyed = 1, Escaped = 2 };

    explicit TargetEvent(EType t) : type(t) {}
    EType Type() const { return type; }
    // "Injured", "Destroyed" or "Escaped".
    static std::string_view Name(EType t) {
        switch (t) {
            case EType::Injured: return "Injured";
            case EType::Destroyed: return "Destroyed";
            case EType::Escaped: return "Escaped";
        }
        return "Unknown";
    }

    EType type;
};

}  // namespace fw::targets

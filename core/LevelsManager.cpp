#include "core/LevelsManager.h"

namespace fw::core {

float LevelsManager::BowStrength(Level level) {
    switch (level) {
        case Level::Wilbur: return 49000.0f;
        case Level::Bjorn: return 63000.0f;
        case Level::Fitzroy: return 62000.0f;
        case Level::Albert: return 67000.0f;
        case Level::Leonard: return 77600.0f;
        case Level::Tutorial: return 49000.0f;
    }
    return 49000.0f;
}

}  // namespace fw::core

#pragma once
// A target's material as far as the arrow's hit sound and effect go.

#include <cstdint>

namespace fw::targets {

enum class HitSoundType : int32_t { Wood = 0, Vibrate = 1, Metal = 2, Water = 3, Grass = 4, Fruit = 5 };

}  // namespace fw::targets

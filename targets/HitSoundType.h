#pragma once
// The material a target tells an arrow it is made of: which sound and effect a hit makes.

#include <cstdint>

namespace fw::targets {

enum class HitSoundType : int32_t { Wood = 0, Vibrate = 1, Metal = 2, Water = 3, Grass = 4, Fruit = 5 };

}  // namespace fw::targets

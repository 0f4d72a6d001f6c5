#pragma once
// How the stage's wind behaves. The game only ever sets None: the wind is calm.

#include <cstdint>

namespace fw::core {

enum class WindType : int32_t { None = 0, ChangesWithTime = 1, ChangesOnDemand = 2 };

}  // namespace fw::core

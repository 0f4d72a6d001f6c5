#pragma once
// Side silhouettes of the demo's animal boards, in metres, feet on y = 0, facing +x.

#include <vector>

#include "platform/Math.h"

namespace fw::game::DemoOutlines {

std::vector<Vector2> Deer();
std::vector<Vector2> Boar();
std::vector<Vector2> Duck();

}  // namespace fw::game::DemoOutlines

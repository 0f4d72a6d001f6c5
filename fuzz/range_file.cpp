// Arbitrary bytes as a range file: reading never crashes or misbehaves (numbers of any size and kind
// are checked before they are converted), what it reads keeps the reader's promises, and the ground it
// describes answers finite heights everywhere.
// Seeded from the game's own range files (fuzz/range_file.seeds).

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "game/RangeGround.h"
#include "game/RangeLayout.h"

using fw::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> errors;
    const fw::game::RangeLayout layout = fw::game::ReadRangeLayout(text, "fuzzed.json", errors);
    for (const std::string& e : errors) Check(e.rfind("fuzzed.json: ", 0) == 0);
    for (const fw::game::BoardPlacement& b : layout.boards) {
        Check(b.stage == 1 || b.stage == 2);
        Check(b.path.empty() || b.path.size() >= 2);
        for (size_t i = 1; i < b.path.size(); ++i) Check(b.path[i].time > b.path[i - 1].time);
    }
    Check(layout.ground.cells >= 8 && layout.ground.cells <= 200);
    Check(std::abs(glm::length(layout.light.sun) - 1.0f) < 1e-3f);
    const fw::game::RangeGround ground(layout);
    const fw::Vector2 c = ground.centre();
    for (float u : {-0.5f, 0.0f, 0.37f, 0.5f}) {
        for (float v : {-0.5f, 0.1f, 0.5f}) {
            const float x = c.x + u * ground.size(), z = c.y + v * ground.size();
            Check(std::isfinite(ground.Height(x, z)));
            Check(std::isfinite(ground.WaterLevel(x, z)));
        }
    }
    return 0;
}

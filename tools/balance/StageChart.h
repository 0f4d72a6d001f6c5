#pragma once
// The chart of the campaign: each skill's win rate stage by stage with the goals marked, and below it
// how long the middle skill's stages last. Drawn with the art tools' painter; text by ChartText.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "tools/balance/StageTable.h"

namespace fw::balance {

inline constexpr int kChartWidth = 1000;
inline constexpr int kChartHeight = 640;

// RGBA rows from the top; the text is left out when the font cannot be read.
std::vector<uint8_t> DrawChart(const StageTable& table, const std::filesystem::path& font);

}  // namespace fw::balance

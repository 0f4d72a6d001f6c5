/*
 * Paints the campaign chart in two passes. Shapes go onto a canvas first: grid, goal bands, length
 * bars, win-rate lines and axes, each layer covering the one before. The canvas is then resolved
 * to RGBA pixels and ChartText writes the titles, scales, legend and stage names on top. Both
 * panels share StageX, so a stage's bar stands right under its win-rate points.
 */
#include "tools/balance/StageChart.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "tools/art/Canvas.h"
#include "tools/balance/ChartText.h"

namespace fw::balance {
namespace {

constexpr float kLeft = 90.0f, kRight = 970.0f;
constexpr float kWinTop = 70.0f, kWinBottom = 390.0f;        // the win-rate panel, 100% to 0%
constexpr float kLengthTop = 470.0f, kLengthBottom = 590.0f;  // the length panel, 240 s to 0
constexpr float kMostSeconds = 240.0f;

const Color kPaper = Color::Hex(0xFBF8F1), kInk = Color::Hex(0x2E2A24), kGrid = Color::Hex(0xD9D2C3);
const Color kGoal = Color::Hex(0x7FB77E, 0.35f);
const Color kSkillColours[] = {Color::Hex(0xD9822B), Color::Hex(0x2F5D8A), Color::Hex(0x3F8F4F), Color::Hex(0x8A3F7A)};

// The middle of the stage's column, the width being split evenly. With 4 stages a column is 220
// pixels, so stage 0 sits at 90 + 110 = 200. stages must not be 0.
float StageX(size_t stage, size_t stages) {
    return kLeft + (kRight - kLeft) * (float(stage) + 0.5f) / float(stages);
}
// Pixel rows grow downwards, so a higher rate gives a smaller y: 1.0 is 70, 0.25 is 310 and 0 is
// 390.
float WinY(double rate) { return kWinBottom - (kWinBottom - kWinTop) * float(rate); }
// Two seconds to a pixel: 60 s is at 560. Anything beyond 240 s is held at the panel's top, 470,
// so a very long stage cannot run into the win-rate panel.
float LengthY(double seconds) {
    return kLengthBottom - (kLengthBottom - kLengthTop) * std::min(1.0f, float(seconds) / kMostSeconds);
}

std::vector<Vector2> Box(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

std::string StageLabel(const StageRow& r) {
    return std::string(core::LevelName(r.level)) + (r.stage == core::Stage::One ? " 1" : " 2");
}

}  // namespace

// t.middle must be a valid index into t.skills: it picks the stage list, the bars and the lower
// panel's title.
std::vector<uint8_t> DrawChart(const StageTable& t, const std::filesystem::path& font) {
    // The stages in play order, once each.
    std::vector<const StageRow*> stages;
    // A stage has a row for each skill played, so taking one skill's rows lists it once. The order
    // is that of t.rows.
    for (const StageRow& r : t.rows) {
        if (r.skill == t.middle) stages.push_back(&r);
    }
    // At least 1, as StageX and the column width divide by it even when the table has no stages.
    const size_t n = std::max<size_t>(1, stages.size());
    art::Canvas canvas(kChartWidth, kChartHeight, 4);
    canvas.Clear(kPaper);
    // Grid lines and the goals: 90% or more at the first stage, 25-45% at the last.
    for (int p = 0; p <= 4; ++p) canvas.Stroke({{kLeft, WinY(p / 4.0)}, {kRight, WinY(p / 4.0)}}, 1.0f, kGrid);
    for (int s = 0; s <= 4; ++s) {
        const float y = LengthY(s * 60.0);
        canvas.Stroke({{kLeft, y}, {kRight, y}}, 1.0f, kGrid);
    }
    // Half a bar's width: bars and goal bands fill 60% of a column, 132 of 220 pixels with 4
    // stages.
    const float half = 0.3f * (kRight - kLeft) / float(n);
    if (!stages.empty()) {
        canvas.FillPolygon(Box(StageX(0, n) - half, WinY(1.0), StageX(0, n) + half, WinY(0.9)), kGoal);
        canvas.FillPolygon(Box(StageX(n - 1, n) - half, WinY(0.45), StageX(n - 1, n) + half, WinY(0.25)), kGoal);
    }
    // The goal for length, 60 to 180 s, spans all stages, from y 500 to 560. The bars are painted
    // over it.
    canvas.FillPolygon(Box(kLeft, LengthY(180.0), kRight, LengthY(60.0)), kGoal);
    // The middle skill's stage lengths as bars.
    for (size_t i = 0; i < stages.size(); ++i) {
        const float x = StageX(i, n);
        canvas.FillPolygon(Box(x - half, LengthY(stages[i]->gameSeconds), x + half, LengthY(0.0)),
                           kSkillColours[t.middle % 4]);
    }
    // One line of win rates per skill, the middle one bolder.
    std::vector<size_t> order;  // the middle skill drawn last, on top
    for (size_t s = 0; s < t.skills.size(); ++s) {
        if (s != t.middle) order.push_back(s);
    }
    order.push_back(t.middle);
    for (size_t s : order) {
        std::vector<Vector2> line;
        for (size_t i = 0; i < stages.size(); ++i) {
            // A skill with no row for this stage gets no point, and its line runs straight on to
            // the next stage it has.
            if (const StageRow* r = t.Find(stages[i]->level, stages[i]->stage, s)) {
                line.push_back({StageX(i, n), WinY(r->winRate())});
            }
        }
        // Four colours are shared out by index, so a fifth skill would take the first one's again.
        // The legend uses the same rule.
        const Color colour = kSkillColours[s % 4];
        canvas.Stroke(line, s == t.middle ? 4.0f : 2.5f, colour);
        for (const Vector2& p : line) canvas.FillEllipse(p, {5.0f, 5.0f}, colour);
    }
    canvas.Stroke({{kLeft, kWinTop}, {kLeft, kWinBottom}, {kRight, kWinBottom}}, 1.5f, kInk);
    canvas.Stroke({{kLeft, kLengthTop}, {kLeft, kLengthBottom}, {kRight, kLengthBottom}}, 1.5f, kInk);
    // Text is drawn on the resolved pixels, so all canvas painting has to be finished by now.
    std::vector<uint8_t> rgba = canvas.Resolve();

    ChartText text;
    if (!text.Load(font)) return rgba;
    auto write = [&](const std::string& s, Vector2 at, int size, const Color& c, ChartText::Align a) {
        text.Draw(rgba, kChartWidth, kChartHeight, s, at, size, c, a);
    };
    using A = ChartText::Align;
    write("Stages won by the bot, by its skill (aim error, time between shots)", {kLeft, 34.0f}, 20, kInk, A::Left);
    write("green: the goals", {kRight, 34.0f}, 15, kInk, A::Right);
    // Labels end 10 pixels left of the axis. The baseline is 5 pixels below the grid line, which
    // puts the digits roughly level with it.
    for (int p = 0; p <= 4; ++p) write(std::to_string(p * 25) + "%", {kLeft - 10.0f, WinY(p / 4.0) + 5.0f}, 14, kInk, A::Right);
    for (size_t i = 0; i < stages.size(); ++i) {
        write(StageLabel(*stages[i]), {StageX(i, n), kWinBottom + 22.0f}, 14, kInk, A::Centre);
    }
    float legendX = kLeft + 10.0f;
    for (size_t s = 0; s < t.skills.size(); ++s) {
        char label[96];
        std::snprintf(label, sizeof label, "%s: %.2f m, %.1f s", t.skills[s].name.c_str(),
                      double(t.skills[s].skill.aimError), double(t.skills[s].skill.thinkSeconds));
        write(label, {legendX, kWinTop - 10.0f}, 15, kSkillColours[s % 4], A::Left);
        // Each entry starts 28 pixels after the measured end of the last, so names of different
        // lengths do not overlap.
        legendX += text.Width(label, 15) + 28.0f;
    }
    write("Mean length of a stage, " + t.skills[t.middle].name + " skill (s)", {kLeft, kLengthTop - 16.0f}, 18, kInk,
          A::Left);
    for (int s = 0; s <= 4; ++s) write(std::to_string(s * 60), {kLeft - 10.0f, LengthY(s * 60.0) + 5.0f}, 14, kInk, A::Right);
    for (size_t i = 0; i < stages.size(); ++i) {
        write(StageLabel(*stages[i]), {StageX(i, n), kLengthBottom + 22.0f}, 14, kInk, A::Centre);
    }
    return rgba;
}

}  // namespace fw::balance

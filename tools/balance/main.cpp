// fw_balance: how hard each stage is. The bot plays every stage of every opponent headless from a
// fresh data folder, over many seeds and three skills, in worker processes over the cores; then the
// whole game once from a fresh data folder to the credits. Writes the table (balance.md) and the
// chart (balance.png) into the output folder and prints the goals it checked.
//
//   fw_balance [--seeds N] [--middle-seeds N] [--jobs N] [--out DIR] [--no-whole-game] [--level NAME]...
//              [--middle-only]
//
// The middle skill plays twice the seeds unless --middle-seeds says otherwise: the goals compare its
// win rates stage with stage, and twenty seeds leave a win rate some ten points either way.
// --level plays only that opponent's stages (again for more), --middle-only only the middle skill: for
// a quick look while shaping a range (the weak and strong skills' goals are then not checked).
// The same seeds give the same table, whatever the number of jobs.
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "game/WholeGameRun.h"
#include "platform/Log.h"
#include "platform/render/ImageFile.h"
#include "tests/TempFolder.h"
#include "tools/balance/StageChart.h"
#include "tools/balance/StagePool.h"
#include "tools/balance/StageTable.h"

namespace {

using namespace fw;

bool ParseCount(std::string_view text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out > 0;
}

int Usage() {
    std::fprintf(stderr, "usage: fw_balance [--seeds N] [--middle-seeds N] [--jobs N] [--out DIR] [--no-whole-game] "
                         "[--level NAME]... [--middle-only]\n");
    return 2;
}

// The three skills the table is made with, as players on a phone: between two shots a person turns
// to the next board, puts two fingers down and draws, which takes a few seconds (the bot's own default
// of 1 s is quicker than anyone). The middle one misses by a quarter of a metre, the weak one by a metre.
const std::vector<balance::SkillLevel> kSkills = {
    {"weak", {.aimError = 1.0f, .thinkSeconds = 3.0f}},
    {"middle", {.aimError = 0.25f, .thinkSeconds = 3.0f}},
    {"strong", {.aimError = 0.1f, .thinkSeconds = 1.0f}},
};
constexpr size_t kMiddle = 1;

std::string WholeGameMarkdown(const game::WholeGameOutcome& g) {
    std::string md = "\n## The whole game once\n\nThe middle skill from a fresh data folder, seed 1, result menu after "
                     "result menu:\n\n```\n";
    for (const std::string& line : g.stages) md += line + "\n";
    md += "```\n\n";
    md += g.reachedCredits ? "It reached the credits after " + std::to_string(g.stages.size()) + " stages and " +
                                 std::to_string(int(g.gameSeconds / 60.0f)) + " minutes of play, with a total of " +
                                 std::to_string(g.total) + ".\n"
                           : "It did **not** reach the credits (" + std::to_string(g.stages.size()) + " stages).\n";
    return md;
}

}  // namespace

int main(int argc, char** argv) {
    int seeds = 20, middleSeeds = 0, jobs = int(::sysconf(_SC_NPROCESSORS_ONLN));
    std::string out = "docs";
    bool wholeGame = true;
    std::vector<core::Level> levels;
    std::vector<balance::SkillLevel> skills = kSkills;
    size_t middle = kMiddle;
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        if (flag == "--no-whole-game") {
            wholeGame = false;
        } else if (flag == "--middle-only") {
            skills = {kSkills[kMiddle]};
            middle = 0;
        } else if (flag == "--level" && i + 1 < argc) {
            const auto level = core::LevelFromName(argv[++i]);
            if (!level || *level == core::Level::Tutorial) return Usage();
            levels.push_back(*level);
        } else if (flag == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if ((flag == "--seeds" || flag == "--jobs") && i + 1 < argc) {
            if (!ParseCount(argv[++i], flag == "--seeds" ? seeds : jobs)) return Usage();
        } else if (flag == "--middle-seeds" && i + 1 < argc) {
            if (!ParseCount(argv[++i], middleSeeds)) return Usage();
        } else {
            return Usage();
        }
    }
    if (middleSeeds == 0) middleSeeds = 2 * seeds;
    Log::SetStderrLevel(LogLevel::Error);
    std::vector<balance::StageRun> runs;
    std::vector<size_t> skillOf;
    if (levels.empty()) levels.assign(core::kOpponentLevels.begin(), core::kOpponentLevels.end());
    for (core::Level level : levels) {
        for (core::Stage stage : core::kAllStages) {
            for (size_t s = 0; s < skills.size(); ++s) {
                for (int seed = 1; seed <= (s == middle ? middleSeeds : seeds); ++seed) {
                    runs.push_back({level, stage, skills[s].skill, uint64_t(seed)});
                    skillOf.push_back(s);
                }
            }
        }
    }
    std::printf("balance: %zu stages (%zu opponents x 2 stages x %zu skills x %d seeds, the middle skill %d) in %d "
                "processes\n",
                runs.size(), levels.size(), skills.size(), seeds, middleSeeds, jobs);
    std::fflush(stdout);
    const auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    const std::vector<balance::StageOutcome> outcomes = balance::PlayStages(runs, jobs, [&](size_t done, size_t total) {
        if (done % 50 == 0 || done == total) {
            std::printf("balance: %zu of %zu stages, %.0f s\n", done, total, elapsed());
            std::fflush(stdout);
        }
    });
    double runSeconds = 0.0, stageSeconds = 0.0, longest = 0.0;
    for (const balance::StageOutcome& o : outcomes) {
        runSeconds += o.wallSeconds;
        stageSeconds += o.stageWallSeconds;
        longest = std::max(longest, o.stageWallSeconds);
    }
    std::printf("balance: %.0f s of wall time; on one core a stage's frames take %.2f s (longest %.2f s), the whole "
                "run with start-up and menus %.2f s\n",
                elapsed(), stageSeconds / double(runs.size()), longest, runSeconds / double(runs.size()));

    const balance::StageTable table = balance::Summarise(skills, middle, runs, skillOf, outcomes);
    const std::vector<balance::Goal> goals = balance::CheckGoals(table);
    std::string md = balance::Markdown(table, goals, "fw_balance --seeds " + std::to_string(seeds), seeds, middleSeeds);
    if (wholeGame) {
        test::TempFolder folder;
        const game::WholeGameOutcome g = game::PlayWholeGame(folder.path().string(), 1, kSkills[kMiddle].skill, 60,
                                                             4.0f * 60.0f * 60.0f);
        for (const std::string& line : g.stages) std::printf("balance: whole game: %s\n", line.c_str());
        std::printf("balance: whole game %s, total %d\n", g.reachedCredits ? "reached the credits" : "did not reach the credits",
                    g.total);
        md += WholeGameMarkdown(g);
    }
    for (const balance::Goal& g : goals) std::printf("balance: %s: %s\n", g.met ? "met" : "NOT MET", g.text.c_str());

    std::filesystem::create_directories(out);
    const std::filesystem::path mdFile = std::filesystem::path(out) / "balance.md";
    std::ofstream(mdFile) << md;
    const std::filesystem::path png = std::filesystem::path(out) / "balance.png";
    if (!WritePng(png, balance::DrawChart(table, std::filesystem::path(FW_ASSETS_DIR) / "Fonts/Comfortaa-Bold.ttf"),
                  balance::kChartWidth, balance::kChartHeight)) {
        return 1;
    }
    std::printf("balance: wrote %s and %s\n", mdFile.string().c_str(), png.string().c_str());
    return 0;
}

// The soak: the bot plays stage after stage headless, in one process, over every level that has a
// range (each level's stages in turn), in the sanitizer build (`make soak`). It samples the resident
// memory after every stage and ends with
//   soak: N stages, RSS first M MB, last M MB, max M MB, sanitizer reports 0
// It exits 1 when the memory after the last stage is more than 5% above the memory after stage 50,
// when a leak check finds anything, or when play stops moving (a stage that never ends, a flow that
// never comes back to a stage). AddressSanitizer and UndefinedBehaviorSanitizer stop the program at
// their first report, which also fails the soak.
//
//   fw_soak [--stages N] [--seed N]     500 stages and seed 1 by default
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/ConfigurationManager.h"
#include "core/GameManager.h"
#include "core/Level.h"
#include "core/LevelsManager.h"
#include "core/Singletons.h"
#include "game/CommandLine.h"
#include "game/Duel.h"
#include "game/Startup.h"
#include "menus/LastOpponentBeatenMenu.h"
#include "menus/Menu.h"
#include "menus/TotalGameScoreMenu.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/audio/AudioSystem.h"
#include "platform/null/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "tests/TempFolder.h"

#if defined(__has_include)
#if __has_include(<sanitizer/lsan_interface.h>) && defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define FW_SOAK_LEAK_CHECK 1
#endif
#endif

// A small quarantine, so that the allocator's own reserve is full long before stage 50 and does not
// read as growth.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16:detect_leaks=1"; }

namespace {

using fw::core::GameManagerState;
using fw::core::Level;
using fw::core::Stage;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kLongestStage = 15.0f * 60.0f;   // seconds of game time: a stage that never ends
constexpr float kLongestPause = 2.0f * 60.0f;    // seconds between stages before the soak picks a level itself
constexpr int kSettledStage = 50;                // the memory this many stages in is the baseline
constexpr double kAllowedGrowth = 0.05;

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct StagePick {
    Level level;
    Stage stage;
};

// Every stage of every level whose range the game has (a layout file), in play order.
std::vector<StagePick> StagesWithARange(fw::Engine& engine) {
    std::vector<StagePick> picks;
    for (Level level : fw::core::kOpponentLevels) {
        if (!engine.resources().Exists("Levels/" + std::string(fw::core::LevelName(level)) + ".json")) continue;
        for (Stage stage : fw::core::kAllStages) picks.push_back({level, stage});
    }
    return picks;
}

bool ParseCount(std::string_view text, long& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out > 0;
}

int Fail(const std::string& why) {
    std::fprintf(stderr, "soak: %s\n", why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    long stagesWanted = 500, seed = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        long* into = flag == "--stages" ? &stagesWanted : flag == "--seed" ? &seed : nullptr;
        if (!into || i + 1 >= argc || !ParseCount(argv[++i], *into)) {
            std::fprintf(stderr, "usage: fw_soak [--stages N] [--seed N]\n");
            return 2;
        }
    }
    fw::Log::SetStderrLevel(fw::LogLevel::Error);
    fw::test::TempFolder folder;
    fw::Engine engine;
    fw::game::Options options;
    options.headless = true;
    options.dataDir = folder.path().string();
    options.seed = uint64_t(seed);
    if (!fw::game::ApplyStartupOptions(engine, options)) return 2;
    engine.AddSystem(std::make_unique<fw::RenderSystem>(std::make_unique<fw::NullRenderBackend>(), 960, 540));
    engine.AddSystem(std::make_unique<fw::AudioSystem>(fw::AudioOptions{.output = fw::AudioOutput::Silent}));

    const std::vector<StagePick> picks = StagesWithARange(engine);
    if (picks.empty()) return Fail("no level has a range to play");
    std::string levels;
    for (const StagePick& p : picks) {
        if (p.stage == Stage::One) levels += std::string(levels.empty() ? "" : ", ") + std::string(LevelName(p.level));
    }
    std::printf("soak: %ld stages over %s\n", stagesWanted, levels.c_str());
    std::fflush(stdout);

    size_t next = 0;  // the pick the next stage plays
    std::vector<double> rss;
    fw::game::DuelSetup setup;
    setup.level = picks[next].level;
    setup.stage = picks[next].stage == Stage::One ? 1 : 2;
    setup.autoplay = true;
    setup.report = [&](const std::string&) { rss.push_back(ResidentMegabytes()); };
    next = (next + 1) % picks.size();
    fw::game::StartDuel(engine, setup);

    GameManagerState lastState = GameManagerState::Play;
    float stageTime = 0.0f, pauseTime = 0.0f;
    while (long(rss.size()) < stagesWanted) {
        const size_t endedBefore = rss.size();
        engine.Step(kFrame);
        fw::core::GameManager* game = fw::core::Singletons::gameManager();
        fw::core::LevelsManager* flow = fw::core::Singletons::levelsManager();
        if (!game || !flow) return Fail("the game's managers are gone");
        if (rss.size() != endedBefore && rss.size() % 50 == 0) {
            std::printf("soak: %zu stages, RSS %.0f MB\n", rss.size(), rss.back());
            std::fflush(stdout);
        }

        // A result menu has just come: whatever it offers, Ok leads to the next stage of the rotation.
        const GameManagerState state = game->gameManagerState();
        if (state != lastState) {
            switch (state) {
                case GameManagerState::ShowingNextStageMenu:
                case GameManagerState::ShowingStageLostMenu:
                case GameManagerState::ShowingEndResultMenu:
                    flow->level = picks[next].level;
                    flow->stage = picks[next].stage;
                    next = (next + 1) % picks.size();
                    break;
                default: break;
            }
            lastState = state;
        }
        // Beating the last opponent leads through the total score and the credits: the player's Ok.
        for (fw::menus::Menu* menu : {static_cast<fw::menus::Menu*>(game->lastOpponentBeatenMenu.get()),
                                      static_cast<fw::menus::Menu*>(game->totalGameScoreMenu.get())}) {
            if (menu && menu->state() == fw::menus::Menu::State::Shown) menu->OnOptionChosen(fw::menus::Menu::Command::Ok);
        }

        if (game->isStageActive()) {
            pauseTime = 0.0f;
            stageTime += kFrame;
            if (stageTime > kLongestStage) {
                return Fail("stage " + std::string(LevelName(flow->level)) + " " + std::string(StageName(flow->stage)) +
                            " has not ended after " + std::to_string(int(kLongestStage)) + " s of play");
            }
        } else {
            stageTime = 0.0f;
            pauseTime += kFrame;
            // After the credits the game waits at the main menu: choose the next opponent there.
            if (pauseTime > kLongestPause) {
                if (pauseTime > 2.0f * kLongestPause) return Fail("no stage starts after " + std::to_string(rss.size()));
                if (pauseTime - kFrame <= kLongestPause) {
                    flow->LoadLevel(picks[next].level, picks[next].stage);
                    next = (next + 1) % picks.size();
                }
            }
        }
    }

    int reports = 0;
#ifdef FW_SOAK_LEAK_CHECK
    reports += __lsan_do_recoverable_leak_check() != 0 ? 1 : 0;
#endif
    const double first = rss.front(), last = rss.back(), most = *std::max_element(rss.begin(), rss.end());
    const double settled = rss[size_t(std::min<long>(kSettledStage, long(rss.size())) - 1)];
    std::printf("soak: RSS %.1f MB after stage %d, %.1f MB after the last (%+.1f%%)\n", settled,
                std::min<int>(kSettledStage, int(rss.size())), last, 100.0 * (last - settled) / settled);
    std::printf("soak: %zu stages, RSS first %.0f MB, last %.0f MB, max %.0f MB, sanitizer reports %d\n", rss.size(),
                first, last, most, reports);
    std::fflush(stdout);
    if (reports > 0) return 1;
    if (long(rss.size()) > kSettledStage && last > settled * (1.0 + kAllowedGrowth)) {
        return Fail("memory grew by more than 5% after stage " + std::to_string(kSettledStage));
    }
    return 0;
}

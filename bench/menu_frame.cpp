// Cost of a menu's frames: a busy menu (a title, two switches, a spinning board and four command boards)
// sliding in and its boards flapping in, then standing shown and idle, headless with the null renderer;
// the whole frame (touch rays, tweens, the slider's physics step, the boards) is timed. Then the game's
// own handedness question over Wilbur's range, shown and idle. The budget: at most 0.2 ms of logic per
// frame while the menu comes in, and no allocation in a frame while it stands idle.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "tests/TempFolder.h"
#include "core/ConfigurationManager.h"
#include "core/GameManager.h"
#include "core/Singletons.h"
#include "core/TranslationManager.h"
#include "game/Duel.h"
#include "game/MenuLook.h"
#include "game/MenuParts.h"
#include "game/MenuTemplates.h"
#include "menus/Menu.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/LeanHeap.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/audio/AudioSystem.h"
#include "platform/null/NullRenderBackend.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"

#include "CountingNew.h"

namespace {

using Clock = std::chrono::steady_clock;
using fw::menus::Menu;

double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
    return v[v.size() / 2];
}

struct Frames {
    Frames() { us.reserve(8192); }  // the measuring itself allocates nothing in a frame
    std::vector<double> us;
    long allocating = 0, allocations = 0;
    void Print(const char* what) const {
        const double worst = us.empty() ? 0.0 : *std::max_element(us.begin(), us.end());
        std::vector<double> sorted = us;
        std::sort(sorted.begin(), sorted.end());
        const double p99 = sorted.empty() ? 0.0 : sorted[sorted.size() * 99 / 100];
        std::printf("%s: %zu frames, median %.1f us, 99%% within %.1f us, worst %.1f us; %ld frames allocated "
                    "(%ld allocations)\n",
                    what, us.size(), Median(us), p99, worst, allocating, allocations);
    }
};

// One frame, timed and its allocations counted.
void Step(fw::Engine& engine, Frames& into) {
    if (std::getenv("FW_ALLOC_TRACE")) fw::bench::TraceAllocations(true);
    const long before = fw::bench::Allocations();
    const auto t0 = Clock::now();
    engine.Step(1.0f / 60.0f);
    into.us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    const long made = fw::bench::Allocations() - before;
    fw::bench::TraceAllocations(false);
    into.allocating += made > 0 ? 1 : 0;
    into.allocations += made;
}

void StartSettings(const fw::test::TempFolder& folder) {
    fw::core::ConfigurationManager::Setup setup;
    setup.dataFolder = folder.path();
    fw::core::ConfigurationManager::Reset(std::move(setup));
}

// A menu alone, with a board of every moving kind.
void BusyMenu() {
    fw::test::TempFolder folder;
    StartSettings(folder);
    Frames slide, idle;
    {
        fw::Engine engine;
        engine.AddSystem(std::make_unique<fw::RenderSystem>(std::make_unique<fw::NullRenderBackend>(), 960, 540));
        engine.AddSystem(std::make_unique<fw::AudioSystem>(fw::AudioOptions{.output = fw::AudioOutput::Silent}));
        fw::Physics::Attach(engine);
        fw::core::TranslationManager::Instance().LoadLanguage("English", engine.resources());
        fw::game::RegisterMenuTemplates(engine);
        fw::GameObject* camera = engine.CreateGameObject("GameCamera");
        camera->AddComponent<fw::Camera>();
        fw::GameObject* g = engine.CreateGameObject("BusyMenu");
        fw::game::MenuLookCache look;
        fw::game::BuildMenuParts(engine, *g, look.Get());
        Menu* menu = g->AddComponent<Menu>();
        menu->SetCameraTransform(&camera->transform());
        menu->AddStaticMenuBoard(Menu::IconType::Cog, "Settings", Menu::Size::Small);
        menu->AddOnOffMenuBoard("sound", Menu::IconType::SoundOn, Menu::IconType::SoundOff, "SoundOn", "SoundOff");
        menu->AddOnOffMenuBoard("music", Menu::IconType::MusicOn, Menu::IconType::MusicOff, "MusicOn", "MusicOff");
        menu->AddSpinningMenuBoard("Loading", Menu::IconType::None);
        for (auto c : {Menu::Command::Settings, Menu::Command::ViewControls, Menu::Command::MainMenu,
                       Menu::Command::Resume}) {
            menu->AddCommandMenuBoard(Menu::IconType::Play, c);
        }
        for (int i = 0; i < 30; ++i) engine.Step(1.0f / 60.0f);  // the objects settle in
        // The first round is not counted: it lays the column out and grows the engine's lists once.
        Frames warmUp;
        for (int round = 0; round < 6; ++round) {
            menu->Show(0.0f, {});
            for (int i = 0; i < 600 && menu->state() != Menu::State::Shown; ++i) Step(engine, round ? slide : warmUp);
            for (int i = 0; i < 300; ++i) Step(engine, round ? idle : warmUp);
            menu->ForceFinish();
            for (int i = 0; i < 120 && menu->state() != Menu::State::Hidden; ++i) engine.Step(1.0f / 60.0f);
        }
    }
    fw::core::ConfigurationManager::Reset();
    slide.Print("busy menu sliding in, boards flapping in (after a first round)");
    idle.Print("busy menu shown and idle");
}

// The handedness question of a fresh start, over the range.
void HandednessQuestion() {
    fw::test::TempFolder folder;
    StartSettings(folder);
    Frames idle;
    {
        fw::Engine engine;
        engine.AddSystem(std::make_unique<fw::RenderSystem>(std::make_unique<fw::NullRenderBackend>(), 960, 540));
        engine.AddSystem(std::make_unique<fw::AudioSystem>(fw::AudioOptions{.output = fw::AudioOutput::Silent}));
        fw::game::StartDuel(engine, {.level = fw::core::Level::Wilbur, .stage = 1});
        Menu* question = nullptr;
        for (int i = 0; i < 60 * 30 && !question; ++i) {
            engine.Step(1.0f / 60.0f);
            fw::core::GameManager* game = fw::core::Singletons::gameManager();
            Menu* child = game ? game->childMenu() : nullptr;
            if (child && child->state() == Menu::State::Shown) question = child;
        }
        if (!question) {
            std::printf("the handedness question did not show\n");
            return;
        }
        for (int i = 0; i < 30; ++i) engine.Step(1.0f / 60.0f);
        for (int i = 0; i < 600; ++i) Step(engine, idle);
    }
    fw::core::ConfigurationManager::Reset();
    idle.Print("the game's handedness question shown and idle (the whole game's frame)");
}

}  // namespace

int main() {
    fw::KeepHeapLean();  // as the game does
    fw::Log::SetStderrLevel(fw::LogLevel::Error);
    fw::Random::Seed(7);
    BusyMenu();
    HandednessQuestion();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak RSS %ld MB\n", long(usage.ru_maxrss / 1024));
    if (std::getenv("FW_ALLOC_TRACE")) fw::bench::PrintAllocationStacks(20);
    return 0;
}

/*
 * Moves the game between the main menu, the level scenes and the credits. Loading is a chain of
 * callbacks: LoadLevel shows a loading menu, LoadRoutine loads the scene behind it, and
 * OnLoadingMenuOut sets up the stage in the dark and starts it after the fade-in. Leaving goes
 * through LeaveLevelScene while the screen is dark. The fields level and stage carry the choice
 * from step to step, and loadedSceneName_ tells what has to be unloaded.
 */
#include "core/LevelsManager.h"

#include <memory>

#include "core/ConfigurationManager.h"
#include "core/GameManager.h"
#include "core/MusicManager.h"
#include "core/ReviewPrompt.h"
#include "core/Singletons.h"
#include "core/TextureResource.h"
#include "core/TranslationManager.h"
#include "menus/FullScreenText.h"
#include "menus/IngameMenu.h"
#include "menus/LoadingMenuNoPortrait.h"
#include "menus/LoadingMenuPortrait.h"
#include "menus/MainMenu.h"
#include "menus/ScreenFader.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "targets/BackgroundPlane.h"
#include "targets/ComputerArcher.h"

namespace fw::core {

namespace {

// These rows are indexed by the number of the Level, so their order must follow the enumeration:
// Fitzroy is 2 and gets a bow strength of 62000. Tutorial, at 5, has no opponent, hence the
// closing zeros in the three opponent rows.
constexpr std::array<float, 6> kBowStrength = {49000.0f, 63000.0f, 62000.0f, 67000.0f, 77600.0f, 49000.0f};
constexpr std::array<float, 6> kOpponentAccuracy = {0.35f, 0.65f, 0.65f, 0.97f, 0.75f, 0.0f};
constexpr std::array<float, 6> kOpponentChoosingDuration = {2.5f, 2.0f, 0.9f, 4.1f, 1.0f, 0.0f};
constexpr std::array<float, 6> kOpponentReleaseSpeed = {30.0f, 80.0f, 50.0f, 60.0f, 70.0f, 0.0f};

// A value outside the enumeration gives 0 instead of reading past the row. The one test also
// catches negative values, because -1 turns into the largest size_t.
float Row(const std::array<float, 6>& row, Level level) {
    const auto i = size_t(int32_t(level));
    return i < row.size() ? row[i] : 0.0f;
}

// The people of the studio shown before the credits text.
struct CreditsPerson {
    const char* picture;
    const char* key;
};
constexpr std::array<CreditsPerson, 3> kCreditsPeople = {{
    {"Menus/Textures/Rudlo_credits", "RudloTheModeller"},
    {"Menus/Textures/Vemko_credits", "VemkoTheAllrounder"},
    {"Menus/Textures/Kesti_credits", "KestiTheCoder"},
}};

void FadeMusicTo(MusicManager::Song song, float seconds, bool loop) {
    if (MusicManager* music = MusicManager::instance()) music->FadeTo(song, seconds, loop);
}

menus::ScreenFader* Fader() { return menus::ScreenFader::instance(); }

// Runs step at once when there is no screen fader to wait for.
void FadeOut(float seconds, std::function<void()> then) {
    if (menus::ScreenFader* fader = Fader()) {
        fader->FadeOut(seconds, std::move(then));
    } else if (then) {
        then();
    }
}

// Start passes an empty step. Without a fader it has to be tested, because calling an empty
// std::function throws.
void FadeIn(float seconds, std::function<void()> then) {
    if (menus::ScreenFader* fader = Fader()) {
        fader->FadeIn(seconds, std::move(then));
    } else if (then) {
        then();
    }
}

}  // namespace

// ---- tables ---------------------------------------------------------------------------------------

float LevelsManager::BowStrength(Level l) { return Row(kBowStrength, l); }
float LevelsManager::OpponentAccuracy(Level l) { return Row(kOpponentAccuracy, l); }
float LevelsManager::OpponentChoosingDuration(Level l) { return Row(kOpponentChoosingDuration, l); }
float LevelsManager::OpponentReleaseSpeed(Level l) { return Row(kOpponentReleaseSpeed, l); }

// Starts from the defaults of LookLimits and sets only what differs. Tutorial keeps them, so
// tilting is off there; Wilbur adds sideways tilt; Albert has both tilts but 30 degrees to each
// side instead of 50. Bjorn, Fitzroy and Leonard get both tilts and the full range.
LookLimits LevelsManager::LookLimitsOf(Level l) {
    LookLimits limits;
    switch (l) {
        case Level::Tutorial: break;
        case Level::Wilbur: limits.horizontalTiltAllowed = true; break;
        case Level::Albert:
            limits.horizontalTiltAllowed = limits.verticalTiltAllowed = true;
            limits.minHorizAngle = -30.0f;
            limits.maxHorizAngle = 30.0f;
            break;
        default: limits.horizontalTiltAllowed = limits.verticalTiltAllowed = true; break;
    }
    return limits;
}

// ---- creation and start ---------------------------------------------------------------------------

void LevelsManager::Awake() {
    if (instance_ && instance_.get() != this) {
        engine().Destroy(&gameObject());
        return;
    }
    instance_ = this;
    FindParts();
}

// Called by Awake, and again by Start if there was no opponent yet. A part that is not found stays
// empty, and the steps that use it test for that. An opponent that is already set is kept.
void LevelsManager::FindParts() {
    backgroundPlane = GetComponentInChildren<targets::BackgroundPlane>(true);
    if (!opponent) opponent = engine().FindObjectOfType<targets::ComputerArcher>();
    if (GameObject* menus = engine().Find("ManagerObjects/Menus")) {
        auto child = [menus](std::string_view name) -> GameObject* {
            Transform* t = menus->transform().Find(name);
            return t ? &t->gameObject() : nullptr;
        };
        ingameMenuFullGO = child("Ingame Full Menu");
        ingameMenuMiniGO = child("Ingame Mini Menu");
        if (GameObject* g = child("LoadingMenuNoPortrait"))
            loadingMenuNoPortrait = g->GetComponent<menus::LoadingMenuNoPortrait>();
        if (GameObject* g = child("LoadingMenuPortrait"))
            loadingMenuPortrait = g->GetComponent<menus::LoadingMenuPortrait>();
    }
    if (Transform* text = transform().Find("FullScreen Text")) {
        fullscreenText = text->gameObject().GetComponent<menus::FullScreenText>();
    }
}

void LevelsManager::OnDestroy() {
    // A second manager removing itself also ends here and must not clear the first one's entry.
    if (instance_.get() == this) instance_.reset();
}

void LevelsManager::Start() {
    if (!opponent) FindParts();  // the opponent may have woken after this manager
    ReviewPrompt::CountLaunch(ConfigurationManager::Instance(), ReviewPrompt::Now());
    if (menus::MainMenu* mainMenu = Singletons::mainMenu()) {
        mainMenu->SetMenuParent(this);
        mainMenu->gameObject().SetActive(true);
    }
    if (menus::ScreenFader* fader = Fader()) fader->SetToDark();
    // A level in startLevel goes before everything else, even the first-run tutorial. Without one,
    // hasShownTutorial decides between the main menu and the tutorial.
    const bool mainMenuFirst = !startLevel && ConfigurationManager::Instance().hasShownTutorial();
    // A hidden menu still stands in the world: put away until it is shown, its poles and boards stay
    // out of the stage (or the practice yard) loaded instead.
    if (!mainMenuFirst) {
        if (menus::MainMenu* mainMenu = Singletons::mainMenu()) mainMenu->gameObject().SetActive(false);
    }
    if (startLevel) {
        LoadLevel(startLevel->first, startLevel->second);
        FadeIn(kSceneFadeIn, {});
    } else if (mainMenuFirst) {
        Ref<LevelsManager> self(this);
        FadeIn(kSceneFadeIn, [self] {
            if (self) self->ShowMainMenu();
        });
    } else {
        LoadLevel(Level::Tutorial, Stage::One);
        FadeIn(kSceneFadeIn, {});
    }
}

// ---- loading --------------------------------------------------------------------------------------

menus::LoadingMenu* LevelsManager::LoadingMenuFor(Level forLevel) const {
    if (forLevel == Level::Tutorial) return loadingMenuNoPortrait.get();
    return loadingMenuPortrait.get();
}

// The new level and stage are stored first, because LoadingMenuFor and LoadRoutine read them.
// Loading starts from the callback of the menu's Show, or at once if there is no menu.
void LevelsManager::LoadLevel(Level newLevel, Stage newStage) {
    FadeMusicTo(MusicManager::Song::MainMenu, 2.0f, true);
    level = newLevel;
    stage = newStage;
    menus::LoadingMenu* menu = LoadingMenuFor(level);
    // The callbacks test this Ref, because the manager may be gone by the time a menu or a fade
    // reports back.
    Ref<LevelsManager> self(this);
    auto startLoading = [self] {
        if (self) self->StartRoutine(self->LoadRoutine());
    };
    if (!menu) {
        startLoading();
        return;
    }
    menu->gameObject().SetActive(true);
    menu->Show(0.0f, startLoading);
}

Routine LevelsManager::LoadRoutine() {
    // Both stages of a level share one scene, named after the level alone. LeaveLevelScene needs
    // the name to unload it.
    loadedSceneName_ = std::string(LevelName(level));
    // Shared with the callback, so the flag stays valid even if the routine is dropped before the
    // scene has loaded.
    auto loaded = std::make_shared<bool>(false);
    engine().LoadScene(loadedSceneName_, [loaded] { *loaded = true; });
    while (!*loaded) co_await NextFrame();  // a lambda inside co_await is freed twice by GCC 12

    // Opponent levels get the full bar and the archer, the tutorial the mini bar and no archer. If
    // the bar is missing, SetInstance gets null, so the previous level's bar does not stay
    // registered.
    const bool hasOpponent = HasOpponent();
    GameObject* full = ingameMenuFullGO.get();
    GameObject* mini = ingameMenuMiniGO.get();
    if (full) full->SetActive(hasOpponent);
    if (mini) mini->SetActive(!hasOpponent);
    GameObject* bar = hasOpponent ? full : mini;
    menus::IngameMenu::SetInstance(bar ? bar->GetComponentInChildren<menus::IngameMenu>(true) : nullptr);
    if (targets::ComputerArcher* archer = opponent.get()) archer->gameObject().SetActive(hasOpponent);

    menus::LoadingMenu* menu = LoadingMenuFor(level);
    // Waits out the rest of the minimum: a menu shown for 1.2 seconds stays 1.8 more, one shown
    // for 4 slides out without waiting.
    if (menu && menu->showTime() < kMinLoadingMenuTime) co_await WaitSeconds(kMinLoadingMenuTime - menu->showTime());

    Ref<LevelsManager> self(this);
    auto out = [self] {
        if (self) self->OnLoadingMenuOut();
    };
    if (menu) {
        menu->SlideOut(0.0f, out);
    } else {
        out();
    }
}

// The backdrop is put away and GameManager gets its archer and look limits while the screen is
// dark; the archer is null in the tutorial. Play begins from the fade-in's callback, so
// InitializeLevel comes before ShowFirstTimeMenusAndStartGame.
void LevelsManager::OnLoadingMenuOut() {
    Ref<LevelsManager> self(this);
    FadeOut(kSceneFadeOut, [self] {
        if (!self) return;
        if (targets::BackgroundPlane* plane = self->backgroundPlane.get()) plane->gameObject().SetActive(false);
        GameManager* game = Singletons::gameManager();
        if (game) {
            const LookLimits limits = LookLimitsOf(self->level);
            targets::ComputerArcher* archer = self->HasOpponent() ? self->opponent.get() : nullptr;
            game->InitializeLevel(archer, limits.horizontalTiltAllowed, limits.verticalTiltAllowed,
                                  limits.minHorizAngle, limits.maxHorizAngle, limits.minVertAngle, limits.maxVertAngle);
        }
        FadeIn(kSceneFadeIn, [] {
            if (GameManager* g = Singletons::gameManager()) g->ShowFirstTimeMenusAndStartGame();
        });
    });
}

// ---- leaving --------------------------------------------------------------------------------------

void LevelsManager::LeaveLevelScene(bool credits) {
    if (GameManager* game = Singletons::gameManager()) game->Deactivate();
    if (targets::BackgroundPlane* plane = backgroundPlane.get()) {
        plane->gameObject().SetActive(true);
        if (credits) {
            plane->ShowBackgroundCredits();
        } else {
            plane->ShowBackgroundDefault();
        }
    }
    // The name is empty when no level scene is loaded, as on the way from the credits to the main
    // menu. Clearing it keeps a second call from unloading the same scene again.
    if (!loadedSceneName_.empty()) {
        engine().UnloadScene(loadedSceneName_);
        loadedSceneName_.clear();
    }
}

void LevelsManager::FadeToLoadLevel() {
    Ref<LevelsManager> self(this);
    FadeOut(kSceneFadeOut, [self] {
        if (!self) return;
        self->LeaveLevelScene(false);
        FadeIn(kSceneFadeIn, [self] {
            // Level and stage are read only now, after both fades, so a change made in the
            // meantime, for instance by AdvanceLevel, decides what is loaded.
            if (self) self->LoadLevel(self->level, self->stage);
        });
    });
}

void LevelsManager::FadeToMainMenu() {
    Ref<LevelsManager> self(this);
    FadeOut(kSceneFadeOut, [self] {
        if (!self) return;
        // After the credits there is no scene left to unload, but this call still brings back the
        // default backdrop.
        self->LeaveLevelScene(false);
        FadeIn(kSceneFadeIn, [self] {
            if (self) self->ShowMainMenu();
        });
    });
}

void LevelsManager::ShowMainMenu() {
    if (menus::MainMenu* mainMenu = Singletons::mainMenu()) {
        mainMenu->gameObject().SetActive(true);
        mainMenu->Show(0.0f, {});
    }
}

// ---- progress -------------------------------------------------------------------------------------

void LevelsManager::OnStageWon(Stage wonStage) {
    ConfigurationManager& config = ConfigurationManager::Instance();
    // Winning a stage again changes nothing. The win is booked on the current level, so this has
    // to run before AdvanceLevel moves on.
    if (config.GetIsBeaten(level, wonStage)) return;
    config.SetIsBeaten(level, wonStage, true);
    if (wonStage == Stage::One) config.SetIsUnlocked(level, Stage::Two, true);
    // Winning Stage Two of Bjorn (1) unlocks Stage One of Fitzroy (2). Albert (3) is the last
    // level with a next opponent; without the bound, Leonard (4) would unlock Tutorial (5).
    if (wonStage == Stage::Two && int32_t(level) <= int32_t(Level::Albert)) {
        config.SetIsUnlocked(Level(int32_t(level) + 1), Stage::One, true);
    }
}

// Changes only the two fields; FadeToLoadLevel does the loading. Leonard and Tutorial keep their
// level but still go back to Stage One.
void LevelsManager::AdvanceLevel() {
    stage = Stage::One;
    if (int32_t(level) <= int32_t(Level::Albert)) level = Level(int32_t(level) + 1);
}

void LevelsManager::CallNextFrame(std::function<void()> action) { StartRoutine(NextFrameCall(std::move(action))); }

// The action is taken by value, so the routine owns it while waiting; a reference could dangle by
// the next frame.
Routine LevelsManager::NextFrameCall(std::function<void()> action) {
    co_await NextFrame();
    if (action) action();
}

// ---- credits --------------------------------------------------------------------------------------

void LevelsManager::FadeToCredits() {
    OnCreditsStarted.Raise();
    FadeMusicTo(MusicManager::Song::None, 3.0f, false);
    Ref<LevelsManager> self(this);
    FadeOut(kCreditsFade, [self] {
        if (!self) return;
        self->LeaveLevelScene(true);
        FadeMusicTo(MusicManager::Song::Credits, 3.0f, false);
        FadeIn(kCreditsFade, [self] {
            if (self) self->StartRoutine(self->ShowMosslineTrio());
        });
    });
}

Routine LevelsManager::ShowMosslineTrio() {
    co_await WaitSeconds(2.0f);
    ShowCreditsPerson(0);
}

// Each portrait's slide-out callback starts the next one: after index 2, index + 1 is 3, the size
// of the table, and the scrolling text follows. Without the portrait menu the text comes directly.
// The index is not checked here, so callers must keep it within the table.
void LevelsManager::ShowCreditsPerson(int index) {
    menus::LoadingMenuPortrait* menu = loadingMenuPortrait.get();
    if (!menu) {
        StartRoutine(ScrollCredits());
        return;
    }
    const CreditsPerson& person = kCreditsPeople[size_t(index)];
    if (index == 0) menu->gameObject().SetActive(true);
    Ref<LevelsManager> self(this);
    Ref<menus::LoadingMenuPortrait> shown(menu);
    menu->Show(LoadTextureResource(person.picture), TranslationManager::Instance().GetText(person.key),
               index == 0 ? 0.0f : 0.9f, [self, shown, index] {
                   if (!self || !shown) return;
                   shown->SlideOut(3.0f, [self, index] {
                       if (!self) return;
                       if (index + 1 < int(kCreditsPeople.size())) {
                           self->ShowCreditsPerson(index + 1);
                       } else {
                           self->StartRoutine(self->ScrollCredits());
                       }
                   });
               });
}

Routine LevelsManager::ScrollCredits() {
    co_await WaitSeconds(2.75f);
    menus::FullScreenText* text = fullscreenText.get();
    Ref<LevelsManager> self(this);
    // Runs when the text has scrolled through, and also when there is no text, because otherwise
    // the game would stay at the credits backdrop.
    auto done = [self] {
        if (!self) return;
        self->OnCreditsEnded.Raise();
        self->FadeToMainMenu();
    };
    if (!text) {
        done();
        co_return;
    }
    text->SetText(TranslationManager::Instance().GetText("Credits"));
    text->ScrollUp(done);
}

}  // namespace fw::core

#pragma once
// The catalogue of levels and stages and the conductor between stages: loads and leaves level scenes
// behind the loading menus and the screen fades, answers the per-level tables, records won stages
// and runs the way to the main menu and the credits.

#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <string>

#include "core/Level.h"
#include "menus/Menu.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "shooting/Ballistics.h"

namespace fw {
class GameObject;
}
namespace fw::menus {
class FullScreenText;
class LoadingMenu;
class LoadingMenuNoPortrait;
class LoadingMenuPortrait;
class MainMenu;
}  // namespace fw::menus
namespace fw::targets {
class BackgroundPlane;
class ComputerArcher;
}  // namespace fw::targets

namespace fw::core {

// How far the player may look at a level, and whether tilting turns the view.
struct LookLimits {
    bool horizontalTiltAllowed = false;
    bool verticalTiltAllowed = false;
    float minHorizAngle = -50.0f, maxHorizAngle = 50.0f;  // degrees
    float minVertAngle = -20.0f, maxVertAngle = 15.0f;    // degrees
};

class LevelsManager : public Component, public menus::IMenuParent {
public:
    static constexpr float kMinLoadingMenuTime = 3.0f;  // seconds a loading menu stays at least
    static constexpr float kSceneFadeOut = 0.3f;        // seconds
    static constexpr float kSceneFadeIn = 1.0f;         // seconds
    static constexpr float kCreditsFade = 5.0f;         // seconds
    static constexpr float kShootTolerance = 20.0f;     // degrees between the view and the arrow

    // ---- hooks --------------------------------------------------------------------------------
    void Awake() override;  // publishes the one instance (a second one removes itself)
    void Start() override;  // dark screen; the main menu, or the tutorial on a first run
    void OnDestroy() override;

    // ---- IMenuParent: the main menu's reports are ignored -------------------------------------
    void OnChildMenuFinished(menus::MenuCommand) override {}
    void OnChildMenuQuit() override {}

    // ---- level changes ------------------------------------------------------------------------
    // Makes this the current level and stage and loads it behind the loading menu.
    void LoadLevel(Level newLevel, Stage newStage);
    void StartNewGame() { LoadLevel(Level::Wilbur, Stage::One); }
    // Fades out, leaves the level scene, fades in and loads the current level and stage.
    void FadeToLoadLevel();
    // Fades out, leaves the level scene, fades in and shows the main menu.
    void FadeToMainMenu();
    // The credits: silence, the credits backdrop and song, the studio's three, the scrolling text.
    void FadeToCredits();
    // Marks the stage of the current level beaten and unlocks the next one.
    void OnStageWon(Stage wonStage);
    // Stage One of the next opponent; Leonard stays.
    void AdvanceLevel();
    // Runs the action once, on the next frame.
    void CallNextFrame(std::function<void()> action);

    // ---- tables -------------------------------------------------------------------------------
    static float BowStrength(Level level);
    static float OpponentAccuracy(Level level);
    static float OpponentChoosingDuration(Level level);  // seconds
    static float OpponentReleaseSpeed(Level level);      // units per second
    static LookLimits LookLimitsOf(Level level);
    float BowStrength() const { return BowStrength(level); }
    float OpponentAccuracy() const { return OpponentAccuracy(level); }
    float OpponentChoosingDuration() const { return OpponentChoosingDuration(level); }
    float OpponentReleaseSpeed() const { return OpponentReleaseSpeed(level); }
    static float Gravity() { return shooting::Ballistics::kGravity; }
    static float GetShootTolerance() { return kShootTolerance; }
    bool HasOpponent() const { return level != Level::Tutorial; }
    bool HasFox() const { return level != Level::Tutorial; }

    static LevelsManager* instance() { return instance_.get(); }
    const std::string& loadedSceneName() const { return loadedSceneName_; }

    // ---- fields -------------------------------------------------------------------------------
    bool kSkipTutorials = false;  // skip the first-time menus before a stage
    // When set before Start, the game starts straight into this level and stage (no main menu).
    std::optional<std::pair<Level, Stage>> startLevel;
    Level level = Level::Wilbur;  // the level being played, or the next to load
    Stage stage = Stage::One;

    Ref<targets::BackgroundPlane> backgroundPlane;  // among this object's children
    Ref<GameObject> ingameMenuFullGO;               // "Ingame Full Menu"
    Ref<GameObject> ingameMenuMiniGO;               // "Ingame Mini Menu"
    Ref<targets::ComputerArcher> opponent;          // the computer archer, found by type
    Ref<menus::LoadingMenuNoPortrait> loadingMenuNoPortrait;
    Ref<menus::LoadingMenuPortrait> loadingMenuPortrait;
    Ref<menus::FullScreenText> fullscreenText;  // the child "FullScreen Text"
    Event<> OnCreditsStarted;  // the game is over: the credits begin
    Event<> OnCreditsEnded;    // the credits text has run; the game fades to the main menu

private:
    menus::LoadingMenu* LoadingMenuFor(Level forLevel) const;
    Routine LoadRoutine();
    void OnLoadingMenuOut();
    // Deactivates the stage, shows the backdrop and unloads the level scene.
    void LeaveLevelScene(bool credits);
    void ShowMainMenu();
    Routine ShowMosslineTrio();
    void ShowCreditsPerson(int index);
    Routine ScrollCredits();
    Routine NextFrameCall(std::function<void()> action);
    void FindParts();

    std::string loadedSceneName_;
    static inline Ref<LevelsManager> instance_;
};

}  // namespace fw::core

// The stage flow on the whole persistent scene: the end of a stage, the target registry, pausing,
// the stage-start hints and the calm wind.
#include <gtest/gtest.h>

#include <limits>

#include "../GameScene.h"
#include "core/SoundSource.h"
#include "menus/IngameFullMenu.h"
#include "platform/Log.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingBackend.h"
#include "../platform/AudioTestClips.h"
#include "shooting/ArcherPosition.h"
#include "platform/render/TextMesh.h"

namespace fw::test {
namespace {

using core::GameManagerState;
using core::Level;
using core::Stage;

// Puts each test inside a running stage one against Bjorn with a single registered target, so
// whatever removes that target is what lets the stage end.
class RunningStage : public ::testing::Test {
protected:
    void SetUp() override {
        scene.UseBareRanges();
        scene.Frames(2);
        target = scene.AddTarget();
        ASSERT_TRUE(scene.PlayStage(Level::Bjorn, Stage::One));
        // Gives the player a lead over the opponent's 0, which decides how the end of the stage
        // turns out.
        scene.player().stageScore = 20;
    }
    bool Ended() { return !scene.game().isStageActive(); }
    shooting::ViewControls& view() { return *scene.game().playerArcherPosition->viewControls; }

    GameScene scene{GameScene::AnswerFirstTimeMenus};
    StandingTarget* target = nullptr;
};

TEST_F(RunningStage, TheStageIsPreparedAndRunning) {
    EXPECT_EQ(target->resets, 1);
    EXPECT_EQ(target->activations, 1);
    EXPECT_TRUE(scene.game().isShootingEnabled());
    EXPECT_FLOAT_EQ(scene.opponent().choosingDuration, 2.0f);  // the opponent read its level's figures
    EXPECT_EQ(scene.opponent().state, targets::ComputerArcher::State::SEARCHING);
    EXPECT_EQ(scene.opponent().opponentEnum, Level::Bjorn);
    EXPECT_TRUE(view().isActive);
    EXPECT_TRUE(view().lookControl()->allowVerticalTilting);
    EXPECT_FLOAT_EQ(view().lookControl()->horizontalRotation()->maximumX, 50.0f);
    // 410 − 360 = 50 equals the maximum checked above, so the limit itself is still valid, while
    // −51 is already too far to the other side.
    EXPECT_TRUE(scene.game().IsValidHorizAngle(410.0f));   // 50 after folding
    EXPECT_FALSE(scene.game().IsValidHorizAngle(-51.0f));
    EXPECT_EQ(scene.game().gameManagerState(), GameManagerState::Play);
    EXPECT_TRUE(scene.game().CanShowScoreTexts());
    auto* bar = dynamic_cast<menus::IngameFullMenu*>(menus::IngameMenu::instance());
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->opponentLabelText.get(), nullptr);
    EXPECT_EQ(bar->opponentLabelText->text, "Bjorn:");
    EXPECT_TRUE(bar->isShown());
    EXPECT_FALSE(scene.gui().areControlsFrozen());  // the bar unfroze them when it was in
}

// An ordinary stage ends a frame after its last target has gone; here the level alone has to hold
// it open for two seconds.
TEST(StageFlowStart, TheStageNeverEndsByItselfOnTheTutorialAlthoughNoTargetIsLeft) {
    GameScene scene(GameScene::AnswerFirstTimeMenus);
    scene.Frames(2);
    scene.levels().level = Level::Tutorial;
    scene.game().InitializeLevel(nullptr, false, false, -50.0f, 50.0f, -20.0f, 15.0f);
    scene.game().ActivateLevel();  // no tutorial script in the scene: nothing takes over
    // A paused stage does not end either, so being paused would let this test pass for the wrong
    // reason.
    ASSERT_FALSE(scene.game().isPaused());
    scene.Seconds(2.0f);
    EXPECT_TRUE(scene.game().isStageActive());
}

TEST(StageFlowStart, WithoutAPlayerArcherTheErrorIsLogged) {
    Engine engine;
    // The capture is in place before the component is created, so the error is counted whether it
    // is logged on waking or on the first frame.
    LogCapture log;
    engine.CreateGameObject("GameManager")->AddComponent<core::GameManager>();
    engine.Step(kFrame);
    EXPECT_EQ(log.Count(LogLevel::Error, "Player not found!"), 1);
}

// An injury leaves the target in the registry, while an escape removes it, drops the subscription
// and, as it was the last one, ends the stage a frame later.
TEST_F(RunningStage, AnInjuredTargetStaysRegistered) {
    target->FireInjuredEvent();
    scene.Frames(3);
    EXPECT_EQ(scene.game().GetTargets().size(), 1u);
    EXPECT_FALSE(Ended());
    target->FireEscapeEvent();
    scene.Frames(1);
    EXPECT_TRUE(scene.game().GetTargets().empty());
    EXPECT_EQ(target->OnTargetEvent.listenerCount(), 0u);
    EXPECT_TRUE(Ended());
}

TEST_F(RunningStage, ATargetDestroyedWithoutAWordCountsAsGone) {
    // After this the target member dangles, which is why the test asks the game from here on and
    // not the target.
    scene.engine.Destroy(&target->gameObject());  // neither Destroyed nor Escaped was raised
    scene.Frames(2);
    EXPECT_TRUE(Ended());
}

TEST_F(RunningStage, ASpawnerWithMoreTargetsKeepsTheStageOpen) {
    auto* spawner = scene.engine.CreateGameObject("Catapult")->AddComponent<TestSpawner>();
    scene.game().RegisterTargetSpawner(spawner);
    scene.game().RegisterTargetSpawner(spawner);
    EXPECT_EQ(scene.game().targetSpawnerCount(), 1u);
    target->FireDestroyedEvent();
    // The registry is empty now, yet ten frames pass without an end because the spawner still
    // reports more targets to come.
    scene.Frames(10);
    EXPECT_FALSE(Ended());
    // Changing this flag raises no event, so the stage can end only if the game asks the spawner
    // again on the next frame.
    spawner->hasMore = false;
    scene.Frames(1);
    EXPECT_TRUE(Ended());
}

// An empty registry is not enough: the view must also be at its starting position. The condition
// is checked again later, so the end is delayed and not lost.
TEST_F(RunningStage, TheStageWaitsForTheViewToComeBack) {
    view().SetIsStartingPosition(false);  // a shot is being watched
    target->FireEscapeEvent();
    scene.Frames(10);
    EXPECT_FALSE(Ended());
    view().SetIsStartingPosition(true);
    scene.Frames(1);
    EXPECT_TRUE(Ended());
}

TEST_F(RunningStage, APausedStageDoesNotEnd) {
    scene.game().Pause();
    // The last target goes while the game is paused, so the ending has to be found from the empty
    // registry after Unpause, not from an event at the time.
    target->Deactivate();  // leaves the registry directly
    scene.Frames(10);
    EXPECT_FALSE(Ended());
    scene.game().Unpause();
    scene.Frames(1);
    EXPECT_TRUE(Ended());
}

TEST_F(RunningStage, EndingTheStageStopsPlayAndCountsTheStage) {
    target->FireDestroyedEvent();
    scene.Frames(1);
    EXPECT_TRUE(scene.game().isPaused());
    EXPECT_FALSE(scene.game().isShootingEnabled());
    EXPECT_FALSE(scene.opponent().loadedArrowControls);  // the opponent's arrow is unloaded
    EXPECT_TRUE(scene.gui().areControlsFrozen());
    EXPECT_EQ(scene.config().askForReview_stagesPlayed(), 1);
    // The level stays activated although its stage is over; leaving the level is what clears this
    // flag.
    EXPECT_TRUE(scene.game().activated());
    // The scores are compared once the floating texts are in the bar.
    ASSERT_TRUE(scene.RunUntil(
        [&] { return scene.game().gameManagerState() == GameManagerState::ShowingNextStageMenu; }, 1.0f));
    EXPECT_FALSE(scene.game().CanShowScoreTexts());
}

// One more than 2147483647 would overflow a signed 32-bit integer, which is undefined in C++, so
// the counter must stay where it is while the stage still ends normally.
TEST_F(RunningStage, TheStageCountStopsAtItsLargestValueInsteadOfWrapping) {
    scene.config().SetAskForReview_stagesPlayed(std::numeric_limits<int32_t>::max());
    target->FireDestroyedEvent();
    scene.Frames(1);
    EXPECT_TRUE(Ended());
    EXPECT_EQ(scene.config().askForReview_stagesPlayed(), std::numeric_limits<int32_t>::max());
}

TEST_F(RunningStage, TheOpponentSpeaksWhenTheStageIsDecided) {
    auto* audio = scene.engine.AddSystem(std::make_unique<AudioSystem>(AudioOptions{AudioOutput::Recording}));
    target->FireDestroyedEvent();  // the player leads 20 to 0: the opponent has lost
    ASSERT_TRUE(scene.RunUntil(
        [&] { return scene.game().gameManagerState() == GameManagerState::ShowingNextStageMenu; }, 1.0f));
    scene.Frames(60);
    bool spoke = false;
    // Other clips may be recorded as well, so one match among them is enough, whatever its
    // position.
    for (const auto& play : audio->recorder()->plays()) spoke |= play.clip == "Opponents/Bjorn/Loss";
    EXPECT_TRUE(spoke) << "the paused opponent still says its line";
}

// Pausing is a switch and not a counter: one Unpause undoes two Pauses, and each event is raised
// only on a real change.
TEST_F(RunningStage, PausingTwiceAndResumingOnceResumes) {
    int paused = 0, unpaused = 0;
    Subscription p = scene.game().OnPaused.Subscribe([&] { ++paused; });
    Subscription u = scene.game().OnUnpaused.Subscribe([&] { ++unpaused; });
    scene.game().Pause();
    EXPECT_TRUE(scene.gui().areControlsFrozen());
    // The second Pause must not store the frozen state again. The first one found the controls
    // free and froze them; storing "frozen" now would leave them frozen after Unpause.
    scene.game().Pause();
    EXPECT_EQ(paused, 1);
    scene.game().Unpause();
    EXPECT_FALSE(scene.game().isPaused());
    EXPECT_TRUE(scene.game().isShootingEnabled());
    EXPECT_FALSE(scene.gui().areControlsFrozen());  // not frozen when the first pause came
    scene.game().Unpause();
    EXPECT_EQ(unpaused, 1);
}

TEST_F(RunningStage, LeavingTheLevelDeactivatesTheStage) {
    scene.levels().FadeToMainMenu();
    ASSERT_TRUE(scene.RunUntil([&] { return !scene.game().activated(); }, 1.0f));
    EXPECT_FALSE(scene.game().isStageActive());
    EXPECT_TRUE(scene.game().GetTargets().empty());
    EXPECT_FALSE(view().isActive);
    scene.Frames(2);
    EXPECT_FALSE(scene.engine.IsSceneLoaded("Bjorn"));
}

// ---- hints ----------------------------------------------------------------------------------------

struct HintCase {
    // Used as the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    std::vector<const char*> shown;  // hint flags already set
    bool tilt;
    int stagesPlayed;
    Level level;
    const char* expected;  // null: no hint
    const char* shownText = nullptr;  // under mouse controls: the key of the text shown for `expected`
};

class StageStartHint : public ::testing::TestWithParam<HintCase> {};

// Sets the flags, tilt and stage count, starts the level and compares the notification. No frame
// is run after ActivateLevel, so the hint must be up as soon as that call returns.
TEST_P(StageStartHint, ShowsTheFirstHintWhoseConditionHolds) {
    const HintCase& c = GetParam();
    GameScene scene([&](core::ConfigurationManager& config) {
        GameScene::AnswerFirstTimeMenus(config);
        config.SetIsTiltControl(c.tilt);
        config.SetAskForReview_stagesPlayed(c.stagesPlayed);
        // A failed ASSERT returns from this lambda and not from the test, so the scene would still
        // be built with the remaining flags unset.
        for (const char* flag : c.shown) ASSERT_TRUE(config.SetBoolSetting(flag, true)) << flag;
    });
    scene.Frames(2);
    if (c.shownText) scene.gui().useEditorControls = true;  // a desktop without a touch screen
    scene.levels().level = c.level;
    const auto limits = core::LevelsManager::LookLimitsOf(c.level);
    // The level's own limits decide which tilt hint can apply: Bjorn leads to the vertical one and
    // Wilbur to the horizontal one.
    scene.game().SetTiltControl(limits.horizontalTiltAllowed, limits.verticalTiltAllowed, -50, 50, -20, 15);
    scene.game().ActivateLevel();
    auto* text = scene.gui().notificationText.get();
    if (!c.expected) {
        EXPECT_EQ(scene.gui().notificationStatus(), menus::GUIManager::NotificationStatus::Nothing);
        return;
    }
    EXPECT_EQ(text->text, GameScene::Text(c.shownText ? c.shownText : c.expected));
    // The flag is named after the hint and not after the text shown, so showing
    // Message_CancelShot_Mouse sets hasShownMessage_CancelShot, and both texts count as the same
    // hint.
    EXPECT_EQ(scene.config().GetBoolSetting(std::string("hasShown") + c.expected), true);
    EXPECT_FLOAT_EQ(scene.gui().notificationRestDuration(), 3.0f);
}

// The five hints that come before the cancel-shot hint under tilt control, so with these set a
// case at five stages reaches that one.
const std::vector<const char*> kAllTiltHints = {"hasShownMessage_YourChallengeBegins", "hasShownMessage_VerticalTilt",
                                                "hasShownMessage_HorizontalTilt", "hasShownMessage_ViewControls",
                                                "hasShownMessage_DrawBowSlowDown"};

// A case with an expected text leaves that hint as the first whose condition holds. AlwaysFirst
// has 9 stages played and no flags set, so later hints would qualify too and the challenge text
// must still win. CancelShotWithoutTilt sets just the first flag: without tilt control the tilt,
// view and slow-down hints are passed over, and 5 stages reach the cancel-shot hint. On Wilbur at
// 3 the vertical and view-control flags are unset and still nothing shows.
INSTANTIATE_TEST_SUITE_P(
    Priorities, StageStartHint,
    ::testing::Values(
        HintCase{"AlwaysFirst", {}, true, 9, Level::Bjorn, "Message_YourChallengeBegins"},
        HintCase{"Vertical", {"hasShownMessage_YourChallengeBegins"}, true, 0, Level::Bjorn, "Message_VerticalTilt"},
        HintCase{"HorizontalOnWilbur",
                 {"hasShownMessage_YourChallengeBegins"},
                 true,
                 0,
                 Level::Wilbur,
                 "Message_HorizontalTilt"},
        HintCase{
            "ViewControlsAfterThree",
            {"hasShownMessage_YourChallengeBegins", "hasShownMessage_VerticalTilt", "hasShownMessage_HorizontalTilt"},
            true,
            3,
            Level::Bjorn,
            "Message_ViewControls"},
        HintCase{"NothingOnWilburAtThree",
                 {"hasShownMessage_YourChallengeBegins", "hasShownMessage_HorizontalTilt"},
                 true,
                 3,
                 Level::Wilbur,
                 nullptr},
        HintCase{"SlowDownAfterFour",
                 {"hasShownMessage_YourChallengeBegins", "hasShownMessage_VerticalTilt",
                  "hasShownMessage_HorizontalTilt", "hasShownMessage_ViewControls"},
                 true,
                 4,
                 Level::Bjorn,
                 "Message_DrawBowSlowDown"},
        HintCase{"CancelShotAfterFive", kAllTiltHints, true, 5, Level::Bjorn, "Message_CancelShot"},
        HintCase{"CancelShotWithoutTilt",
                 {"hasShownMessage_YourChallengeBegins"},
                 false,
                 5,
                 Level::Bjorn,
                 "Message_CancelShot"},
        HintCase{"FoxAfterCancelShot",
                 {"hasShownMessage_YourChallengeBegins", "hasShownMessage_CancelShot"},
                 false,
                 5,
                 Level::Wilbur,
                 "Message_Fox"},
        HintCase{"NoFoxOnTheTutorial",
                 {"hasShownMessage_YourChallengeBegins", "hasShownMessage_CancelShot"},
                 false,
                 5,
                 Level::Tutorial,
                 nullptr},
        // With the mouse standing in for the fingers, the hints say what the mouse and keys do.
        HintCase{"ChallengeWithTheMouse", {}, true, 0, Level::Bjorn, "Message_YourChallengeBegins",
                 "Message_YourChallengeBegins"},
        HintCase{"VerticalWithTheMouse", {"hasShownMessage_YourChallengeBegins"}, true, 0, Level::Bjorn,
                 "Message_VerticalTilt", "Message_VerticalTilt_Mouse"},
        HintCase{"HorizontalWithTheMouse", {"hasShownMessage_YourChallengeBegins"}, true, 0, Level::Wilbur,
                 "Message_HorizontalTilt", "Message_HorizontalTilt_Mouse"},
        HintCase{"ViewControlsWithTheMouse",
                 {"hasShownMessage_YourChallengeBegins", "hasShownMessage_VerticalTilt",
                  "hasShownMessage_HorizontalTilt"},
                 true, 3, Level::Bjorn, "Message_ViewControls", "Message_ViewControls_Mouse"},
        HintCase{"SlowDownWithTheMouse",
                 {"hasShownMessage_YourChallengeBegins", "hasShownMessage_VerticalTilt",
                  "hasShownMessage_HorizontalTilt", "hasShownMessage_ViewControls"},
                 true, 4, Level::Bjorn, "Message_DrawBowSlowDown", "Message_DrawBowSlowDown"},
        HintCase{"CancelShotWithTheMouse", kAllTiltHints, true, 5, Level::Bjorn, "Message_CancelShot",
                 "Message_CancelShot_Mouse"}),
    [](const auto& p) { return std::string(p.param.name); });

// ---- wind -----------------------------------------------------------------------------------------

TEST(Wind, IsCalmAfterEveryLevelInitialisationWithoutWindObjects) {
    GameScene scene(GameScene::AnswerFirstTimeMenus);
    scene.Frames(2);
    // Starts from a real wind, so the calm found below must come from InitializeLevel and not from
    // the initial values.
    scene.game().windStrength = 3.0f;
    scene.game().windDirection = {1.0f, 0.0f, 0.0f};
    scene.game().InitializeLevel(nullptr, true, true, -50, 50, -20, 15);
    EXPECT_EQ(scene.game().GetWindVelocity(), Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(scene.game().GetRelativeWindStrength(), 0.0f);
    EXPECT_EQ(scene.game().windType(), core::WindType::None);
    EXPECT_FALSE(scene.game().windZoneTransform);
}

TEST(Wind, TakesTheZonesDirectionAndStopsItsSound) {
    GameScene scene(GameScene::AnswerFirstTimeMenus);
    // The stage flow looks for the wind's objects when it wakes; these come later, so hand them over.
    GameObject* zone = scene.engine.CreateGameObject("WindZone");
    // A turn of 90 degrees about y carries forward, (0, 0, 1), to (1, 0, 0), the direction
    // expected below; sine and cosine round, hence the tolerance.
    zone->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    scene.engine.CreateGameObject("WeatherVane");
    auto& game = scene.game();
    game.windZoneTransform = zone;
    game.weatherVaneGO = scene.engine.Find("WeatherVane");
    core::SoundSource* sound = game.windSound.get();
    ASSERT_NE(sound, nullptr);
    scene.engine.AddSystem(std::make_unique<AudioSystem>(AudioOptions{AudioOutput::Recording}));
    scene.Frames(2);
    sound->clips = {SineClip("wind", 5.0)};
    sound->Play();
    scene.Frames(1);
    // Makes sure the sound really runs, or the final check that it has stopped would prove
    // nothing.
    ASSERT_TRUE(sound->IsPlaying());
    game.windStrength = 4.0f;
    game.SetWindType(core::WindType::ChangesWithTime);
    // A strength of 4 gives 0.8, which fits a full strength of 5: 4 / 5 = 0.8.
    EXPECT_FLOAT_EQ(game.GetRelativeWindStrength(), 0.8f);
    game.InitializeLevel(nullptr, true, true, -50, 50, -20, 15);
    EXPECT_NEAR(game.windDirection.x, 1.0f, 1e-5f);
    EXPECT_NEAR(game.windDirection.z, 0.0f, 1e-5f);
    EXPECT_EQ(game.GetWindVelocity(), Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_FALSE(sound->IsPlaying());
}

}  // namespace
}  // namespace fw::test

// The in-game bar of the real game, headless: it rises when shooting starts, points fly into it, its
// pause button pauses the stage once and the pause menu brings it back.
#include <gtest/gtest.h>

#include <string>

#include "GameScene.h"
#include "core/CameraManager.h"
#include "core/Layers.h"
#include "game/ShootingTemplates.h"
#include "menus/IngameFullMenu.h"
#include "menus/IngameMiniMenu.h"
#include "menus/PauseMenu.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/Physics.h"
#include "platform/audio/RecordingBackend.h"
#include "platform/render/Material.h"
#include "platform/render/Screen.h"
#include "platform/render/TextMesh.h"
#include "targets/ObjectPool.h"
#include "targets/OpponentWidget.h"
#include "targets/ScoreText.h"
#include "targets/ScoreTextManager.h"

namespace fw::test {
namespace {

using menus::IngameMenu;

// Resolves the path from the component's own transform and gives null when no object lies there.
// The tests below dereference the result at once, so a renamed node in the bar's tree stops them
// there.
GameObject* Descendant(const Component& c, std::string_view path) {
    Transform* t = c.transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

// Brings the game to Wilbur's first stage before each test body runs, so the bar is already on its
// way up when the body starts. The fixture owns the scene, while audio and bar are plain pointers
// that it never deletes. A failed ASSERT in SetUp makes gtest skip the body, which is why the
// bodies use both pointers unchecked.
class IngameBar : public ::testing::Test {
protected:
    void SetUp() override {
        // The recording output gives recorder() the list that Plays counts. It is added before the
        // stage starts, so the list also holds sounds from the loading phase.
        audio = scene.engine.AddSystem(std::make_unique<AudioSystem>(AudioOptions{AudioOutput::Recording}));
        scene.Frames(2);
        ASSERT_TRUE(scene.PlayStage(core::Level::Wilbur, core::Stage::One));
        // The cast gives null if the current bar is of another kind, such as the mini bar, and the
        // next check then stops the test.
        bar = dynamic_cast<menus::IngameFullMenu*>(IngameMenu::instance());
        ASSERT_NE(bar, nullptr);
        ASSERT_NE(bar->menuCamera.get(), nullptr);
        ASSERT_NE(bar->menuSliderTransform.get(), nullptr);
    }
    bool RunUntilShown() {
        return scene.RunUntil([&] { return bar->state() == IngameMenu::State::Shown; }, 3.0f);
    }
    Vector3 ScreenPointOf(const GameObject& g) const { return bar->menuCamera->WorldToScreenPoint(g.transform().position()); }
    // Counts exact clip names over the whole recording, which is never cleared here. A test that
    // cares about one action must take the count before it and compare the difference.
    int Plays(std::string_view clip) const {
        int n = 0;
        for (const auto& play : audio->recorder()->plays()) n += play.clip == clip;
        return n;
    }

    GameScene scene{GameScene::AnswerFirstTimeMenus};
    AudioSystem* audio = nullptr;
    menus::IngameFullMenu* bar = nullptr;
};

TEST_F(IngameBar, RisesAtTheBottomEdgeWhenShootingStartsWithTheLabelsTheScoresAndThePortrait) {
    EXPECT_NE(bar->state(), IngameMenu::State::Hidden) << "shooting is on: the bar is on its way";
    const float hiddenY = bar->hiddenPosition.y;
    scene.Frames(20);
    // Sampled after 20 frames, the slider must lie strictly between its two ends. A bar that jumps
    // straight to its place fails the upper check, and one that has not started fails the lower
    // one.
    const float midwayY = bar->menuSliderTransform->transform().localPosition().y;
    EXPECT_GT(midwayY, hiddenY);
    EXPECT_LT(midwayY, bar->shownPosition().y);
    ASSERT_TRUE(RunUntilShown());
    EXPECT_NEAR(bar->menuSliderTransform->transform().localPosition().y - hiddenY, IngameMenu::kShownOffset, 1e-4f);
    EXPECT_GE(Plays("Sounds/Menu/SlideIn"), 1);

    EXPECT_EQ(Descendant(*bar, "MenuSlider/InGameMenuDisplay/MainFrame/PlayerScoreBoard/PlayerScoreLabel")
                  ->GetComponent<TextMesh>()->text, GameScene::Text("You") + ":");
    EXPECT_EQ(bar->opponentLabelText->text, "Wilbur:");
    EXPECT_EQ(bar->playerScoreText->text, "0");
    EXPECT_EQ(bar->opponentScoreText->text, "0");

    // Everything the bar shows sits in the bottom fifth of the view, the player's on the left and the
    // opponent's with the portrait on the right, and the middle of the view stays free.
    const float w = float(Screen::Width()), h = float(Screen::Height());
    const Vector3 player = bar->playerScoreScreenPosition, opponent = bar->opponentScoreScreenPosition;
    const Vector3 face = ScreenPointOf(bar->opponentWidget->gameObject());
    const Vector3 pause = ScreenPointOf(*bar->pauseButtonTransform);
    // Screen y grows upwards from the bottom edge, so with a height of 600 each point must lie
    // between 0 and 120.
    for (const Vector3& p : {player, opponent, face, pause}) {
        EXPECT_GT(p.x, 0.0f);
        EXPECT_LT(p.x, w);
        EXPECT_GT(p.y, 0.0f);
        EXPECT_LT(p.y, 0.2f * h);
    }
    // The 0.45 and 0.55 limits keep a gap round the centre: at a width of 1000 the player's score
    // is left of 450 and the opponent's right of 550.
    EXPECT_LT(player.x, 0.45f * w);
    EXPECT_GT(opponent.x, 0.55f * w);
    EXPECT_GT(face.x, opponent.x) << "the portrait stands beside the opponent's score";
    // A ray through the centre of the view may meet no collider on the Menu layer within
    // kTouchRayLength, or the bar would lie under touches meant for the bow.
    Ray middle = bar->menuCamera->ScreenPointToRay({w * 0.5f, h * 0.5f, 0.0f});
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(middle.origin, middle.direction, hit, IngameMenu::kTouchRayLength,
                                  core::Layers::Mask(core::Layers::Layer::Menu)));
    // Everything of the bar is drawn by its own camera alone.
    bool allOnMenuLayer = true;
    // A std::function is needed because the lambda calls itself by name. The &= keeps the flag
    // false once a single object is on another layer, however deep it hangs in the tree.
    std::function<void(const GameObject&)> visit = [&](const GameObject& g) {
        allOnMenuLayer &= g.layer() == int(core::Layers::Layer::Menu);
        for (const auto& child : g.children()) visit(*child);
    };
    visit(bar->gameObject());
    EXPECT_TRUE(allOnMenuLayer);
    // This is the other half of the rule: if the main camera drew the Menu layer too, the bar
    // would appear a second time in the scene.
    EXPECT_FALSE(core::CameraManager::Instance()->MainCamera()->DrawsLayer(int(core::Layers::Layer::Menu)));
}

TEST_F(IngameBar, OnlyTheScoreTextCameraDrawsTheFloatingTexts) {
    // A text floats two units before the score-text camera, wherever that is in the world: a scenery
    // or chase camera that saw the layer too would show it a second time, out in the range.
    const int layer = int(core::Layers::Layer::ScoreBar);
    EXPECT_TRUE(core::Singletons::scoreTextCamera()->DrawsLayer(layer));
    EXPECT_FALSE(core::CameraManager::Instance()->MainCamera()->DrawsLayer(layer));
    // The chase camera is made fresh from its template, so the layers checked are the ones the
    // template gives it.
    GameObject* chase = scene.engine.Instantiate(game::kArrowFollowCameraTemplate);
    ASSERT_NE(chase, nullptr);
    EXPECT_FALSE(chase->GetComponentInChildren<Camera>(true)->DrawsLayer(layer));
}

TEST_F(IngameBar, AScoredHitsTextsFlyIntoTheBarWhichThenShowsThePoints) {
    ASSERT_TRUE(RunUntilShown());
    ASSERT_FALSE(scene.game().GetTargets().empty());
    targets::ArrowTarget* target = scene.game().GetTargets().front().get();
    // The capture has to exist before the hit is credited, or a warning logged during CreditHit
    // would be missed.
    LogCapture log;
    const int before = scene.player().stageScore;
    target->CreditHit(&scene.player(), 40, target->transform().position(), targets::ScoreTextStyle{});
    // The gain is measured instead of assumed to be 40, and the later checks on the bar compare
    // with this number.
    const int credited = scene.player().stageScore - before;
    ASSERT_GT(credited, 0);
    EXPECT_EQ(log.Count(LogLevel::Warning, "no score text"), 0);
    targets::ScoreTextManager* texts = core::Singletons::scoreTextManager();
    ASSERT_FALSE(texts->scoreTexts.empty());
    // A borrowed pointer to an entry of the manager's collection. It is not used again once the
    // test has waited for that collection to become empty.
    targets::ScoreText* text = texts->scoreTexts.begin()->get();
    EXPECT_EQ(text->textMesh->gameObject().name(), "TextMesh");
    EXPECT_EQ(text->textMesh->gameObject().layer(), int(core::Layers::Layer::ScoreBar));
    ASSERT_NE(text->textMeshShadow.get(), nullptr);
    EXPECT_NE(text->textMesh->color.r, text->textMeshShadow->color.r);

    // The player's texts hover until the player's view is back, and the bar has not had the points yet.
    scene.Seconds(2.5f);
    EXPECT_EQ(text->state(), targets::ScoreText::State::Rising);
    EXPECT_EQ(bar->playerScore, 0);
    // The event is raised by hand in place of a real camera return. The text was still Rising
    // after 2.5 seconds, so this is what sends it on its way.
    scene.player().OnArcherArrowCameraReturned.Raise();
    Camera* textCamera = core::Singletons::scoreTextCamera();
    ASSERT_TRUE(scene.RunUntil([&] { return text->state() == targets::ScoreText::State::MovingToIngameMenu; }, 1.0f));
    // On its way it heads for the player's score on the bar.
    auto screenGap = [&] {
        // Both points are flattened to z = 0, so only the gap on the screen counts and depth plays
        // no part.
        const Vector3 seen = textCamera->WorldToScreenPoint(text->transform().position());
        const Vector3 goal = bar->playerScoreScreenPosition;
        return math::Distance(Vector3(seen.x, seen.y, 0.0f), Vector3(goal.x, goal.y, 0.0f));
    };
    const float startGap = screenGap();
    scene.Frames(6);
    // Six frames must close more than three tenths of the gap: from 400 pixels it has to fall
    // below 280.
    EXPECT_LT(screenGap(), startGap * 0.7f);
    ASSERT_TRUE(scene.RunUntil([&] { return texts->scoreTexts.empty(); }, 5.0f));
    // The bar's total is compared only after the last text has gone. Equality with the credited
    // points shows that they arrived once, neither lost nor doubled.
    EXPECT_EQ(bar->playerScore, credited);
    EXPECT_EQ(bar->playerScoreText->text, std::to_string(credited));
    EXPECT_EQ(bar->opponentScoreText->text, "0");
    EXPECT_GE(Plays("Sounds/Menu/PlayerScored"), 1);

    // The next stage starts from nothing again.
    bar->ResetScores(std::string("Bjorn"));
    EXPECT_EQ(bar->playerScoreText->text, "0");
    EXPECT_EQ(bar->opponentLabelText->text, "Bjorn:");
}

TEST_F(IngameBar, ThePauseButtonPausesTheStageOnceAndThePauseMenuBringsTheBarBack) {
    ASSERT_TRUE(RunUntilShown());
    int paused = 0, unpaused = 0;
    // The handlers hold references to the counters. Declared after them, the subscriptions are
    // destroyed first, so the references stay valid for as long as the handlers are subscribed.
    Subscription p = scene.game().OnPaused.Subscribe([&] { ++paused; });
    Subscription u = scene.game().OnUnpaused.Subscribe([&] { ++unpaused; });
    const float w = float(Screen::Width()), h = float(Screen::Height());

    EXPECT_FALSE(bar->ProcessTouchBegan(3, {w * 0.5f, h * 0.5f})) << "the middle of the view is the bow's";
    EXPECT_EQ(paused, 0);
    const Vector3 button = ScreenPointOf(*bar->pauseButtonTransform);
    // The loading menu has already played this clip, so only the difference from this count
    // belongs to the bar.
    const int slideOuts = Plays("Sounds/Menu/SlideOut");  // the loading menu's before
    EXPECT_TRUE(bar->ProcessTouchBegan(3, {button.x, button.y}));
    EXPECT_EQ(paused, 1);
    EXPECT_TRUE(scene.game().isPaused());
    EXPECT_EQ(bar->state(), IngameMenu::State::SlidingOut);
    EXPECT_EQ(Plays("Sounds/Menu/SlideOut") - slideOuts, 0) << "recorded only once the frame runs";
    scene.Frames(3);
    EXPECT_LT(bar->pauseButtonTransform->transform().localPosition().z, bar->originalPauseButtonPos.z)
        << "the button sinks into its board";
    // A second press while the bar leaves only presses the button again.
    const Vector3 again = ScreenPointOf(*bar->pauseButtonTransform);
    EXPECT_TRUE(bar->ProcessTouchBegan(3, {again.x, again.y}));
    EXPECT_EQ(paused, 1);
    EXPECT_EQ(bar->state(), IngameMenu::State::SlidingOut);

    menus::PauseMenu* pause = core::Singletons::pauseMenu();
    ASSERT_NE(pause, nullptr);
    // Hidden is the hand-over point: by then the bar's object is inactive, its button is back at
    // its old depth, and the pause menu is active with the bar as its parent.
    ASSERT_TRUE(scene.RunUntil([&] { return bar->state() == IngameMenu::State::Hidden; }, 1.0f));
    EXPECT_FALSE(bar->gameObject().activeSelf());
    EXPECT_EQ(bar->pauseButtonTransform->transform().localPosition().z, bar->originalPauseButtonPos.z);
    EXPECT_TRUE(pause->gameObject().activeSelf());
    EXPECT_EQ(pause->menuParent(), bar);
    // Both presses sound, but the bar slides out only once, which matches the single pause counted
    // above.
    EXPECT_EQ(Plays("Sounds/Menu/ButtonPress"), 2);
    EXPECT_EQ(Plays("Sounds/Menu/SlideOut") - slideOuts, 1);

    // The player resumes: the bar slides back, then the stage runs on.
    ASSERT_TRUE(scene.RunUntil([&] { return pause->state() == menus::Menu::State::Shown; }, 4.0f));
    scene.engine.input().KeyPressed(Key::Escape);  // the back key chooses the Resume board
    // A frame runs between key down and key up, so the game gets to see the key held.
    scene.Frames(1);
    scene.engine.input().KeyReleased(Key::Escape);
    ASSERT_TRUE(scene.RunUntil([&] { return pause->chosenCommand() == menus::Menu::Command::Resume; }, 0.5f));
    // Resuming has a fixed order: the bar starts to slide in while the game is still paused, and
    // only when it is Shown has the pause ended.
    ASSERT_TRUE(scene.RunUntil([&] { return bar->state() == IngameMenu::State::SlidingIn; }, 2.0f));
    EXPECT_TRUE(scene.game().isPaused()) << "play waits until the bar is in";
    EXPECT_EQ(pause->menuParent(), nullptr);
    ASSERT_TRUE(RunUntilShown());
    EXPECT_FALSE(scene.game().isPaused());
    EXPECT_FALSE(bar->isPaused);
    EXPECT_EQ(paused, 1);
    EXPECT_EQ(unpaused, 1);
    EXPECT_FALSE(scene.gui().areControlsFrozen());
}

TEST_F(IngameBar, ScoreSoundsPlayOnlyWithSoundOnWhileTheBarIsShownButThePointsCountAlways) {
    ASSERT_TRUE(RunUntilShown());
    struct Case {
        bool sound, shown;
        int plays;
    };
    int expectedTotal = 0;
    // The rows cover the four combinations of the two conditions, and only sound on with the bar
    // shown gives a play. The shown rows come first, so SlideIn is called on a bar that is already
    // up.
    for (const Case& c : {Case{true, true, 1}, Case{false, true, 0}, Case{true, false, 0}, Case{false, false, 0}}) {
        SCOPED_TRACE(std::string(c.sound ? "sound on" : "sound off") + (c.shown ? ", shown" : ", hidden"));
        scene.config().SetSound(c.sound);
        // The event is sent after the setting is stored, and the bar's playAudio must then agree
        // with it.
        scene.config().SendOnConfigurationChangedEvent();
        EXPECT_EQ(bar->playAudio, c.sound);
        if (c.shown) {
            bar->SlideIn({});
            ASSERT_TRUE(RunUntilShown());
        } else {
            // With true the bar is Hidden at once, without a frame being run. With false, as in a
            // later test, it goes through SlidingOut.
            bar->Hide(true);
            EXPECT_EQ(bar->state(), IngameMenu::State::Hidden);
        }
        const int player = Plays("Sounds/Menu/PlayerScored"), opponent = Plays("Sounds/Menu/OpponentScored");
        bar->AddToAllyScore(7);
        bar->AddToOpponentScore(5);
        // Sounds reach the recording only when a frame runs, so the counts are compared after this
        // one.
        scene.Frames(1);
        expectedTotal += 7;
        EXPECT_EQ(Plays("Sounds/Menu/PlayerScored") - player, c.plays);
        EXPECT_EQ(Plays("Sounds/Menu/OpponentScored") - opponent, c.plays);
        EXPECT_EQ(bar->playerScore, expectedTotal);
        // Scores carry over between rows, hidden or not. After the fourth the player has 28, and
        // 28 / 7 * 5 gives the opponent's 20. The total is always a multiple of 7, so the division
        // is exact.
        EXPECT_EQ(bar->opponentScoreText->text, std::to_string(expectedTotal / 7 * 5));
    }
    for (const auto& play : audio->recorder()->plays()) {
        if (play.clip == "Sounds/Menu/PlayerScored") {
            EXPECT_FLOAT_EQ(play.volume, 0.3f);
        }
    }
}

TEST_F(IngameBar, TakingUpTheBowPutsTheBarAwayAtItsShownPlaceAndItComesBackThere) {
    ASSERT_TRUE(RunUntilShown());
    bar->Disable(true);
    EXPECT_FALSE(bar->gameObject().activeSelf());
    EXPECT_EQ(bar->state(), IngameMenu::State::Shown) << "disabling keeps the state";
    // isShown needs more than the Shown state: it is false while the object is inactive, and
    // Enable makes it true again without a new slide.
    EXPECT_FALSE(bar->isShown());
    bar->Enable();
    EXPECT_TRUE(bar->isShown());
    EXPECT_NEAR(bar->menuSliderTransform->transform().localPosition().y, bar->shownPosition().y, 1e-4f);
    bar->Hide(false);
    EXPECT_EQ(bar->state(), IngameMenu::State::SlidingOut);
    // The extra tenth of a second lets the slide pass its end, so the last frame's timing does not
    // matter.
    scene.Seconds(IngameMenu::kSlideOutDuration + 0.1f);
    EXPECT_EQ(bar->state(), IngameMenu::State::Hidden);
    EXPECT_NEAR(bar->menuSliderTransform->transform().localPosition().y, bar->hiddenPosition.y, 1e-4f);
    bar->Hide(true);  // already away: nothing
    EXPECT_EQ(bar->state(), IngameMenu::State::Hidden);
}

TEST_F(IngameBar, TheOpponentsFacesAndTheArrowCameraShowOnThePortrait) {
    targets::OpponentWidget* widget = bar->opponentWidget.get();
    ASSERT_NE(widget, nullptr);
    Material* face = widget->material();
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->mainTexture, widget->opponentTexture);
    EXPECT_NE(widget->opponentTexture, nullptr);
    // The textures are compared as pointers, so a blank 4 by 4 picture is enough.
    TexturePtr picture = std::make_shared<Texture>(4, 4);
    bar->SetArrowCameraTexture(picture);
    EXPECT_EQ(face->mainTexture, picture);
    // Null means no arrow picture, and the portrait goes back to the opponent's own texture
    // instead of turning empty.
    bar->SetArrowCameraTexture(nullptr);
    EXPECT_EQ(face->mainTexture, widget->opponentTexture);
}

TEST(IngameMiniBar, ShowsOnlyThePauseButtonOnItsPoleAndSendsTextsToIt) {
    GameScene scene(GameScene::AnswerFirstTimeMenus);
    scene.Frames(2);
    GameObject* holder = &scene.engine.Find("ManagerObjects")->transform().Find("Menus/Ingame Mini Menu")->gameObject();
    // No stage is played here, so the test itself switches on the object that holds the mini bar.
    holder->SetActive(true);
    auto* bar = holder->GetComponentInChildren<menus::IngameMiniMenu>();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(Descendant(*bar, "MenuSlider/InGameMenuDisplay/MainFrame")->activeSelf());
    EXPECT_TRUE(Descendant(*bar, "MenuSlider/InGameMenuDisplay/LeftPoleMesh PauseButton")->activeSelf());
    bar->SlideIn({});
    ASSERT_TRUE(scene.RunUntil([&] { return bar->state() == IngameMenu::State::Shown; }, 2.0f));
    const Vector3 button = bar->menuCamera->WorldToScreenPoint(bar->pauseButtonTransform->transform().position());
    // With no score boards to aim at, both score positions fall on the pause button, so texts for
    // either side have a valid goal.
    EXPECT_EQ(bar->playerScoreScreenPosition, button);
    EXPECT_EQ(bar->opponentScoreScreenPosition, button);
    bar->AddToAllyScore(10);  // no scores on this bar: nothing to show, nothing breaks
}

}  // namespace
}  // namespace fw::test

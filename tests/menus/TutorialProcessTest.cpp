// The tutorial's script: its decisions after each shot, and the whole tutorial from a fresh data
// folder as a person plays it, with taps on the boards.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GameScene.h"
#include "PlayerHand.h"
#include "menus/CommandMenuBoard.h"
#include "menus/MainMenu.h"
#include "menus/ShowHowToShootMenu.h"
#include "menus/StaticMenuBoard.h"
#include "menus/TutorialMenu.h"
#include "menus/TutorialProcess.h"
#include "menus/VideoMenuBoard.h"
#include "platform/GameObject.h"
#include "platform/ScriptedInput.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageFile.h"
#include "platform/render/TextMesh.h"
#include "shooting/ArcherPosition.h"
#include "shooting/LookFromAcceleratorControl.h"
#include "shooting/ViewControls.h"
#include "targets/Animal.h"

namespace fw::test {
namespace {

using menus::Menu;
using menus::TutorialProcess;
using State = menus::TutorialState;
using EType = targets::TargetEvent::EType;

// The title a message menu shows: the text of its first static board.
std::string Title(const Menu* menu) {
    // A missing menu, board or text gives an empty title, so callers can compare the result
    // without checking each step first.
    if (!menu || menu->staticBoards().empty() || !menu->staticBoards().front()) return {};
    const TextMesh* text = menu->staticBoards().front()->text();
    return text ? text->text : std::string();
}

// ---- the decision after each shot ------------------------------------------------------------------

// The script on its own three boards, put into a step; the boards' events and the view's return come
// from the test.
class TutorialDecisions : public ::testing::Test {
protected:
    void SetUp() override {
        scene.UseBareRanges();
        scene.Frames(2);
        ASSERT_TRUE(scene.PlayStage(core::Level::Wilbur, core::Stage::One));
        GameObject* holder = scene.engine.CreateGameObject("TutorialProcess");
        tutorial = holder->AddComponent<TutorialProcess>();
        // The order matters: entries 0, 1 and 2 become the script's deer, boar and goat below, and
        // the test's Board enum indexes the same array.
        for (size_t i = 0; i < boards.size(); ++i) boards[i] = scene.AddTarget("Board " + std::to_string(i));
        tutorial->deer = boards[0];
        tutorial->boar = boards[1];
        tutorial->goat = boards[2];
        scene.Frames(2);
    }

    GameScene scene{GameScene::AnswerFirstTimeMenus};
    TutorialProcess* tutorial = nullptr;
    std::array<StandingTarget*, 3> boards{};  // deer, boar, goat
};

TEST_F(TutorialDecisions, OnlyTheStepsOwnBoardCountsWhenTheViewComesBack) {
    // The values are indexes into `boards`, so they must keep the order in which SetUp hands the
    // boards to the script.
    enum Board { Deer, Boar, Goat };
    struct Event {
        Board board;
        EType type;
    };
    // One shot: the events fire in their order, then the view returns once. An empty list stands
    // for a miss.
    struct Case {
        const char* name;
        State from;
        std::vector<Event> events;
        State to;
        const char* title;  // the message then shown; null for none
    };
    // When one shot both injures and kills the deer, the injury decides: the script goes to
    // DeerInjured and not to DeerKilled. The boar has no such step between, so a mere hit leaves
    // ShootingBoar as it is.
    const Case cases[] = {
        {"a miss", State::ShootingDeer, {}, State::ShootingDeer, nullptr},
        {"a hit on the deer", State::ShootingDeer, {{Deer, EType::Injured}}, State::DeerInjured, "YouHitIt!"},
        {"the deer killed at once", State::ShootingDeer, {{Deer, EType::Destroyed}}, State::DeerKilled, "WellDone!"},
        {"hit and killed by one shot", State::ShootingDeer, {{Deer, EType::Injured}, {Deer, EType::Destroyed}},
         State::DeerInjured, "YouHitIt!"},
        {"the boar killed in the deer's step", State::ShootingDeer, {{Boar, EType::Destroyed}}, State::ShootingDeer, nullptr},
        {"the deer hit again", State::DeerInjured, {{Deer, EType::Injured}}, State::DeerInjured, nullptr},
        {"the deer killed after a hit", State::DeerInjured, {{Deer, EType::Destroyed}}, State::DeerKilled, "WellDone!"},
        {"the deer hit when it is down", State::ShootingBoar, {{Deer, EType::Injured}}, State::ShootingBoar, nullptr},
        {"the boar only hit", State::ShootingBoar, {{Boar, EType::Injured}}, State::ShootingBoar, nullptr},
        {"the goat killed in the boar's step", State::ShootingBoar, {{Goat, EType::Destroyed}}, State::ShootingBoar, nullptr},
        {"the boar killed", State::ShootingBoar, {{Boar, EType::Destroyed}}, State::BoarKilled, "Excellent!"},
        {"the boar killed in the goat's step", State::ShootingGoat, {{Boar, EType::Destroyed}}, State::ShootingGoat, nullptr},
        {"the goat killed", State::ShootingGoat, {{Goat, EType::Destroyed}}, State::GoatKilled, "Congrats!"},
        {"a kill while a message is read", State::ShowingHitTheDeer, {{Deer, EType::Destroyed}}, State::ShowingHitTheDeer, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case puts the script straight into its step and clears both flags, so that a hit or
        // kill noted in an earlier case cannot decide this one.
        tutorial->state = c.from;
        tutorial->targetInjured = tutorial->targetKilled = false;
        for (const Event& e : c.events) {
            if (e.type == EType::Injured) boards[e.board]->FireInjuredEvent();
            if (e.type == EType::Destroyed) boards[e.board]->FireDestroyedEvent();
        }
        // The script decides here, when the view comes back, and not when the events fire. No
        // frame runs before the checks, so the new state and the message must be there as soon as
        // this call returns.
        scene.player().OnArrowCameraReturned();
        EXPECT_EQ(tutorial->state, c.to);
        Menu* message = tutorial->tutorialMenu.get();
        if (!c.title) {
            EXPECT_EQ(message, nullptr);
            // Without a message there is nothing to take away, so the clean-up at the end of the
            // loop is skipped.
            continue;
        }
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(Title(message), GameScene::Text(c.title));
        EXPECT_TRUE(scene.game().isPaused());
        EXPECT_FALSE(scene.game().isShootingEnabled());
        // Take the message away again for the next case.
        tutorial->OnChildMenuQuit();
        // The game is set running by hand, so that when the next message comes up, the pause and
        // the stopped shooting checked above are its own doing and not left over from this one.
        scene.game().Unpause();
        scene.game().EnableShooting();
        scene.Frames(1);
    }
}

TEST_F(TutorialDecisions, TheLastOkStartsTheFirstDuelOnceAndLaterReturnsToTheMainMenu) {
    struct Case {
        bool startedWilburBefore;
        bool toWilbur;
    };
    // Both cases run in one scene, in this order: the first ends in Wilbur's stage, and the second
    // leaves that stage for the main menu.
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.startedWilburBefore ? "second time" : "first time");
        scene.config().SetHasStartedToPlayWilbur(c.startedWilburBefore);
        // Set anew for each case, because the first one leaves the level at Wilbur, while the
        // second expects it to stay at Tutorial.
        scene.levels().level = core::Level::Tutorial;
        tutorial->state = State::GoatKilled;
        // The handler is called directly, as if the last message had closed with Ok. The level is
        // chosen within this call, but the change of scene takes frames, hence the two waits
        // below.
        tutorial->OnChildMenuFinished(Menu::Command::Ok);
        EXPECT_EQ(scene.levels().level, c.toWilbur ? core::Level::Wilbur : core::Level::Tutorial);
        EXPECT_TRUE(scene.config().hasStartedToPlayWilbur());
        Menu* mainMenu = core::Singletons::mainMenu();
        // This wait has to come first. A stage is already being played when the handler is called,
        // and the wait for Wilbur below could otherwise be met by that old stage instead of a
        // newly started one.
        ASSERT_TRUE(scene.RunUntil([&] { return !scene.game().isStageActive(); }, 5.0f)) << "the yard is left";
        ASSERT_TRUE(scene.RunUntil([&] {
            return c.toWilbur ? scene.game().isStageActive() && scene.levels().loadedSceneName() == "Wilbur"
                              : mainMenu->state() != Menu::State::Hidden;
        }, 20.0f)) << int(mainMenu->state()) << " " << scene.levels().loadedSceneName();
        if (c.toWilbur) {
            EXPECT_EQ(scene.levels().stage, core::Stage::One);
        } else {
            // In the main menu no stage scene is left loaded.
            EXPECT_TRUE(scene.levels().loadedSceneName().empty());
        }
    }
}

// ---- the whole tutorial ----------------------------------------------------------------------------

// Film sheets of 16 plain frames each, in an asset folder that is otherwise the game's own, so that
// the film shows whichever sheets the game has.
class FilmAssets {
public:
    explicit FilmAssets(Engine& engine) {
        // The game's own root has to be read before SetRoot replaces it at the end, since the
        // links made below point into it.
        const std::filesystem::path real = engine.resources().root();
        for (const auto& entry : std::filesystem::directory_iterator(real)) {
            if (entry.path().filename() != "VideoTextures")
                std::filesystem::create_directory_symlink(entry.path(), folder.path() / entry.path().filename());
        }
        // A real folder instead of a link, so the sheets written below land in the temporary
        // folder and not among the game's own assets.
        std::filesystem::create_directory(folder.path() / "VideoTextures");
        const std::vector<uint8_t> rgba(64 * 64 * 4, 200);
        // Sheets for both hands are written, so the same assets serve either test parameter.
        for (const auto& sheets : {menus::ShowHowToShootMenu::kRightHandedSheets, menus::ShowHowToShootMenu::kLeftHandedSheets}) {
            for (std::string_view sheet : sheets)
                WritePng(folder.path() / "VideoTextures" / (std::string(sheet) + ".png"), rgba, 64, 64);
        }
        // Comes last, when the links and sheets are all in place, so that no lookup meets a
        // half-filled folder.
        engine.resources().SetRoot(folder.path());
    }
    TempFolder folder;
};

// One run of the tutorial: the answer given in the left-right menu and the film sheets expected
// for it, in the order the board holds them. The name becomes the end of the test's name.
struct Hand {
    const char* name;
    Menu::Command answer;
    std::array<const char*, 3> film;
};

class TutorialRun : public ::testing::TestWithParam<Hand> {
protected:
    // Looked up anew at each call, because the script comes and goes with the tutorial: the result
    // is null before it has loaded and again once Wilbur has replaced it.
    TutorialProcess* Tutorial() { return scene.engine.FindObjectOfType<TutorialProcess>(); }

    // The message shown next, once it has come up.
    std::string NextMessage() {
        // Uses the script without a null check, so call it only while the tutorial runs. If no
        // message comes up within five seconds, Title still returns what is there, an empty string
        // when there is no menu, and the caller's comparison reports it.
        scene.RunUntil([&] { return Tutorial()->tutorialMenu && Tutorial()->tutorialMenu->state() == Menu::State::Shown; }, 5.0f);
        return Title(Tutorial()->tutorialMenu.get());
    }
    // An arrow of the player's strikes the board with that much force; the view then flies back.
    void Shoot(targets::ArrowTarget* board, float force) {
        auto* animal = dynamic_cast<targets::Animal*>(board);
        ASSERT_NE(animal, nullptr);
        ASSERT_TRUE(scene.game().isShootingEnabled());
        RaycastHit hit;
        hit.point = animal->GetMiddlePoint();
        int score = 0;
        // The hit is handed to the board directly, with no arrow in flight, so the force alone
        // sets the outcome: the test below uses 1 to wound the deer and 10000 to kill.
        const bool killed = animal->OnDirectArrowHit(hit, force, {0, 0, 1}, &scene.player(), score);
        EXPECT_GT(score, 0);
        // A killed board flaps back before the watching camera lets go of it.
        if (killed) {
            ASSERT_TRUE(scene.RunUntil([&] { return animal->state == targets::Animal::State::Dead; }, 5.0f));
        }
        // Tells the script that the shot is over; only now does it act on the hit, so this must
        // follow the wait for a killed board.
        scene.player().OnArrowCameraReturned();
    }
    // The player's look control, which the step's aiming limits reach.
    shooting::LookFromAcceleratorControl* Look() {
        return scene.game().playerArcherPosition->viewControls->lookControl();
    }
    // Once the messages have gone, the view hangs where it belongs, not under a menu's camera, and
    // its horizon lies level.
    void ExpectThePlayersOwnLevelView() {
        GameObject* camera = scene.game().playerArcherPosition->viewControls->cameraObject.get();
        ASSERT_NE(camera, nullptr);
        EXPECT_EQ(camera->GetComponentInParent<Menu>(true), nullptr) << "the view still hangs under a menu";
        // The view's own right-hand axis in world space. Turning and pitching keep it horizontal,
        // and only a roll lifts its end: leaning by one degree in a level view would give a y of
        // about 0.017, far over the tolerance.
        const Vector3 right = camera->transform().rotation() * Vector3(1.0f, 0.0f, 0.0f);
        EXPECT_NEAR(right.y, 0.0f, 1e-3f) << "the horizon leans";
    }

    // The order of these members matters: `film` and `person` take the scene's engine while they
    // are constructed, so `scene` has to be declared before them.
    GameScene scene;  // a fresh data folder
    FilmAssets film{scene.engine};
    PlayerHand person{scene.engine};
};

TEST_P(TutorialRun, TheFilmTheThreeBoardsAndTheMessagesLeadIntoWilbursFirstStage) {
    const Hand& hand = GetParam();
    ASSERT_TRUE(person.ChooseIn("Left-Right Menu", hand.answer));

    // The film for the player's hand, with the shooting stopped beneath it.
    ASSERT_TRUE(scene.RunUntil([&] { return Tutorial() && Tutorial()->videoMenu; }, 10.0f));
    // This pointer is good only until Wilbur loads; after that the test asks Tutorial() again and
    // expects null.
    TutorialProcess* tutorial = Tutorial();
    EXPECT_EQ(tutorial->state, State::ShowingVideo);
    // Inside this test the name means the menu and hides the fixture's FilmAssets member.
    Menu* film = tutorial->videoMenu.get();
    EXPECT_EQ(film->gameObject().name(), "Show how to shoot Menu");
    ASSERT_EQ(film->videoBoards().size(), 1u);
    const menus::VideoMenuBoard* video = film->videoBoards().front().get();
    for (size_t i = 0; i < hand.film.size(); ++i) {
        ASSERT_NE(video->videoTextures[i], nullptr);
        EXPECT_EQ(video->videoTextures[i]->name, std::string("VideoTextures/") + hand.film[i]);
    }
    // Three sheets of 16 frames each.
    EXPECT_EQ(video->totalNumberOfFrames, 48);
    EXPECT_TRUE(scene.game().isPaused());
    EXPECT_FALSE(scene.game().isShootingEnabled());
    ASSERT_TRUE(person.ChooseIn("Show how to shoot Menu", Menu::Command::Ok));

    EXPECT_EQ(NextMessage(), GameScene::Text("ShootTheDeer"));
    // Reading the first message is not enough: the flag is set when shooting begins, as the check
    // after Ok shows.
    EXPECT_FALSE(scene.config().hasShownTutorial()) << "not before the first shooting step";
    ASSERT_TRUE(person.ChooseIn("Tutorial Menu", Menu::Command::Ok));
    ASSERT_TRUE(scene.RunUntil([&] { return scene.game().isShootingEnabled() && !scene.game().isPaused(); }, 3.0f));
    EXPECT_EQ(tutorial->state, State::ShootingDeer);
    EXPECT_TRUE(scene.config().hasShownTutorial());
    EXPECT_FALSE(Look()->allowHorizontalTilting || Look()->allowVerticalTilting) << "the deer stands straight ahead";
    scene.Frames(60);
    ExpectThePlayersOwnLevelView();

    // A miss, a hit that leaves the deer standing, then the kill.
    scene.player().OnArrowCameraReturned();
    // Half a second in which a message would have time to appear, had the miss wrongly brought one
    // up.
    scene.Frames(30);
    EXPECT_EQ(tutorial->state, State::ShootingDeer);
    EXPECT_EQ(tutorial->tutorialMenu.get(), nullptr);
    Shoot(tutorial->deer.get(), 1.0f);
    EXPECT_EQ(NextMessage(), GameScene::Text("YouHitIt!"));
    ASSERT_TRUE(person.ChooseIn("Tutorial Menu", Menu::Command::Ok));
    // Closing a message takes some frames, and Shoot requires shooting to be enabled again before
    // it strikes a board.
    ASSERT_TRUE(scene.RunUntil([&] { return scene.game().isShootingEnabled(); }, 3.0f));
    Shoot(tutorial->deer.get(), 10000.0f);
    EXPECT_EQ(NextMessage(), GameScene::Text("WellDone!"));
    ASSERT_TRUE(person.ChooseIn("Tutorial Menu", Menu::Command::Ok));

    // The boar: sideways aiming only, to the left.
    ASSERT_TRUE(scene.RunUntil([&] { return scene.game().isShootingEnabled(); }, 3.0f));
    EXPECT_EQ(tutorial->state, State::ShootingBoar);
    EXPECT_TRUE(Look()->allowHorizontalTilting);
    EXPECT_FALSE(Look()->allowVerticalTilting);
    // From -50 to 0 degrees: the view can turn left towards the boar but not right of straight
    // ahead.
    EXPECT_FLOAT_EQ(scene.game().minHorizAngle, -50.0f);
    EXPECT_FLOAT_EQ(scene.game().maxHorizAngle, 0.0f);
    // The deer lying down no longer counts.
    tutorial->deer->FireInjuredEvent();
    scene.player().OnArrowCameraReturned();
    EXPECT_EQ(tutorial->state, State::ShootingBoar);
    Shoot(tutorial->boar.get(), 10000.0f);
    EXPECT_EQ(NextMessage(), GameScene::Text("Excellent!"));
    ASSERT_TRUE(person.ChooseIn("Tutorial Menu", Menu::Command::Ok));

    // The goat: full aiming.
    ASSERT_TRUE(scene.RunUntil([&] { return scene.game().isShootingEnabled(); }, 3.0f));
    EXPECT_EQ(tutorial->state, State::ShootingGoat);
    EXPECT_TRUE(Look()->allowHorizontalTilting && Look()->allowVerticalTilting);
    // The right-hand side is open as well now, where the boar's step had stopped at 0.
    EXPECT_FLOAT_EQ(scene.game().maxHorizAngle, 50.0f);
    scene.Frames(60);
    ExpectThePlayersOwnLevelView();
    Shoot(tutorial->goat.get(), 10000.0f);
    EXPECT_EQ(NextMessage(), GameScene::Text("Congrats!"));
    ASSERT_TRUE(person.ChooseIn("Tutorial Menu", Menu::Command::Ok));

    // Wilbur's first stage, and the tutorial's end is on disk.
    ASSERT_TRUE(scene.RunUntil([&] { return scene.levels().loadedSceneName() == "Wilbur"; }, 20.0f));
    EXPECT_EQ(scene.levels().stage, core::Stage::One);
    EXPECT_EQ(Tutorial(), nullptr);
    ASSERT_TRUE(person.ChooseIn("Show finger control alternativeMenu", Menu::Command::Ok)) << "Wilbur's first-time tip";
    ASSERT_TRUE(scene.RunUntil([&] { return scene.game().isStageActive() && scene.game().isShootingEnabled(); }, 10.0f));
    // Replaces the configuration in memory with one read anew from the same data folder, so the
    // three checks that follow see what was saved and not merely what the running game remembered.
    core::ConfigurationManager::Setup reread;
    reread.dataFolder = scene.folder.path();
    reread.savePassword = "a test password, not the game's";
    core::ConfigurationManager::Reset(std::move(reread));
    EXPECT_TRUE(scene.config().hasShownTutorial());
    EXPECT_TRUE(scene.config().hasStartedToPlayWilbur());
    EXPECT_EQ(scene.config().isRightHanded(), hand.answer == Menu::Command::RightHanded);
}

// The two sheet lists run in opposite number order, 3 to 1 for the right hand and 1 to 3 for the
// left. The test compares them slot by slot, so sorting either list would break it.
INSTANTIATE_TEST_SUITE_P(BothHands, TutorialRun,
                         ::testing::Values(Hand{"RightHanded", Menu::Command::RightHanded, {"Shooting3", "Shooting2", "Shooting1"}},
                                           Hand{"LeftHanded", Menu::Command::LeftHanded, {"ShootingL1", "ShootingL2", "ShootingL3"}}),
                         [](const ::testing::TestParamInfo<Hand>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace fw::test

// A real menu driven by touches and clicks, headless: the slide in with its bounce, the boards' flap-ins,
// taps and the back key choosing boards, child menus reporting to their parents, the held finger, and
// the column's layout.
#include <gtest/gtest.h>

#include <cmath>

#include "GameScene.h"
#include "MenuScene.h"
#include "menus/PauseMenu.h"
#include "core/ConfigurationManager.h"
#include "core/Layers.h"
#include "menus/OnOffMenuBoard.h"
#include "menus/StaticMenuBoard.h"
#include "menus/StaticMenuImageBoard.h"
#include "platform/physics/BoxCollider.h"

namespace fw::test {
namespace {

using menus::CommandMenuBoard;
using menus::Menu;
using Command = Menu::Command;
using State = Menu::State;

// A menu of command boards, in that order, without icons.
Menu* CommandMenu(MenuScene& scene, std::initializer_list<Command> commands) {
    // Boards are appended in list order, so commandBoards()[i] holds the i-th command; the tests
    // below index boards by that.
    Menu* menu = scene.MakeMenu();
    for (Command c : commands) menu->AddCommandMenuBoard(Menu::IconType::None, c);
    return menu;
}

// Samples the whole slide-in frame by frame, noting when each board starts to move and when
// touches open, then compares those times with the expected schedule.
TEST(MenuSlide, RisesBouncesOpensTouchesAtTheFirstFallBackAndIsShownOnceItsBoardsHaveFlappedIn) {
    MenuScene scene;
    Menu* menu = CommandMenu(scene, {Command::Ok, Command::Back, Command::Cancel});
    menu->Show(0.0f, {});
    EXPECT_EQ(menu->state(), State::SlidingIn);
    EXPECT_EQ(scene.gameCamera->parent(), &menu->menuCamera()->transform()) << "the game camera rides on the menu's";
    EXPECT_EQ(scene.Plays("Sounds/Menu/SlideIn"), 0) << "recorded when the frame runs";

    // Each board starts to flap in about 0.575, 0.675 and 0.775 s in, give or take 0.1 s.
    float flapStart[3] = {-1, -1, -1};
    // Negative means not seen yet, as in flapStart, so the loop records just the first frame that
    // meets each condition.
    float touchesFrom = -1.0f;
    const auto& boards = menu->commandBoards();
    // The limit of 300 frames is 5 s at 1/60 s a frame. A menu that does not reach Shown fails the
    // assertion after the loop instead of hanging the test.
    for (int frame = 1; menu->state() != State::Shown && frame < 300; ++frame) {
        scene.Frames(1);
        const float t = float(frame) * MenuScene::kFrame;
        for (int i = 0; i < 3; ++i) {
            // A waiting board rests at hingeHiddenAngle and flaps in by lowering its angle, so the
            // first reading below that angle marks the start.
            if (flapStart[i] < 0 && boards[size_t(i)]->angle() < boards[size_t(i)]->hingeHiddenAngle) flapStart[i] = t;
        }
        // Must be read before the sound check below, which uses touchesFrom to tell whether the
        // slider has hit the top in this very frame.
        if (touchesFrom < 0 && menu->isInteractionAllowed()) touchesFrom = t;
        if (t < 1.0f) {
            // Ties the sound to the moment touches open: no play is expected while they are
            // closed, and exactly one from the frame they open.
            EXPECT_EQ(scene.Plays("Sounds/Menu/HitTop"), touchesFrom < 0 ? 0 : 1) << t;
        }
        // The slide itself lasts one second, so by 1.05 s it is over; the state still has to stay
        // SlidingIn because the command boards have not finished.
        if (t > 1.05f && t < 1.6f) {
            EXPECT_EQ(menu->state(), State::SlidingIn) << "boards still flapping in";
        }
    }
    ASSERT_EQ(menu->state(), State::Shown);
    for (int i = 0; i < 3; ++i) {
        // For the third board, i = 2, this gives 0.775 s, so a start from 0.675 s to about 0.908 s
        // passes. The two extra frames widen the upper end because a start is noticed only after
        // the frame in which it happens.
        const float expected = 0.575f + 0.1f * float(i);
        EXPECT_GE(flapStart[i], expected - 0.1f) << i;
        EXPECT_LE(flapStart[i], expected + 0.1f + 2.0f * MenuScene::kFrame) << i;
    }
    // The slider reaches the top at two thirds of its second, falls back, and touches count from then.
    EXPECT_NEAR(touchesFrom, 2.0f / 3.0f, 0.05f);
    EXPECT_EQ(scene.Plays("Sounds/Menu/SlideIn"), 1);
    EXPECT_EQ(scene.Plays("Sounds/Menu/HitTop"), 1) << "once per slide-in";
    EXPECT_EQ(scene.Plays("Sounds/Menu/FlapIn"), 1) << "all three boards were sent in the same frame";
    EXPECT_FLOAT_EQ(menu->menuPosition(), menu->shownOffset);
    // Reads the transform itself, not the menu's own position value checked above, so a slider
    // whose body did not follow the menu would be caught here.
    EXPECT_NEAR(menu->menuSliderTransform()->transform().localPosition().y, menu->hiddenPosition().y + 4.4f, 1e-3f)
        << "the physics step carried the slider's body up";
}

// With a static board alone there is no flap-in to wait for, so the end of the slide is also the
// moment the menu becomes Shown.
TEST(MenuSlide, AMenuWithoutCommandBoardsIsShownWhenItsSlideEnds) {
    MenuScene scene;
    Menu* menu = scene.MakeMenu();
    menu->AddStaticMenuBoard(Menu::IconType::None, "Pause", Menu::Size::Small);
    bool slidIn = false;
    menu->Show(0.0f, [&] { slidIn = true; });
    // 0.95 s is 57 frames, and the 0.1 s further down adds 6, so the state is checked three frames
    // before and three frames after the one-second slide ends.
    scene.Seconds(1.0f - 0.05f);
    EXPECT_EQ(menu->state(), State::SlidingIn);
    scene.Seconds(0.1f);
    EXPECT_TRUE(slidIn);
    EXPECT_EQ(menu->state(), State::Shown);
    // Showing again while shown restarts nothing and answers at once.
    bool again = false;
    // No frame runs before the check below, so the callback has to be called inside Show itself.
    menu->Show(0.0f, [&] { again = true; });
    EXPECT_TRUE(again);
    EXPECT_EQ(menu->state(), State::Shown);
}

// Covers a choice made as early as possible: the tap lands between the moment touches open and the
// end of the board's flap-in.
TEST(MenuTap, ACommandBoardTappedWhileItFlapsInFlapsOutFromWhereItIsAndReportsOnlyAfterItsFlapOut) {
    MenuScene scene;
    Menu* menu = CommandMenu(scene, {Command::Ok});
    CommandMenuBoard* ok = menu->commandBoards()[0].get();
    menu->Show(0.0f, {});
    ASSERT_TRUE(scene.RunUntil([&] { return menu->isInteractionAllowed(); }, 2.0f));
    // Waits until the board is visibly on its way in, so that its current angle differs from both
    // the hidden and the shown one.
    ASSERT_TRUE(scene.RunUntil([&] { return ok->angle() < 80.0f; }, 1.0f));
    ASSERT_EQ(ok->state(), CommandMenuBoard::State::FlappingIn);
    const float at = ok->angle();
    // The screen point is worked out from where the panel is now. As the board is moving, it must
    // be taken right before the frame that handles the touch.
    scene.Tap(*ok);
    scene.Frames(1);
    EXPECT_EQ(ok->state(), CommandMenuBoard::State::FlappingOut);
    EXPECT_GT(ok->angle(), at) << "turning away from where it was, not from the shown angle";
    EXPECT_LT(ok->angle(), ok->hingeHiddenAngle);
    EXPECT_FALSE(menu->isInteractionAllowed()) << "one choice per menu";
    EXPECT_EQ(scene.Plays("Sounds/Menu/HitBoard"), 1);
    EXPECT_EQ(scene.Plays("Sounds/Menu/FlapOut"), 1);

    // With the frame already run, the two waits add up to about the flap-out's length plus one
    // frame, so the command is checked shortly before and just after the flap-out ends.
    scene.Seconds(CommandMenuBoard::kFlapOutDuration - 0.05f);
    EXPECT_EQ(menu->chosenCommand(), Command::None) << "the flap-out is not over";
    scene.Seconds(0.05f);
    EXPECT_EQ(menu->chosenCommand(), Command::Ok);
    EXPECT_EQ(ok->state(), CommandMenuBoard::State::Hidden);
    // The tap came while the menu was still sliding in; choosing must keep it from going on to
    // Shown.
    EXPECT_NE(menu->state(), State::Shown);

    // The menu slides out, gives the camera back and reports to its parent.
    ASSERT_TRUE(scene.RunUntil([&] { return scene.parent->reports > 0; }, 2.0f));
    // Comparing the whole list also proves that the parent heard exactly one report.
    EXPECT_EQ(scene.parent->finished, std::vector<Command>{Command::Ok});
    EXPECT_EQ(menu->state(), State::Hidden);
    EXPECT_FALSE(menu->gameObject().activeSelf());
    // The scene creates the camera without a parent and at the origin, so these two checks mean it
    // is back where it was before Show attached it to the menu's camera.
    EXPECT_EQ(scene.gameCamera->parent(), nullptr);
    EXPECT_EQ(scene.gameCamera->localPosition(), math::kZero);
    EXPECT_EQ(scene.Plays("Sounds/Menu/SlideOut"), 1);
}

TEST(MenuTap, ALeftClickIsATouchUnderMouseControls) {
    MenuScene scene;
    scene.engine.input().SetControlScheme(ControlScheme::Mouse);
    Menu* menu = CommandMenu(scene, {Command::LeftHanded, Command::RightHanded});
    ASSERT_TRUE(scene.ShowAndWait(*menu));
    scene.Tap(*menu->commandBoards()[1]);  // a finger does nothing under mouse controls
    // A tap begins in one frame and ends in the next, so two frames let the whole touch pass
    // before the menu is checked.
    scene.Frames(2);
    EXPECT_EQ(menu->state(), State::Shown);
    // The pointer has to be on the board before the button goes down, because the click is taken
    // at the pointer's position.
    scene.input->MoveMouse(MenuScene::ScreenOf(*menu->commandBoards()[1]));
    scene.input->PressMouse(MouseButton::Left);
    scene.Frames(1);
    scene.input->ReleaseMouse(MouseButton::Left);
    ASSERT_TRUE(scene.RunUntil([&] { return scene.parent->reports > 0; }, 2.0f));
    EXPECT_EQ(scene.parent->finished, std::vector<Command>{Command::RightHanded});
}

TEST(MenuTap, ATouchOnNothingDoesNothingAndOneOnTheMenuLayerOutsideTheBoardsGoesToTheMenu) {
    // Replaces the menu's handler with one that counts calls and keeps the touched object's name,
    // so the test can see which touches reach it.
    class Counting : public Menu {
    public:
        void ProcessNonMenuBoardTouchBegan(int, const Vector3&, GameObject* touched) override {
            ++others;
            last = touched ? touched->name() : "";
        }
        int others = 0;
        std::string last;
    };
    MenuScene scene;
    auto* menu = scene.MakeMenu<Counting>();
    menu->AddCommandMenuBoard(Menu::IconType::None, Command::Ok);
    GameObject* pole = menu->leftPoleTransform();
    // The touch ray finds objects through their colliders; this box makes the pole something a
    // touch can hit.
    auto* collider = pole->AddComponent<BoxCollider>();
    collider->SetSize({0.1f, 6.0f, 0.1f});
    ASSERT_TRUE(scene.ShowAndWait(*menu));
    // A point next to a corner of the screen, away from the column and its poles.
    scene.Tap({5.0f, 5.0f});
    scene.Frames(2);
    EXPECT_EQ(menu->others, 0);
    // Aims two units above the pole's centre, inside the tall box, and turns that into the screen
    // point the tap needs.
    const Vector3 onPole = menu->menuCamera()->WorldToScreenPoint(pole->transform().position() + Vector3(0, 2.0f, 0));
    scene.Tap({onPole.x, onPole.y});
    scene.Frames(2);
    // One call for the whole tap: its beginning counts and its end adds nothing.
    EXPECT_EQ(menu->others, 1);
    EXPECT_EQ(menu->last, "LeftPole");
    EXPECT_EQ(menu->state(), State::Shown);
}

TEST(MenuFingers, ASecondFingerIsIgnoredWhileOneHoldsABoardAndTheHeldFingerGoesWhenTouchesStop) {
    MenuScene scene;
    Menu* menu = scene.MakeMenu();
    menu->AddOnOffMenuBoard("sound", Menu::IconType::None, Menu::IconType::None, "SoundOn", "SoundOff");
    menu->AddCommandMenuBoard(Menu::IconType::None, Command::Ok);
    ASSERT_TRUE(scene.ShowAndWait(*menu));
    menus::OnOffMenuBoard* sound = menu->onOffBoards()[0].get();
    // The finger is put down and not lifted, so it keeps holding the switch through the following
    // steps. An id other than 0 shows that the menu stores the finger's own id.
    scene.input->FingerDown(3, MenuScene::ScreenOf(*sound));
    scene.Frames(1);
    EXPECT_EQ(menu->fingerId(), 3);
    EXPECT_EQ(menu->touchedBoard(), sound);
    // Without a held finger this tap would choose the Ok board and start its flap-out.
    scene.Tap(*menu->commandBoards()[0], 4);
    scene.Frames(2);
    EXPECT_EQ(menu->commandBoards()[0]->state(), CommandMenuBoard::State::Shown) << "ignored entirely";

    // The menu closes while the finger is still down: it lets go of the board.
    menu->ForceFinish();
    // -1 stands for no held finger.
    EXPECT_EQ(menu->fingerId(), -1);
    EXPECT_EQ(menu->touchedBoard(), nullptr);
    EXPECT_FALSE(menu->isInteractionAllowed());
    scene.input->FingerUp(3);
    ASSERT_TRUE(scene.RunUntil([&] { return scene.parent->reports > 0; }, 2.0f));
    // This Ok comes from ForceFinish, not from the Ok board, whose tap was ignored. Lifting the
    // finger afterwards adds no second report.
    EXPECT_EQ(scene.parent->finished, std::vector<Command>{Command::Ok});
}

TEST(MenuBackKey, ChoosesOnlyABackOrResumeBoard) {
    struct Case {
        // An initializer_list does not own its elements. They live as long as the cases array here
        // because it is initialised directly from braces; a Case returned from a function would
        // point at dead elements.
        std::initializer_list<Command> boards;
        Command chosen;
    };
    const Case cases[] = {
        {{Command::Ok, Command::Back}, Command::Back},
        {{Command::Settings, Command::Resume}, Command::Resume},
        {{Command::Ok, Command::Cancel}, Command::None},
    };
    for (const Case& c : cases) {
        // A new scene for each case, so no menu, key press or report carries over.
        MenuScene scene;
        Menu* menu = CommandMenu(scene, c.boards);
        ASSERT_TRUE(scene.ShowAndWait(*menu));
        scene.input->TapKey(Key::Escape);
        // The command is recorded only after the board has flapped out, so the key press needs
        // this time to show its effect. The case without a match waits just as long to show that
        // nothing happens.
        scene.Seconds(0.5f);
        EXPECT_EQ(menu->chosenCommand(), c.chosen) << int(c.chosen);
        if (c.chosen == Command::None) {
            EXPECT_EQ(menu->state(), State::Shown);
        }
    }
}

// A child menu opened by the commands that open "Menus/ResumeMenu" and "Menus/SettingsMenu".
template <Command kCommand>
class OneBoardMenu : public Menu {
public:
    // The child is created from a template by path, so the test cannot add boards before it opens.
    // It adds its single board itself, after MenuAwake.
    void Awake() override {
        MenuAwake();
        AddCommandMenuBoard(IconType::None, kCommand);
    }
};

// Registers a child menu built like MakeMenu's: the parts first, then the component that make
// adds. The template keeps a reference to the scene and the bare path pointer, so the scene must
// outlive its use and the path should be a literal. The path is also the object's name, which lets
// a test look the child up with Find.
void RegisterChild(MenuScene& scene, const char* path, auto make) {
    scene.engine.RegisterTemplate(path, [&scene, path, make](Engine& e) {
        GameObject* g = e.CreateGameObject(path);
        game::BuildMenuParts(e, *g, scene.look.Get());
        make(*g);
        return g;
    });
}

TEST(MenuChildren, AChildReportsToTheMenuThatOpenedItWhichShowsItselfAgain) {
    MenuScene scene;
    RegisterChild(scene, "Menus/ResumeMenu", [](GameObject& g) { g.AddComponent<OneBoardMenu<Command::Back>>(); });
    Menu* menu = CommandMenu(scene, {Command::Continue});
    ASSERT_TRUE(scene.ShowAndWait(*menu));
    scene.Tap(*menu->commandBoards()[0]);
    // The child appears only after the tapped board has flapped out and the menu has finished with
    // its command, hence the wait.
    ASSERT_TRUE(scene.RunUntil([&] { return menu->childMenu() != nullptr; }, 2.0f));
    Menu* child = menu->childMenu();
    EXPECT_EQ(child->menuParent(), menu);
    EXPECT_EQ(child->cameraTransform(), scene.gameCamera) << "the child takes the same camera";
    ASSERT_TRUE(scene.RunUntil([&] { return child->state() == State::Shown; }));
    scene.Tap(*child->commandBoards()[0]);
    ASSERT_TRUE(scene.RunUntil([&] { return menu->childMenu() == nullptr; }, 2.0f));
    EXPECT_EQ(menu->state(), State::SlidingIn) << "the parent menu comes back";
    // Back from a child ends at the menu that opened it; the outer parent hears nothing.
    EXPECT_EQ(scene.parent->reports, 0);
    // The child's object outlives the report and is removed by the following frame, so Find is
    // asked only after it.
    scene.Frames(1);
    EXPECT_EQ(scene.engine.Find("Menus/ResumeMenu"), nullptr) << "the child is gone";
}

// Builds a chain of three menus: Continue opens the child, whose Settings board opens the
// grandchild, whose only board ends them all.
TEST(MenuChildren, SkipMenusAndContinueFromAGrandchildEndsEveryMenuAndReachesTheOutermostParent) {
    MenuScene scene;
    RegisterChild(scene, "Menus/ResumeMenu", [](GameObject& g) { g.AddComponent<OneBoardMenu<Command::Settings>>(); });
    RegisterChild(scene, "Menus/SettingsMenu",
                  [](GameObject& g) { g.AddComponent<OneBoardMenu<Command::SkipMenusAndContinue>>(); });
    Menu* menu = CommandMenu(scene, {Command::Continue});
    ASSERT_TRUE(scene.ShowAndWait(*menu));
    scene.Tap(*menu->commandBoards()[0]);
    // childMenu() is null until the child opens, so the condition tests the pointer before asking
    // for its state.
    ASSERT_TRUE(scene.RunUntil([&] { return menu->childMenu() && menu->childMenu()->state() == State::Shown; }));
    Menu* child = menu->childMenu();
    scene.Tap(*child->commandBoards()[0]);
    ASSERT_TRUE(scene.RunUntil([&] { return child->childMenu() && child->childMenu()->state() == State::Shown; }));
    scene.Tap(*child->childMenu()->commandBoards()[0]);
    ASSERT_TRUE(scene.RunUntil([&] { return scene.parent->reports > 0; }, 3.0f));
    // The outermost parent gets the grandchild's command once, not the Continue or Settings that
    // opened the menus in between.
    EXPECT_EQ(scene.parent->finished, std::vector<Command>{Command::SkipMenusAndContinue});
    EXPECT_EQ(menu->state(), State::Hidden);
    EXPECT_EQ(menu->childMenu(), nullptr);
    // As long as a whole slide-in, so a menu that wrongly came back would be seen here.
    scene.Seconds(1.0f);
    EXPECT_EQ(menu->state(), State::Hidden) << "no menu shows again";
    EXPECT_EQ(scene.gameCamera->parent(), nullptr);
}

TEST(MenuChildren, CalibratingStoresTheTiltOfTheTouchThatChoseTheBoard) {
    MenuScene scene;
    RegisterChild(scene, "Menus/CalibrationConfirmMenu", [](GameObject& g) { g.AddComponent<OneBoardMenu<Command::Ok>>(); });
    Menu* menu = CommandMenu(scene, {Command::CalibratePosition});
    ASSERT_TRUE(scene.ShowAndWait(*menu));
    // The two tilts differ on every axis, so a value taken at the wrong moment shows up whichever
    // axis is checked.
    const Vector3 held(0.1f, -0.6f, -0.79f), later(0.5f, -0.5f, -0.7f);
    scene.input->SetAcceleration(held);
    scene.Tap(*menu->commandBoards()[0]);
    // Lets the touch begin and end under the first tilt before the device is moved to the second.
    scene.Frames(2);
    scene.input->SetAcceleration(later);
    // The second tilt has been in force during the flap-out. Finding the first one in the settings
    // proves that it was captured at the touch, not when the command was carried out.
    ASSERT_TRUE(scene.RunUntil([&] { return menu->childMenu() != nullptr; }, 2.0f));
    const core::ConfigurationManager& config = core::ConfigurationManager::Instance();
    EXPECT_FLOAT_EQ(config.zeroAngleX(), held.x);
    EXPECT_FLOAT_EQ(config.zeroAngleY(), held.y);
    EXPECT_FLOAT_EQ(config.zeroAngleZ(), held.z);
}

TEST(MenuLayout, CommandBoardsAlternateBetweenTheLeftAndTheRightPole) {
    MenuScene scene;
    Menu* menu = CommandMenu(scene, {Command::Ok, Command::Back, Command::Cancel, Command::Later, Command::Never});
    // No frame is run, so the layout must be in place when Show returns.
    menu->Show(0.0f, {});
    const float left = menu->leftPoleTransform()->transform().localPosition().x;
    const float right = menu->rightPoleTransform()->transform().localPosition().x;
    // Starts above the column, whose boards lie at negative heights, so the first comparison
    // passes.
    float lastY = 1.0f;
    for (size_t i = 0; i < 5; ++i) {
        const CommandMenuBoard& board = *menu->commandBoards()[i];
        const Transform& hinge = board.hingeSystemGO->transform();
        // Boards 0, 2 and 4 hang on the left pole, 1 and 3 on the right.
        const bool even = i % 2 == 0;
        EXPECT_EQ(board.isLeftHinge, even) << i;
        EXPECT_FLOAT_EQ(hinge.localPosition().x, even ? left : right) << i;
        // The left ones are the right ones mirrored: turned half a turn about the forward axis.
        EXPECT_NEAR(math::Angle(hinge.localRotation(), math::Euler(0.0f, 0.0f, even ? 180.0f : 0.0f)), 0.0f, 0.01f) << i;
        EXPECT_LT(hinge.localPosition().y, lastY) << "each below the last";
        lastY = hinge.localPosition().y;
    }
}

TEST(MenuLayout, StaticImageBoardsGetAGapAfterThemAndAnotherAfterTheStaticBoards) {
    struct Case {
        bool withImage;
        float gapsBeforeCommands;  // spacings between the last static board and the command board
    };
    for (const Case c : {Case{false, 1.0f}, Case{true, 2.0f}}) {
        MenuScene scene;
        Menu* menu = scene.MakeMenu();
        // Depth used so far, counted downwards from the top of the column; positions are its
        // negative.
        float y = 0.0f;
        if (c.withImage) {
            auto* image = menu->AddStaticImageMenuBoard(nullptr);
            // One spacing is the usual one after a board, the second is the gap that sets the
            // image boards apart.
            y += image->GetHeight() + 2.0f * Menu::kYSpacing;
        }
        auto* title = menu->AddStaticMenuBoard(Menu::IconType::None, "Pause", Menu::Size::Small);
        CommandMenuBoard* ok = menu->AddCommandMenuBoard(Menu::IconType::None, Command::Ok);
        menu->DoLayout();
        // A board's position is its centre, so half its height is added to the depth of its top
        // edge: a board 0.6 high at depth 0 sits at -0.3.
        EXPECT_NEAR(title->transform().localPosition().y, -(y + title->GetHeight() * 0.5f), 1e-4f);
        // Without an image one spacing separates the title from the command board; with one there
        // are two, as the static group then gets its own gap too.
        y += title->GetHeight() + c.gapsBeforeCommands * Menu::kYSpacing;
        EXPECT_NEAR(ok->hingeSystemGO->transform().localPosition().y, -(y + ok->GetHeight() * 0.5f), 1e-4f)
            << (c.withImage ? "with" : "without") << " a static image board";
        EXPECT_FALSE(menu->needsLayout());
    }
}

TEST(MenuLayout, TheMiddlePoleIsFittedToTheSwitchesAndPutAwayWithoutThem) {
    MenuScene scene;
    Menu* plain = CommandMenu(scene, {Command::Ok});
    plain->DoLayout();
    EXPECT_FALSE(plain->middlePoleTransform()->activeSelf());

    Menu* menu = scene.MakeMenu("Switches");
    menu->AddStaticMenuBoard(Menu::IconType::None, "Settings", Menu::Size::Small);
    for (const char* s : {"sound", "music"}) menu->AddOnOffMenuBoard(s, Menu::IconType::None, Menu::IconType::None, "SoundOn", "SoundOff");
    menu->DoLayout();
    const GameObject* pole = menu->middlePoleTransform();
    ASSERT_TRUE(pole->activeSelf());
    const float h0 = menu->onOffBoards()[0]->GetHeight();
    const float yStart = menu->staticBoards()[0]->GetHeight() + Menu::kYSpacing;
    // Counts both switches with the first one's height, as they are built alike, each followed by
    // one spacing.
    const float yEnd = yStart + 2.0f * (h0 + Menu::kYSpacing);
    // The pole's centre is the middle of the switches' span, raised by one switch height. With a
    // title 0.6 high, switches 0.5 high and spacing 0.1, the span runs from 0.7 to 1.9, so the
    // pole sits at 0.5 - 1.3 = -0.8 and is scaled to 1.2.
    EXPECT_NEAR(pole->transform().localPosition().y, h0 - (yStart + yEnd) * 0.5f, 1e-4f);
    EXPECT_NEAR(pole->transform().localScale().y, yEnd - yStart, 1e-4f);
    // The lowest switch hangs by its top ring only.
    EXPECT_TRUE(menu->onOffBoards()[0]->rings.bottomHingeRingTransform->activeSelf());
    EXPECT_FALSE(menu->onOffBoards()[1]->rings.bottomHingeRingTransform->activeSelf());
}

TEST(MenuBoards, ReplacingACommandBoardKeepsItsPlaceAndAForeignBoardChangesNothing) {
    MenuScene scene;
    Menu* menu = CommandMenu(scene, {Command::NewGame, Command::Tutorial});
    Menu* other = CommandMenu(scene, {Command::Ok});
    CommandMenuBoard* first = menu->commandBoards()[0].get();
    // A board of another menu is refused with null, and the menu's own list stays as it was.
    EXPECT_EQ(menu->ReplaceCommandMenuBoard(other->commandBoards()[0].get(), Menu::IconType::Play, Command::Continue),
              nullptr);
    EXPECT_EQ(menu->commandBoards()[0].get(), first);
    CommandMenuBoard* replaced = menu->ReplaceCommandMenuBoard(first, Menu::IconType::Play, Command::Continue);
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(menu->commandBoards()[0].get(), replaced);
    EXPECT_EQ(menu->commandBoards()[1]->eCommand, Command::Tutorial);
    EXPECT_TRUE(menu->needsLayout());
    EXPECT_NE(replaced->icon(), nullptr) << "the play icon";
    // The replaced board is removed during this frame, so the old pointer must not be used after
    // it.
    scene.Frames(1);
    EXPECT_EQ(menu->commandBoards().size(), 2u);
    EXPECT_EQ(menu->FindCommandBoard(Command::NewGame), nullptr) << "the old board is gone with its hinges";
    ASSERT_TRUE(scene.ShowAndWait(*menu));
    // Showing lays the column out again, and the new board, still at index 0, gets the left hinge.
    EXPECT_TRUE(replaced->isLeftHinge);
}

}  // namespace
}  // namespace fw::test

namespace fw::test {
namespace {

TEST(MenuShow, AtAShootingPositionTheViewTurnsFirstAndAHideMeanwhileEndsTheMenuWithoutItSlidingIn) {
    GameScene scene(GameScene::AnswerFirstTimeMenus);
    scene.Frames(2);
    ASSERT_TRUE(scene.PlayStage(core::Level::Wilbur, core::Stage::One));
    Menu* menu = core::Singletons::pauseMenu();
    // The menu's object is switched on by hand before Show, as a hidden menu is inactive.
    menu->gameObject().SetActive(true);
    menu->Show(0.0f, {});
    EXPECT_EQ(menu->state(), State::RotatingCamera) << "the player's view turns to the menu first";
    // Called before any frame, while the view is still turning and the slide has not begun.
    menu->ForceFinish();
    bool slid = false;
    for (int i = 0; i < 120; ++i) {
        scene.Frames(1);
        // Checked after each frame and kept once true, so even a brief slide-in is not missed.
        slid |= menu->state() == State::SlidingIn || menu->state() == State::Shown;
    }
    EXPECT_FALSE(slid);
    EXPECT_EQ(menu->state(), State::Hidden);
    // ForceFinish leaves Ok as the choice even though no board was tapped.
    EXPECT_EQ(menu->chosenCommand(), Command::Ok);
    EXPECT_FALSE(menu->gameObject().activeSelf());
}

}  // namespace
}  // namespace fw::test

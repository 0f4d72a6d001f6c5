// A level loaded by the game's own flow: its boards are flip targets registered with the stage, sound
// when they show themselves, move and fall, a board on a path moves once the stage starts, the current
// stage's boards are the ones out, the archers stand on the range's stands, and a damaged range file
// still gives a level that plays.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../GameScene.h"
#include "core/SoundSource.h"
#include "game/ArcherFigure.h"
#include "game/OpponentFigure.h"
#include "game/OpponentLook.h"
#include "game/RangeLayout.h"
#include "game/RangeScene.h"
#include "platform/Animation.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"
#include "shooting/ArcherPosition.h"
#include "targets/AnimalFlipBoardTarget.h"

namespace fw::test {
namespace {

using core::Level;
using core::Stage;

// Shared set-up for the tests on the real range files: a game scene with physics attached, and
// helpers that find boards and count how many the file promises.
class RangeLevel : public ::testing::Test {
protected:
    GameScene scene{GameScene::AnswerFirstTimeMenus};
    // Initialised from scene.engine, so it must stay declared after scene; members are built in
    // the order of their declaration.
    PhysicsWorld& world = Physics::Attach(scene.engine);

    void SetUp() override { scene.Frames(2); }
    // Takes the expected number from the level's own range file, so boards can be added or removed
    // there without changing the tests.
    size_t BoardsOf(Level level, int stage) {
        size_t n = 0;
        for (const auto& b : game::LoadRangeLayout(scene.engine, core::LevelName(level)).boards) n += b.stage == stage ? 1 : 0;
        return n;
    }
    // Returns the first flip board that has a path animation, or the first without one, depending
    // on onPath. The result is null if there is none, so callers assert on it before use. The
    // pointer is borrowed from the game's target list and must not be deleted.
    targets::AnimalFlipBoardTarget* Board(bool onPath) {
        for (const auto& t : scene.game().GetTargets()) {
            auto* board = dynamic_cast<targets::AnimalFlipBoardTarget*>(t.get());
            if (board && (board->pathAnimation() != nullptr) == onPath) return board;
        }
        return nullptr;
    }
    // The game's own audio source, shared by the appearance and kill sounds. Its clip is the last
    // one set, so a test should look at it right after the event it waits for.
    const AudioSource& Flat() { return *scene.game().audioSource; }
};

TEST_F(RangeLevel, StageOnesBoardsAreFlipTargetsAndTheArchersStandOnTheStands) {
    ASSERT_TRUE(scene.PlayStage(Level::Wilbur, Stage::One));
    const auto& targets = scene.game().GetTargets();
    // Without this, a file with no boards for the stage would let the size check and the loop
    // below pass on nothing.
    ASSERT_GT(BoardsOf(Level::Wilbur, 1), 0u);
    EXPECT_EQ(targets.size(), BoardsOf(Level::Wilbur, 1));
    for (const auto& t : targets) {
        auto* board = dynamic_cast<targets::AnimalFlipBoardTarget*>(t.get());
        ASSERT_NE(board, nullptr);
        EXPECT_GT(board->hitPoints, 0) << board->gameObject().name() << " is in the catalogue";
        ASSERT_TRUE(board->systemRoot);
        EXPECT_EQ(board->systemRoot->name(), board->gameObject().name() + " Stand");
        EXPECT_TRUE(board->transform().IsChildOf(scene.engine.Find("WilburRange/Stage One Targets")->transform()));
    }
    EXPECT_NE(Board(true), nullptr) << "a board on a path";

    GameObject* player = scene.engine.Find("PlayerPosition");
    GameObject* stand = scene.engine.Find("WilburRange/PlayerStand");
    ASSERT_TRUE(player && stand);
    const Vector3 eye = player->transform().position(), deck = stand->transform().position();
    // Height is left out by setting y to 0, because the eye is meant to be well above the deck;
    // just the place on the ground has to agree.
    EXPECT_LT(math::Distance(Vector3(eye.x, 0, eye.z), Vector3(deck.x, 0, deck.z)), 0.01f);
    EXPECT_GT(player->transform().position().y, stand->transform().position().y + 1.0f) << "at eye height";
    GameObject* opponent = scene.engine.Find("OpponentPosition");
    GameObject* opponentStand = scene.engine.Find("WilburRange/OpponentStand");
    ASSERT_TRUE(opponent && opponentStand);
    const Vector3 o = opponent->transform().position(), od = opponentStand->transform().position();
    EXPECT_LT(math::Distance(Vector3(o.x, 0, o.z), Vector3(od.x, 0, od.z)), 0.01f);
    // Taking kArcherDrop from the opponent's position gives the height of the feet, and adding
    // kStandDeck to the stand's origin gives the top of the deck. The two must meet within 0.01.
    EXPECT_NEAR(o.y - shooting::ArcherPosition::kArcherDrop, od.y + game::kStandDeck, 0.01f) << "the archer stands on the deck";
}

TEST_F(RangeLevel, AChaseCameraWatchingAHitBoardLooksAtTheMiddleOfItsPaintedFace) {
    ASSERT_TRUE(scene.PlayStage(Level::Wilbur, Stage::One));
    ASSERT_FALSE(scene.game().GetTargets().empty());
    for (const auto& t : scene.game().GetTargets()) {
        auto* board = dynamic_cast<targets::Animal*>(t.get());
        ASSERT_NE(board, nullptr);
        SCOPED_TRACE(board->gameObject().name());
        // The box is in world space, as is the watched point, so the two can be compared directly
        // below.
        const Bounds painted = board->GetComponent<MeshRenderer>()->bounds();
        const Vector3 watched = board->GetViewTargetPoint(board->GetTargetPoint());
        // On the board, not behind it nor down at its feet.
        EXPECT_LT(std::abs(board->transform().InverseTransformPoint(watched).z), 0.05f);
        // The height as a share of the painted face: 0 is its bottom edge and 1 its top. With a
        // bottom at 1, a height of 2 and a watched point at 2.2, this gives 0.6, which lies within
        // the limits of 0.3 and 0.7.
        const float up = (watched.y - painted.min().y) / painted.size().y;
        EXPECT_GT(up, 0.3f);
        EXPECT_LT(up, 0.7f);
        const Vector3 across = board->transform().right();
        // The offset from the centre is measured along the board's own right-hand direction, so a
        // turned board is judged by its own sideways axis and not by world x.
        const float side = math::Dot(watched - painted.center, across);
        // The box size is projected on the same axis. If that gives 1.5, the point may lie up to
        // 0.3 to either side, plus a small margin for rounding.
        EXPECT_LT(std::abs(side), 0.2f * std::abs(math::Dot(painted.size(), across)) + 1e-3f);
    }
}

TEST_F(RangeLevel, ABoardOnAPathShowsItselfWithASoundAndTrundlesAlongItOnceTheStageStarts) {
    ASSERT_TRUE(scene.PlayStage(Level::Wilbur, Stage::One));
    targets::AnimalFlipBoardTarget* moving = Board(true);
    ASSERT_NE(moving, nullptr);
    // The path already runs when the stage begins, before the board is waited for below.
    EXPECT_TRUE(moving->pathAnimation()->isPlaying());
    const AudioClipPtr appear = scene.engine.resources().LoadClip("Sounds/Animals/Appear");
    // Steps the game until the board is up, for at most 5 seconds. The sound is checked directly
    // afterwards, before more frames could put another clip on the shared source.
    ASSERT_TRUE(scene.RunUntil([&] { return moving->state == targets::Animal::State::Alive; }, 5.0f));
    EXPECT_EQ(Flat().clip(), appear) << "the board's appearance is heard";
    EXPECT_TRUE(Flat().isPlaying());
    // Copied by value, so it keeps the old place while the board moves on during the next second.
    const Vector3 before = moving->transform().position();
    scene.Seconds(1.0f);
    EXPECT_GT(math::Distance(moving->transform().position(), before), 0.1f);
    core::SoundSource* trundle = moving->movementSound.get();
    ASSERT_NE(trundle, nullptr) << "the board has its movement sound";
    EXPECT_TRUE(trundle->IsPlaying());
    // The trundling comes from an audio source on the board itself, not from the game's shared
    // one.
    EXPECT_EQ(moving->GetComponent<AudioSource>()->clip(), scene.engine.resources().LoadClip("Sounds/Animals/BoardMove"));
    // A board standing still stays quiet.
    targets::AnimalFlipBoardTarget* still = Board(false);
    // The still board must have a movement sound as well; otherwise its silence would prove
    // nothing.
    ASSERT_NE(still, nullptr);
    ASSERT_NE(still->movementSound.get(), nullptr);
    EXPECT_FALSE(still->movementSound->IsPlaying());
}

// Hands the hit straight to the board instead of shooting an arrow, so aim and flight play no part
// in the result.
TEST_F(RangeLevel, AKilledBoardIsHeardFalling) {
    ASSERT_TRUE(scene.PlayStage(Level::Wilbur, Stage::One));
    targets::AnimalFlipBoardTarget* board = Board(false);
    ASSERT_NE(board, nullptr);
    RaycastHit hit;
    hit.point = board->GetTargetPoint();
    int score = 0;
    ASSERT_TRUE(board->OnDirectArrowHit(hit, 1000.0f, {0, 0, 1}, &scene.player(), score));
    // The hit does not have to kill within the same call: the board gets up to 3 seconds to reach
    // Dead, and the clip is read as soon as it does.
    ASSERT_TRUE(scene.RunUntil([&] { return board->state == targets::Animal::State::Dead; }, 3.0f));
    EXPECT_EQ(Flat().clip(), scene.engine.resources().LoadClip("Sounds/Animals/Kill"));
    EXPECT_TRUE(Flat().isPlaying());
}

TEST_F(RangeLevel, EachLevelDressesTheOpponentAsItsOwnMan) {
    // Lists the look names of the figures under the opponent. It is run again after the level
    // changes, so it searches afresh and keeps no old pointers.
    auto figures = [&] {
        std::vector<std::string> out;
        for (game::ArcherFigure* f : scene.opponent().gameObject().GetComponentsInChildren<game::ArcherFigure>()) {
            // A destroyed figure can still turn up in the search, and counting it would make the
            // old man seem to be standing there.
            if (!f->gameObject().isDestroyed()) out.push_back(f->lookName);
        }
        return out;
    };
    ASSERT_TRUE(scene.PlayStage(Level::Wilbur, Stage::One));
    EXPECT_EQ(figures(), std::vector<std::string>{"Wilbur"});
    // The second level is started from the main menu, and the two seconds after this call give the
    // fade time to finish before PlayStage is called again.
    scene.levels().FadeToMainMenu();
    scene.Seconds(2.0f);
    ASSERT_TRUE(scene.PlayStage(Level::Bjorn, Stage::One));
    // The whole list is compared, so a leftover Wilbur beside Bjorn fails as surely as a missing
    // Bjorn.
    EXPECT_EQ(figures(), std::vector<std::string>{"Bjorn"}) << "Wilbur's figure is gone, Bjorn's stands there";
    Transform* figure = scene.opponent().transform().Find(game::kArcherFigureName);
    ASSERT_NE(figure, nullptr);
    // The figure's vertical scale carries the man's height, which is read here from the same look
    // that dresses him.
    EXPECT_FLOAT_EQ(figure->localScale().y, game::LoadOpponentLook(scene.engine, "Bjorn").height);
}

TEST_F(RangeLevel, StageTwoPutsOutTheSecondStagesBoards) {
    ASSERT_TRUE(scene.PlayStage(Level::Wilbur, Stage::Two));
    // Guards the comparison below, which would also hold if both sides were 0.
    ASSERT_GT(BoardsOf(Level::Wilbur, 2), 0u);
    EXPECT_EQ(scene.game().GetTargets().size(), BoardsOf(Level::Wilbur, 2));
    GameObject* range = scene.engine.Find("WilburRange");
    ASSERT_NE(range, nullptr);
    // Both groups exist under the range at the same time, and the stage decides which is active.
    // Stage one's boards are switched off, not removed.
    EXPECT_FALSE(range->transform().Find("Stage One Targets")->gameObject().activeSelf());
    EXPECT_TRUE(range->transform().Find("Stage Two Targets")->gameObject().activeSelf());
}

// The game's assets, but a range file of our own: every other folder is the real one, linked in.
class DamagedRangeFile : public ::testing::Test {
protected:
    // The folder and its range file must be complete before the scene runs its first frames, and
    // the engine is pointed at the new root before that as well.
    void SetUp() override {
        namespace fs = std::filesystem;
        const fs::path real = Resources().root();
        const fs::path root = fs::path(folder.path()) / "assets";
        fs::create_directories(root / "Levels");
        for (const auto& entry : fs::directory_iterator(real)) {
            // Levels is skipped because it was just made as a real folder. Linking it would fail
            // on the existing name, and writing through such a link would change the game's own
            // range file.
            if (entry.path().filename() != "Levels") fs::create_symlink(entry.path(), root / entry.path().filename());
        }
        // A board without its stage, a wrong type, a board of an unknown kind, between two good ones.
        std::ofstream(root / "Levels/Bjorn.json") << R"({
  "player": {"position": [0, 1.6, 0]}, "opponent": {"position": [5, 0, 8]},
  "ground": {"waves": "hilly"}, "light": {"sun": [0, -1, 1], "sunColour": "#F0E0C0", "ambientSky": "#8899AA", "ambientGround": "#606040"},
  "sky": {"horizon": "#DCEBF2", "zenith": "#8EC7E8"},
  "boards": [
    {"template": "Target_Goat", "stage": 1, "band": "near", "position": [2, 0, 15]},
    {"template": "Target_Fox", "band": "near", "position": [-3, 0, 12]},
    {"template": "Target_Cow", "stage": 1, "band": "middle", "position": [0, 0, 30]},
    {"template": "Target_Boar", "stage": 1, "band": "near", "position": [-4, 0, 18]}]})";
        // The stream that wrote the file was a temporary, so it was flushed and closed at the end
        // of its statement, before the scene is made.
        scene = std::make_unique<GameScene>(GameScene::AnswerFirstTimeMenus);
        scene->engine.resources().SetRoot(root);
        Physics::Attach(scene->engine);
        scene->Frames(2);
    }
    // Declared before scene and therefore destroyed after it, so the assets folder outlasts the
    // engine that reads from it.
    TempFolder folder;
    std::unique_ptr<GameScene> scene;
};

TEST_F(DamagedRangeFile, SaysWhatIsWrongAndTheLevelStillPlaysWithTheRest) {
    // Has to exist before PlayStage, since the faults are logged while the level is being started.
    LogCapture log;
    ASSERT_TRUE(scene->PlayStage(Level::Bjorn, Stage::One));
    // A count of exactly 1 also catches a fault that is reported twice.
    EXPECT_EQ(log.Count(LogLevel::Error, "Levels/Bjorn.json: ground.waves must be a list"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "Levels/Bjorn.json: boards[1] needs \"stage\""), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "Levels/Bjorn.json: boards[2].template must name a board"), 1);
    // Four boards are in the file; index 1 lacks its stage and index 2 has an unknown template,
    // which leaves indexes 0 and 3.
    EXPECT_EQ(scene->game().GetTargets().size(), 2u) << "the goat and the boar are out";
    EXPECT_NE(scene->engine.Find("BjornRange/Terrain"), nullptr) << "flat ground in place of the bad one";
}

}  // namespace
}  // namespace fw::test

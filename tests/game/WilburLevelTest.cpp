// The Wilbur level loaded by the game's own flow: its boards are flip targets registered with the
// stage, a board on a path moves once the stage starts, the current stage's boards are the ones out,
// and the archers stand on the range's stands.
#include <gtest/gtest.h>

#include "../GameScene.h"
#include "game/RangeLayout.h"
#include "platform/Animation.h"
#include "platform/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"
#include "shooting/ArcherPosition.h"
#include "targets/AnimalFlipBoardTarget.h"

namespace fw::test {
namespace {

using core::Level;
using core::Stage;

// Runs the Wilbur level through the game's own stage start and compares the result with the level
// file. The fixture starts a whole game scene and lets it run two frames; each test then plays a
// stage and looks at the registered targets, the range's objects or the archers' positions.
// Expected board counts come from parsing the same JSON separately, so they don't depend on what
// the scene built. The scene must be declared before the physics world, which is attached to its
// engine during construction.
class WilburLevel : public ::testing::Test {
protected:
    GameScene scene{GameScene::AnswerFirstTimeMenus};
    PhysicsWorld& world = Physics::Attach(scene.engine);

    void SetUp() override { scene.Frames(2); }
    // Parses the file afresh on each call. A parse error is recorded as a test failure and an
    // empty layout handed back, so callers can go on without checking.
    game::RangeLayout Layout() {
        std::string error;
        auto l = game::ParseRangeLayout(scene.engine.resources().LoadText("Levels/Wilbur.json"), error);
        EXPECT_TRUE(l.has_value()) << error;
        return l ? *l : game::RangeLayout{};
    }
    // Counts the layout's boards for one stage, numbered from 1 as in the file.
    size_t BoardsOf(int stage) {
        size_t n = 0;
        for (const auto& b : Layout().boards) n += b.stage == stage ? 1 : 0;
        return n;
    }
};

TEST_F(WilburLevel, StageOnesBoardsAreFlipTargetsAndTheArchersStandOnTheStands) {
    ASSERT_TRUE(scene.PlayStage(Level::Wilbur, Stage::One));
    const auto& targets = scene.game().GetTargets();
    // Without this check an empty layout and an empty target list would match at 0 and pass.
    ASSERT_GT(BoardsOf(1), 0u);
    EXPECT_EQ(targets.size(), BoardsOf(1));
    bool anyOnPath = false;
    for (const auto& t : targets) {
        auto* board = dynamic_cast<targets::AnimalFlipBoardTarget*>(t.get());
        ASSERT_NE(board, nullptr);
        EXPECT_GT(board->hitPoints, 0) << board->gameObject().name() << " is in the catalogue";
        ASSERT_TRUE(board->systemRoot);
        EXPECT_EQ(board->systemRoot->name(), board->gameObject().name() + " Stand");
        EXPECT_TRUE(board->transform().IsChildOf(scene.engine.Find("WilburRange/Stage One Targets")->transform()));
        // One board with a path is enough; the others may stand still.
        anyOnPath = anyOnPath || board->pathAnimation() != nullptr;
    }
    EXPECT_TRUE(anyOnPath);

    GameObject* player = scene.engine.Find("PlayerPosition");
    GameObject* stand = scene.engine.Find("WilburRange/PlayerStand");
    ASSERT_TRUE(player && stand);
    const Vector3 eye = player->transform().position(), deck = stand->transform().position();
    // Heights are zeroed so that only the distance across the ground counts; the eye's height
    // above the stand is checked next.
    EXPECT_LT(math::Distance(Vector3(eye.x, 0, eye.z), Vector3(deck.x, 0, deck.z)), 0.01f);
    EXPECT_GT(player->transform().position().y, stand->transform().position().y + 1.0f) << "at eye height";
    GameObject* opponent = scene.engine.Find("OpponentPosition");
    GameObject* opponentStand = scene.engine.Find("WilburRange/OpponentStand");
    ASSERT_TRUE(opponent && opponentStand);
    const Vector3 o = opponent->transform().position(), od = opponentStand->transform().position();
    EXPECT_LT(math::Distance(Vector3(o.x, 0, o.z), Vector3(od.x, 0, od.z)), 0.01f);
    // Taking the archer's drop from the opponent's position gives the height of the feet, expected
    // 0.18 above the stand's origin.
    EXPECT_NEAR(o.y - shooting::ArcherPosition::kArcherDrop, od.y + 0.18f, 0.01f) << "the archer stands on the deck";
}

TEST_F(WilburLevel, AChaseCameraWatchingAHitBoardLooksAtTheMiddleOfItsPaintedFace) {
    ASSERT_TRUE(scene.PlayStage(Level::Wilbur, Stage::One));
    ASSERT_FALSE(scene.game().GetTargets().empty());
    for (const auto& t : scene.game().GetTargets()) {
        auto* board = dynamic_cast<targets::Animal*>(t.get());
        ASSERT_NE(board, nullptr);
        SCOPED_TRACE(board->gameObject().name());
        const Bounds painted = board->GetComponent<MeshRenderer>()->bounds();
        // The board's own target point goes in, and the point the camera should watch comes out.
        const Vector3 watched = board->GetViewTargetPoint(board->GetTargetPoint());
        // On the board, not behind it nor down at its feet.
        EXPECT_LT(std::abs(board->transform().InverseTransformPoint(watched).z), 0.05f);
        // Height as a share of the painted face, 0 at its foot and 1 at its top. A face from y = 1
        // to y = 3 watched at y = 2 gives 0.5, inside the 0.3 to 0.7 allowed.
        const float up = (watched.y - painted.min().y) / painted.size().y;
        EXPECT_GT(up, 0.3f);
        EXPECT_LT(up, 0.7f);
        const Vector3 across = board->transform().right();
        const float side = math::Dot(watched - painted.center, across);
        // The sideways offset may be a fifth of the size measured along the board's right axis.
        // With that axis along x and a size of 2, the limit is 0.4 plus the small margin, which
        // keeps the limit above zero.
        EXPECT_LT(std::abs(side), 0.2f * std::abs(math::Dot(painted.size(), across)) + 1e-3f);
    }
}

TEST_F(WilburLevel, ABoardOnAPathMovesAlongItOnceTheStageStarts) {
    ASSERT_TRUE(scene.PlayStage(Level::Wilbur, Stage::One));
    targets::Animal* moving = nullptr;
    for (const auto& t : scene.game().GetTargets()) {
        auto* board = dynamic_cast<targets::Animal*>(t.get());
        // Later matches replace earlier ones, so the last board with a path is the one followed.
        if (board && board->pathAnimation()) moving = board;
    }
    ASSERT_NE(moving, nullptr);
    EXPECT_TRUE(moving->pathAnimation()->isPlaying());
    const Vector3 before = moving->transform().position();
    scene.Seconds(1.0f);
    // Compares the straight line between the two positions, not the length of path covered.
    EXPECT_GT(math::Distance(moving->transform().position(), before), 0.1f);
}

TEST_F(WilburLevel, StageTwoPutsOutTheSecondStagesBoards) {
    ASSERT_TRUE(scene.PlayStage(Level::Wilbur, Stage::Two));
    ASSERT_GT(BoardsOf(2), 0u);
    EXPECT_EQ(scene.game().GetTargets().size(), BoardsOf(2));
    GameObject* range = scene.engine.Find("WilburRange");
    ASSERT_NE(range, nullptr);
    // Reads each group's own switch, so the answer doesn't depend on whether its parents are
    // active.
    EXPECT_FALSE(range->transform().Find("Stage One Targets")->gameObject().activeSelf());
    EXPECT_TRUE(range->transform().Find("Stage Two Targets")->gameObject().activeSelf());
}

}  // namespace
}  // namespace fw::test

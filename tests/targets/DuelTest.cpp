// The computer opponent alone on a range of three standing boards: it shoots real arrows until every
// board is down, and the stage flow ends the stage with the opponent's points all on the bar.
#include <gtest/gtest.h>

#include "TargetScene.h"
#include "shooting/ArrowControls.h"

namespace fw::targets::test {
namespace {

class DuelTest : public TargetScene {
protected:
    DuelTest() {
        MakePortrait(engine);
        opponent = MakeOpponent({0, 0, 0});
    }
    ComputerArcher* opponent = nullptr;
};

TEST_F(DuelTest, TheOpponentAloneKillsThreeBoardsAndItsWholeScoreReachesTheBar) {
    struct Case {
        core::Level level;
        uint64_t seed;
    } const cases[] = {{core::Level::Bjorn, 11}, {core::Level::Albert, 5}, {core::Level::Leonard, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(core::LevelName(c.level)));
        Random::Seed(c.seed);
        levels->level = c.level;
        opponent->InitializeLevel();
        std::vector<Ref<AnimalFlipBoardTarget>> boards;
        for (float x : {-5.0f, 0.0f, 5.0f}) boards.emplace_back(MakeBoard("Target_Boar", {x, 0, 30}));
        gameManager->Unpause();
        bar->opponent = 0;
        bar->opponentAdds.clear();
        ActivateStage();
        ASSERT_TRUE(gameManager->isStageActive());
        int frames = 0;
        while (gameManager->isStageActive() && frames < int(240.0f / kFrame)) {
            Step();
            ++frames;
        }
        ASSERT_FALSE(gameManager->isStageActive()) << "the stage did not end";
        for (auto& board : boards) {
            ASSERT_TRUE(board);
            EXPECT_EQ(board->state, Animal::State::Dead);
        }
        // Each arrow kills a boar outright (40 points and a kill bonus of 8), from the second distance
        // band (a bonus of 4/3): 48 + 64 a board.
        EXPECT_EQ(opponent->stageScore, 3 * (48 + 64));
        StepSeconds(5.0f);  // the last texts fly into the bar
        EXPECT_EQ(scoreTexts->count(), 0);
        EXPECT_EQ(bar->opponent, opponent->stageScore);
        EXPECT_EQ(player->stageScore, 0);
        EXPECT_TRUE(gameManager->isPaused());  // the stage flow has ended the stage
        for (auto& board : boards) engine.Destroy(board->gameObject().parent());
        opponent->ResetStageScore();
        Step();
    }
}

}  // namespace
}  // namespace fw::targets::test

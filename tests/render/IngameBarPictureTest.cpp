// The in-game bar as the player sees it during a duel, drawn by the GL renderer offscreen: both
// scores and the opponent's portrait readable at the bottom edge, the middle of the view left free.
#include <gtest/gtest.h>

#include <string>

#include "DuelPictureFixture.h"
#include "core/ConfigurationManager.h"
#include "core/GameManager.h"
#include "core/Singletons.h"
#include "game/ArtPalette.h"
#include "game/Duel.h"
#include "menus/IngameFullMenu.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/TextMesh.h"
#include "shooting/ArcherPlayer.h"
#include "targets/ArrowTarget.h"
#include "targets/OpponentWidget.h"
#include "targets/ScoreText.h"
#include "targets/ScoreTextManager.h"

namespace fw::testing {
namespace {

class IngameBarPictureTest : public DuelPictureFixture {
protected:
    void SetUp() override {
        DuelPictureFixture::SetUp();
        // No bot, so that the bow stays down and the bar up; the first-time questions already answered.
        StartWilburDuel(false, AnswerFirstTimeMenus);
    }
    // Share of the pixels in a box around a screen point that differ clearly between two pictures.
    float ChangedAround(const std::vector<uint8_t>& before, const Vector3& at, int halfWidth, int halfHeight) const {
        int changed = 0, n = 0;
        for (int y = int(at.y) - halfHeight; y <= int(at.y) + halfHeight; ++y) {
            for (int x = int(at.x) - halfWidth; x <= int(at.x) + halfWidth; ++x, ++n) {
                if (x < 0 || y < 0 || x >= width || y >= height) continue;
                const size_t i = (size_t(height - 1 - y) * size_t(width) + size_t(x)) * 4;
                const int d = std::abs(before[i] - rgba[i]) + std::abs(before[i + 1] - rgba[i + 1]) +
                              std::abs(before[i + 2] - rgba[i + 2]);
                changed += d > 60;
            }
        }
        return n ? float(changed) / float(n) : 0.0f;
    }

};

TEST_F(IngameBarPictureTest, BothScoresAndThePortraitShowOnTheBarAtTheBottomEdge) {
    menus::IngameFullMenu* bar = nullptr;
    ASSERT_TRUE(StepUntil([&] {
        bar = dynamic_cast<menus::IngameFullMenu*>(menus::IngameMenu::instance());
        return bar && bar->state() == menus::IngameMenu::State::Shown;
    }, 900));
    bar->AddToAllyScore(128);
    bar->AddToOpponentScore(96);
    Draw(1);
    Save("ingame_bar.png");
    const std::vector<uint8_t> shown = rgba;

    Camera& camera = *bar->menuCamera;
    const Vector3 player = bar->playerScoreScreenPosition, opponent = bar->opponentScoreScreenPosition;
    const Vector3 face = camera.WorldToScreenPoint(bar->opponentWidget->transform().position());
    const Vector3 label = camera.WorldToScreenPoint(bar->opponentLabelText->transform().position());
    // The board around the numbers is parchment, the numbers ink.
    const Rgb paper = At(int(player.x) + 55, int(player.y));
    EXPECT_LT(Distance(paper, game::palette::kParchment), 120) << paper.r << "," << paper.g << "," << paper.b;
    int inked = 0;
    for (int dx = -30; dx <= 30; ++dx) {
        for (int dy = -10; dy <= 10; ++dy) inked += Distance(At(int(player.x) + dx, int(player.y) + dy), game::palette::kInk) < 120;
    }
    EXPECT_GT(inked, 20) << "the player's number is drawn in ink";
    // Nothing of the bar in the middle of the view: the sky and the meadow as they are.
    const Rgb middle = At(kWidth / 2, kHeight / 2), centreBottom = At(kWidth / 2, 40);
    EXPECT_GT(Distance(middle, game::palette::kParchment), 60);
    EXPECT_GT(centreBottom.g, centreBottom.r) << "the meadow below the middle stays in view";

    // Without the numbers, the opponent's name and the portrait, exactly those places change.
    bar->playerScoreText->text.clear();
    bar->opponentScoreText->text.clear();
    bar->opponentLabelText->text.clear();
    bar->opponentWidget->gameObject().SetActive(false);
    Draw(1);
    Save("ingame_bar_blank.png");
    EXPECT_GT(ChangedAround(shown, player, 30, 12), 0.1f) << "the player's score";
    EXPECT_GT(ChangedAround(shown, opponent, 24, 12), 0.1f) << "the opponent's score";
    EXPECT_GT(ChangedAround(shown, label, 30, 8), 0.08f) << "the opponent's name";
    EXPECT_GT(ChangedAround(shown, face, 20, 20), 0.5f) << "the portrait";
    EXPECT_LT(ChangedAround(shown, {kWidth * 0.5f, kHeight * 0.5f, 0.0f}, 100, 100), 0.01f);

    // A hit's floating text pops up where the hit was seen, in the player's gold over its shadow.
    const std::vector<uint8_t> blank = rgba;
    targets::ArrowTarget* target = core::Singletons::gameManager()->GetTargets().front().get();
    target->CreditHit(shooting::ArcherPlayer::instance(), 40, target->transform().position(), targets::ScoreTextStyle{});
    auto* texts = core::Singletons::scoreTextManager();
    ASSERT_FALSE(texts->scoreTexts.empty());
    targets::ScoreText* text = texts->scoreTexts.front().get();
    Draw(60);
    Save("ingame_bar_score_text.png");
    const Vector3 at = core::Singletons::scoreTextCamera()->WorldToScreenPoint(text->textMesh->transform().position());
    EXPECT_GT(ChangedAround(blank, at, 30, 15), 0.1f) << "the floating text at " << at.x << "," << at.y;
}

}  // namespace
}  // namespace fw::testing

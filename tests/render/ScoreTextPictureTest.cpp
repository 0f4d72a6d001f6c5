// A hit's floating texts, drawn by the GL renderer offscreen during a duel against Wilbur: in both
// archers' colours, over the sky, over the meadow and over a wooden board close by (where the chase
// camera sees them), each must stand out from what is behind it all round its letters.
#include <gtest/gtest.h>

#include <string>

#include "DuelPictureFixture.h"
#include "core/CameraManager.h"
#include "core/GameManager.h"
#include "core/Singletons.h"
#include "game/ArtPalette.h"
#include "platform/GameObject.h"
#include "platform/render/Camera.h"
#include "targets/ArrowTarget.h"
#include "targets/ScoreText.h"
#include "targets/ScoreTextManager.h"

namespace fw::testing {
namespace {

constexpr Color kPlayerText = Color::Hex(0xF5CF4E);
constexpr Color kOpponentText = Color::Hex(0xE2683C);

float Luma(const Rgb& p) { return (0.2126f * float(p.r) + 0.7152f * float(p.g) + 0.0722f * float(p.b)) / 255.0f; }
float Luma(const Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

class ScoreTextPictureTest : public DuelPictureFixture {
protected:
    void SetUp() override {
        DuelPictureFixture::SetUp();
        StartWilburDuel(false, AnswerFirstTimeMenus);
        ASSERT_TRUE(StepUntil([] {
            auto* game = core::Singletons::gameManager();
            return game && game->isStageActive() && !game->isPaused();
        }, 900));
    }

    // How the letters stand out: for each pixel of the text's colour in the box, the pixels a few
    // steps out that are not; the mean difference of brightness between the two.
    struct Legibility {
        int letterPixels = 0;
        float edgeContrast = 0.0f;
    };
    Legibility Measure(const Color& textColour, int cx, int cy, int halfWidth, int halfHeight) const {
        Legibility out;
        double sum = 0.0;
        int edges = 0;
        auto isLetter = [&](int x, int y) { return Distance(At(x, y), textColour) < 70; };
        for (int y = cy - halfHeight; y <= cy + halfHeight; ++y) {
            for (int x = cx - halfWidth; x <= cx + halfWidth; ++x) {
                if (!isLetter(x, y)) continue;
                ++out.letterPixels;
                const int steps[4][2] = {{3, 0}, {-3, 0}, {0, 3}, {0, -3}};
                for (const auto& s : steps) {
                    if (isLetter(x + s[0], y + s[1])) continue;
                    sum += std::abs(Luma(At(x, y)) - Luma(At(x + s[0], y + s[1])));
                    ++edges;
                }
            }
        }
        out.edgeContrast = edges ? float(sum / edges) : 0.0f;
        return out;
    }
};

TEST_F(ScoreTextPictureTest, ScoresReadOverSkyMeadowAndWoodInBothColours) {
    // A board close in front of the view, on the left, as the chase camera sees one it has struck.
    Camera* view = core::CameraManager::Instance()->MainCamera();
    const Transform& eye = view->transform();
    GameObject* board = engine->Instantiate("Target_Boar", eye.position() + eye.forward() * 2.2f - eye.right() * 0.9f -
                                                               Vector3(0, 0.9f, 0),
                                            math::LookRotation(math::Horizontal(eye.forward()), math::kUp));
    ASSERT_NE(board, nullptr);
    Transform* point = board->transform().Find("Target_Boar/TargetPoint");
    ASSERT_NE(point, nullptr);
    Draw(1);
    const Vector3 wood = view->WorldToScreenPoint(point->position());
    const Rgb behind = At(int(wood.x), int(wood.y));
    ASSERT_GT(behind.r, behind.b + 40) << "the board's wood is where the text goes";
    Save("score_text_backgrounds.png");

    struct Case {
        const char* name;
        Vector3 at;  // screen point
    };
    const Case cases[] = {
        {"sky", {kWidth * 0.7f, kHeight * 0.86f, 0}},
        {"meadow", {kWidth * 0.7f, kHeight * 0.2f, 0}},
        {"wood", {wood.x, wood.y, 0}},
    };
    for (const Case& c : cases) {
        for (bool player : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (player ? " player" : " opponent"));
            // Standing still where it popped up, so that the picture shows it over this background.
            targets::ArrowTarget::CreateScoreText(player, c.at, 40, "KO! 40", 0.01f, 1.0f, 3.0f, 0.0f, 30.0f, 0.0f);
            Draw(70);
            Save(std::string("score_text_") + c.name + (player ? "_player" : "_opponent") + ".png");
            const Color colour = player ? kPlayerText : kOpponentText;
            const Legibility l = Measure(colour, int(c.at.x), int(c.at.y), 90, 30);
            // Most of the contrast the colour has against ink, whatever lies behind.
            const float wanted = 0.6f * std::abs(Luma(colour) - Luma(game::palette::kInk));
            EXPECT_GT(l.letterPixels, 200) << "the text shows in its colour";
            EXPECT_GT(l.edgeContrast, wanted) << "its letters stand out all round";
            core::Singletons::scoreTextManager()->ClearAllScoreTextsImmediately();
        }
    }
}

}  // namespace
}  // namespace fw::testing

// The player's arrow stuck in a board, drawn by the GL renderer from the player's own place once the
// view has flown back after the shot: the range's camera draws it like the opponent's.
#include <gtest/gtest.h>

#include "DuelPictureFixture.h"
#include "core/CameraManager.h"
#include "core/GameManager.h"
#include "core/Singletons.h"
#include "platform/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageFile.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "shooting/ArcherPlayer.h"
#include "shooting/ArrowControls.h"
#include "shooting/BowControls.h"
#include "targets/Animal.h"

namespace fw::testing {
namespace {

using shooting::ArrowControls;

class StuckArrowPictureTest : public DuelPictureFixture {
protected:
    shooting::ArcherPlayer* player() const { return shooting::ArcherPlayer::instance(); }
    Camera* view() const { return core::CameraManager::Instance()->MainCamera(); }
    // The view is the player's own again, wide, with the bow down.
    bool ViewIsBack() const {
        shooting::BowControls* bow = player()->bowControls();
        return bow->isHidden() && player()->IsStartingPosition() && !bow->origParent &&
               bow->fov() == shooting::BowControls::kWideFOV && view() &&
               &view()->gameObject() == bow->sceneryCamera.get();
    }
    // A player's arrow that stays in a board.
    ArrowControls* StuckArrow() const {
        for (ArrowControls* arrow : engine->FindObjectsOfType<ArrowControls>()) {
            if (arrow->owner.get() == player() && arrow->State() == ArrowControls::EState::Stuck &&
                dynamic_cast<targets::Animal*>(arrow->GetTarget())) {
                return arrow;
            }
        }
        return nullptr;
    }
    // Draws the frame again without moving time on, so that only what the test changed differs.
    std::vector<uint8_t> DrawStill() {
        Redraw();
        return rgba;
    }
    // A square of the picture around (cx, cy), four times enlarged, for a person to look at.
    void SaveCloseUp(const std::string& file, int cx, int cy, int half) const {
        const int side = 2 * half * 4;
        std::vector<uint8_t> out(size_t(side) * size_t(side) * 4);
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                const int sx = std::clamp(cx - half + x / 4, 0, width - 1);
                const int sy = std::clamp(height - 1 - (cy + half) + y / 4, 0, height - 1);  // rows from the top
                for (int c = 0; c < 4; ++c) {
                    out[(size_t(y) * size_t(side) + size_t(x)) * 4 + size_t(c)] =
                        rgba[(size_t(sy) * size_t(width) + size_t(sx)) * 4 + size_t(c)];
                }
            }
        }
        const char* dir = std::getenv("FLETCHWIN_SHOTS");
        WritePng((dir && *dir ? std::string(dir) + "/" : ::testing::TempDir()) + file, out, side, side);
    }
};

TEST_F(StuckArrowPictureTest, ThePlayersArrowInABoardShowsFromThePlayersPlaceOnceTheViewIsBack) {
    StartWilburDuel(true);  // the bot at the bow, as a player's fingers
    ASSERT_TRUE(StepUntil([] {
        auto* game = core::Singletons::gameManager();
        return game && game->isStageActive() && !game->isPaused();
    }, 900));
    // Sturdy boards: the bot's first hit stays in its board instead of felling it.
    for (const auto& t : core::Singletons::gameManager()->GetTargets()) {
        if (auto* board = dynamic_cast<targets::Animal*>(t.get())) board->currentHitPoints = board->hitPoints = 1000;
    }
    Ref<ArrowControls> arrow;
    ASSERT_TRUE(StepUntil([&] {
        arrow = StuckArrow();
        return arrow && ViewIsBack();
    }, 60 * 60)) << "no shot of the bot's stayed in a board";

    Draw(1);  // the frame as the player sees it
    Save("duel_stuck_arrow.png");
    const Vector3 at = view()->WorldToScreenPoint(arrow->transform().position());
    ASSERT_GT(at.z, 0.0f);
    SaveCloseUp("duel_stuck_arrow_closeup.png", int(at.x), int(at.y), 30);

    // The same frame with the arrow's renderers off: the arrow is what differs, around where it sticks.
    // Seen from behind, the arrow itself points away from the eye; its nock's dot keeps it in view.
    const std::vector<uint8_t> shown = DrawStill();
    for (MeshRenderer* r : arrow->gameObject().GetComponentsInChildren<MeshRenderer>()) r->SetEnabled(false);
    for (LineRenderer* r : arrow->gameObject().GetComponentsInChildren<LineRenderer>()) r->SetEnabled(false);
    const std::vector<uint8_t> hidden = DrawStill();
    int differ = 0, differNear = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const size_t i = (size_t(height - 1 - y) * size_t(width) + size_t(x)) * 4;
            const int d = std::abs(shown[i] - hidden[i]) + std::abs(shown[i + 1] - hidden[i + 1]) +
                          std::abs(shown[i + 2] - hidden[i + 2]);
            if (d <= 30) continue;
            ++differ;
            if (std::abs(x - int(at.x)) <= 25 && std::abs(y - int(at.y)) <= 25) ++differNear;
        }
    }
    EXPECT_GE(differNear, 12) << "the stuck arrow shows clearly where it sticks";
    EXPECT_EQ(differ, differNear) << "and nothing else changed";
}

}  // namespace
}  // namespace fw::testing

// The duel as the player sees it, drawn by the GL renderer offscreen while the bot plays: the meadow
// under its sky at the start of the stage, the bow in view once it is drawn, and the chase camera's
// picture after the shot, and a killed board as it flips over.
#include <gtest/gtest.h>

#include "GlPictureFixture.h"
#include "TempFolder.h"
#include "core/CameraManager.h"
#include "core/ConfigurationManager.h"
#include "core/GameManager.h"
#include "core/Singletons.h"
#include "game/Duel.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/render/Camera.h"
#include "shooting/ArcherPlayer.h"
#include "shooting/BowControls.h"
#include "targets/AnimalFlipBoardTarget.h"

namespace fw::testing {
namespace {

class DuelPictureTest : public GlPictureFixture {
protected:
    void SetUp() override {
        GlPictureFixture::SetUp();
        core::ConfigurationManager::Setup setup;
        setup.dataFolder = folder.path();
        setup.savePassword = "a test password, not the game's";
        core::ConfigurationManager::Reset(std::move(setup));
        Random::Seed(7);
        game::StartDuel(*engine, {.level = core::Level::Wilbur, .stage = 1, .autoplay = true});
    }
    void TearDown() override {
        GlPictureFixture::TearDown();
        core::ConfigurationManager::Reset();
    }
    bool StepUntil(const std::function<bool()>& condition, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) return true;
            engine->Step(1.0f / 60.0f);
        }
        return condition();
    }
    // Share of the sampled pixels that differ clearly between two pictures.
    static float Changed(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        size_t changed = 0, n = 0;
        for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4 * 37, ++n) {
            const int d = std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]);
            if (d > 40) ++changed;
        }
        return n ? float(changed) / float(n) : 0.0f;
    }

    fw::test::TempFolder folder;
};

TEST_F(DuelPictureTest, TheStageStartsOnTheMeadowThenTheBowIsDrawnAndTheChaseCameraFollowsTheArrow) {
    ASSERT_TRUE(StepUntil([] {
        auto* game = core::Singletons::gameManager();
        return game && game->isStageActive() && !game->isPaused();
    }, 900));
    Draw(1);
    Save("duel_stage_start.png");
    // Sky above, meadow below.
    const Rgb sky = At(kWidth / 2, kHeight - 5), grass = At(kWidth / 2, 40);
    EXPECT_GT(sky.b, sky.r) << "sky " << sky.r << "," << sky.g << "," << sky.b;
    EXPECT_GT(grass.g, grass.r) << "grass " << grass.r << "," << grass.g << "," << grass.b;
    EXPECT_GT(grass.g, grass.b);
    const std::vector<uint8_t> start = rgba;

    shooting::BowControls* bow = shooting::ArcherPlayer::instance()->bowControls();
    ASSERT_TRUE(StepUntil([&] { return bow->arrowTouchId() != -1 && bow->extension() > 0.29f; }, 600));
    Draw(1);
    Save("duel_bow_drawn.png");
    EXPECT_GT(Changed(start, rgba), 0.05f) << "the bow and the zoom change the picture";
    const std::vector<uint8_t> drawn = rgba;

    Camera* scenery = core::CameraManager::Instance()->MainCamera();
    ASSERT_TRUE(StepUntil([&] { return core::CameraManager::Instance()->MainCamera() != scenery; }, 600));
    Draw(10);
    Save("duel_chase_camera.png");
    EXPECT_NE(core::CameraManager::Instance()->MainCamera(), scenery) << "still riding with the arrow";
    EXPECT_GT(Changed(drawn, rgba), 0.05f) << "the chase camera sees another picture";

    // A board the bot killed, caught halfway through its flip.
    Ref<targets::AnimalFlipBoardTarget> flipping;
    ASSERT_TRUE(StepUntil([&] {
        for (const auto& t : core::Singletons::gameManager()->GetTargets()) {
            auto* board = dynamic_cast<targets::AnimalFlipBoardTarget*>(t.get());
            if (board && board->state == targets::Animal::State::Dying &&
                math::Angle(board->transform().localRotation(), board->origLocalQ) > 30.0f) {
                flipping = board;
            }
        }
        return bool(flipping);
    }, 3600));
    Draw(1);
    Save("duel_board_flipping.png");
    EXPECT_LT(math::Angle(flipping->transform().localRotation(), flipping->origLocalQ), 180.0f);
}

}  // namespace
}  // namespace fw::testing

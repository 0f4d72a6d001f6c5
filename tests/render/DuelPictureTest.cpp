// The duel as the player sees it, drawn by the GL renderer offscreen while the bot plays: the meadow
// under its sky at the start of the stage, the bow in view once it is drawn, and the chase camera's
// picture after the shot, and a killed board as it flips over.
#include <gtest/gtest.h>

#include "DuelPictureFixture.h"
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
#include "shooting/ArrowControls.h"
#include "targets/AnimalFlipBoardTarget.h"
#include "targets/ComputerArcher.h"

namespace fw::testing {
namespace {

class DuelPictureTest : public DuelPictureFixture {
protected:
    void SetUp() override {
        DuelPictureFixture::SetUp();
        StartWilburDuel(true);
    }
    bool StepUntilTheStageRuns() {
        return StepUntil([] {
            auto* game = core::Singletons::gameManager();
            return game && game->isStageActive() && !game->isPaused();
        }, 900);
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

    // Pixels within a box around where the world point shows that pass the test.
    int CountAround(const Vector3& world, int half, const std::function<bool(const Rgb&)>& test) const {
        const Vector3 at = core::CameraManager::Instance()->MainCamera()->WorldToScreenPoint(world);
        int n = 0;
        for (int y = int(at.y) - half; y <= int(at.y) + half; ++y) {
            for (int x = int(at.x) - half; x <= int(at.x) + half; ++x) n += test(At(x, y)) ? 1 : 0;
        }
        return n;
    }

};

TEST_F(DuelPictureTest, WilburShowsOnHisStandAndEachImpactEffectShowsWhereItIsPlayed) {
    ASSERT_TRUE(StepUntilTheStageRuns());
    Draw(1);
    Save("duel_wilbur.png");
    // His red tunic, about a metre above his feet: nothing else on the meadow is that red.
    auto tunic = [](const Rgb& p) { return p.r - p.g > 70 && p.r - p.b > 85; };
    const Vector3 feet = engine->FindObjectOfType<targets::ComputerArcher>()->transform().position();
    EXPECT_GT(CountAround(feet + Vector3(0, 1.0f, 0), 20, tunic), 10);

    // The three effects played side by side three metres ahead, above the meadow, facing the player.
    struct Kind {
        const char* name;
        float across;  // metres to the right of the view's centre
        std::function<bool(const Rgb&)> looks;
    };
    const Kind kinds[] = {
        {"WoodHit", -1.5f, [](const Rgb& p) { return p.r > p.g + 15 && p.g > p.b + 15; }},  // wood browns
        {"WaterSplash", 1.5f, [](const Rgb& p) { return p.b > 190 && p.r > 150 && p.b >= p.g - 10; }},  // white-blue
        {"MetalHit", 0.0f, [](const Rgb& p) { return p.r > 220 && p.g > 150 && p.b < p.g; }},  // hot sparks
    };
    const Transform& eye = core::CameraManager::Instance()->MainCamera()->transform();
    auto pointOf = [&](const Kind& kind) { return eye.position() + eye.forward() * 3.0f + eye.right() * kind.across; };
    int before[3];
    for (int i = 0; i < 3; ++i) {
        before[i] = CountAround(pointOf(kinds[i]), 25, kinds[i].looks);
        Transform* effect = engine->Find("ManagerObjects")->transform().Find(kinds[i].name);
        ASSERT_NE(effect, nullptr) << kinds[i].name;
        RaycastHit hit;
        hit.point = pointOf(kinds[i]);
        hit.normal = -eye.forward();
        shooting::ArrowControls::PlayEffect(&effect->gameObject(), hit);
    }
    Draw(3);
    Save("duel_effects.png");
    for (int i = 0; i < 3; ++i) {
        EXPECT_GT(CountAround(pointOf(kinds[i]), 25, kinds[i].looks), before[i] + 8) << kinds[i].name;
    }
}

TEST_F(DuelPictureTest, TheStageStartsOnTheMeadowThenTheBowIsDrawnAndTheChaseCameraFollowsTheArrow) {
    ASSERT_TRUE(StepUntilTheStageRuns());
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

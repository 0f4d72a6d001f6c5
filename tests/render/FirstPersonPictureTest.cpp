// What the player looks at most, drawn by the GL renderer offscreen during a duel against Wilbur:
// the bow held and drawn in either hand, with a board on the line of sight still in view past the
// arrow, and arrows stuck in a board and in the ground as they are seen close up.
#include <gtest/gtest.h>

#include <string>

#include "DuelPictureFixture.h"
#include "core/CameraManager.h"
#include "core/GameManager.h"
#include "core/Singletons.h"
#include "game/ArtPalette.h"
#include "game/OpponentLook.h"
#include "game/ShootingTemplates.h"
#include "menus/GUIManager.h"
#include "platform/GameObject.h"
#include "platform/ScriptedInput.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "shooting/ArcherPlayer.h"
#include "shooting/AimTrail.h"
#include "shooting/ArrowControls.h"
#include "shooting/BowControls.h"

namespace fw::testing {
namespace {

constexpr Color kSightBoard = Color::Hex(0xE040C0);  // nothing on the meadow is this colour

bool IsBrownWood(const Rgb& p) { return p.r > p.g + 10 && p.g > p.b + 5 && p.r - p.b > 40; }

class FirstPersonPictureTest : public DuelPictureFixture {
protected:
    void Start(bool rightHanded) {
        StartWilburDuel(false, [rightHanded](core::ConfigurationManager& c) {
            AnswerFirstTimeMenus(c);
            for (const char* hint : {"hasShownMessage_Fox", "hasShownMessage_YourChallengeBegins",
                                     "hasShownMessage_DrawBowSlowDown", "hasShownMessage_VerticalTilt",
                                     "hasShownMessage_HorizontalTilt", "hasShownMessage_ViewControls",
                                     "hasShownMessage_CancelShot"}) {
                c.SetBoolSetting(hint, true);  // no hint over the pictures
            }
            c.SetIsRightHanded(rightHanded);
        });
        engine->input().SetControlScheme(ControlScheme::Touch);
        script = engine->GetSystem<ScriptedInput>();
        if (!script) script = engine->AddSystem(std::make_unique<ScriptedInput>(engine->input()));
        ASSERT_TRUE(StepUntil([] {
            auto* game = core::Singletons::gameManager();
            auto* gui = core::Singletons::guiManager();
            return game && game->isStageActive() && !game->isPaused() && gui && !gui->areControlsFrozen();
        }, 900));
        Steps(60);
        player = shooting::ArcherPlayer::instance();
        bow = player->bowControls();
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine->Step(1.0f / 60.0f);
    }
    // The bow finger, mirrored for a left hand.
    void Hold(bool rightHanded) {
        script->FingerDown(0, {X(rightHanded, 250), 300});
        Steps(2);
    }
    // The string finger pulled back to a full draw.
    void DrawString(bool rightHanded) {
        script->FingerDown(1, {X(rightHanded, 600), 100});
        Steps(2);
        script->FingerMove(1, {X(rightHanded, 900), 0});
        Steps(20);
    }
    static float X(bool rightHanded, float x) { return rightHanded ? x : float(kWidth) - x; }
    Camera* View() const { return core::CameraManager::Instance()->MainCamera(); }
    // Pixels in a box around a screen point that pass the test.
    int CountAround(const Vector3& at, int half, const std::function<bool(const Rgb&)>& test) const {
        int n = 0;
        for (int y = int(at.y) - half; y <= int(at.y) + half; ++y) {
            for (int x = int(at.x) - half; x <= int(at.x) + half; ++x) n += test(At(x, y)) ? 1 : 0;
        }
        return n;
    }

    ScriptedInput* script = nullptr;
    shooting::ArcherPlayer* player = nullptr;
    shooting::BowControls* bow = nullptr;
};

class FirstPersonBowPictureTest : public FirstPersonPictureTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FirstPersonBowPictureTest, TheBowIsHeldAndDrawnWithTheBoardOnTheLineOfSightInView) {
    const bool right = GetParam();
    const std::string hand = right ? "right" : "left";
    Start(right);
    Hold(right);
    Draw(1);
    Save("bow_held_" + hand + ".png");
    ASSERT_FALSE(bow->isHidden());
    // The riser stands beside the grip, in wood, on the bow hand's side of the arrow.
    const Transform& grip = bow->transform();
    const Camera* bowCamera = bow->bowCamera.get();
    const float side = right ? 1.0f : -1.0f;
    const Vector3 riser = bowCamera->WorldToScreenPoint(grip.TransformPoint(Vector3(0, side * 0.017f, 0.04f)));
    const Vector3 window = bowCamera->WorldToScreenPoint(grip.TransformPoint(Vector3(0, -side * 0.02f, 0.04f)));
    EXPECT_GT(CountAround(riser, 3, IsBrownWood), 40) << "the riser at " << riser.x << "," << riser.y;

    DrawString(right);
    ASSERT_GT(bow->extension(), shooting::BowControls::kMinExtensionForShot);
    ASSERT_TRUE(bow->IsValidShootingPosition());
    // A board twelve metres out along the arrow, square to the view.
    Transform* arrow = player->loadedArrowTransform();
    const Vector3 aim = arrow->position() + arrow->forward() * 12.0f;
    GameObject* board = engine->CreateGameObject("SightBoard");
    board->transform().SetPositionAndRotation(aim, arrow->rotation());
    auto* r = board->AddComponent<MeshRenderer>();
    r->mesh = MeshBuilder::Quad(1.2f, 1.2f);
    auto material = MakeMaterial("SightBoard", kSightBoard);
    material->lit = false;
    material->fog = false;
    r->SetSharedMaterial(material);
    Draw(1);
    Save("bow_drawn_" + hand + ".png");
    const Vector3 onScreen = View()->WorldToScreenPoint(aim);
    auto isBoard = [](const Rgb& p) { return Distance(p, kSightBoard) < 40; };
    EXPECT_GE(CountAround(onScreen, 6, isBoard), 160) << "the board at " << onScreen.x << "," << onScreen.y
                                                      << " shows past the arrow and the bow";
    // The sight window beside the arrow is open: what is there is the meadow, not the riser.
    EXPECT_LT(CountAround(window, 2, IsBrownWood), 5) << "the sight window at " << window.x << "," << window.y;
    // The drawn string runs from the limbs to the arrow's rear end.
    const Vector3 rear = bowCamera->WorldToScreenPoint(arrow->position());
    EXPECT_LT(std::abs(rear.x - X(right, 900)), 2.0f);
}

INSTANTIATE_TEST_SUITE_P(BothHands, FirstPersonBowPictureTest, ::testing::Bool(),
                         [](const auto& hand) { return std::string(hand.param ? "RightHanded" : "LeftHanded"); });

TEST_F(FirstPersonPictureTest, ArrowsStickInABoardAndInTheGroundWithTheirColourShowing) {
    Start(true);
    // A board three metres to the side of the stand, and an archer who shoots at it from close by.
    const Vector3 eye = View()->transform().position();
    RaycastHit down;
    ASSERT_TRUE(Physics::Raycast(Vector3(eye.x - 4.0f, 50.0f, eye.z + 3.0f), math::kDown, down, 100.0f));
    const Vector3 ground = down.point;
    GameObject* board = engine->Instantiate("Target_Boar", ground, math::kIdentity);  // painted side to -z
    ASSERT_NE(board, nullptr);
    const Vector3 centre = board->transform().Find("Target_Boar/TargetPoint")->position();
    GameObject* shooterObject = engine->CreateGameObject("TestArcher");
    auto* shooter = shooterObject->AddComponent<shooting::Archer>();
    shooter->arrowTemplate = game::kOpponentArrowTemplate;
    shooter->arrowColor = game::LoadOpponentLook(*engine, "Wilbur").fletching;  // Wilbur's red
    auto shootFrom = [&](const Vector3& from, const Vector3& at) {
        shooter->LoadArrow();
        shooting::ArrowControls* a = shooter->loadedArrowControls.get();
        a->transform().SetPositionAndRotation(from, math::LookRotation(at - from, math::kUp));
        a->Show();
        a->Shoot(12.0f, std::nullopt, std::nullopt, 60.0f, 0.0f);
        shooter->OnShoot();
        return Ref<shooting::ArrowControls>(a);
    };
    auto inBoard = shootFrom(centre + Vector3(0.3f, 0.1f, -2.0f), centre);
    ASSERT_TRUE(StepUntil([&] { return inBoard && inBoard->State() == shooting::ArrowControls::EState::Stuck; }, 60));
    inBoard->keepWatching = true;
    auto inGround = shootFrom(ground + Vector3(0.5f, 0.9f, -1.9f), ground + Vector3(0.35f, 0.0f, -0.7f));
    ASSERT_TRUE(StepUntil([&] { return inGround && inGround->State() == shooting::ArrowControls::EState::Stuck; }, 60));
    inGround->keepWatching = true;

    // A camera close by each, over everything else, as the chase camera comes to rest behind it.
    GameObject* lookObject = engine->CreateGameObject("CloseLook");
    auto* look = lookObject->AddComponent<Camera>();
    look->nearClipPlane = 0.05f;
    look->SetDepth(50.0f);
    auto isDye = [](const Rgb& p) { return p.r > 110 && p.r > p.g * 2 && p.r > p.b * 2; };
    auto isGrass = [](const Rgb& p) { return p.g > p.r + 20 && p.g > p.b + 20; };
    struct Case {
        const char* name;
        Ref<shooting::ArrowControls> arrow;
        std::function<bool(const Rgb&)> around;
    };
    for (const Case& c : {Case{"board", inBoard, IsBrownWood}, Case{"ground", inGround, isGrass}}) {
        SCOPED_TRACE(c.name);
        const Transform& t = c.arrow->transform();
        const Vector3 middle = t.position() + t.forward() * 0.3f;
        const Vector3 from = middle - Vector3(t.forward().x, 0.0f, t.forward().z) * 0.55f + Vector3(0.18f, 0.15f, 0.0f);
        lookObject->transform().SetPositionAndRotation(from, math::LookRotation(middle - from, math::kUp));
        Draw(1);
        Save(std::string("arrow_stuck_in_") + c.name + ".png");
        // The dyed vanes at its rear end, the shaft running into what it struck, and that all round.
        const Vector3 rear = look->WorldToScreenPoint(t.position() + t.forward() * 0.05f);
        EXPECT_GT(CountAround(rear, 15, isDye), 30) << "vanes at " << rear.x << "," << rear.y;
        const Vector3 tip = look->WorldToScreenPoint(c.arrow->arrowTop);
        EXPECT_GT(CountAround(tip, 25, c.around), 600) << "round the point at " << tip.x << "," << tip.y;
    }
}

TEST_F(FirstPersonPictureTest, AShortShotsTrailShowsOnTheMeadowOnceTheViewIsBack) {
    Start(true);
    Draw(1);
    const std::vector<uint8_t> before = rgba;
    int returns = 0;
    Subscription back = player->OnArcherArrowCameraReturned.Subscribe([&] { ++returns; });
    // The bow held low and drawn just past a valid draw: the arrow drops into the meadow some twenty
    // metres out.
    script->FingerDown(0, {250, 120});
    Steps(2);
    script->FingerDown(1, {600, 0});
    Steps(2);
    script->FingerMove(1, {700, 0});
    Steps(10);
    ASSERT_TRUE(bow->IsValidShootingPosition());
    script->FingerUp(1);
    script->FingerUp(0);
    ASSERT_TRUE(StepUntil([&] { return returns > 0; }, 600));
    Transform* t = player->transform().Find(game::kAimTrailName);
    ASSERT_NE(t, nullptr);
    LineRenderer* line = t->gameObject().GetComponent<LineRenderer>();
    ASSERT_TRUE(line->enabled());
    const Vector3 end = t->gameObject().GetComponent<shooting::AimTrail>()->points().back();
    EXPECT_LT(math::Distance(end, View()->transform().position()), 30.0f) << "a short shot";
    Steps(30);  // the bar and the zoom settle
    Draw(1);
    Save("trail_short_shot.png");
    // Where each dot is in view, the picture is lighter than the meadow was.
    Camera* view = View();
    int dots = 0, shown = 0;
    line->ForEachDot([&](const Vector3& p) {
        const Vector3 s = view->WorldToScreenPoint(p);
        if (s.z <= 0.0f || s.x < 5 || s.y < 60 || s.x > kWidth - 5 || s.y > kHeight - 5) return;
        ++dots;
        auto luma = [](const Rgb& c) { return c.r + c.g + c.b; };
        const size_t i = (size_t(kHeight - 1 - int(s.y)) * size_t(kWidth) + size_t(s.x)) * 4;
        const int was = before[i] + before[i + 1] + before[i + 2];
        shown += luma(At(int(s.x), int(s.y))) > was + 40;
    });
    EXPECT_GE(dots, 8) << "the path lies in the view";
    EXPECT_GE(shown, dots * 7 / 10) << shown << " of " << dots << " dots show";
}

}  // namespace
}  // namespace fw::testing

// Fitzroy's second stage on the real renderer: a duck thrown by a catapult flies above the range, seen
// from the player's stand with the catapult that threw it in view; each of them changes the picture
// where it shows, and the duck is high over the ground.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "DuelPictureFixture.h"
#include "core/CameraManager.h"
#include "core/GameManager.h"
#include "core/Singletons.h"
#include "platform/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "targets/Catapult.h"
#include "targets/CatapultDuck.h"
#include "targets/ComputerArcher.h"

namespace fw::testing {
namespace {

using DuckState = targets::CatapultDuck::CatapultDuckState;

class CatapultPictureTest : public DuelPictureFixture {
protected:
    // Pixels within `half` of the point that change by more than a little when what is drawn there is hidden.
    int Changed(const std::vector<Rgb>& before, const Vector3& s, int half) const {
        int n = 0, i = 0;
        for (int y = int(s.y) - half; y <= int(s.y) + half; ++y) {
            for (int x = int(s.x) - half; x <= int(s.x) + half; ++x, ++i) {
                const Rgb a = before[size_t(i)], b = At(x, y);
                n += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 30 ? 1 : 0;
            }
        }
        return n;
    }
    std::vector<Rgb> Window(const Vector3& s, int half) const {
        std::vector<Rgb> out;
        for (int y = int(s.y) - half; y <= int(s.y) + half; ++y) {
            for (int x = int(s.x) - half; x <= int(s.x) + half; ++x) out.push_back(At(x, y));
        }
        return out;
    }
    static void Show(GameObject& g, bool shown) {
        for (MeshRenderer* r : g.GetComponentsInChildren<MeshRenderer>()) r->SetEnabled(shown);
    }
};

TEST_F(CatapultPictureTest, ADuckInFlightAboveFitzroysRangeWithItsCatapultInView) {
    StartDuel(core::Level::Fitzroy, false, AnswerFirstTimeMenus, 2);
    ASSERT_TRUE(StepUntil([] {
        auto* game = core::Singletons::gameManager();
        return game && game->isStageActive() && !game->isPaused();
    }, 900));
    // The opponent keeps his arrows, so that the duck is still up when the picture is taken.
    auto* opponent = engine->FindObjectOfType<targets::ComputerArcher>();
    ASSERT_NE(opponent, nullptr);
    opponent->SetEnabled(false);
    targets::Catapult* catapult = nullptr;
    for (targets::Catapult* c : engine->FindObjectsOfType<targets::Catapult>()) {
        if (c->catapultNumber == 0) catapult = c;
    }
    ASSERT_NE(catapult, nullptr) << "Fitzroy's second stage has catapults";
    ASSERT_TRUE(StepUntil([&] {
        const targets::CatapultDuck* duck = catapult->catapultDuck.get();
        return duck && duck->catapultDuckState == DuckState::Gliding && duck->catapultDuckStateTime > 1.2f;
    }, 60 * 30)) << "the first catapult threw no duck within half a minute";
    targets::CatapultDuck* duck = catapult->catapultDuck.get();

    // From the player's eye, turned to look between the two.
    Camera* view = core::CameraManager::Instance()->MainCamera();
    ASSERT_NE(view, nullptr);
    const Vector3 eye = view->transform().position();
    const Vector3 duckAt = duck->transform().position();
    const Vector3 catapultAt = catapult->transform().position() + Vector3(0.0f, 1.0f, 0.0f);
    GameObject* look = engine->CreateGameObject("Look Camera");
    look->transform().SetPosition(eye);
    look->transform().SetRotation(math::LookRotation(math::Normalized(0.5f * (duckAt + catapultAt) - eye), math::kUp));
    auto* camera = look->AddComponent<Camera>();
    camera->SetDepth(5.0f);
    camera->fieldOfView = view->fieldOfView;
    Draw(1);
    if (HasFailure()) return;
    std::printf("a duck in flight over Fitzroy's range: %s\n", Save("catapult-duck-Fitzroy.png").c_str());

    const Vector3 duckOnScreen = camera->WorldToScreenPoint(duck->transform().position());
    const Vector3 catapultOnScreen = camera->WorldToScreenPoint(catapultAt);
    for (const Vector3& s : {duckOnScreen, catapultOnScreen}) {
        ASSERT_GT(s.z, 0.0f);
        ASSERT_TRUE(s.x > 10 && s.x < kWidth - 10 && s.y > 10 && s.y < kHeight - 10) << s.x << ", " << s.y;
    }
    EXPECT_GT(duck->transform().position().y - catapult->transform().position().y, 3.0f) << "the duck flies high";
    // Each shows where it is: hidden, what is behind it shows instead.
    const int half = 6;
    const std::vector<Rgb> withDuck = Window(duckOnScreen, half), withCatapult = Window(catapultOnScreen, half);
    Show(duck->gameObject(), false);
    Show(catapult->gameObject(), false);
    Redraw();
    EXPECT_GE(Changed(withDuck, duckOnScreen, half), 12) << "the duck";
    EXPECT_GE(Changed(withCatapult, catapultOnScreen, half), 40) << "the catapult";
}

}  // namespace
}  // namespace fw::testing

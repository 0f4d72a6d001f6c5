// The flat and the 3D parts over the view at the screen sizes a player may have, from a wide
// desktop window to a phone held upright: the stage-start hint in the middle and inside the screen,
// the whole bar (pause button to portrait) along the bottom edge, and a score text inside the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DuelPictureFixture.h"
#include "core/ConfigurationManager.h"
#include "core/GameManager.h"
#include "core/Singletons.h"
#include "menus/GUIManager.h"
#include "menus/IngameFullMenu.h"
#include "platform/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/ScreenText.h"
#include "targets/ArrowTarget.h"
#include "targets/OpponentWidget.h"
#include "targets/ScoreText.h"
#include "targets/ScoreTextManager.h"

namespace fw::testing {
namespace {

struct Box {
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    bool empty() const { return maxX < 0; }
    float centreX() const { return 0.5f * float(minX + maxX); }
};

class HudLayoutPictureTest : public DuelPictureFixture {
protected:
    // The duel at stage start at this size, with its hint fully shown and the bar up.
    void StartAt(int w, int h) {
        OpenAt(w, h);
        StartWilburDuel(false, [](core::ConfigurationManager& c) {
            c.SetHasShownTutorial(true);
            c.SetAskedHandedness(true);
            c.SetHasShownKeepTargetUpTip(true);
            c.SetHasShownFingerControlTip(true);
            c.SetHasShownMessage_YourChallengeBegins(false);  // the hint of every first stage start
        });
        ASSERT_TRUE(StepUntil([&] {
            bar = dynamic_cast<menus::IngameFullMenu*>(menus::IngameMenu::instance());
            gui = core::Singletons::guiManager();
            return bar && gui && bar->state() == menus::IngameMenu::State::Shown &&
                   gui->notificationStatus() == menus::GUIManager::NotificationStatus::Showing;
        }, 150, 0.1f));  // long frames: only where things end up matters here
    }
    // The pixels that differ clearly between two pictures of this size.
    Box Changed(const std::vector<uint8_t>& before) const {
        Box box;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const size_t i = (size_t(height - 1 - y) * size_t(width) + size_t(x)) * 4;
                const int d = std::abs(before[i] - rgba[i]) + std::abs(before[i + 1] - rgba[i + 1]) +
                              std::abs(before[i + 2] - rgba[i + 2]);
                if (d <= 60) continue;
                box.minX = std::min(box.minX, x);
                box.maxX = std::max(box.maxX, x);
                box.minY = std::min(box.minY, y);
                box.maxY = std::max(box.maxY, y);
            }
        }
        return box;
    }
    // The screen rectangle of a part of the bar: its renderers' bounds seen by the bar's camera.
    Box OnScreen(GameObject& part) const {
        Box box;
        Camera& camera = *bar->menuCamera;
        for (MeshRenderer* r : part.GetComponentsInChildren<MeshRenderer>()) {
            const Bounds b = r->bounds();
            for (int c = 0; c < 8; ++c) {
                const Vector3 corner((c & 1) ? b.max().x : b.min().x, (c & 2) ? b.max().y : b.min().y,
                                     (c & 4) ? b.max().z : b.min().z);
                const Vector3 s = camera.WorldToScreenPoint(corner);
                box.minX = std::min(box.minX, int(s.x));
                box.maxX = std::max(box.maxX, int(s.x));
                box.minY = std::min(box.minY, int(s.y));
                box.maxY = std::max(box.maxY, int(s.y));
            }
        }
        return box;
    }

    menus::IngameFullMenu* bar = nullptr;
    menus::GUIManager* gui = nullptr;
};

TEST_F(HudLayoutPictureTest, TheHintTheBarAndTheScoreTextsFitEveryScreenFromWideToUpright) {
    const struct {
        int w, h;
    } sizes[] = {{960, 540}, {700, 700}, {1280, 720}, {540, 960}};
    for (const auto& size : sizes) {
        const std::string name = std::to_string(size.w) + "x" + std::to_string(size.h);
        SCOPED_TRACE(name);
        StartAt(size.w, size.h);
        if (HasFatalFailure()) return;
        Draw(1);
        Save("hud_" + name + ".png");
        const std::vector<uint8_t> shown = rgba;

        // The hint: in the middle across, in the upper half, nowhere cut off.
        gui->notificationText->SetEnabled(false);
        gui->notificationShadowText->SetEnabled(false);
        Redraw();
        const Box hint = Changed(shown);
        ASSERT_FALSE(hint.empty()) << "the hint shows";
        EXPECT_NEAR(hint.centreX(), 0.5f * float(size.w), 0.02f * float(size.w)) << "centred across";
        EXPECT_GT(hint.minX, 0.03f * float(size.w));
        EXPECT_LT(hint.maxX, 0.97f * float(size.w));
        EXPECT_GT(hint.minY, size.h / 2) << "above the middle";
        EXPECT_LT(hint.maxY, size.h - 1);

        // The bar: the pause button, both scores and the portrait all inside the screen, at its bottom.
        for (GameObject* part : {bar->pauseButtonTransform.get(), &bar->playerScoreText->gameObject(),
                                 &bar->opponentScoreText->gameObject(), &bar->opponentWidget->gameObject()}) {
            const Box b = part->GetComponentsInChildren<MeshRenderer>().empty()
                              ? Box{int(bar->menuCamera->WorldToScreenPoint(part->transform().position()).x), 0,
                                    int(bar->menuCamera->WorldToScreenPoint(part->transform().position()).x), 0}
                              : OnScreen(*part);
            EXPECT_GE(b.minX, 0) << part->name() << " cut off on the left";
            EXPECT_LE(b.maxX, size.w - 1) << part->name() << " cut off on the right";
        }
        const Box pause = OnScreen(*bar->pauseButtonTransform);
        EXPECT_GE(pause.minY, 0);
        EXPECT_LT(pause.maxY, size.h / 4) << "along the bottom edge";
        EXPECT_GT(pause.maxX - pause.minX, std::min(size.w, size.h) / 20) << "big enough to hit";

        // A hit seen near the right edge: its score text stays inside the screen as it grows and rises.
        const targets::ScoreTextStyle look;
        targets::ArrowTarget::CreateScoreText(true, {0.97f * float(size.w), 0.5f * float(size.h), 10.0f}, 1234, "1234",
                                              look.scale, look.growDuration, look.largeScale, look.riseDistance,
                                              look.riseDuration, 0.0f);
        auto* texts = core::Singletons::scoreTextManager();
        ASSERT_FALSE(texts->scoreTexts.empty());
        for (int i = 0; i < 12; ++i) engine->Step(0.1f);  // grown and risen
        Draw(1);
        Save("hud_" + name + "_score_text.png");
        const std::vector<uint8_t> withTexts = rgba;
        for (const auto& t : texts->scoreTexts) t->gameObject().SetActive(false);
        Redraw();
        const Box text = Changed(withTexts);
        ASSERT_FALSE(text.empty()) << "the score texts show";
        EXPECT_GT(text.minX, 0);
        EXPECT_LT(text.maxX, size.w - 1) << "not cut off at the right edge";
    }
}

}  // namespace
}  // namespace fw::testing

// The first-person bow drawn by the GL renderer on SDL's offscreen driver: two scripted fingers hold
// and draw it at the shooting range, and the picture shows the bow, its string and the arrow.
#include <gtest/gtest.h>

#include "core/ConfigurationManager.h"
#include "game/ShootingRange.h"
#include "platform/Engine.h"
#include "platform/ScriptedInput.h"
#include "platform/render/ImageFile.h"
#include "platform/render/RenderSystem.h"
#include "platform/sdl/GlRenderBackend.h"
#include "platform/sdl/SdlWindow.h"
#include "shooting/ArcherPlayer.h"
#include "shooting/BowControls.h"
#include "TempFolder.h"



namespace fw {
namespace {

class BowScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        core::ConfigurationManager::Setup setup;
        setup.dataFolder = folder.path();
        core::ConfigurationManager::Reset(std::move(setup));
        ASSERT_TRUE(window.Open({.width = 960, .height = 540, .vsync = false, .resizable = false}));
        auto backend = std::make_unique<GlRenderBackend>();
        ASSERT_TRUE(backend->Initialise());
        engine = std::make_unique<Engine>();
        render = engine->AddSystem(std::make_unique<RenderSystem>(std::move(backend), 960, 540));
        script = engine->AddSystem(std::make_unique<ScriptedInput>(engine->input()));
    }
    void TearDown() override {
        engine.reset();
        window.Close();
        core::ConfigurationManager::Reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step(1.0f / 60.0f);
    }
    int CountNear(const Color& c, int tolerance, int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const uint8_t* p = &rgba[(size_t(height - 1 - y) * size_t(width) + size_t(x)) * 4];
                if (std::abs(p[0] - int(c.r * 255)) <= tolerance && std::abs(p[1] - int(c.g * 255)) <= tolerance &&
                    std::abs(p[2] - int(c.b * 255)) <= tolerance) {
                    ++n;
                }
            }
        }
        return n;
    }
    // Pixels that differ between two pictures.
    static int Changed(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        int n = 0;
        for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4) {
            n += std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) > 30;
        }
        return n;
    }

    test::TempFolder folder;
    SdlWindow window;
    std::unique_ptr<Engine> engine;
    RenderSystem* render = nullptr;
    ScriptedInput* script = nullptr;
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
};

TEST_F(BowScreenshotTest, TheDrawnBowStandsInFrontOfTheRange) {
    engine->input().SetControlScheme(ControlScheme::Touch);
    game::BuildShootingRange(*engine);
    Frames(30);
    ASSERT_TRUE(render->backend().ReadPixels(rgba, width, height));
    const std::vector<uint8_t> empty = rgba;

    script->FingerDown(0, {250, 300});
    Frames(2);
    script->FingerDown(1, {600, 100});
    Frames(2);
    script->FingerMove(1, {900, 0});
    Frames(20);
    auto* bow = shooting::ArcherPlayer::instance()->bowControls();
    ASSERT_FALSE(bow->isHidden());
    ASSERT_GT(bow->extension(), 0.29f);
    ASSERT_TRUE(render->backend().ReadPixels(rgba, width, height));
    WritePng(::testing::TempDir() + "fletchwin-drawn-bow.png", rgba, width, height);

    // The bow, the string and the arrow cover a good part of the view where the fingers are...
    EXPECT_GT(Changed(empty, rgba), 2000);
    // ...in the bow's wood, lit and shaded.
    EXPECT_GT(CountNear(Color::Hex(0xB7834F), 60, 0, 0, 960, 540), 300);
}

}  // namespace
}  // namespace fw

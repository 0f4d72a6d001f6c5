// The backdrop behind the main menu on the real renderer: the menu picture fills the screen the right
// way up, stretched to its shape, where no board covers it; the credits picture replaces it.
#include <filesystem>
#include <string>
#include <vector>

#include "core/ConfigurationManager.h"
#include "core/LevelsManager.h"
#include "core/Singletons.h"
#include "game/PersistentScene.h"
#include "menus/MainMenu.h"
#include "menus/ScreenFader.h"
#include "targets/BackgroundPlane.h"
#include "tests/TempFolder.h"
#include "tests/render/GlPictureFixture.h"
#include "SettingsFolder.h"

namespace fw {
namespace {

using testing::Rgb;

class BackdropPictureTest : public testing::GlPictureFixture {
protected:
    void SetUp() override {
        GlPictureFixture::SetUp();
        test::UseSettingsIn(folder.path());
        core::ConfigurationManager::Instance().SetHasShownTutorial(true);  // a later start: the main menu
        game::BuildPersistentScene(*engine);
    }
    void TearDown() override {
        GlPictureFixture::TearDown();
        core::ConfigurationManager::Reset();
    }
    // The source picture's colour at a place given as shares of its width and height from the bottom-left.
    Rgb Source(const std::vector<uint8_t>& pixels, int w, int h, float u, float v) const {
        const int x = std::clamp(int(u * float(w)), 0, w - 1), y = std::clamp(int((1.0f - v) * float(h)), 0, h - 1);
        const uint8_t* p = &pixels[(size_t(y) * size_t(w) + size_t(x)) * 4];
        return {p[0], p[1], p[2]};
    }
    // Compares the screen with the picture at places near the edges, clear of the menu's boards.
    void ExpectPictureFillsTheScreen(const char* picture) {
        std::vector<uint8_t> pixels;
        int w = 0, h = 0;
        ASSERT_TRUE(ReadPng(std::filesystem::path(FW_ASSETS_DIR) / picture, pixels, w, h));
        const std::pair<float, float> places[] = {{0.04f, 0.96f}, {0.96f, 0.96f}, {0.04f, 0.04f},
                                                  {0.96f, 0.04f}, {0.5f, 0.97f},  {0.5f, 0.03f}};
        for (auto [u, v] : places) {
            const Rgb seen = At(int(u * float(width)), int(v * float(height)));
            const Rgb meant = Source(pixels, w, h, u, v);
            const int off = std::abs(seen.r - meant.r) + std::abs(seen.g - meant.g) + std::abs(seen.b - meant.b);
            EXPECT_LT(off, 45) << picture << " at " << u << ", " << v << ": " << seen.r << "," << seen.g << ","
                               << seen.b << " where the picture has " << meant.r << "," << meant.g << "," << meant.b;
        }
    }
    test::TempFolder folder;
};

TEST_F(BackdropPictureTest, TheMenuPictureFillsTheScreenBehindTheMainMenuAndTheCreditsPictureReplacesIt) {
    ASSERT_TRUE(StepUntil([] {
        const menus::Menu* main = core::Singletons::mainMenu();
        return main && main->state() == menus::Menu::State::Shown && menus::ScreenFader::instance() &&
               menus::ScreenFader::instance()->state() == menus::ScreenFader::State::FadedIn;
    }, 600));
    Draw(2);
    if (HasFailure()) return;
    std::printf("backdrop behind the main menu: %s\n", Save("fletchwin-backdrop-menu.png").c_str());
    ExpectPictureFillsTheScreen("Menus/Textures/MenuBackground.png");

    core::Singletons::levelsManager()->backgroundPlane->ShowBackgroundCredits();
    Draw(1);
    if (HasFailure()) return;
    std::printf("credits backdrop: %s\n", Save("fletchwin-backdrop-credits.png").c_str());
    ExpectPictureFillsTheScreen("Menus/Textures/CreditsBackground.png");
}

}  // namespace
}  // namespace fw

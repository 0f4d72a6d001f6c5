#pragma once
// An engine drawing with the real GL renderer into an offscreen SDL window, and the picture it read
// back, for tests that look at what the game draws.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/render/ImageFile.h"
#include "platform/render/RenderSystem.h"
#include "platform/sdl/GlRenderBackend.h"
#include "platform/sdl/SdlWindow.h"

namespace fw::testing {

struct Rgb {
    int r, g, b;
};

class GlPictureFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 960;
    static constexpr int kHeight = 540;

    void SetUp() override { OpenAt(kWidth, kHeight); }
    // A fresh window and engine drawing w × h pixels (the one before goes).
    void OpenAt(int w, int h) {
        engine.reset();
        window.Close();
        screenWidth = w;
        screenHeight = h;
        ASSERT_TRUE(window.Open({.width = w, .height = h, .vsync = false, .resizable = false}))
            << "no GL context on the offscreen driver";
        auto backend = std::make_unique<GlRenderBackend>();
        ASSERT_TRUE(backend->Initialise());
        engine = std::make_unique<Engine>();
        render = engine->AddSystem(std::make_unique<RenderSystem>(std::move(backend), w, h));
    }
    void TearDown() override {
        engine.reset();  // GL objects go before the context
        window.Close();
    }
    // Steps frames at 1/60 s and reads the last picture back.
    void Draw(int frames) {
        for (int i = 0; i < frames; ++i) engine->Step(1.0f / 60.0f);
        ASSERT_TRUE(render->backend().ReadPixels(rgba, width, height));
        ASSERT_EQ(width, screenWidth);
        ASSERT_EQ(height, screenHeight);
    }
    // Draws the same moment again (a frame of no time), after the test changed what is shown.
    void Redraw() {
        engine->Step(0.0f);
        ASSERT_TRUE(render->backend().ReadPixels(rgba, width, height));
    }
    // Steps frames of dt seconds until the condition holds; false if it has not within maxFrames.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) return true;
            engine->Step(dt);
        }
        return condition();
    }
    // Writes the picture where a person can look at it: $FLETCHWIN_SHOTS if set, else the temp folder.
    std::string Save(const std::string& file) const {
        const char* dir = std::getenv("FLETCHWIN_SHOTS");
        std::string path = (dir && *dir ? std::string(dir) + "/" : ::testing::TempDir()) + file;
        WritePng(path, rgba, width, height);
        return path;
    }
    // Pixels from the bottom-left, like the engine's screen points.
    Rgb At(int x, int y) const {
        x = std::clamp(x, 0, width - 1);
        y = std::clamp(y, 0, height - 1);
        const uint8_t* p = &rgba[(size_t(height - 1 - y) * size_t(width) + size_t(x)) * 4];
        return {p[0], p[1], p[2]};
    }
    static int Distance(const Rgb& p, const Color& c) {
        return std::abs(p.r - int(c.r * 255)) + std::abs(p.g - int(c.g * 255)) + std::abs(p.b - int(c.b * 255));
    }

    SdlWindow window;
    int screenWidth = kWidth, screenHeight = kHeight;  // what the window draws
    std::unique_ptr<Engine> engine;
    RenderSystem* render = nullptr;
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
};

}  // namespace fw::testing

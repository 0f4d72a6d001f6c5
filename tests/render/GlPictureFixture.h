#pragma once
// An engine drawing with the real GL renderer into an offscreen SDL window, and the picture it read
// back, for tests that look at what the game draws.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Engine.h"
#include "platform/render/ImageFile.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/sdl/GlRenderBackend.h"
#include "platform/sdl/SdlWindow.h"

namespace fw::testing {

struct Rgb {
    int r, g, b;
};

// Hands the frames to the GL renderer only while `drawing`; everything else goes through.
class LookedAtBackend final : public RenderBackend {
public:
    explicit LookedAtBackend(std::unique_ptr<RenderBackend> gl) : gl_(std::move(gl)) {}
    const char* name() const override { return gl_->name(); }
    void DrawFrame(Engine& engine, RenderSystem& world) override {
        if (drawing) gl_->DrawFrame(engine, world);
    }
    void Preload(Engine& engine, RenderSystem& world) override { gl_->Preload(engine, world); }
    bool ReadPixels(std::vector<uint8_t>& rgba, int& w, int& h) override { return gl_->ReadPixels(rgba, w, h); }

    bool drawing = true;

private:
    std::unique_ptr<RenderBackend> gl_;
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
        std::unique_ptr<RenderBackend> drawer = std::move(backend);
        lookedAt_ = nullptr;
        if (drawOnlyLookedAt_) {
            auto wrapped = std::make_unique<LookedAtBackend>(std::move(drawer));
            lookedAt_ = wrapped.get();
            lookedAt_->drawing = false;
            drawer = std::move(wrapped);
        }
        engine = std::make_unique<Engine>();
        render = engine->AddSystem(std::make_unique<RenderSystem>(std::move(drawer), w, h));
    }
    // From the next OpenAt on, only the frames a test looks at (Draw's last, Redraw) are drawn: the
    // frames stepped on the way to a moment (a menu shown, the view back) are played but not drawn,
    // which was most of a scene's picture test on the software rasteriser. The game reads nothing
    // back from drawing, so what is on screen at the moment looked at is the same.
    void DrawOnlyWhatIsLookedAt() { drawOnlyLookedAt_ = true; }
    void TearDown() override {
        engine.reset();  // GL objects go before the context
        window.Close();
    }
    // Steps frames at 1/60 s and reads the last picture back.
    void Draw(int frames) {
        for (int i = 0; i < frames; ++i) {
            if (lookedAt_) lookedAt_->drawing = i == frames - 1;
            engine->Step(1.0f / 60.0f);
        }
        if (lookedAt_) lookedAt_->drawing = false;
        ASSERT_TRUE(render->backend().ReadPixels(rgba, width, height));
        ASSERT_EQ(width, screenWidth);
        ASSERT_EQ(height, screenHeight);
    }
    // Draws the same moment again (a frame of no time), after the test changed what is shown.
    void Redraw() {
        if (lookedAt_) lookedAt_->drawing = true;
        engine->Step(0.0f);
        if (lookedAt_) lookedAt_->drawing = false;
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

private:
    bool drawOnlyLookedAt_ = false;
    LookedAtBackend* lookedAt_ = nullptr;  // owned by the render system, when drawOnlyLookedAt_
};

}  // namespace fw::testing

#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/FontAtlas.h"

namespace fw {
namespace {
constexpr const char* kFontPath = "Fonts/Comfortaa-Bold.ttf";  // the friendly rounded face of menus and boards
}

int Screen::Width() {
    Engine* e = Engine::Current();
    RenderSystem* rs = e ? RenderSystem::Of(*e) : nullptr;
    return rs ? rs->screen().width : 960;
}

int Screen::Height() {
    Engine* e = Engine::Current();
    RenderSystem* rs = e ? RenderSystem::Of(*e) : nullptr;
    return rs ? rs->screen().height : 540;
}

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend, int width, int height)
    : backend_(std::move(backend)) {
    SetScreenSize(width, height);
}

RenderSystem::~RenderSystem() = default;

void RenderSystem::SetRenderScale(float scale) {
    renderScale_ = std::isnan(scale) ? 1.0f : std::clamp(scale, kMinRenderScale, 1.0f);
}

void RenderSystem::SceneLoaded(Engine& engine, Scene&) {
    if (backend_) backend_->Preload(engine, *this);
}

void RenderSystem::SetScreenSize(int width, int height) {
    screen_.width = std::max(width, 0);
    screen_.height = std::max(height, 0);
}

FontAtlas& RenderSystem::font() {
    if (!font_) {
        font_ = std::make_unique<FontAtlas>();
        Resources fallback;
        Engine* e = Engine::Current();
        Resources& resources = e ? e->resources() : fallback;
        auto file = resources.Locate(kFontPath);
        if (!file) {
            resources.ReportMissing(kFontPath);
        } else {
            font_->Load(*file);
        }
    }
    return *font_;
}

const std::vector<Camera*>& RenderSystem::camerasByDepth() {
    if (camerasDirty_) {
        sortedCameras_ = cameras_;
        // Insertion sort: stable, and unlike std::stable_sort it takes no scratch buffer; cameras are few.
        for (size_t i = 1; i < sortedCameras_.size(); ++i) {
            Camera* c = sortedCameras_[i];
            size_t j = i;
            for (; j > 0 && c->depth() < sortedCameras_[j - 1]->depth(); --j) sortedCameras_[j] = sortedCameras_[j - 1];
            sortedCameras_[j] = c;
        }
        camerasDirty_ = false;
    }
    return sortedCameras_;
}

void RenderSystem::Render(Engine& engine) {
    if (drawingSuspended()) {
        stats_ = {};
        return;
    }
    auto start = std::chrono::steady_clock::now();
    stats_.drawCalls = 0;
    stats_.triangles = 0;
    stats_.objectsDrawn = 0;
    stats_.camerasDrawn = 0;
    stats_.finishSeconds = 0;
    stats_.prepareSeconds = 0;
    backend_->DrawFrame(engine, *this);
    stats_.submitSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() - stats_.finishSeconds;
}

}  // namespace fw

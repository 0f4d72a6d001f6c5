#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ScreenImage.h"
#include "platform/render/ScreenText.h"
#include "platform/render/TextMesh.h"

namespace fw {
namespace {
constexpr size_t kListRoom = 64;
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
    // Lists whose members come and go in play (score texts, splashes) start with room for many.
    lineRenderers_.reserve(kListRoom);
    textMeshes_.reserve(kListRoom);
    screenTexts_.reserve(kListRoom);
    screenImages_.reserve(kListRoom);
    particleSystems_.reserve(kListRoom);
}

RenderSystem::~RenderSystem() = default;

void RenderSystem::SetRenderScale(float scale) {
    renderScale_ = std::isnan(scale) ? 1.0f : std::clamp(scale, kMinRenderScale, 1.0f);
}

void RenderSystem::SceneLoaded(Engine& engine, Scene& scene) {
    for (const auto& root : scene.roots()) Prepare(*root);
    if (backend_) backend_->Preload(engine, *this);
}

void RenderSystem::ObjectMade(Engine&, GameObject& object) { Prepare(object); }

void RenderSystem::Prepare(const GameObject& root) {
    // What the objects may show later (a hit's splash, an arrow's smoke, a score text) gets its room
    // now, so that switching it on in play allocates nothing: a place in the lists, a particle buffer.
    size_t particles = 0, meshes = 0, lines = 0, texts = 0, screenTexts = 0, images = 0;
    root.ForEachComponentInChildren<Component>(
        [&](Component* c) {
            if (auto* p = dynamic_cast<ParticleSystem*>(c)) {
                p->ReserveParticles();
                ++particles;
            }
            meshes += dynamic_cast<MeshRenderer*>(c) != nullptr;
            lines += dynamic_cast<LineRenderer*>(c) != nullptr;
            texts += dynamic_cast<TextMesh*>(c) != nullptr;
            screenTexts += dynamic_cast<ScreenText*>(c) != nullptr;
            images += dynamic_cast<ScreenImage*>(c) != nullptr;
        },
        true);
    auto reserve = [](auto& list, size_t more) {
        // Doubling, as growing would: objects made one by one do not reallocate the lists each time.
        if (list.size() + more > list.capacity()) list.reserve(std::max(list.size() + more, 2 * list.capacity()));
    };
    reserve(particleSystems_, particles);
    reserve(meshRenderers_, meshes);
    reserve(lineRenderers_, lines);
    reserve(textMeshes_, texts);
    reserve(screenTexts_, screenTexts);
    reserve(screenImages_, images);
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

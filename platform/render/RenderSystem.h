#pragma once
// The rendering system of an engine: the registry of cameras and renderers, the screen size, the
// scene light and the shared glyph atlas; it hands the frame to its backend at the Render step.
// Renderers join while they are enabled on an active object and leave when they stop being so.

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/Engine.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderStats.h"
#include "platform/render/SceneLighting.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture.h"

namespace fw {

class Camera;
class FontAtlas;
class LineRenderer;
class MeshRenderer;
class ParticleSystem;
class ScreenImage;
class ScreenText;
class TextMesh;

class RenderSystem final : public EngineSystem {
public:
    explicit RenderSystem(std::unique_ptr<RenderBackend> backend, int width = 960, int height = 540);
    ~RenderSystem() override;

    // The render system of an engine, or null.
    static RenderSystem* Of(const Engine& engine) { return engine.GetSystem<RenderSystem>(); }

    void Render(Engine& engine) override;
    // Every new scene's meshes and textures go to the backend while its loading screen shows.
    void SceneLoaded(Engine& engine, Scene& scene) override;
    void ObjectMade(Engine& engine, GameObject& object) override;

    Screen& screen() { return screen_; }
    const Screen& screen() const { return screen_; }
    void SetScreenSize(int width, int height);
    SceneLighting& lighting() { return lighting_; }
    const SceneLighting& lighting() const { return lighting_; }
    FontAtlas& font();
    RenderBackend& backend() { return *backend_; }
    const RenderStats& stats() const { return stats_; }
    RenderStats& mutableStats() { return stats_; }
    // The share of the screen's resolution the 3D view is drawn at, kMinRenderScale to 1: cameras
    // marked renderScaled draw into a smaller picture stretched over the screen; the other cameras
    // (menus, the bar, the score texts) and the screen-space layer keep the full resolution.
    static constexpr float kMinRenderScale = 0.5f;
    float renderScale() const { return renderScale_; }
    // Clamped into kMinRenderScale..1; anything that is not a number means 1.
    void SetRenderScale(float scale);
    // A picture that a camera made later in play draws into (the opponent's arrow view): readied with
    // each load, as the cameras' own pictures are, so that no frame of play makes it.
    void KeepPictureReady(RenderTexturePtr picture) { keptPictures_.push_back(std::move(picture)); }
    const std::vector<RenderTexturePtr>& keptPictures() const { return keptPictures_; }
    // Skips drawing while the window is minimised or zero-sized.
    bool drawingSuspended() const { return screen_.width <= 0 || screen_.height <= 0; }

    // ---- registry -------------------------------------------------------------------------------
    // The enabled cameras by depth, earlier registration first among equal depths.
    const std::vector<Camera*>& camerasByDepth();
    const std::vector<MeshRenderer*>& meshRenderers() const { return meshRenderers_; }
    const std::vector<LineRenderer*>& lineRenderers() const { return lineRenderers_; }
    const std::vector<TextMesh*>& textMeshes() const { return textMeshes_; }
    const std::vector<ScreenText*>& screenTexts() const { return screenTexts_; }
    const std::vector<ScreenImage*>& screenImages() const { return screenImages_; }
    const std::vector<ParticleSystem*>& particleSystems() const { return particleSystems_; }

    void Add(Camera* c) {
        Join(cameras_, c);
        camerasDirty_ = true;
    }
    void Remove(Camera* c) {
        Leave(cameras_, c);
        camerasDirty_ = true;
    }
    void Add(MeshRenderer* r) { Join(meshRenderers_, r); }
    void Remove(MeshRenderer* r) { Leave(meshRenderers_, r); }
    void Add(LineRenderer* r) { Join(lineRenderers_, r); }
    void Remove(LineRenderer* r) { Leave(lineRenderers_, r); }
    void Add(TextMesh* r) { Join(textMeshes_, r); }
    void Remove(TextMesh* r) { Leave(textMeshes_, r); }
    void Add(ScreenText* r) { Join(screenTexts_, r); }
    void Remove(ScreenText* r) { Leave(screenTexts_, r); }
    void Add(ScreenImage* r) { Join(screenImages_, r); }
    void Remove(ScreenImage* r) { Leave(screenImages_, r); }
    void Add(ParticleSystem* r) { Join(particleSystems_, r); }
    void Remove(ParticleSystem* r) { Leave(particleSystems_, r); }
    // Cameras call this when their depth changes.
    void MarkCameraOrderDirty() { camerasDirty_ = true; }

private:
    // Room in the lists and the particle buffers for everything under root, shown or not.
    void Prepare(const GameObject& root);
    template <typename T>
    static void Join(std::vector<T*>& list, T* item) {
        if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
    }
    template <typename T>
    static void Leave(std::vector<T*>& list, T* item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it != list.end()) list.erase(it);
    }

    std::unique_ptr<RenderBackend> backend_;
    Screen screen_;
    float renderScale_ = 1.0f;
    SceneLighting lighting_;
    RenderStats stats_;
    std::unique_ptr<FontAtlas> font_;
    std::vector<Camera*> cameras_;  // in registration order
    std::vector<Camera*> sortedCameras_;
    bool camerasDirty_ = true;
    std::vector<MeshRenderer*> meshRenderers_;
    std::vector<LineRenderer*> lineRenderers_;
    std::vector<TextMesh*> textMeshes_;
    std::vector<ScreenText*> screenTexts_;
    std::vector<ScreenImage*> screenImages_;
    std::vector<ParticleSystem*> particleSystems_;
    std::vector<RenderTexturePtr> keptPictures_;
};

}  // namespace fw

/*
 * Counts the frame, its cameras and the meshes on layers they draw, adding to whatever the stats
 * already hold.
 */
#include "platform/null/NullRenderBackend.h"

#include "platform/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"

namespace fw {

void NullRenderBackend::DrawFrame(Engine&, RenderSystem& world) {
    ++frames_;
    RenderStats& stats = world.mutableStats();
    for (Camera* camera : world.camerasByDepth()) {
        ++stats.camerasDrawn;
        for (MeshRenderer* r : world.meshRenderers()) {
            // Counted once per camera: two cameras drawing the same 10 meshes add 20.
            if (r->mesh && camera->DrawsLayer(r->gameObject().layer())) ++stats.objectsDrawn;
        }
    }
}

}  // namespace fw

/*
 * Shows one cell of a face sheet by moving the material's texture offset, or a camera picture over
 * the whole surface. While arrowCameraTexture is set it owns the material: SetOpponent and Show
 * then only record the new sheet and face, and SetArrowCameraTexture with no texture puts both
 * back.
 */
#include "targets/OpponentWidget.h"

#include <string>

#include "core/TextureResource.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace fw::targets {

void OpponentWidget::Awake() {
    MeshRenderer* renderer = GetComponentInChildren<MeshRenderer>(true);
    renderer_ = renderer;
    if (Material* mat = material()) opponentTexture = mat->mainTexture;
}

Material* OpponentWidget::material() const {
    MeshRenderer* renderer = renderer_.get();
    return renderer ? &renderer->material() : nullptr;
}

void OpponentWidget::SetOpponent(core::Level level) {
    const std::string path = "Opponents/" + std::string(core::LevelName(level)) + "/boardFaces";
    TexturePtr sheet = core::LoadTextureResource(path);
    // On failure the previous sheet and picture stay.
    if (!sheet) {
        Log::Warning("OpponentWidget: no face sheet \"" + path + "\"");
        return;
    }
    opponentTexture = sheet;
    Material* mat = material();
    if (!mat) return;
    if (!arrowCameraTexture) {
        mat->mainTexture = sheet;
        mat->mainTextureScale = kCellSize;
        // The offset picks the cell: GLOAT, value 4, gives x = 4 * 119/1024 = 0.46484375, with y
        // fixed at 0.078125.
        mat->mainTextureOffset = CellOffset(faceExpression);
    }
}

void OpponentWidget::Show(FaceExpression face) {
    faceExpression = face;
    if (arrowCameraTexture) return;
    if (Material* mat = material()) mat->mainTextureOffset = CellOffset(face);
}

void OpponentWidget::SetArrowCameraTexture(TexturePtr texture) {
    Material* mat = material();
    if (texture) {
        arrowCameraTexture = std::move(texture);
        if (mat) {
            mat->mainTexture = arrowCameraTexture;
            mat->mainTextureOffset = {0.0f, 0.0f};
            mat->mainTextureScale = {1.0f, 1.0f};
        }
        return;
    }
    // Must come before Show, which leaves the material alone while a camera texture is set.
    arrowCameraTexture.reset();
    if (mat) {
        mat->mainTexture = opponentTexture;
        mat->mainTextureScale = kCellSize;
    }
    Show(faceExpression);
}

}  // namespace fw::targets

#pragma once
// The opponent's portrait on the in-game bar: one face out of the current opponent's sheet, or the
// live picture of the opponent's arrow camera while that arrow is followed.

#include <cstdint>

#include "core/Level.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/render/Texture.h"

namespace fw {
class Material;
class MeshRenderer;
}

namespace fw::targets {

class OpponentWidget : public Component {
public:
    enum class FaceExpression : int32_t {
        DRAWING_BOW = 0,
        SEARCHING_LEFT = 1,
        SEARCHING_RIGHT = 2,
        OWN_MISS1 = 3,
        GLOAT = 4,
        OWN_HIT_EASY = 5,
        ANGRY_1 = 6,
    };

    static constexpr float kCellStep = 119.0f * 0.0009765625f;   // sheet width fraction between faces
    static constexpr float kCellBottom = 0.078125f;
    static inline const Vector2 kCellSize{0.115234375f, 0.921875f};

    // ---- hooks --------------------------------------------------------------------------------
    void Awake() override;  // the portrait's material and its present picture

    // ---- operations ---------------------------------------------------------------------------
    // Loads "Opponents/<level>/boardFaces" as the face sheet.
    void SetOpponent(core::Level level);
    void Show(FaceExpression faceExpression);
    // A texture shows the arrow camera's picture; none goes back to the remembered face.
    void SetArrowCameraTexture(TexturePtr texture);
    static Vector2 CellOffset(FaceExpression face) { return {float(int(face)) * kCellStep, kCellBottom}; }
    Material* material() const;

    // ---- fields -------------------------------------------------------------------------------
    TexturePtr opponentTexture;     // the current opponent's face sheet
    TexturePtr arrowCameraTexture;  // the live arrow-camera picture while shown
    FaceExpression faceExpression = FaceExpression::SEARCHING_LEFT;

private:
    Ref<MeshRenderer> renderer_;    // the renderer whose material shows the portrait
};

}  // namespace fw::targets

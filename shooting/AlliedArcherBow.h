#pragma once
// The bow of an archer figure that is not the player: bends as the drawing hand moves away from the
// grip and strings itself through that hand while drawing.

#include "platform/Component.h"
#include "platform/Object.h"

namespace fw {
class LineRenderer;
}
namespace fw::core {
class SoundSource;
}

namespace fw::shooting {

class BowEndData;

class AlliedArcherBow : public Component {
public:
    // ---- hooks --------------------------------------------------------------------------------
    void Awake() override;       // finds the end data, the string and the sounds
    void LateUpdate() override;  // bends the bow and runs the string

    // ---- operations ---------------------------------------------------------------------------
    void Initialize(bool isRightHanded);  // picks and readies the "Bow" or "BowLeft" model
    void SetArrowHandTransform(GameObject* hand) { arrowHand = hand; }
    void Draw();                          // starts drawing, with the draw sound
    void Shoot();                         // lets go, with the release sound
    void OnUndrawn() { isDrawing = false; }
    void Reset() { isDrawing = false; }
    // The bend for a hand at that distance from the grip: min(0.99, kBowBendFactor·distance).
    float BendFor(float distance) const;

    // ---- fields -------------------------------------------------------------------------------
    float kBowBendFactor = 0.2f;       // bend per unit of draw
    bool isDrawing = false;
    bool isInitialized = false;
    float bend = 0.0f;                 // the normalised time the bend clip was last sampled at
    Ref<GameObject> arrowHand;         // the hand that draws
    Ref<BowEndData> bowEndData;
    Ref<LineRenderer> stringRenderer;
    Ref<core::SoundSource> drawSound, releaseSound;
};

}  // namespace fw::shooting

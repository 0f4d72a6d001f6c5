/*
 * Poses the bow of a computer archer from the distance between its drawing hand and the bow. Draw
 * and Shoot only flip a flag and play a sound; LateUpdate reads that flag, sets the bend and lays
 * the string. Nothing is posed until Initialize has chosen a model.
 */
#include "shooting/AlliedArcherBow.h"

#include "core/SoundSource.h"
#include "platform/Animation.h"
#include "platform/GameObject.h"
#include "platform/render/LineRenderer.h"
#include "shooting/BowEndData.h"
#include "targets/MiscUtilities.h"

namespace fw::shooting {

void AlliedArcherBow::Awake() {
    bowEndData = GetComponent<BowEndData>();
    stringRenderer = GetComponentInChildren<LineRenderer>(true);
    // A missing child leaves the sound empty, and Draw and Shoot then work silently.
    auto sound = [this](const char* name) -> Ref<core::SoundSource> {
        GameObject* g = targets::MiscUtilities::FindInChildren(&gameObject(), name);
        return g ? g->GetComponent<core::SoundSource>() : nullptr;
    };
    drawSound = sound("DrawSound");
    releaseSound = sound("ReleaseSound");
}

void AlliedArcherBow::Initialize(bool isRightHanded) {
    if (auto* end = bowEndData.get()) end->SelectModel(isRightHanded);
    isInitialized = true;
}

void AlliedArcherBow::Draw() {
    isDrawing = true;
    if (auto* s = drawSound.get()) s->Play();
}

void AlliedArcherBow::Shoot() {
    isDrawing = false;
    if (auto* s = releaseSound.get()) s->Play();
}

// A distance of 2.5 gives 0.2 * 2.5 = 0.5, half of the clip; from 4.95 on the result stays at
// 0.99, just short of the clip's end.
float AlliedArcherBow::BendFor(float distance) const { return std::min(0.99f, kBowBendFactor * distance); }

void AlliedArcherBow::LateUpdate() {
    BowEndData* end = bowEndData.get();
    if (!isInitialized || !end) return;
    GameObject* hand = arrowHand.get();
    // Drawing without a hand counts as at rest: bend 0 and a straight string.
    const bool drawing = isDrawing && hand;
    bend = drawing ? BendFor(math::Distance(hand->transform().position(), transform().position())) : 0.0f;
    if (Animation* anim = end->animation()) {
        if (Animation::State* state = anim->GetState(BowEndData::kBendClip)) {
            state->SetNormalizedTime(bend);
            // The state is enabled just for this one Sample, which takes the pose at the bend, and
            // is switched off again right after.
            state->enabled = true;
            anim->Sample();
            state->enabled = false;
        }
    }
    if (LineRenderer* line = stringRenderer.get()) {
        // The ends are read after the sampling, so the string follows them if the clip moves them.
        const Vector3 left = end->LeftEnd(), right = end->RightEnd();
        line->useWorldSpace = true;
        line->SetPositionCount(3);
        line->SetPosition(0, left);
        // At rest the middle point lies halfway between the ends, which makes the three points one
        // straight line.
        line->SetPosition(1, drawing ? hand->transform().position() : 0.5f * (left + right));
        line->SetPosition(2, right);
    }
}

}  // namespace fw::shooting

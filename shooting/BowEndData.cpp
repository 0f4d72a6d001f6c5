/*
 * Chooses which of two child models of a bow object is shown and prepares it for use. SelectModel
 * switches the pair, then runs InitializeWithBow on the chosen model, so the string ends belong to
 * the model in view, and finally sets up the bend clip. LeftEnd and RightEnd read those references
 * at call time and follow the model as it moves.
 */
#include "shooting/BowEndData.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "targets/MiscUtilities.h"

namespace fw::shooting {

using targets::MiscUtilities;

void BowEndData::InitializeWithBow(GameObject* bowGO) {
    stringLeftAttach = MiscUtilities::FindInChildren(bowGO, "LeftStringAttach");
    stringRightAttach = MiscUtilities::FindInChildren(bowGO, "RightStringAttach");
}

Animation::State* BowEndData::SelectModel(bool isRightHanded) {
    GameObject* right = MiscUtilities::FindInChildren(&gameObject(), "Bow");
    if (right == &gameObject()) {
        // The bow object itself may be called "Bow": look among its children only.
        right = nullptr;
        for (auto& ch : gameObject().children()) {
            if (ch->name() == "Bow") right = ch.get();
        }
    }
    GameObject* left = MiscUtilities::FindInChildren(&gameObject(), "BowLeft");
    if (right) right->SetActive(isRightHanded);
    if (left) left->SetActive(!isRightHanded);
    GameObject* model = isRightHanded ? right : left;
    // Stored before the null test, so a failed selection also clears the previous model.
    activeModel = model;
    if (!model) {
        Log::Error("BowEndData: no bow model \"" + std::string(isRightHanded ? "Bow" : "BowLeft") + "\" under \"" +
                   gameObject().name() + "\"");
        return nullptr;
    }
    // The string ends are taken before the clip is looked up, so they are set even when null is
    // returned for a missing clip.
    InitializeWithBow(model);
    Animation* anim = model->GetComponent<Animation>();
    animation_ = anim;
    Animation::State* bend = anim ? anim->GetState(kBendClip) : nullptr;
    if (!bend) return nullptr;
    anim->wrapMode = WrapMode::Loop;
    bend->wrapMode = WrapMode::Loop;
    bend->enabled = false;
    return bend;
}

Vector3 BowEndData::LeftEnd() const {
    GameObject* g = stringLeftAttach.get();
    return g ? g->transform().position() : transform().position();
}

Vector3 BowEndData::RightEnd() const {
    GameObject* g = stringRightAttach.get();
    return g ? g->transform().position() : transform().position();
}

}  // namespace fw::shooting

/*
 * Turns a board about its up axis at a steady speed and keeps its two faces alike. Initialize
 * mirrors the front text onto the back and makes the back icon and the rings. After that, each
 * Update advances the yaw through SetYaw, which also picks the visible face, and DoLayout puts the
 * rings on the menu's slider.
 */
#include "menus/SpinningMenuBoard.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/render/TextMesh.h"
#include "targets/MiscUtilities.h"

namespace fw::menus {

namespace {

GameObject* Child(Transform& t, std::string_view name) {
    Transform* c = t.Find(name);
    return c ? &c->gameObject() : nullptr;
}

TextMesh* TextOf(const Ref<GameObject>& g) { return g ? g->GetComponent<TextMesh>() : nullptr; }

}  // namespace

void SpinningMenuBoard::Initialize(Menu* parentMenu, const IconTemplate* iconTemplate, std::string_view textId) {
    MenuBoard::Initialize(parentMenu, iconTemplate, textId);
    boardGO_ = Child(transform(), "Panel");
    onTextGO = Child(transform(), "Text");
    offTextGO = Child(transform(), "OffText");
    TextMesh* front = TextOf(onTextGO);
    TextMesh* back = TextOf(offTextGO);
    if (front && back) {
        // The back face reads the same, seen from behind: mirrored across the board.
        back->text = front->text;
        const Vector3 at = front->transform().localPosition();
        // Only x is negated, the back keeps its own depth: text at x 0.2 goes to -0.2.
        back->transform().SetLocalPosition({-at.x, at.y, back->transform().localPosition().z});
        back->transform().SetLocalScale(front->transform().localScale());
    }
    AttachToSlider();
    if (GameObject* i = icon_.get()) {
        TurningBoardParts::PlaceFrontIcon(*i, transform(), kIconScale);
        TurningBoardParts::MakeBackIcon(engine(), iconTemplate, transform(), kIconScale);
    }
    rings.MakeRings(engine(), transform(), GetHeight());
    // Starts with the front showing and the back hidden, before the first Update.
    SetYaw(0.0f);
}

void SpinningMenuBoard::SetText(std::string_view newText, TextAlignment alignment) {
    MenuBoard::SetText(newText, alignment);
    TextMesh* front = TextOf(onTextGO);
    if (TextMesh* back = TextOf(offTextGO)) {
        back->text = std::string(newText);
        back->alignment = alignment;
        // Read after the base call, so that a scale it may have set on the front reaches the back
        // too.
        if (front) back->transform().SetLocalScale(front->transform().localScale());
    }
}

void SpinningMenuBoard::DoLayout(int index, float& y, bool isLowest) {
    // The base goes first, as the rings are placed from the board's position.
    MenuBoard::DoLayout(index, y);
    Menu* menu = parentMenu();
    rings.LayoutRings(transform(), menu ? menu->menuSliderTransform() : nullptr, GetHeight(), isLowest);
}

void SpinningMenuBoard::SetYaw(float degrees) {
    // Folding keeps the face tests below valid: from 179 degrees, a 0.1 second frame adds 7 and
    // makes 186, kept as -174, which still shows the back.
    yaw_ = targets::MiscUtilities::NormalizeDegAngle(degrees);
    transform().SetLocalRotation(math::AngleAxis(yaw_, math::kUp));
    // Exactly edge-on neither face shows.
    if (GameObject* front = onTextGO.get()) front->SetActive(yaw_ > -90.0f && yaw_ < 90.0f);
    if (GameObject* back = offTextGO.get()) back->SetActive(yaw_ > 90.0f || yaw_ < -90.0f);
}

void SpinningMenuBoard::Update() { SetYaw(yaw_ + kSpinSpeed * time().deltaTime); }

}  // namespace fw::menus

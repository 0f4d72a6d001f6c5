/*
 * Gives a turning board its face icons and hinge rings. The back icon is a child of the board and
 * turns with it. MakeRings first attaches the rings to the board; LayoutRings, called later, moves
 * them to the slider, where the board's turning no longer carries them.
 */
#include "menus/TurningBoardParts.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace fw::menus {

namespace {

constexpr const char* kRingTemplate = "Menus/OnOffBoardTopHinge";

void ScaleIcon(GameObject& icon, const Transform& board, float iconScale) {
    // Multiplies the scale the icon already has, so a second call would scale it again: with a
    // board scale of 1 and a factor of 0.8, first to 0.8, then to 0.64.
    icon.transform().SetLocalScale(icon.transform().localScale() * (board.localScale().y * iconScale));
}

}  // namespace

void TurningBoardParts::PlaceFrontIcon(GameObject& icon, const Transform& board, float iconScale) {
    icon.transform().SetLocalPosition(kFaceIconPosition);
    ScaleIcon(icon, board, iconScale);
}

GameObject* TurningBoardParts::MakeBackIcon(Engine& engine, const IconTemplate* iconTemplate, Transform& board,
                                            float iconScale) {
    if (!iconTemplate) return nullptr;
    GameObject* icon = engine.Instantiate(*iconTemplate, board.position(), board.rotation());
    if (!icon) return nullptr;
    icon->transform().SetParent(&board, true);
    // Half a turn about the board's up axis through its centre: the same place on the back face.
    const Quaternion half = math::AngleAxis(180.0f, math::kUp);
    // The half turn flips the signs of x and z: about (-0.42, 0, 0.065) becomes (0.42, 0, -0.065).
    icon->transform().SetLocalPosition(half * kFaceIconPosition);
    icon->transform().SetLocalRotation(half * icon->transform().localRotation());
    ScaleIcon(*icon, board, iconScale);
    return icon;
}

void TurningBoardParts::MakeRings(Engine& engine, Transform& board, float height) {
    const Vector3 up = board.up() * (height * 0.5f);
    GameObject* top = engine.Instantiate(kRingTemplate, board.position() + up, board.rotation());
    GameObject* bottom = engine.Instantiate(kRingTemplate, board.position() - up,
                                            board.rotation() * math::AngleAxis(180.0f, math::kForward));
    if (top) top->transform().SetParent(&board, true);
    if (bottom) bottom->transform().SetParent(&board, true);
    topHingeRingTransform = top;
    bottomHingeRingTransform = bottom;
}

void TurningBoardParts::LayoutRings(const Transform& board, GameObject* slider, float height, bool isLowest) {
    // With no slider the rings stay on the board and turn with it.
    if (!slider) return;
    // Placed from the board's place rather than carried along, so that a second layout puts them right too.
    const Vector3 at = board.localPosition();
    // The offset is added to the board's local position, so board and rings must share the slider
    // as parent. At y 1 with height 0.4 the rings sit at 1.2 and 0.8.
    const Vector3 up(0.0f, height * 0.5f, 0.0f);
    if (GameObject* top = topHingeRingTransform.get()) {
        top->transform().SetParent(&slider->transform(), true);
        top->transform().SetLocalPosition(at + up);
        top->transform().SetLocalRotation(math::kIdentity);
    }
    if (GameObject* bottom = bottomHingeRingTransform.get()) {
        // Set on each layout, so a board that is no longer the lowest gets its ring back.
        bottom->SetActive(!isLowest);
        if (isLowest) return;
        bottom->transform().SetParent(&slider->transform(), true);
        bottom->transform().SetLocalPosition(at - up);
        bottom->transform().SetLocalRotation(math::AngleAxis(180.0f, math::kForward));
    }
}

}  // namespace fw::menus

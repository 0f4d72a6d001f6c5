/*
 * Shows a given picture on a panel, with extra height around it and neither icon nor text.
 */
#include "menus/StaticMenuImageBoard.h"

#include "platform/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace fw::menus {

float StaticMenuImageBoard::GetHeight() const { return MenuBoard::GetHeight() + kYAditionalHeight; }

void StaticMenuImageBoard::Initialize(Menu* parentMenu, TexturePtr image) {
    MenuBoard::Initialize(parentMenu, nullptr, {});
    Transform* panel = transform().Find("Panel");
    boardGO_ = panel ? &panel->gameObject() : nullptr;
    AttachToSlider();
    // With no picture the panel keeps the texture it came with; SetImage with null would clear it.
    if (image) SetImage(std::move(image));
}

void StaticMenuImageBoard::SetImage(TexturePtr image) {
    GameObject* panel = boardGO_.get();
    Transform* picture = panel ? panel->transform().Find("Image") : nullptr;
    // A template lacking the panel, its "Image" or the renderer leaves the picture unset without a
    // report.
    if (auto* renderer = picture ? picture->gameObject().GetComponent<MeshRenderer>() : nullptr) {
        renderer->material().mainTexture = std::move(image);
    }
}

}  // namespace fw::menus

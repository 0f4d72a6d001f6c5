/*
 * Gives the message board its panel and 0.05 more height than the base class reports, and attaches
 * it to the slider once the panel is known.
 */
#include "menus/StaticMenuBoard.h"

#include "platform/GameObject.h"

namespace fw::menus {

float StaticMenuBoard::GetHeight() const { return MenuBoard::GetHeight() + kYAditionalHeight; }

void StaticMenuBoard::Initialize(Menu* parentMenu, const IconTemplate* iconTemplate, std::string_view textId) {
    MenuBoard::Initialize(parentMenu, iconTemplate, textId);
    Transform* panel = transform().Find("Panel");
    boardGO_ = panel ? &panel->gameObject() : nullptr;
    AttachToSlider();
}

}  // namespace fw::menus

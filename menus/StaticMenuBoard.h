#pragma once
// A board that only shows: a title or a message, with an optional icon. Three heights (the templates
// "Menus/StaticBoard_Small", "_Medium" and "_Large").

#include "menus/MenuBoard.h"

namespace fw::menus {

class StaticMenuBoard : public MenuBoard {
public:
    static constexpr float kYAditionalHeight = 0.05f;  // room above and below the panel

    float GetHeight() const override;
    void Initialize(Menu* parentMenu, const IconTemplate* iconTemplate, std::string_view textId) override;
};

}  // namespace fw::menus

#pragma once
// A board that turns on the middle pole without end, the same text on both faces: for waiting and
// loading texts.
//
// Template: "Menus/SpinningBoard": "Panel", "Text" and "OffText" (the back face).

#include <string_view>

#include "menus/MenuBoard.h"
#include "menus/TurningBoardParts.h"

namespace fw::menus {

class SpinningMenuBoard : public MenuBoard {
public:
    static constexpr float kIconScale = 0.8f;
    static constexpr float kSpinSpeed = 70.0f;  // degrees per second of game time

    // ---- hooks --------------------------------------------------------------------------------
    void Update() override;  // turns, and shows the face that looks at the player

    // ---- board ----------------------------------------------------------------------------------
    void Initialize(Menu* parentMenu, const IconTemplate* iconTemplate, std::string_view textId) override;
    // Both faces.
    void SetText(std::string_view text, TextAlignment alignment) override;
    using MenuBoard::DoLayout;
    void DoLayout(int index, float& y, bool isLowest);

    // The turn, folded into [-180, 180) degrees.
    float yaw() const { return yaw_; }
    void SetYaw(float degrees);

    // ---- fields -------------------------------------------------------------------------------
    Ref<GameObject> onTextGO;   // "Text"
    Ref<GameObject> offTextGO;  // "OffText"
    TurningBoardParts rings;

private:
    float yaw_ = 0.0f;
};

}  // namespace fw::menus

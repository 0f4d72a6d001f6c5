#pragma once
// The base of every board of a menu: a panel with a 3D text and an optional icon, copied from a board
// template. The menu lays the boards out in its column and passes them the touches that hit them.
//
// Template parts (child names below the board): "Panel" (its mesh gives the height), "Text" (a 3D text
// facing the menu camera). The kinds add their own parts.

#include <string>
#include <string_view>

#include "menus/Menu.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/render/TextLayout.h"

namespace fw {
class TextMesh;
}
namespace fw::core {
class SoundSource;
}

namespace fw::menus {

class MenuBoard : public Component {
public:
    // Text scales: two or three lines, four and more, a text set with a line break; German runs longer.
    static constexpr float kTwoOrThreeLinesScale = 0.01936021f;
    static constexpr float kFourOrMoreLinesScale = 0.01636021f;
    static constexpr float kSetTextMultiLineScale = 0.016f;
    static constexpr float kGermanTextFactor = 0.9f;
    // Where an icon sits on the board, in the board's units.
    static constexpr Vector3 kIconLocalPosition{0.4750319f, 0.0f, 0.02090986f};

    // ---- virtual operations ---------------------------------------------------------------------
    // Places the board at the running offset y below the top of the slider and adds its height.
    virtual void DoLayout(int index, float& y);
    // The board's height in the slider's units.
    virtual float GetHeight() const;
    // Remembers the menu, puts the icon on (none without a template) and the translated text.
    virtual void Initialize(Menu* parentMenu, const IconTemplate* iconTemplate, std::string_view textId);
    // A touch began on the board; true when the board takes the finger.
    virtual bool ProcessTouchBegan(int fingerId, const Vector3& hitPosition, GameObject* touchedObject);
    virtual void ProcessTouchEnded(int /*fingerId*/) {}
    virtual bool ProcessTouchMoved(int fingerId, const Vector3& hitPosition, GameObject* touchedObject);
    // Replaces the text; a text with a line break gets the small multi-line scale.
    virtual void SetText(std::string_view text, TextAlignment alignment);
    virtual bool ShouldCenterTextIfNoIcon() const { return true; }

    // ---- operations -----------------------------------------------------------------------------
    Menu* parentMenu() const { return parentMenu_.get(); }
    GameObject* icon() const { return icon_.get(); }
    GameObject* boardGO() const { return boardGO_.get(); }
    TextMesh* text() const;

    // The scale a text of that many lines gets (1 line: the template's own scale s), in that language.
    static float TextScaleFor(int lines, float templateScale, bool german);
    static int CountLines(std::string_view text);

    // ---- fields -------------------------------------------------------------------------------
    // The widest a text may be, in the board's units, beside an icon and centred without one: a longer
    // text is drawn smaller, so that it stays on the board. Set by the template; 0 leaves texts alone.
    float textWidth = 0.0f;
    float centeredTextWidth = 0.0f;

protected:
    // Attaches the board below the menu's slider, keeping its pose.
    void AttachToSlider();
    // The menu's pole the boards line up on: the left one, or the middle one when there is none.
    GameObject* LayoutPole() const;
    // Shrinks a text object's scale until it fits the board's width.
    void FitText(TextMesh& text) const;
    // A sound of the menu's slider's "MenuSounds" ("HitBoard", "FlapIn", ...), or none.
    Ref<core::SoundSource> MenuSound(std::string_view name) const;
    static void PlaySound(const Ref<core::SoundSource>& sound);
    // Another copy of an icon template at the board's pose, attached to the board; null when none.
    GameObject* MakeIcon(const IconTemplate* iconTemplate);
    bool textCentered() const { return textCentered_; }

    Ref<GameObject> icon_;      // the board's icon, or none
    Ref<GameObject> boardGO_;   // the panel
    Ref<Menu> parentMenu_;

private:
    bool textCentered_ = false;  // the text was moved to the middle for want of an icon
    float ruleScale_ = 0.0f;     // the text's scale by the rules above, before fitting
};

}  // namespace fw::menus

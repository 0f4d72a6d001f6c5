#pragma once
// A development aid: one line of screen text naming an object, "+\t" before the name while the object
// is on and "-\t" while it is off; a touch that begins on the text (a click, with desktop controls)
// switches the object. Switching "FogRings" off turns the scene's fog on instead, and back.

#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace fw {
class ScreenText;
}

namespace fw::targets {

class ToggleButton : public Component {
public:
    static constexpr float kHitMargin = 6.0f;  // pixels round the text that still count

    void Start() override;   // the text as the object stands
    void Update() override;  // a touch or click on the text flips it

    void Toggle();
    // "+\t" or "-\t" and the object's name.
    std::string Label() const;

    Ref<GameObject> objectToToggle;
    bool isToggleEnabled = true;

private:
    bool IsOnText(const Vector2& screenPoint);
    void Refresh();

    Ref<ScreenText> text_;
};

}  // namespace fw::targets

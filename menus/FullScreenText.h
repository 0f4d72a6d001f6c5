#pragma once
// The credits text: a screen-filling text that scrolls up through the credits backdrop. The object
// moves in the backdrop camera's world units; its screen text (and the shadow under it, the children
// "Text" and "Text Shadow") follows the point where that camera sees the object.

#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/render/Camera.h"
#include "platform/render/ScreenText.h"

namespace fw::menus {

class FullScreenText : public Component {
public:
    static constexpr float kSrollSpeed = 0.7f;         // units per second
    static constexpr float kMaxLineHeight = 0.055f;    // of the screen's height, for a short text
    static constexpr float kMaxTextHeight = 0.95f;     // of the screen's height, the whole text at most
    static constexpr float kShadowOffset = 0.003f;     // of the screen's height, down and to the right

    void Awake() override;       // remembers the text's depth, finds its screen texts
    void LateUpdate() override;  // puts the screen texts where the camera sees the object

    // Sets the text; its size is chosen so that it all fits the screen's height at once.
    void SetText(std::string value);
    // Runs the text from below the view to above it, then calls onComplete.
    void ScrollUp(std::function<void()> onComplete);
    // Where the text's middle is now: screen pixels.
    Vector2 screenPosition() const;

    Ref<Camera> backgroundCamera;  // the orthographic camera of the credits backdrop; set by the scene
    std::string text;
    float z = 0.0f;  // the text's local depth at creation
    Ref<ScreenText> screenText;
    Ref<ScreenText> shadowText;

private:
    Routine Scroll(std::function<void()> onComplete);
    void FindTexts();
    void Place();
};

}  // namespace fw::menus

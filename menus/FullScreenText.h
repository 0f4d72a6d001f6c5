#pragma once
// The credits text: a screen-filling text that scrolls up through the credits backdrop.

#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/render/Camera.h"

namespace fw::menus {

// Stand-in: the text's look (font, size, its screen text child) is still to come.
class FullScreenText : public Component {
public:
    static constexpr float kSrollSpeed = 0.7f;  // units per second

    void Awake() override;  // remembers the text's depth

    void SetText(std::string value) { text = std::move(value); }
    // Runs the text from below the view to above it, then calls onComplete.
    void ScrollUp(std::function<void()> onComplete);

    Ref<Camera> backgroundCamera;  // the orthographic camera of the credits backdrop; set by the scene
    std::string text;
    float z = 0.0f;  // the text's local depth at creation

private:
    Routine Scroll(std::function<void()> onComplete);
};

}  // namespace fw::menus

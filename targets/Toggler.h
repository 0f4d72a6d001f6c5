#pragma once
// A development aid: a panel of toggle buttons, one per object of its list, in two columns down the
// screen (even places on the left, odd ones on the right), each made from the template "ToggleButton".

#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"

namespace fw::targets {

class Toggler : public Component {
public:
    static constexpr const char* kButtonTemplate = "ToggleButton";
    static constexpr float kLeftColumn = 0.05f;   // screen fractions from the left
    static constexpr float kRightColumn = 0.6f;
    static constexpr float kFirstRow = 0.1f;      // from the top
    static constexpr float kRowStep = 0.08f;      // down the screen after each odd place

    void Start() override;  // the buttons

    std::vector<Ref<GameObject>> objectsToToggle;  // set by the scene
};

}  // namespace fw::targets

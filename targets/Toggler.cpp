/*
 * Builds one toggle button per listed object at start, as children of this object, and fills in
 * each button's target, state and place.
 */
#include "targets/Toggler.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/render/ScreenText.h"
#include "targets/ToggleButton.h"

namespace fw::targets {

void Toggler::Start() {
    const float w = float(Screen::Width()), h = float(Screen::Height());
    float y = kFirstRow;
    for (size_t i = 0; i < objectsToToggle.size(); ++i) {
        GameObject* button = engine().Instantiate(kButtonTemplate, &transform());
        if (!button) return;  // reported once by the engine
        if (auto* toggle = button->GetComponent<ToggleButton>()) {
            toggle->objectToToggle = objectsToToggle[i];
            // An empty list entry still gets a button, which starts as off and has no name.
            toggle->isToggleEnabled = objectsToToggle[i] && objectsToToggle[i]->activeSelf();
        }
        if (auto* text = button->GetComponent<ScreenText>()) {
            // Rows are measured from the top but the position from the bottom: row 0.1 on a
            // 1000-pixel screen lies at 900.
            text->position = {(i % 2 == 0 ? kLeftColumn : kRightColumn) * w, (1.0f - y) * h};
            text->anchor = TextAnchor::UpperLeft;
            // At 1000 pixels on the shorter side this gives 35; below about 343 the minimum of 12
            // holds.
            text->fontSize = std::max(12.0f, 0.035f * std::min(w, h));
        }
        if (i % 2 == 1) y += kRowStep;
    }
}

}  // namespace fw::targets

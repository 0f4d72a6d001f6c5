/*
 * Shows an object's name and state as screen text and flips the object when that text is pressed.
 * Update picks mouse or touch input and tests the press against the laid-out text; Toggle then
 * changes the flag, the object and the label together.
 */
#include "targets/ToggleButton.h"

#include "core/Singletons.h"
#include "menus/GUIManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ScreenText.h"

namespace fw::targets {

void ToggleButton::Start() {
    text_ = GetComponent<ScreenText>();
    Refresh();
}

std::string ToggleButton::Label() const {
    const GameObject* target = objectToToggle.get();
    return std::string(isToggleEnabled ? "+\t" : "-\t") + (target ? target->name() : std::string());
}

void ToggleButton::Refresh() {
    // The label is rebuilt only at start and after a toggle, so a change made to the object
    // elsewhere doesn't show.
    if (ScreenText* t = text_.get()) t->text = Label();
}

bool ToggleButton::IsOnText(const Vector2& p) {
    ScreenText* t = text_.get();
    if (!t) return false;
    const TextLayoutResult& layout = t->Layout();
    // The layout's bounds are relative to the text's position, so both corners are shifted by it
    // before the margin widens them.
    const Vector2 lo = t->position + layout.min - Vector2(kHitMargin), hi = t->position + layout.max + Vector2(kHitMargin);
    return p.x >= lo.x && p.y >= lo.y && p.x <= hi.x && p.y <= hi.y;
}

void ToggleButton::Update() {
    const Input& input = engine().input();
    const menus::GUIManager* gui = core::Singletons::guiManager();
    bool pressed = false;
    if (gui && gui->useEditorControls) {
        pressed = input.GetMouseButtonDown(MouseButton::Left) && IsOnText(input.mousePosition());
    } else {
        // Stops at the first touch that hits, so two fingers landing together flip the object
        // once, not twice.
        for (int i = 0; i < input.touchCount() && !pressed; ++i) {
            const Touch& touch = input.GetTouch(i);
            pressed = touch.phase == TouchPhase::Began && IsOnText(touch.position);
        }
    }
    if (pressed) Toggle();
}

void ToggleButton::Toggle() {
    isToggleEnabled = !isToggleEnabled;
    GameObject* target = objectToToggle.get();
    // Without an object the flag and the label's sign still flip.
    if (target) {
        target->SetActive(isToggleEnabled);
        if (target->name() == "FogRings") {
            if (auto* rs = RenderSystem::Of(engine())) rs->lighting().fog = !isToggleEnabled;
        }
    }
    Refresh();
}

}  // namespace fw::targets

/*
 * Moves an object up through an orthographic view and keeps a screen text and its shadow where the
 * camera sees that object. ScrollUp starts a routine that moves the object frame by frame, and
 * Place turns its position into pixels, again in LateUpdate.
 */
#include "menus/FullScreenText.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/render/Screen.h"

namespace fw::menus {

namespace {

// Half the height of the view in the backdrop camera's units when there is no camera to ask.
constexpr float kDefaultOrthographicSize = 5.0f;

Ref<ScreenText> TextOf(const Transform& parent, std::string_view name) {
    Transform* t = parent.Find(name);
    return t ? t->gameObject().GetComponent<ScreenText>() : nullptr;
}

}  // namespace

void FullScreenText::Awake() {
    z = transform().localPosition().z;
    FindTexts();
}

void FullScreenText::FindTexts() {
    // Only empty references are looked up, so texts already assigned are kept.
    if (!screenText) screenText = TextOf(transform(), "Text");
    if (!shadowText) shadowText = TextOf(transform(), "Text Shadow");
}

void FullScreenText::SetText(std::string value) {
    FindTexts();  // the text may be set before its object has first woken
    text = std::move(value);
    const float h = float(Screen::Height());
    // An empty text counts as one line, which keeps the division below away from zero lines.
    const auto lines = float(std::count(text.begin(), text.end(), '\n') + 1);
    for (ScreenText* t : {screenText.get(), shadowText.get()}) {
        if (!t) continue;
        t->text = text;
        // With line spacing 1 on a screen 1000 pixels high, 40 lines get 950 / 40 = 23.75 pixels
        // each; 10 lines would get 95 and are held to 55.
        t->fontSize = std::min(kMaxLineHeight * h, kMaxTextHeight * h / (lines * t->lineSpacing));
        t->alignment = TextAlignment::Center;
        t->anchor = TextAnchor::MiddleCenter;
    }
}

Vector2 FullScreenText::screenPosition() const {
    const float w = float(Screen::Width()), h = float(Screen::Height());
    if (const Camera* camera = backgroundCamera.get()) {
        const Vector3 at = camera->WorldToScreenPoint(transform().position());
        return {at.x, at.y};
    }
    // Without the backdrop's camera: the default view, centred on the screen.
    return {0.5f * w, 0.5f * h + transform().localPosition().y * h / (2.0f * kDefaultOrthographicSize)};
}

void FullScreenText::Place() {
    const Vector2 at = screenPosition();
    if (ScreenText* t = screenText.get()) t->position = at;
    if (ScreenText* s = shadowText.get()) {
        const float offset = kShadowOffset * float(Screen::Height());
        s->position = at + Vector2(offset, -offset);
    }
}

void FullScreenText::LateUpdate() { Place(); }

void FullScreenText::ScrollUp(std::function<void()> onComplete) {
    // Needed for every run, because Scroll switches the object off when it ends.
    gameObject().SetActive(true);
    StartRoutine(Scroll(std::move(onComplete)));
}

Routine FullScreenText::Scroll(std::function<void()> onComplete) {
    const float h = 2.0f * (backgroundCamera ? backgroundCamera->orthographicSize : kDefaultOrthographicSize);
    // Starts one whole view height below the middle and ends one above it. With the default size
    // that is -10 to 10, about 29 seconds at 0.7 units per second.
    float y = -h;
    for (;;) {
        transform().SetLocalPosition({0.0f, y, z});
        Place();
        if (y >= h) break;
        co_await NextFrame();
        y += time().deltaTime * kSrollSpeed;
    }
    // The completion runs while the object is still active; whatever it does, the object is
    // switched off afterwards.
    if (onComplete) onComplete();
    gameObject().SetActive(false);
}

}  // namespace fw::menus

#include "menus/FullScreenText.h"

#include "platform/GameObject.h"
#include "platform/Time.h"

namespace fw::menus {

void FullScreenText::Awake() { z = transform().localPosition().z; }

void FullScreenText::ScrollUp(std::function<void()> onComplete) {
    gameObject().SetActive(true);
    StartRoutine(Scroll(std::move(onComplete)));
}

Routine FullScreenText::Scroll(std::function<void()> onComplete) {
    const float h = 2.0f * (backgroundCamera ? backgroundCamera->orthographicSize : 5.0f);
    float y = -h;
    for (;;) {
        transform().SetLocalPosition({0.0f, y, z});
        if (y >= h) break;
        co_await NextFrame();
        y += time().deltaTime * kSrollSpeed;
    }
    if (onComplete) onComplete();
    gameObject().SetActive(false);
}

}  // namespace fw::menus

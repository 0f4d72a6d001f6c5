/*
 * Lays a black picture over the screen and fades it by tweening its alpha. Both public fades go
 * through StartFade, which enables the component, sets the starting alpha and runs one tween that
 * calls SetAlpha. The picture is visible only while the component is enabled, and alpha_ holds the
 * current value even before the picture exists.
 */
#include "menus/ScreenFadeToBlack.h"

#include "core/TextureResource.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Tween.h"
#include "platform/render/Screen.h"

namespace fw::menus {

void ScreenFadeToBlack::Awake() {
    blackTexture = core::LoadTextureResource("Black_16x16");
    GameObject* holder = engine().CreateGameObject("BlackFade", &transform());
    ScreenImage* picture = holder->AddComponent<ScreenImage>();
    picture->texture = blackTexture;
    picture->depth = kDepth;
    picture->SetEnabled(enabled());
    // Set before SetAlpha, which reaches the picture through this reference and would otherwise
    // only store the number.
    image = picture;
    SetAlpha(alpha_);
}

void ScreenFadeToBlack::OnEnable() {
    if (ScreenImage* picture = image.get()) picture->SetEnabled(true);
    FitScreen();
}

void ScreenFadeToBlack::OnDisable() {
    if (ScreenImage* picture = image.get()) picture->SetEnabled(false);
}

void ScreenFadeToBlack::FitScreen() {
    if (ScreenImage* picture = image.get()) {
        picture->pixelRect = {0.0f, 0.0f, float(Screen::Width()), float(Screen::Height())};
    }
}

void ScreenFadeToBlack::SetAlpha(float value) {
    alpha_ = value;
    if (ScreenImage* picture = image.get()) {
        picture->color = Color(0.0f, 0.0f, 0.0f, value);
        // Fitted again with each alpha change, so the picture follows a screen size that changes
        // during a fade.
        FitScreen();
    }
}

void ScreenFadeToBlack::StartFade(float from, float to, float duration, std::function<void()> onComplete) {
    SetEnabled(true);
    // The tween is given only its end value and reads its start through the alpha getter, so the
    // starting alpha must be in place before it is made.
    SetAlpha(from);
    Tweens& tweens = engine().tweens();
    tweens.StopAll(*this);
    TweenOptions options;
    options.duration = duration;
    options.ease = Ease::Linear;
    options.onComplete = std::move(onComplete);
    tweens.Float(
        gameObject(), this, "alpha", [this] { return alpha_; }, [this](float v) { SetAlpha(v); }, to,
        std::move(options));
}

void ScreenFadeToBlack::FadeToBlack(float duration, std::function<void()> onComplete) {
    StartFade(0.0f, 1.0f, duration, std::move(onComplete));
}

void ScreenFadeToBlack::FadeFromBlack(float duration, std::function<void()> onComplete) {
    Ref<ScreenFadeToBlack> self(this);
    StartFade(1.0f, 0.0f, duration, [self, onComplete = std::move(onComplete)] {
        // Switched off before the caller is told: if onComplete starts a new fade, that fade stays
        // enabled.
        if (self) self->SetEnabled(false);
        if (onComplete) onComplete();
    });
}

}  // namespace fw::menus

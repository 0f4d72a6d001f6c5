#include "menus/CameraFader.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace fw::menus {

void CameraFader::Awake() {
    Camera* camera = GetComponent<Camera>();
    if (!camera) Log::Warning("CameraFader on \"" + gameObject().name() + "\" has no camera to fade");
    camera_ = camera;
    isOrthographic_ = camera && camera->orthographic;
    fadeMaterial = std::make_shared<Material>();
    fadeMaterial->name = "Unlit-AlphaWithColor";
    fadeMaterial->lit = false;
    fadeMaterial->fog = false;
    fadeMaterial->transparent = true;
    SetAlpha(0.0f);
}

void CameraFader::OnDestroy() {
    if (Camera* camera = camera_.get()) camera->fadeColor = Color(0.0f, 0.0f, 0.0f, 0.0f);
}

void CameraFader::SetAlpha(float value) {
    alpha_ = value;
    const Color c(fadeColor.r, fadeColor.g, fadeColor.b, value);
    if (fadeMaterial) fadeMaterial->color = c;
    // The renderer draws the quad over the camera's picture while its alpha is above 0.
    if (Camera* camera = camera_.get()) camera->fadeColor = c;
}

void CameraFader::StopFade() {
    if (fadeTween_ != 0) engine().tweens().Stop(fadeTween_);
    fadeTween_ = 0;
}

void CameraFader::StartFade(float to, float duration, Ease ease, Callback onComplete) {
    isFading_ = true;
    TweenOptions options;
    options.duration = duration;
    options.ease = ease;
    options.onComplete = [this, onComplete = std::move(onComplete)] {
        isFading_ = false;
        fadeTween_ = 0;
        if (onComplete) onComplete(this);
    };
    fadeTween_ = engine().tweens().Float(
        gameObject(), this, "alpha", [this] { return alpha_; }, [this](float v) { SetAlpha(v); }, to,
        std::move(options));
}

void CameraFader::FadeOut(float duration, Callback onComplete) {
    StopFade();
    StartFade(1.0f, duration, Ease::InSine, std::move(onComplete));
}

void CameraFader::FadeIn(float duration, Callback onComplete) {
    StopFade();
    SetAlpha(1.0f);
    StartFade(0.0f, duration, Ease::OutSine, std::move(onComplete));
}

void CameraFader::SetToDark() {
    StopFade();
    isFading_ = false;
    SetAlpha(1.0f);
}

}  // namespace fw::menus

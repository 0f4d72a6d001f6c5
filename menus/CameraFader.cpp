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
    CancelInvoke(lateDone_);
    lateDone_ = 0;
    onFadeDone_ = nullptr;
}

void CameraFader::StartFade(float to, float duration, Ease ease, Callback onComplete) {
    // A switched-off camera shows nothing, and its tween would never run: it is done at once.
    if (!gameObject().activeInHierarchy()) {
        isFading_ = false;
        SetAlpha(to);
        if (onComplete) onComplete(this);
        return;
    }
    isFading_ = true;
    fadeGoal_ = to;
    onFadeDone_ = std::move(onComplete);
    TweenOptions options;
    options.duration = duration;
    options.ease = ease;
    options.onComplete = [this] {
        fadeTween_ = 0;
        FinishFade();
    };
    fadeTween_ = engine().tweens().Float(
        gameObject(), this, "alpha", [this] { return alpha_; }, [this](float v) { SetAlpha(v); }, to,
        std::move(options));
}

void CameraFader::FinishFade() {
    isFading_ = false;
    Callback done = std::move(onFadeDone_);
    onFadeDone_ = nullptr;
    if (done) done(this);
}

void CameraFader::OnDisable() {
    if (!isFading_) return;
    // Switched off mid-fade, its tween would wait for ever: it ends where it was going, and says so
    // from the frame loop rather than from inside whatever switched it off.
    if (fadeTween_ != 0) engine().tweens().Stop(fadeTween_);
    fadeTween_ = 0;
    SetAlpha(fadeGoal_);
    isFading_ = false;
    Callback done = std::move(onFadeDone_);
    onFadeDone_ = nullptr;
    CancelInvoke(lateDone_);
    lateDone_ = Invoke(0.0f, [this, done = std::move(done)] {
        lateDone_ = 0;
        if (done) done(this);
    });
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

#pragma once
// Lays a full-screen quad of the fade colour over its camera's picture, with an alpha that fades.

#include <functional>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Tween.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"

namespace fw::menus {

class CameraFader : public Component {
public:
    using Callback = std::function<void(CameraFader*)>;

    // ---- hooks --------------------------------------------------------------------------------
    void Awake() override;      // takes the camera, makes the material, clears the quad
    void OnDisable() override;  // a fade under way ends at once, at its goal
    void OnDestroy() override;  // takes the quad off the camera

    // ---- operations -----------------------------------------------------------------------------
    // From the current alpha to dark over duration seconds (sine in), then onComplete(this).
    void FadeOut(float duration, Callback onComplete);
    // From dark to clear over duration seconds (sine out), then onComplete(this).
    void FadeIn(float duration, Callback onComplete);
    // Dark at once.
    void SetToDark();

    float alpha() const { return alpha_; }  // 0 clear, 1 covered
    // Gives the material (and the camera's quad) the fade colour with this alpha.
    void SetAlpha(float value);
    bool isFading() const { return isFading_; }
    bool isOrthographic() const { return isOrthographic_; }
    // Whether the renderer lays the quad this frame.
    bool drawsQuad() const { return isFading_ || alpha_ != 0.0f; }

    Color fadeColor{0.01f, 0.01f, 0.01f, 1.0f};
    MaterialPtr fadeMaterial;  // unlit, alpha-blended, in the fade colour

private:
    void StartFade(float to, float duration, Ease ease, Callback onComplete);
    void StopFade();   // forgets the fade under way and its completion
    void FinishFade();

    Ref<Camera> camera_;
    float alpha_ = 1.0f;
    bool isFading_ = false;
    bool isOrthographic_ = false;
    TweenId fadeTween_ = 0;
    float fadeGoal_ = 0.0f;  // the alpha the fade under way ends at
    Callback onFadeDone_;    // its completion
    InvokeId lateDone_ = 0;  // the completion of a fade cut short by switching the camera off
};

}  // namespace fw::menus

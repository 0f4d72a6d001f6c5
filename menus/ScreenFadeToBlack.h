#pragma once
// A full-screen black fade over every other screen element, offered by the HUD.

#include <functional>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/render/ScreenImage.h"
#include "platform/render/Texture.h"

namespace fw::menus {

class ScreenFadeToBlack : public Component {
public:
    static constexpr int kDepth = 9999999;  // above every other screen element

    // ---- hooks --------------------------------------------------------------------------------
    void Awake() override;     // loads the black texture and makes the screen picture
    void OnEnable() override;  // the picture shows while the fade is enabled
    void OnDisable() override;

    // ---- operations -----------------------------------------------------------------------------
    // Clear to black over duration seconds; the screen stays black.
    void FadeToBlack(float duration, std::function<void()> onComplete);
    // Black to clear over duration seconds, then the fade switches itself off.
    void FadeFromBlack(float duration, std::function<void()> onComplete);

    float alpha() const { return alpha_; }  // 0 clear, 1 black
    void SetAlpha(float value);

    TexturePtr blackTexture;  // "Black_16x16"
    Ref<ScreenImage> image;   // the full-screen picture it draws with

private:
    void StartFade(float from, float to, float duration, std::function<void()> onComplete);
    void FitScreen();

    float alpha_ = 0.0f;
};

}  // namespace fw::menus

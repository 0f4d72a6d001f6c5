#pragma once
// A picture on the screen in a pixel rectangle, drawn after every camera; higher depth on top.

#include "platform/Component.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"

namespace fw {

class ScreenImage final : public Component {
public:
    // ---- hooks --------------------------------------------------------------------------------
    void OnEnable() override;
    void OnDisable() override;

    TexturePtr texture;                  // none: a plain colour rectangle
    Rect pixelRect{0, 0, 64, 64};        // pixels from the bottom-left
    Rect uvRect{0, 0, 1, 1};             // the part of the texture shown
    Color color{1, 1, 1, 1};             // multiplies the texture
    int depth = 0;                       // higher draws later, on top
};

}  // namespace fw

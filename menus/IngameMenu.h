#pragma once
// The in-game menu bar as the shooting code sees it: a pause button that may take a touch, the
// opponent's arrow picture, and switching the bar off while the bow is out.

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/render/Texture.h"

namespace fw::menus {

class IngameMenu : public Component {
public:
    // ---- hooks --------------------------------------------------------------------------------
    void Awake() override;      // publishes itself
    void OnDestroy() override;  // withdraws itself

    // ---- operations ---------------------------------------------------------------------------
    static IngameMenu* instance() { return instance_.get(); }
    // True when the touch landed on the pause button (the bar takes it).
    bool ProcessTouchBegan(int fingerId, const Vector2& position);
    void Disable(bool setPositionToShown);
    void Enable() { isEnabled = true; }
    void SetArrowCameraTexture(RenderTexturePtr texture) { arrowCameraTexture = std::move(texture); }

    // ---- fields -------------------------------------------------------------------------------
    bool isEnabled = true;
    Vector2 pauseButtonMin{0, 0}, pauseButtonMax{0, 0};  // pixels; empty: no button
    RenderTexturePtr arrowCameraTexture;                 // the opponent's arrow view, if shown

private:
    static Ref<IngameMenu> instance_;
};

}  // namespace fw::menus

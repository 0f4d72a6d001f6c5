#pragma once
// The flat layer over the 3D view: one notification text at a time with its shadow, the flag that
// freezes the player's controls (with its events), the black bars of the blinds and a black fade.

#include <cstdint>
#include <functional>

#include "core/Layers.h"
#include "menus/ScreenFadeToBlack.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Tween.h"
#include "platform/render/ScreenImage.h"
#include "platform/render/ScreenText.h"

namespace fw::menus {

class GUIManager : public Component {
public:
    enum class NotificationMode : int32_t { Movement = 0, FadeInOut = 1, FadeOut = 2 };
    enum class NotificationStatus : int32_t { Nothing = 0, MovingIn = 1, Showing = 2, MovingOut = 3 };
    enum class GUIManagerEvent : int32_t { FreezeControls = 0, UnfreezeControls = 1 };

    static constexpr float kMessageInDuration = 2.0f;  // seconds to move or fade a notification in or out
    static constexpr float kBlindsDuration = 0.6f;     // seconds to slide the blinds
    static constexpr float kMaxRestStep = 0.02f;       // seconds a frame takes off the rest time at most

    // ---- hooks --------------------------------------------------------------------------------
    void Awake() override;   // finds its texts and bars, hides the notification
    void Update() override;  // lays the notification out again for a new screen size; counts it down

    // ---- notifications ------------------------------------------------------------------------
    // Shows a message: in over 2 s after delay, duration seconds shown (0 or less: until HideGUI),
    // out over 2 s, then onComplete.
    void ShowMessage(std::string message, float duration, float delay, NotificationMode mode, core::Layers::Layer layer,
                     std::function<void()> onComplete);
    // Removes the notification at once, without its completion, and hides the texts.
    void HideGUI();
    // Makes the texts active again.
    void ShowGUI();

    // ---- controls freeze ----------------------------------------------------------------------
    void FreezeControls();
    void UnfreezeControls();
    bool areControlsFrozen() const { return areControlsFrozen_; }
    // Remembers the freeze flag and whether the HUD is active; restoring unfreezes only controls
    // that were not frozen when the state was stored.
    void StoreState();
    void RestoreState();

    // ---- blinds and black fade ----------------------------------------------------------------
    void ShowBlinds(std::function<void()> onComplete);
    void HideBlinds(std::function<void()> onComplete);
    void FadeToBlack(std::function<void()> onComplete);
    void FadeFromBlack(std::function<void()> onComplete);

    // ---- properties ---------------------------------------------------------------------------
    float blinds01() const { return blinds01_; }
    void SetBlinds01(float value);
    float notification() const { return notification_; }
    void SetNotification(float value);
    NotificationStatus notificationStatus() const { return notificationStatus_; }
    float notificationRestDuration() const { return notificationRestDuration_; }

    // ---- fields -------------------------------------------------------------------------------
    bool useEditorControls = true;             // the mouse stands in for touches; decided at creation
    bool useFOVChange = false;                 // read by the bow controls
    float kFadeDuration = 1.5f;                // seconds of the black fade
    Event<GUIManagerEvent> onGuiManagerEvent;  // freeze and unfreeze listeners

    Ref<ScreenText> notificationText;        // "NotificationText"
    Ref<ScreenText> notificationShadowText;  // its child "NotificationText Shadow"
    Ref<ScreenImage> barUpperGUITexture;     // "Bar_Upper"
    Ref<ScreenImage> barLowerGUITexture;     // "Bar_Lower"
    Ref<GameObject> fpsDisplay;              // "FPS", kept hidden
    Ref<ScreenFadeToBlack> screenFadeToBlack;
    float blindsHeight = 0.0f;  // pixels: 5% of the screen height at creation

private:
    void SetTextsActive(bool active);
    void SetTextsEnabled(bool enabled);
    void StopNotificationTween();
    void StartNotificationOut();
    void LayOutNotification();  // place and size for the screen as it is now

    bool areControlsFrozen_ = false;
    bool wereControlsFrozen_ = false;
    bool wasActive_ = false;
    float blinds01_ = 0.0f;
    float notification_ = 0.0f;
    std::function<void()> onMessageFinished_;
    TweenId notificationTween_ = 0;
    TweenId blindsTween_ = 0;
    float notificationRestDuration_ = 0.0f;
    NotificationStatus notificationStatus_ = NotificationStatus::Nothing;
    NotificationMode notificationMode_ = NotificationMode::FadeInOut;
    Vector3 notificationOriginalPosition_{0, 0, 0};  // screen-relative (0..1) position of the text
    Vector3 shadowOriginalPosition_{0, 0, 0};        // the same for the shadow
    float notificationFontShare_ = 0.06f;            // font size over the screen's shorter side
    int laidOutWidth_ = 0, laidOutHeight_ = 0;        // the screen size the notification was laid out for
    Color notificationColor_;
    float notificationShadowAlpha_ = 1.0f;
};

}  // namespace fw::menus

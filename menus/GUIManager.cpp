/*
 * Runs the overlay above the game: a notification with its shadow, two blind bars, black fades and
 * a flag that freezes the controls. ShowMessage brings a message in, Update counts down its rest,
 * and StartNotificationOut takes it away and then calls its completion. One value from 0 to 1
 * drives both the moving and the fading of the text. Awake stores the text's place and size as
 * shares of the screen, so that Update can lay it out again whenever the screen's size changes.
 */
#include "menus/GUIManager.h"

#include <algorithm>
#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/render/Screen.h"

namespace fw::menus {

namespace {

template <typename T>
T* ChildComponent(Transform& parent, std::string_view name) {
    Transform* child = parent.Find(name);
    return child ? child->gameObject().GetComponent<T>() : nullptr;
}

// The lower bound of 1 avoids a division by zero while the screen reports no size. On a screen 800
// pixels wide, x = 400 becomes 0.5.
Vector3 ToScreenRelative(const Vector2& pixels) {
    return {pixels.x / float(std::max(1, Screen::Width())), pixels.y / float(std::max(1, Screen::Height())), 0.0f};
}

Vector2 ToPixels(const Vector3& relative) {
    return {relative.x * float(Screen::Width()), relative.y * float(Screen::Height())};
}

// The side the text's size follows: the shorter one, so that a phone held upright reads as one held across.
float ShorterSide() { return float(std::max(1, std::min(Screen::Width(), Screen::Height()))); }

constexpr float kMaxTextWidth = 0.9f;  // share of the screen's width a notification may take

}  // namespace

void GUIManager::Awake() {
    if (ScreenText* text = ChildComponent<ScreenText>(transform(), "NotificationText")) {
        notificationText = text;
        notificationOriginalPosition_ = ToScreenRelative(text->position);
        // A font of 36 on a 1280 by 720 screen is stored as 0.05, and gives 54 where the shorter
        // side is 1080.
        notificationFontShare_ = text->fontSize / ShorterSide();
        notificationColor_ = text->color;
        if (ScreenText* shadow = ChildComponent<ScreenText>(text->transform(), "NotificationText Shadow")) {
            notificationShadowText = shadow;
            shadowOriginalPosition_ = ToScreenRelative(shadow->position);
            notificationShadowAlpha_ = shadow->color.a;
        }
    }
    if (ScreenFadeToBlack* fade = GetComponent<ScreenFadeToBlack>()) {
        screenFadeToBlack = fade;
        fade->SetEnabled(false);
    }
    if (Transform* fps = transform().Find("FPS")) fpsDisplay = &fps->gameObject();
    barUpperGUITexture = ChildComponent<ScreenImage>(transform(), "Bar_Upper");
    barLowerGUITexture = ChildComponent<ScreenImage>(transform(), "Bar_Lower");
    // Bar thickness in pixels: 50 on a screen 1000 pixels high.
    blindsHeight = float(Screen::Height()) * 0.05f;
    // Comes after the lookups, since it works through the references they fill in.
    HideGUI();
    useEditorControls = engine().input().mouseControls();
}

// ---- notifications --------------------------------------------------------------------------------

void GUIManager::ShowMessage(std::string message, float duration, float delay, NotificationMode mode,
                             core::Layers::Layer layer, std::function<void()> onComplete) {
    ShowGUI();
    // A message still showing is replaced, and its completion is dropped without being called.
    onMessageFinished_ = std::move(onComplete);
    SetTextsEnabled(true);
    for (ScreenText* text : {notificationText.get(), notificationShadowText.get()}) {
        if (!text) continue;
        text->text = message;
        text->gameObject().SetLayer(int(layer));
    }
    notificationRestDuration_ = duration;
    // Has to be set before the layout and SetNotification, which both choose by it what to change.
    notificationMode_ = mode;
    LayOutNotification();
    StopNotificationTween();
    // This mode has no entrance: the text stands at full strength at once, delay is ignored, and
    // the rest starts counting with the next Update.
    if (mode == NotificationMode::FadeOut) {
        SetNotification(1.0f);
        notificationStatus_ = NotificationStatus::Showing;
        return;
    }
    SetNotification(0.0f);
    notificationStatus_ = NotificationStatus::MovingIn;
    TweenOptions options;
    options.duration = kMessageInDuration;
    options.delay = delay;
    options.ease = Ease::Linear;
    options.onComplete = [this] {
        notificationTween_ = 0;
        notificationStatus_ = NotificationStatus::Showing;
    };
    notificationTween_ = engine().tweens().Float(
        gameObject(), this, "notification", [this] { return notification_; }, [this](float v) { SetNotification(v); },
        1.0f, std::move(options));
}

void GUIManager::Update() {
    if (Screen::Width() != laidOutWidth_ || Screen::Height() != laidOutHeight_) LayOutNotification();
    // A message shown with a duration of 0 or less never starts to leave by itself; it stays until
    // it is replaced or hidden.
    if (notificationStatus_ != NotificationStatus::Showing || notificationRestDuration_ <= 0.0f) return;
    // The cap keeps one long frame, such as a loading stall, from taking more than kMaxRestStep
    // off the reading time.
    notificationRestDuration_ -= std::min(kMaxRestStep, time().deltaTime);
    if (notificationRestDuration_ <= 0.0f) StartNotificationOut();
}

void GUIManager::StartNotificationOut() {
    StopNotificationTween();
    // Leaving the Showing state also stops the countdown in Update, so the way out is started
    // once.
    notificationStatus_ = NotificationStatus::MovingOut;
    TweenOptions options;
    options.duration = kMessageInDuration;
    options.ease = Ease::Linear;
    options.onComplete = [this] {
        notificationTween_ = 0;
        notificationStatus_ = NotificationStatus::Nothing;
        // Switched off before the completion runs; done afterwards, it would blank a message the
        // completion has just shown.
        SetTextsEnabled(false);
        // The completion may show the next message, which sets a new one.
        auto finished = std::move(onMessageFinished_);
        onMessageFinished_ = nullptr;
        if (finished) finished();
    };
    notificationTween_ = engine().tweens().Float(
        gameObject(), this, "notification", [this] { return notification_; }, [this](float v) { SetNotification(v); },
        0.0f, std::move(options));
}

void GUIManager::LayOutNotification() {
    laidOutWidth_ = Screen::Width();
    laidOutHeight_ = Screen::Height();
    ScreenText* text = notificationText.get();
    ScreenText* shadow = notificationShadowText.get();
    if (!text) return;
    // Its place and size follow the screen; a text too long for a narrow screen gets smaller.
    float size = notificationFontShare_ * ShorterSide();
    // The full size goes in first, because the measurement below must be of the unshrunk text.
    text->fontSize = size;
    const TextLayoutResult& layout = text->Layout();
    const float width = layout.max.x - layout.min.x;
    const float room = kMaxTextWidth * float(std::max(1, laidOutWidth_));
    // Width is taken to grow in step with font size, so one correction is enough. A text 1200
    // pixels wide on a 1000-pixel screen has room for 900, and a font of 40 becomes 30.
    if (width > room) size *= room / width;
    text->fontSize = size;
    if (shadow) shadow->fontSize = size;
    // Back to the resting place, which also undoes the offset that an earlier Movement message
    // left behind.
    text->position = ToPixels(notificationOriginalPosition_);
    if (shadow) shadow->position = ToPixels(shadowOriginalPosition_);
    // A moving text has just lost its offset, so it is applied again. The fading modes leave the
    // position alone.
    if (notificationMode_ == NotificationMode::Movement) SetNotification(notification_);
}

void GUIManager::StopNotificationTween() {
    if (notificationTween_ != 0) engine().tweens().Stop(notificationTween_);
    notificationTween_ = 0;
}

void GUIManager::SetNotification(float value) {
    notification_ = value;
    ScreenText* text = notificationText.get();
    ScreenText* shadow = notificationShadowText.get();
    switch (notificationMode_) {
        case NotificationMode::Movement: {
            // Counted in screen heights: 0 puts the text a whole screen below its place and 1 puts
            // it at rest. With a resting height of 0.8, a value of 0.25 gives 0.05.
            const Vector3 drop(0.0f, 1.0f - value, 0.0f);
            if (text) text->position = ToPixels(notificationOriginalPosition_ - drop);
            if (shadow) shadow->position = ToPixels(shadowOriginalPosition_ - drop);
            break;
        }
        case NotificationMode::FadeInOut:
        case NotificationMode::FadeOut: {
            if (text) text->color = Color(notificationColor_.r, notificationColor_.g, notificationColor_.b, value);
            // Scaled by the shadow's own alpha, so it never gets darker than it was set up: 0.5 at
            // half value gives 0.25.
            if (shadow) shadow->color = Color(0.0f, 0.0f, 0.0f, notificationShadowAlpha_ * value);
            break;
        }
        default: Log::Warning("Unknown notification mode: " + std::to_string(int(notificationMode_))); break;
    }
}

void GUIManager::HideGUI() {
    // A move-in left running would set the status back to Showing when it ended.
    StopNotificationTween();
    notificationStatus_ = NotificationStatus::Nothing;
    notificationRestDuration_ = 0.0f;
    onMessageFinished_ = nullptr;
    // The message is gone, not just out of sight: showing the texts again must not bring it back.
    SetTextsEnabled(false);
    SetTextsActive(false);
    if (GameObject* fps = fpsDisplay.get()) fps->SetActive(false);
}

// Activates the text objects only. HideGUI also disabled the texts themselves, and ShowMessage is
// what enables them again.
void GUIManager::ShowGUI() { SetTextsActive(true); }

void GUIManager::SetTextsActive(bool active) {
    for (ScreenText* text : {notificationText.get(), notificationShadowText.get()}) {
        if (text) text->gameObject().SetActive(active);
    }
}

void GUIManager::SetTextsEnabled(bool enabled) {
    for (ScreenText* text : {notificationText.get(), notificationShadowText.get()}) {
        if (text) text->SetEnabled(enabled);
    }
}

// ---- controls freeze ------------------------------------------------------------------------------

void GUIManager::FreezeControls() {
    // Freezes are not counted: listeners hear one event per change, and a single unfreeze ends any
    // number of freezes.
    if (areControlsFrozen_) return;
    // Changed before the event goes out, so a listener that asks sees the new state.
    areControlsFrozen_ = true;
    onGuiManagerEvent.Raise(GUIManagerEvent::FreezeControls);
}

void GUIManager::UnfreezeControls() {
    if (!areControlsFrozen_) return;
    areControlsFrozen_ = false;
    onGuiManagerEvent.Raise(GUIManagerEvent::UnfreezeControls);
}

// There is one slot, so a second call overwrites what the first one stored.
void GUIManager::StoreState() {
    wereControlsFrozen_ = areControlsFrozen_;
    wasActive_ = gameObject().activeSelf();
}

// Restores in one direction only: it can unfreeze the controls and switch the object on, but never
// freezes them or switches it off. Unfreezing goes through UnfreezeControls so that listeners are
// told.
void GUIManager::RestoreState() {
    if (!wereControlsFrozen_ && areControlsFrozen_) UnfreezeControls();
    if (wasActive_) gameObject().SetActive(true);
}

// ---- blinds and black fade ------------------------------------------------------------------------

void GUIManager::SetBlinds01(float value) {
    // At 0 both bars lie just outside the screen, at 1 fully inside. With a height of 1000 and
    // bars of 50, a value of 0.5 starts the upper bar at 975 and the lower one at -25, so half of
    // each shows.
    blinds01_ = value;
    const float w = float(Screen::Width());
    const float h = float(Screen::Height());
    if (ScreenImage* upper = barUpperGUITexture.get())
        upper->pixelRect = {0.0f, h - value * blindsHeight, w, blindsHeight};
    if (ScreenImage* lower = barLowerGUITexture.get()) {
        lower->pixelRect = {0.0f, -(1.0f - value) * blindsHeight, w, blindsHeight};
    }
}

void GUIManager::ShowBlinds(std::function<void()> onComplete) {
    for (ScreenImage* bar : {barUpperGUITexture.get(), barLowerGUITexture.get()}) {
        if (bar) bar->gameObject().SetActive(true);
    }
    if (blindsTween_ != 0) engine().tweens().Stop(blindsTween_);
    // Showing always starts with the bars outside. HideBlinds has no such reset, so it can take
    // over partway without a jump.
    SetBlinds01(0.0f);
    TweenOptions options;
    options.duration = kBlindsDuration;
    options.onComplete = [this, onComplete = std::move(onComplete)] {
        // Cleared before the callback, which may start another blinds tween; clearing later would
        // lose the new tween's id.
        blindsTween_ = 0;
        if (onComplete) onComplete();
    };
    blindsTween_ = engine().tweens().Float(
        gameObject(), this, "blinds01", [this] { return blinds01_; }, [this](float v) { SetBlinds01(v); }, 1.0f,
        std::move(options));
}

void GUIManager::HideBlinds(std::function<void()> onComplete) {
    if (blindsTween_ != 0) engine().tweens().Stop(blindsTween_);
    TweenOptions options;
    options.duration = kBlindsDuration;
    options.onComplete = [this, onComplete = std::move(onComplete)] {
        blindsTween_ = 0;
        // The bars stay active until they have slid out, or the movement would not be seen.
        for (ScreenImage* bar : {barUpperGUITexture.get(), barLowerGUITexture.get()}) {
            if (bar) bar->gameObject().SetActive(false);
        }
        if (onComplete) onComplete();
    };
    blindsTween_ = engine().tweens().Float(
        gameObject(), this, "blinds01", [this] { return blinds01_; }, [this](float v) { SetBlinds01(v); }, 0.0f,
        std::move(options));
}

void GUIManager::FadeToBlack(std::function<void()> onComplete) {
    // Without a fade component nothing happens and onComplete is not called; FadeFromBlack behaves
    // the same way.
    if (ScreenFadeToBlack* fade = screenFadeToBlack.get()) fade->FadeToBlack(kFadeDuration, std::move(onComplete));
}

void GUIManager::FadeFromBlack(std::function<void()> onComplete) {
    if (ScreenFadeToBlack* fade = screenFadeToBlack.get()) fade->FadeFromBlack(kFadeDuration, std::move(onComplete));
}

}  // namespace fw::menus

/*
 * Drives a two-faced switch whose yaw tells which face is seen: 0 shows the on text, 180 the off
 * text. Initialize builds both faces, then SetStateAndRotation shows the stored setting without a
 * turn. A touch starts a chain of two quarter turns, from ProcessTouchBegan through
 * OnFirstQuarterTurned to OnTurned, each later step begun by the end of the tween before it.
 * Meanwhile state_ is Turning and oldState holds the face that was left, from which the later
 * steps work out the face to come.
 */
#include "menus/OnOffMenuBoard.h"

#include "core/ConfigurationManager.h"
#include "core/SoundSource.h"
#include "core/TranslationManager.h"
#include "menus/ViewControlsMenu.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/render/TextMesh.h"

namespace fw::menus {

namespace {

GameObject* Child(Transform& t, std::string_view name) {
    Transform* c = t.Find(name);
    return c ? &c->gameObject() : nullptr;
}

}  // namespace

void OnOffMenuBoard::Initialize(std::string_view setting, Menu* parentMenu, const IconTemplate* iconOnTemplate,
                                const IconTemplate* iconOffTemplate, std::string_view onTextId,
                                std::string_view offTextId) {
    MenuBoard::Initialize(parentMenu, iconOnTemplate, onTextId);
    settingName = std::string(setting);
    // Asked once here: with an unknown name the board still turns when touched, but OnTurned
    // stores nothing.
    knownSetting_ = core::ConfigurationManager::Instance().GetBoolSetting(settingName).has_value();
    boardGO_ = Child(transform(), "Panel");
    onTextGO = Child(transform(), "Text");
    offTextGO = Child(transform(), "OffText");
    // The base is given only the front text, so the back one is set up here. The order matters:
    // the scale depends on the text's line count, and the fitting starts from that scale.
    if (GameObject* back = offTextGO.get()) {
        if (auto* label = back->GetComponent<TextMesh>()) {
            label->text = core::TranslationManager::Instance().GetText(offTextId);
            const bool german = core::TranslationManager::Instance().usedLanguage() == "German";
            Transform& t = back->transform();
            t.SetLocalScale(Vector3(TextScaleFor(CountLines(label->text), t.localScale().x, german)));
            FitText(*label);
        }
    }
    AttachToSlider();
    if (GameObject* front = icon_.get()) TurningBoardParts::PlaceFrontIcon(*front, transform(), kIconScale);
    TurningBoardParts::MakeBackIcon(engine(), iconOffTemplate, transform(), kIconScale);
    SetStateAndRotation();
    rings.MakeRings(engine(), transform(), GetHeight());
    rotateSound = MenuSound("Rotate");
    hitSound = MenuSound("HitBoard");
}

void OnOffMenuBoard::DoLayout(int index, float& y, bool isLowest) {
    MenuBoard::DoLayout(index, y);
    Menu* menu = parentMenu();
    rings.LayoutRings(transform(), menu ? menu->menuSliderTransform() : nullptr, GetHeight(), isLowest);
}

bool OnOffMenuBoard::ReadSetting() const {
    // An unknown name was reported when the board was made; it reads as off.
    return knownSetting_ && core::ConfigurationManager::Instance().GetBoolSetting(settingName).value_or(false);
}

void OnOffMenuBoard::SetYaw(float degrees) {
    yaw_ = degrees;
    transform().SetLocalRotation(math::AngleAxis(degrees, math::kUp));
}

void OnOffMenuBoard::SetStateAndRotation() {
    // A turn under way is stopped first, or its tween would go on changing the yaw set here.
    engine().tweens().StopAll(gameObject());
    const bool on = ReadSetting();
    state_ = on ? State::ShowingOn : State::ShowingOff;
    SetYaw(on ? 0.0f : 180.0f);
    if (GameObject* front = onTextGO.get()) front->SetActive(on);
    if (GameObject* back = offTextGO.get()) back->SetActive(!on);
}

void OnOffMenuBoard::TurnTo(float to, Ease ease, std::function<void()> done) {
    TweenOptions options;
    options.duration = kTurnDuration * 0.5f;
    options.ease = ease;
    options.onComplete = std::move(done);
    // Each quarter goes the short way, so both quarters turn the same way round.
    const float from = yaw_;
    // From 0 to 270 the difference is -90, so the yaw runs to -90; the next quarter, to 180, runs
    // on to -180 instead of turning back.
    engine().tweens().Float(
        gameObject(), this, "yaw", [this] { return yaw_; }, [this](float v) { SetYaw(v); },
        from + math::DeltaAngle(from, to), std::move(options));
}

bool OnOffMenuBoard::ProcessTouchBegan(int /*fingerId*/, const Vector3& hitPosition, GameObject* /*touchedObject*/) {
    if (state_ == State::Turning) return false;
    GameObject* panel = boardGO_.get();
    const float x = (panel ? panel->transform() : transform()).InverseTransformPoint(hitPosition).x;
    const Vector3 f = transform().localRotation() * math::kForward;
    // Local x is mirrored once the board has turned: on the front face (f.z is 1) x = -0.2 is the
    // right half, on the back (f.z is -1) x = 0.2 is.
    tappedRight = (f.z > 0.0f) == (x < 0.0f);
    const bool off = state_ == State::ShowingOff;
    engine().tweens().StopAll(gameObject());
    SetYaw(off ? 180.0f : 0.0f);
    const float to = off ? (tappedRight ? 90.0f : 270.0f) : (tappedRight ? 270.0f : 90.0f);
    // Kept before state_ is overwritten, as Turning no longer tells which face was showing.
    oldState = state_;
    state_ = State::Turning;
    Ref<OnOffMenuBoard> self(this);
    TurnTo(to, Ease::Linear, [self] {
        if (self) self->OnFirstQuarterTurned();
    });
    PlaySound(rotateSound);
    PlaySound(hitSound);
    return true;
}

void OnOffMenuBoard::OnFirstQuarterTurned() {
    // Edge-on: the faces change texts unseen.
    const bool toOn = oldState == State::ShowingOff;
    if (GameObject* front = onTextGO.get()) front->SetActive(toOn);
    if (GameObject* back = offTextGO.get()) back->SetActive(!toOn);
    Ref<OnOffMenuBoard> self(this);
    TurnTo(toOn ? 0.0f : 180.0f, Ease::OutSine, [self] {
        if (self) self->OnTurned();
    });
}

void OnOffMenuBoard::OnTurned() {
    const bool on = oldState == State::ShowingOff;
    state_ = on ? State::ShowingOn : State::ShowingOff;
    // Brings an end yaw of 360 back to 0, or one of -180 back to 180.
    SetYaw(on ? 0.0f : 180.0f);
    core::ConfigurationManager& config = core::ConfigurationManager::Instance();
    if (knownSetting_) config.SetBoolSetting(settingName, on);
    // Sent after the state and the setting are in place, so that a listener reads the new values.
    config.SendOnConfigurationChangedEvent();
    if (settingName == "vibrate" && on) engine().device().Vibrate();
    if (settingName == "isTiltControl") {
        if (auto* view = dynamic_cast<ViewControlsMenu*>(parentMenu())) view->UpdateViewControls();
    }
}

}  // namespace fw::menus

/*
 * Runs one fade across all camera faders and calls back when the last has finished. Fade copies
 * the known faders to a pending list and starts each; OnFaderDone takes them off one by one, and
 * CompleteIfDone ends the fade when the list is empty. Update covers faders that vanish before
 * they can report. state_ guards the end, so a fade completes once however often CompleteIfDone is
 * called.
 */
#include "menus/ScreenFader.h"

#include <algorithm>

#include "platform/Engine.h"

namespace fw::menus {

void ScreenFader::Awake() {
    instance_ = this;
    // Collected only here: a camera fader made later takes no part in the fades.
    for (CameraFader* fader : engine().FindObjectsOfType<CameraFader>()) cameraFaders_.push_back(fader);
    pendingFaders_.reserve(cameraFaders_.size());
}

void ScreenFader::OnDestroy() {
    // Clears the shared reference only if it still points here, so a fader that has published
    // itself since stays available.
    if (instance_.get() == this) instance_.reset();
}

void ScreenFader::FadeOut(float duration, std::function<void()> onComplete) {
    Fade(true, duration, std::move(onComplete));
}

void ScreenFader::FadeIn(float duration, std::function<void()> onComplete) {
    Fade(false, duration, std::move(onComplete));
}

void ScreenFader::Fade(bool out, float duration, std::function<void()> onComplete) {
    if (state_ == (out ? State::FadedOut : State::FadedIn)) {
        if (onComplete) onComplete();
        return;
    }
    // A fade started during another replaces it; the other's completion never comes.
    std::erase_if(cameraFaders_, [](const Ref<CameraFader>& f) { return !f; });
    // List, callback and state are set before any fader starts, so one that reports at once is
    // already counted. The loop walks cameraFaders_, which OnFaderDone does not change.
    pendingFaders_ = cameraFaders_;
    onComplete_ = std::move(onComplete);
    state_ = out ? State::FadingOut : State::FadingIn;
    Ref<ScreenFader> self(this);
    auto done = [self](CameraFader* fader) {
        if (self) self->OnFaderDone(fader);
    };
    for (const Ref<CameraFader>& fader : cameraFaders_) {
        if (out) {
            fader->FadeOut(duration, done);
        } else {
            fader->FadeIn(duration, done);
        }
    }
    CompleteIfDone();  // no camera fader: nothing to wait for
}

void ScreenFader::OnFaderDone(CameraFader* fader) {
    std::erase_if(pendingFaders_, [fader](const Ref<CameraFader>& f) { return f.get() == fader; });
    CompleteIfDone();
}

void ScreenFader::Update() {
    if (state_ != State::FadingOut && state_ != State::FadingIn) return;
    // With two pending and one destroyed, the other's report leaves one null entry; it is dropped
    // here and the fade completes.
    if (std::any_of(pendingFaders_.begin(), pendingFaders_.end(), [](const Ref<CameraFader>& f) { return !f; })) {
        std::erase_if(pendingFaders_, [](const Ref<CameraFader>& f) { return !f; });
        CompleteIfDone();
    }
}

void ScreenFader::CompleteIfDone() {
    if (!pendingFaders_.empty()) return;
    if (state_ == State::FadingOut) {
        state_ = State::FadedOut;
    } else if (state_ == State::FadingIn) {
        state_ = State::FadedIn;
    } else {
        return;
    }
    // The callback is moved out and the member cleared before the call, because the callback may
    // start a new fade that stores its own.
    auto finished = std::move(onComplete_);
    onComplete_ = nullptr;
    if (finished) finished();
}

void ScreenFader::SetToDark() {
    for (const Ref<CameraFader>& fader : cameraFaders_) {
        if (fader) fader->SetToDark();
    }
    pendingFaders_.clear();
    // The callback of a fade cut short here is dropped without being called.
    onComplete_ = nullptr;
    state_ = State::FadedOut;
}

}  // namespace fw::menus

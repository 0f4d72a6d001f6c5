#pragma once
// Drives every camera fader together and reports once all of them have finished. To fade out is
// to go dark, to fade in to become visible again.

#include <functional>
#include <vector>

#include "menus/CameraFader.h"
#include "platform/Component.h"
#include "platform/Object.h"

namespace fw::menus {

class ScreenFader : public Component {
public:
    enum class State : int32_t { FadedOut = 0, FadedIn = 1, FadingOut = 2, FadingIn = 3 };

    // After the ordinary components, so that the camera faders made with it are there to be found.
    int creationOrder() const override { return 10; }

    // ---- hooks --------------------------------------------------------------------------------
    void Awake() override;   // publishes itself and takes the active camera faders
    void Update() override;  // a fader destroyed during a fade no longer holds it up
    void OnDestroy() override;

    // ---- operations -----------------------------------------------------------------------------
    // Every camera dark over duration seconds; onComplete once all are. At once when already dark.
    void FadeOut(float duration, std::function<void()> onComplete);
    // Every camera visible over duration seconds; onComplete once all are. At once when already visible.
    void FadeIn(float duration, std::function<void()> onComplete);
    // Every camera dark at once.
    void SetToDark();

    State state() const { return state_; }
    const std::vector<Ref<CameraFader>>& cameraFaders() const { return cameraFaders_; }
    size_t pendingCount() const { return pendingFaders_.size(); }

    static ScreenFader* instance() { return instance_.get(); }

private:
    void Fade(bool out, float duration, std::function<void()> onComplete);
    void OnFaderDone(CameraFader* fader);
    void CompleteIfDone();

    std::vector<Ref<CameraFader>> cameraFaders_;
    std::vector<Ref<CameraFader>> pendingFaders_;
    std::function<void()> onComplete_;  // of the fade running now
    State state_ = State::FadedIn;
    static inline Ref<ScreenFader> instance_;
};

}  // namespace fw::menus

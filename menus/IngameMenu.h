#pragma once
// The small bar at the edge of the view during play: the pause button and, in duels, the scores.
// It slides up into view when shooting starts, slides away when the pause button is pressed (and the
// pause menu comes), and slides back when the pause menu is done.

#include <functional>
#include <optional>
#include <string>

#include "menus/Menu.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Tween.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"

namespace fw::core {
class SoundSource;
}
namespace fw::targets {
class OpponentWidget;
}

namespace fw::menus {

class PauseMenu;
class QuitYesNoMenu;

class IngameMenu : public Component, public IMenuParent {
public:
    enum class State : int32_t { SlidingIn = 0, SlidingOut = 1, Shown = 2, Hidden = 3 };

    static constexpr float kSlideInDuration = 1.0f;     // seconds
    static constexpr float kSlideOutDuration = 0.5f;    // seconds
    static constexpr float kShownOffset = 2.0f;         // how far the slider rises into view
    static constexpr float kButtonAnimDuration = 0.2f;  // seconds of the pause button's press
    static constexpr float kPressedOffset = 7.5f;       // hundredths of a unit the pressed button sinks
    static constexpr float kTouchRayLength = 20.0f;     // units a touch reaches into the bar

    // ---- hooks --------------------------------------------------------------------------------
    void Awake() override;   // Initialize
    void Update() override;  // the back key presses the pause button while the bar is shown
    void OnDestroy() override;

    // ---- IMenuParent: the pause menu ----------------------------------------------------------
    void OnChildMenuFinished(Menu::Command command) override;
    void OnChildMenuQuit() override;

    // ---- virtual operations ---------------------------------------------------------------------
    virtual void AddToAllyScore(int /*score*/) {}
    virtual void AddToOpponentScore(int /*score*/) {}
    // Finds the bar's parts; each variant adds its own.
    virtual void Initialize();
    virtual void OnSlidIn();
    // Zeroes the scores and labels the opponent (none on the tutorial).
    virtual void ResetScores(std::optional<std::string> /*opponentName*/) {}
    virtual void SetArrowCameraTexture(TexturePtr /*texture*/) {}

    // ---- operations -----------------------------------------------------------------------------
    // Brings the player's view back, then slides the bar in.
    void Show(bool restoreToStartPosition, std::function<void()> onShown);
    void SlideIn(std::function<void()> onComplete);
    // Slides the bar away, or takes it away at once.
    void Hide(bool immediately);
    void OnSlidOut();
    // Activates the bar without moving it.
    void Enable();
    // Deactivates the bar at once, its slider put at the hidden or the shown place.
    void Disable(bool setPositionToShown);
    // True when the touch hit the bar: a ray of at most 20 units from the bar's camera against the
    // menu layer. A hit on the pause button presses it; any other part of the bar takes the touch too.
    bool ProcessTouchBegan(int fingerId, const Vector2& touchPosition);
    void OnPauseButtonPressed();
    bool isShown() const;
    State state() const { return state_; }
    Vector3 shownPosition() const;

    // The current bar, or null.
    static IngameMenu* instance() { return instance_.get(); }
    static void SetInstance(IngameMenu* menu) { instance_ = menu; }

    // ---- fields -------------------------------------------------------------------------------
    Ref<targets::OpponentWidget> opponentWidget;  // the portrait among the bar's children
    Vector3 playerScoreScreenPosition{0, 0, 0};    // where the player's score texts fly to
    Vector3 opponentScoreScreenPosition{0, 0, 0};  // where the opponent's score texts fly to
    Ref<GameObject> menuSliderTransform;           // "MenuSlider"
    Ref<GameObject> display;                       // "InGameMenuDisplay"
    Ref<Camera> menuCamera;                        // "CameraPivot/Camera": the bar's own view
    bool playAudio = true;                         // the sound setting
    Ref<GameObject> pauseButtonTransform;          // "PauseButton"
    Vector3 originalPauseButtonPos{0, 0, 0};
    bool isPaused = false;                         // the bar has paused the stage flow
    Ref<Menu> childMenu;                           // the menu opened from the bar
    Ref<PauseMenu> pauseMenu;
    Ref<QuitYesNoMenu> quitMenu;                   // only kept inactive
    Vector3 hiddenPosition{0, 0, 0};               // the slider's local position out of view
    Ref<core::SoundSource> buttonPressSound, slideInSound, slideOutSound;

protected:
    static void PlaySound(const Ref<core::SoundSource>& sound);
    // Where score texts fly to, read from the bar as it stands now; the variants know their targets.
    virtual void StoreScoreScreenPositions() {}
    // The same with the slider at its shown place, so that texts have a goal before the first rise.
    void StoreScoreScreenPositionsAtShownPlace();

    State state_ = State::Hidden;

private:
    std::function<void()> slidIn_;  // what SlideIn calls once the bar is in
    bool reportedNoCamera_ = false;
    Subscription configurationChanged_;
    static inline Ref<IngameMenu> instance_;
};

}  // namespace fw::menus

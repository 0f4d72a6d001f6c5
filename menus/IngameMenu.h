#pragma once
// The small bar at the edge of the view during play: the pause button and, in duels, the scores.

#include <functional>
#include <optional>
#include <string>

#include "menus/Menu.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"

namespace fw::menus {

// Stand-in: the slider's tweens, the pause button's press and the pause menu are still to come;
// touches are already hit-tested against the bar.
class IngameMenu : public Component, public IMenuParent {
public:
    enum class State : int32_t { SlidingIn = 0, SlidingOut = 1, Shown = 2, Hidden = 3 };

    static constexpr float kSlideInDuration = 1.0f;   // seconds
    static constexpr float kSlideOutDuration = 0.5f;  // seconds
    static constexpr float kTouchRayLength = 20.0f;   // units a touch reaches into the bar

    // ---- hooks --------------------------------------------------------------------------------
    void Awake() override;  // Initialize

    // ---- IMenuParent: the pause menu ----------------------------------------------------------
    void OnChildMenuFinished(Menu::Command command) override;
    void OnChildMenuQuit() override;

    // ---- virtual operations ---------------------------------------------------------------------
    virtual void AddToAllyScore(int /*score*/) {}
    virtual void AddToOpponentScore(int /*score*/) {}
    virtual void Initialize() {}
    virtual void OnSlidIn();
    // Zeroes the scores and labels the opponent (none on the tutorial).
    virtual void ResetScores(std::optional<std::string> /*opponentName*/) {}
    virtual void SetArrowCameraTexture(TexturePtr /*texture*/) {}

    // ---- operations -----------------------------------------------------------------------------
    // Brings the player's view back, then slides the bar in.
    void Show(bool restoreToStartPosition, std::function<void()> onShown);
    void Hide(bool immediately);
    // Activates the bar without moving it.
    void Enable();
    void Disable(bool setPositionToShown);
    // True when the touch hit the bar: a ray of at most 20 units from the bar's camera against the
    // menu layer. A hit on the pause button presses it; any other part of the bar takes the touch too.
    bool ProcessTouchBegan(int fingerId, const Vector2& touchPosition);
    virtual void OnPauseButtonPressed() {}
    bool isShown() const;
    State state() const { return state_; }

    // The current bar, or null.
    static IngameMenu* instance() { return instance_.get(); }
    static void SetInstance(IngameMenu* menu) { instance_ = menu; }

    Vector3 playerScoreScreenPosition{0, 0, 0};    // where the player's score texts fly to
    Vector3 opponentScoreScreenPosition{0, 0, 0};  // where the opponent's score texts fly to
    bool isPaused = false;                         // the bar has paused the stage flow
    Ref<Camera> menuCamera;                        // "CameraPivot/Camera": the bar's own view
    Ref<GameObject> pauseButton;                   // "PauseButton" on the slider

protected:
    State state_ = State::Hidden;

private:
    InvokeId slideIn_ = 0;
    bool reportedNoCamera_ = false;
    static inline Ref<IngameMenu> instance_;
};

}  // namespace fw::menus

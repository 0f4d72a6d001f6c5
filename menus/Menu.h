#pragma once
// The base of every menu: a column of boards that slides into view in front of the camera and either
// carries out the command chosen on it or reports it to whoever opened it (its IMenuParent).

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Tween.h"

namespace fw {
class GameObject;
}

namespace fw::menus {

// What a command board stands for; the name is also the translation key of the board's text.
enum class MenuCommand : int32_t {
    None = 0,
    Restart = 1,
    PlayAgain = 2,
    NewGame = 3,
    MainMenu = 4,
    Ok = 5,
    Resume = 6,
    Continue = 7,
    LeftHanded = 8,
    RightHanded = 9,
    Back = 10,
    ShowQuitYesNo = 11,
    Quit = 12,
    ViewControls = 13,
    UpdateViewControls = 14,
    CalibrateMenu = 15,
    CalibratePosition = 16,
    ResetCalibration = 17,
    Cancel = 18,
    Settings = 19,
    Later = 23,
    Never = 24,
    SkipMenusAndContinue = 25,
    About = 26,
    Scores = 27,
    ShowFingerControlTutorial1 = 28,
    ShowFingerControlTutorial2 = 29,
    Tutorial = 30,
    WilburTheNovice = 31,
    BjornTheMighty = 32,
    FitzroyTheSwift = 33,
    AlbertTheAccurate = 34,
    LeonardTheAble = 35,
};

// Whoever opened a menu and wants to hear how it ended.
class IMenuParent {
public:
    virtual ~IMenuParent() = default;
    // The child finished with that command; the parent carries on.
    virtual void OnChildMenuFinished(MenuCommand chosenCommand) = 0;
    // The child left towards the main menu; the parent only cleans up.
    virtual void OnChildMenuQuit() = 0;
};

// Stand-in: boards, touches, the camera and its parallax, sounds, calibration and about are still to come.
class Menu : public Component, public IMenuParent {
public:
    enum class State : int32_t { RotatingCamera = 0, SlidingIn = 1, SlidingOut = 2, Shown = 3, Hidden = 4 };
    enum class Size : int32_t { Small = 0, Medium = 1, Large = 2 };
    enum class IconType : int32_t {
        None = 0,
        VibrationOn = 1,
        VibrationOff = 2,
        Question = 3,
        Exclamation = 4,
        SoundOn = 5,
        SoundOff = 6,
        MusicOn = 7,
        MusicOff = 8,
        TiltFast = 9,
        TiltSlow = 10,
        VertTilt = 11,
        HorizTilt = 12,
        RightHanded = 13,
        LeftHanded = 14,
        Menu = 15,
        Cog = 16,
        Ok = 17,
        Play = 18,
        Restart = 19,
        Quit = 20,
        Controls = 21,
        Calibrate = 22,
        View = 23,
        MainMenu = 24,
    };
    using Command = MenuCommand;

    static constexpr float kSlideInDuration = 1.0f;   // seconds
    static constexpr float kSlideOutDuration = 0.5f;  // seconds

    // ---- IMenuParent: a child menu opened by this one -------------------------------------------
    void OnChildMenuFinished(Command chosenCommand) override;
    void OnChildMenuQuit() override;

    // ---- virtual operations ---------------------------------------------------------------------
    virtual void CheckEscapeKey() {}
    // The menu is out of view: acts on chosenCommand.
    virtual void Finish();
    // Starts ending the menu with the current chosenCommand.
    virtual void Hide();
    // The menu has become fully usable.
    virtual void OnMenuReady();
    virtual void ProcessNonMenuBoardTouchBegan(int /*fingerId*/, const Vector3& /*hitPosition*/,
                                               GameObject* /*touchedObject*/) {}
    // Starts showing after delay seconds; onComplete when the slide-in has ended.
    virtual void Show(float delay, std::function<void()> onComplete);
    virtual void SlideIn(bool playSlideInSound, std::function<void()> onComplete);
    // Slides out (after delay seconds) without re-centring the view; onComplete once finished.
    virtual void SlideOut(float delay, std::function<void()> onComplete);

    // ---- operations -----------------------------------------------------------------------------
    // Called by a command board once it has flapped away.
    void OnOptionChosen(Command eCommand);
    // Ends the menu as if Ok had been chosen.
    void ForceFinish();
    // First step of every subclass's creation.
    void MenuAwake();
    void MenuUpdate() {}
    void MenuFixedUpdate() {}

    // The parent must be a component that implements IMenuParent; null clears it.
    void SetMenuParent(Component* parent) { menuParent_ = parent; }
    IMenuParent* menuParent() const { return dynamic_cast<IMenuParent*>(menuParent_.get()); }
    float menuPosition() const { return menuPosition_; }
    void SetMenuPosition(float value) { menuPosition_ = value; }
    State state() const { return state_; }
    Command chosenCommand() const { return chosenCommand_; }
    Menu* childMenu() const { return childMenu_.get(); }

    float shownOffset = 4.4f;  // slide offset when shown

protected:
    // Opens a menu template as a child of this menu.
    void OpenChildMenu(std::string_view templatePath);
    void ShowNow(std::function<void()> onComplete);
    void OnSlidIn();

    Command chosenCommand_ = Command::None;
    State state_ = State::Hidden;
    Ref<Menu> childMenu_;
    bool destroyChildMenuOnFinish_ = false;

private:
    void SlideOutNow(std::function<void()> onComplete);

    Ref<Component> menuParent_;
    float menuPosition_ = 0.0f;
    InvokeId pendingShow_ = 0;
};

}  // namespace fw::menus

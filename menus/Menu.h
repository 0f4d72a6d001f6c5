#pragma once
// The base of every menu: a column of boards hung between poles on a slider that rises into view in
// front of the camera, bounces at the top, lets the player tap one of its boards and drops away again.
// It builds the column from boards, lays them out, attaches the game camera to its own menu camera
// while shown (with a small tilt parallax), turns touches into board hits by casting rays through the
// menu camera, and either carries out the chosen command itself or reports it to its IMenuParent.
//
// The menu object must hold (child paths):
//   MenuSlider                         the slider, with a kinematic rigid body
//     MenuSounds/{SlideIn, SlideOut, HitTop, HitBoard, FlapIn, FlapOut, Rotate}
//     LeftPole, RightPole, MiddlePole  the poles the boards hang on
//   CameraPivot                        the parallax controller
//     Camera                           the menu camera, looking back at the column

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/render/Texture.h"

namespace fw {
class Camera;
class Rigidbody;
class Transform;
}  // namespace fw
namespace fw::core {
class SoundSource;
}
namespace fw::shooting {
class CenteredLookController;
}

namespace fw::menus {

class CommandMenuBoard;
class ImageMenuBoard;
class MenuBoard;
class OnOffMenuBoard;
class SpinningMenuBoard;
class StaticMenuBoard;
class StaticMenuImageBoard;
class VideoMenuBoard;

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

// The command's name ("Ok", "RightHanded"): the translation key of its board; empty for a number
// that names no command.
std::string_view MenuCommandName(MenuCommand command);

// Whoever opened a menu and wants to hear how it ended.
class IMenuParent {
public:
    virtual ~IMenuParent() = default;
    // The child finished with that command; the parent carries on.
    virtual void OnChildMenuFinished(MenuCommand chosenCommand) = 0;
    // The child left towards the main menu; the parent only cleans up.
    virtual void OnChildMenuQuit() = 0;
};

// A board's icon: the path of the icon's object template.
using IconTemplate = std::string;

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
        AimTrailOn = 25,
        AimTrailOff = 26,
        BatterySaverOn = 27,
        BatterySaverOff = 28,
    };
    static constexpr int kIconTypeCount = 29;
    using Command = MenuCommand;

    static constexpr float kSlideInDuration = 1.0f;                // seconds
    static constexpr float kSlideOutDuration = 0.5f;               // seconds
    static constexpr float kYSpacing = 0.075f;                     // gap under every board
    static constexpr float kCommandBoardFirstDelay = 0.575f;       // seconds into the slide-in
    static constexpr float kCommandBoardShowtimeRandom = 0.2f;     // seconds of jitter, centred
    static constexpr float kCommandBoardShowtimeDifference = 0.1f; // seconds between boards
    static constexpr float kTouchRayLength = 20.0f;                // units a touch reaches into the menu
    static constexpr float kDefaultShownOffset = 4.4f;

    // The icon's name ("SoundOn"); empty for None or a number that names no icon.
    static std::string_view IconTypeName(IconType iconType);
    // "Menus/Icons/SoundOnIcon"; empty for None.
    static std::string IconTemplatePath(IconType iconType);

    // ---- hooks --------------------------------------------------------------------------------
    void Awake() override;        // MenuAwake; subclasses name their object and add their boards
    void Update() override;       // MenuUpdate
    void FixedUpdate() override;  // MenuFixedUpdate

    // ---- IMenuParent: a child menu opened by this one -------------------------------------------
    void OnChildMenuFinished(Command chosenCommand) override;
    void OnChildMenuQuit() override;

    // ---- virtual operations ---------------------------------------------------------------------
    // Every frame while shown and interactive (the back key of menus without a Back board).
    virtual void CheckEscapeKey() {}
    // The menu is out of view: gives the camera back and acts on chosenCommand.
    virtual void Finish();
    // Starts ending the menu with the current chosenCommand: the parallax re-centres, then it slides out.
    virtual void Hide();
    // The menu has become fully usable: the slide-in has ended and every command board has flapped in.
    virtual void OnMenuReady();
    // A touch hit the menu layer but no board took it.
    virtual void ProcessNonMenuBoardTouchBegan(int /*fingerId*/, const Vector3& /*hitPosition*/,
                                               GameObject* /*touchedObject*/) {}
    // Starts showing after delay seconds (hidden or sliding out only); onComplete when the slide-in
    // has ended, or at once when the menu is already showing.
    virtual void Show(float delay, std::function<void()> onComplete);
    virtual void SlideIn(bool playSlideInSound, std::function<void()> onComplete);
    // Slides out (after delay seconds) without re-centring the parallax; two frames after the slide
    // the menu finishes, goes inactive and calls onComplete.
    virtual void SlideOut(float delay, std::function<void()> onComplete);

    // ---- building (subclasses, after MenuAwake) ---------------------------------------------------
    StaticMenuBoard* AddStaticMenuBoard(IconType iconType, std::string_view text, Size size);
    StaticMenuImageBoard* AddStaticImageMenuBoard(TexturePtr image);
    VideoMenuBoard* AddVideoMenuBoard(std::string_view video1Name, std::string_view video2Name,
                                      std::string_view video3Name, std::string_view video4Name = {});
    ImageMenuBoard* AddImageMenuBoard(std::string_view imageName);
    CommandMenuBoard* AddCommandMenuBoard(IconType iconType, Command eCommand);
    void AddOnOffMenuBoard(std::string_view settingName, IconType onIconType, IconType offIconType,
                           std::string_view onText, std::string_view offText);
    SpinningMenuBoard* AddSpinningMenuBoard(std::string_view text, IconType iconType);
    // Puts a new command board in oldBoard's place and destroys the old one with its hinges; null
    // (and nothing changed) when oldBoard is not one of this menu's command boards.
    CommandMenuBoard* ReplaceCommandMenuBoard(CommandMenuBoard* oldBoard, IconType iconType, Command eCommand);
    // Null for None; otherwise the icon's template, looked up once per menu (null when there is none).
    const IconTemplate* GetIconTemplate(IconType iconType);

    // ---- operations -----------------------------------------------------------------------------
    // First step of every subclass's creation: finds the parts, puts the menu camera in place and
    // puts the slider away.
    void MenuAwake();
    // Every frame: the touches, then (while shown) the parallax and the back key.
    void MenuUpdate();
    // Every physics step: moves the slider's body to menuPosition.
    void MenuFixedUpdate();
    // Called by a command board once it has flapped away.
    void OnOptionChosen(Command eCommand);
    // Ends the menu as if Ok had been chosen.
    void ForceFinish();
    // Called by a command board when its flap-in has ended.
    void OnCommandBoardFlappedIn(CommandMenuBoard* commandBoard);
    // Lays the boards out in their column (at slide-in, when the boards changed).
    void DoLayout();

    // ---- properties -----------------------------------------------------------------------------
    // The parent must be a component that implements IMenuParent; null clears it.
    void SetMenuParent(Component* parent) { menuParent_ = parent; }
    IMenuParent* menuParent() const;
    // The game camera attached while shown; the player's view camera when there is one.
    Transform* cameraTransform() const;
    void SetCameraTransform(Transform* camera);
    GameObject* leftPoleTransform() const { return leftPoleTransform_.get(); }
    GameObject* rightPoleTransform() const { return rightPoleTransform_.get(); }
    GameObject* middlePoleTransform() const { return middlePoleTransform_.get(); }
    GameObject* menuSliderTransform() const { return menuSliderTransform_.get(); }
    bool isInteractionAllowed() const { return isInteractionAllowed_; }
    // Also lets go of the board a finger holds.
    void SetIsInteractionAllowed(bool allowed);
    float menuPosition() const { return menuPosition_; }
    // The slide offset; its first fall-back in a slide-in plays the hit-top sound and opens touches.
    void SetMenuPosition(float value);
    State state() const { return state_; }
    Command chosenCommand() const { return chosenCommand_; }
    Menu* childMenu() const { return childMenu_.get(); }
    Camera* menuCamera() const;
    int fingerId() const { return fingerId_; }
    MenuBoard* touchedBoard() const;
    const Vector3& accelerationAtLastMenuTouch() const { return accelerationAtLastMenuTouch_; }
    const Vector3& hiddenPosition() const { return hiddenPosition_; }
    bool needsLayout() const { return needsLayout_; }
    bool hasPlayedHitTopSound() const { return hasPlayedHitTopSound_; }
    const std::vector<Ref<StaticMenuBoard>>& staticBoards() const { return staticBoards_; }
    const std::vector<Ref<StaticMenuImageBoard>>& staticImageBoards() const { return staticImageBoards_; }
    const std::vector<Ref<VideoMenuBoard>>& videoBoards() const { return videoBoards_; }
    const std::vector<Ref<ImageMenuBoard>>& imageBoards() const { return imageBoards_; }
    const std::vector<Ref<CommandMenuBoard>>& commandBoards() const { return commandBoards_; }
    const std::vector<Ref<OnOffMenuBoard>>& onOffBoards() const { return onOffBoards_; }
    const std::vector<Ref<SpinningMenuBoard>>& spinningBoards() const { return spinningBoards_; }
    const std::vector<Ref<CommandMenuBoard>>& pendingCommandBoards() const { return pendingCommandBoards_; }
    // The command board of that command, or null.
    CommandMenuBoard* FindCommandBoard(Command command) const;

    // ---- fields -------------------------------------------------------------------------------
    float menuCameraFov = 60.0f;        // degrees, the menu camera
    float mainCameraFov = 60.0f;        // degrees, given to the game camera when the menu shows
    float cameraOffset = 3.441124f;     // local depth of the menu camera under its pivot
    float shownOffset = kDefaultShownOffset;  // slide offset when shown (a subclass may change it)
    bool autoAdjustMiddlePole = true;   // fit the middle pole to the on/off and spinning boards

protected:
    // Opens a menu template as a child of this menu; prepare (if given) fills the child before it shows.
    void OpenChildMenu(std::string_view templatePath, const std::function<void(Menu&)>& prepare = {});
    // Destroys the child this menu opened, if it did.
    void DestroyChildMenu();
    // What the Settings and View controls boards open (as children): the settings menu and the
    // view-control menu. Without their templates the menu says so and shows itself again.
    void OpenSettingsMenu();
    void OpenViewControlsMenu();
    void ShowNow(std::function<void()> onComplete);
    void OnSlidIn();

    Command chosenCommand_ = Command::None;
    State state_ = State::Hidden;
    Ref<Menu> childMenu_;
    bool destroyChildMenuOnFinish_ = false;

private:
    // A new board from its template, at the slider, with the slider's rotation; null when it cannot be made.
    template <typename T>
    T* MakeBoard(std::string_view templatePath);
    void ProcessTouches();
    void OnTouchBegan(int fingerId, const Vector2& position);
    void OnTouchMoved(int fingerId, const Vector2& position);
    void OnTouchEnded(int fingerId);
    // The board on the hit object or its nearest ancestor with one.
    static MenuBoard* FindMenuBoardParent(GameObject* hitObject);
    bool CastTouch(const Vector2& position, Vector3& hitPoint, GameObject*& hitObject) const;
    void HitTop();
    void AttachCamera();
    void GiveCameraBack();
    void SlideOutNow(std::function<void()> onComplete);
    static void PlaySound(const Ref<core::SoundSource>& sound);
    bool UsesMouse() const;

    Ref<Component> menuParent_;
    Ref<GameObject> cameraTransform_;
    Ref<GameObject> leftPoleTransform_, rightPoleTransform_, menuSliderTransform_, middlePoleTransform_;
    bool isInteractionAllowed_ = false;
    float menuPosition_ = 0.0f;
    Ref<GameObject> cameraOriginalParent_;
    bool cameraAttached_ = false;         // the game camera hangs under the menu camera
    Vector3 cameraOriginalLocalPosition_{0, 0, 0};
    Quaternion cameraOriginalLocalRotation_{1, 0, 0, 0};
    bool hasPlayedHitTopSound_ = false;
    Vector3 accelerationAtLastMenuTouch_{0, 0, 0};
    Ref<shooting::CenteredLookController> parallaxController_;
    std::vector<Ref<StaticMenuBoard>> staticBoards_;
    std::vector<Ref<StaticMenuImageBoard>> staticImageBoards_;
    std::vector<Ref<VideoMenuBoard>> videoBoards_;
    std::vector<Ref<ImageMenuBoard>> imageBoards_;
    std::vector<Ref<CommandMenuBoard>> commandBoards_;
    std::vector<Ref<OnOffMenuBoard>> onOffBoards_;
    std::vector<Ref<SpinningMenuBoard>> spinningBoards_;
    std::vector<Ref<CommandMenuBoard>> pendingCommandBoards_;
    Vector3 hiddenPosition_{0, 0, 0};     // the slider's local position at creation
    float maxSliderOffset_ = 0.0f;        // highest offset reached in this slide-in
    bool needsLayout_ = false;
    // Icon templates by type: looked up once; an empty path means there is none.
    std::array<IconTemplate, kIconTypeCount> iconTemplates_;
    std::array<bool, kIconTypeCount> iconLookedUp_{};
    Ref<Camera> menuCamera_;
    int fingerId_ = -1;
    Ref<MenuBoard> touchedBoard_;
    Ref<Rigidbody> menuRigidbody_;
    Ref<core::SoundSource> slideInSound_, slideOutSound_, hitTopSound_;
    uint64_t pendingShow_ = 0;            // the delayed call of a Show with a delay
    uint32_t slideIns_ = 0;               // slide-ins so far: a slide-out's end belongs to one of them
    uint32_t hides_ = 0;                  // Hides so far: a view centred for a showing belongs to one
    bool reportedNoCamera_ = false;
};

}  // namespace fw::menus

/*
 * Runs the life of a menu: its slider moves into view, takes touches, moves out, and the chosen
 * command is then acted on. Show may first turn the player's view; SlideIn borrows the game camera
 * and tweens menuPosition_, which MenuFixedUpdate turns into the slider's place. A choice arrives
 * through OnOptionChosen, Hide slides the menu out, and Finish gives the camera back before it
 * loads a level, opens a child menu or reports to the parent. state_ guards these steps, and the
 * counters slideIns_ and hides_ let late callbacks notice that they are out of date.
 */
#include "menus/Menu.h"

#include <algorithm>
#include <limits>

#include "core/ConfigurationManager.h"
#include "core/GameManager.h"
#include "core/Layers.h"
#include "core/LevelsManager.h"
#include "core/Singletons.h"
#include "core/SoundSource.h"
#include "menus/CommandMenuBoard.h"
#include "menus/GUIManager.h"
#include "menus/ImageMenuBoard.h"
#include "menus/LocalPage.h"
#include "menus/OnOffMenuBoard.h"
#include "menus/SpinningMenuBoard.h"
#include "menus/StaticMenuBoard.h"
#include "menus/StaticMenuImageBoard.h"
#include "menus/VideoMenuBoard.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "shooting/ArcherPlayer.h"
#include "shooting/ArcherPosition.h"
#include "shooting/CenteredLookController.h"
#include "shooting/ViewControls.h"

namespace fw::menus {

namespace {

// Indexed by the numeric value of MenuCommand, so the order must follow the enum. The three empty
// entries at 20 to 22 keep the places of values without a name; without them Later would move from
// 23 to 20.
constexpr std::string_view kCommandNames[] = {
    "None", "Restart", "PlayAgain", "NewGame", "MainMenu", "Ok", "Resume", "Continue", "LeftHanded",
    "RightHanded", "Back", "ShowQuitYesNo", "Quit", "ViewControls", "UpdateViewControls", "CalibrateMenu",
    "CalibratePosition", "ResetCalibration", "Cancel", "Settings", "", "", "", "Later", "Never",
    "SkipMenusAndContinue", "About", "Scores", "ShowFingerControlTutorial1", "ShowFingerControlTutorial2",
    "Tutorial", "WilburTheNovice", "BjornTheMighty", "FitzroyTheSwift", "AlbertTheAccurate", "LeonardTheAble",
};

// Indexed by the numeric value of IconType. A name too many for kIconTypeCount does not compile,
// while one too few leaves an empty name at the end, which IconTemplatePath turns into an empty
// path.
constexpr std::string_view kIconNames[Menu::kIconTypeCount] = {
    "", "VibrationOn", "VibrationOff", "Question", "Exclamation", "SoundOn", "SoundOff", "MusicOn", "MusicOff",
    "TiltFast", "TiltSlow", "VertTilt", "HorizTilt", "RightHanded", "LeftHanded", "Menu", "Cog", "Ok", "Play",
    "Restart", "Quit", "Controls", "Calibrate", "View", "MainMenu", "AimTrailOn", "AimTrailOff",
    "BatterySaverOn", "BatterySaverOff",
};

constexpr const char* kStaticBoardTemplates[] = {"Menus/StaticBoard_Small", "Menus/StaticBoard_Medium",
                                                 "Menus/StaticBoard_Large"};

// The level a level command loads, if it is one.
bool LevelOfCommand(MenuCommand command, core::Level& level) {
    switch (command) {
        case MenuCommand::WilburTheNovice: level = core::Level::Wilbur; return true;
        case MenuCommand::BjornTheMighty: level = core::Level::Bjorn; return true;
        case MenuCommand::FitzroyTheSwift: level = core::Level::Fitzroy; return true;
        case MenuCommand::AlbertTheAccurate: level = core::Level::Albert; return true;
        case MenuCommand::LeonardTheAble: level = core::Level::Leonard; return true;
        default: return false;
    }
}

GameObject* Part(const Transform& root, std::string_view path) {
    Transform* t = root.Find(path);
    return t ? &t->gameObject() : nullptr;
}

Ref<core::SoundSource> SoundOf(GameObject* sounds, std::string_view name) {
    GameObject* g = sounds ? Part(sounds->transform(), name) : nullptr;
    return g ? g->GetComponent<core::SoundSource>() : nullptr;
}

// The camera of the player's view controls, or null when there is no player.
Transform* PlayerViewCamera() {
    shooting::ArcherPlayer* player = shooting::ArcherPlayer::instance();
    shooting::ArcherPosition* position = player ? player->archerPosition.get() : nullptr;
    shooting::ViewControls* view = position ? position->viewControls.get() : nullptr;
    GameObject* camera = view ? view->cameraObject.get() : nullptr;
    return camera ? &camera->transform() : nullptr;
}

template <typename T>
void AppendRef(std::vector<Ref<T>>& list, T* item) {
    list.push_back(Ref<T>(item));
}

}  // namespace

std::string_view MenuCommandName(MenuCommand command) {
    // A negative value becomes a huge size_t, so one comparison rejects values on both sides of
    // the table: -1 turns into the largest size_t and gives an empty name.
    const auto i = size_t(int32_t(command));
    return i < std::size(kCommandNames) ? kCommandNames[i] : std::string_view();
}

std::string_view Menu::IconTypeName(IconType iconType) {
    const auto i = size_t(int32_t(iconType));
    return i < std::size(kIconNames) ? kIconNames[i] : std::string_view();
}

std::string Menu::IconTemplatePath(IconType iconType) {
    const std::string_view name = IconTypeName(iconType);
    return name.empty() ? std::string() : "Menus/Icons/" + std::string(name) + "Icon";
}

// ---- creation -------------------------------------------------------------------------------------

void Menu::Awake() { MenuAwake(); }

// Finds the named parts below the menu's root and keeps references to them. A subclass with its
// own Awake has to call this before it adds boards, because MakeBoard needs the slider found here.
// The other parts may be missing; without the slider an error is logged and no board can be added.
void Menu::MenuAwake() {
    GameObject* slider = Part(transform(), "MenuSlider");
    menuSliderTransform_ = slider;
    if (slider) {
        menuRigidbody_ = slider->GetComponent<Rigidbody>();
        // Where the slider hangs in the template is its hidden place; menuPosition_ is a height
        // added to it, 0 being hidden.
        hiddenPosition_ = slider->transform().localPosition();
        GameObject* sounds = Part(slider->transform(), "MenuSounds");
        slideInSound_ = SoundOf(sounds, "SlideIn");
        slideOutSound_ = SoundOf(sounds, "SlideOut");
        hitTopSound_ = SoundOf(sounds, "HitTop");
        leftPoleTransform_ = Part(slider->transform(), "LeftPole");
        rightPoleTransform_ = Part(slider->transform(), "RightPole");
        middlePoleTransform_ = Part(slider->transform(), "MiddlePole");
    } else {
        Log::Error("Menu \"" + gameObject().name() + "\" has no \"MenuSlider\": it has nothing to show");
    }
    GameObject* pivot = Part(transform(), "CameraPivot");
    parallaxController_ = pivot ? pivot->GetComponent<shooting::CenteredLookController>() : nullptr;
    GameObject* camera = Part(transform(), "CameraPivot/Camera");
    menuCamera_ = camera ? camera->GetComponent<Camera>() : nullptr;
    // Overwrites whatever was set earlier, so a subclass picks its own offset after calling
    // MenuAwake. The field of view and the camera offset below work the other way round: they are
    // read here, so other values must be set before.
    shownOffset = kDefaultShownOffset;
    if (Camera* c = menuCamera_.get()) {
        c->fieldOfView = menuCameraFov;
        const Vector3 at = c->transform().localPosition();
        c->transform().SetLocalPosition({at.x, at.y, cameraOffset});
    }
    if (slider) slider->SetActive(false);
}

// Creates a board from a template one unit below the slider and marks the layout as out of date,
// so that the next SlideIn places it. Null means no slider, no copy of the template or no
// component of type T; in the last case the copy is destroyed so that no stray object stays
// behind.
template <typename T>
T* Menu::MakeBoard(std::string_view templatePath) {
    GameObject* slider = menuSliderTransform_.get();
    if (!slider) return nullptr;
    const Transform& s = slider->transform();
    GameObject* copy = engine().Instantiate(templatePath, s.position() - s.up(), s.rotation());
    if (!copy) return nullptr;
    T* board = copy->GetComponent<T>();
    if (!board) {
        Log::Error("Board template \"" + std::string(templatePath) + "\" has no board of its kind");
        engine().Destroy(copy);
        return nullptr;
    }
    needsLayout_ = true;
    return board;
}

StaticMenuBoard* Menu::AddStaticMenuBoard(IconType iconType, std::string_view text, Size size) {
    const auto i = size_t(int32_t(size));
    if (i >= std::size(kStaticBoardTemplates)) {
        Log::Error("A static board has no size " + std::to_string(int32_t(size)));
        return nullptr;
    }
    auto* board = MakeBoard<StaticMenuBoard>(kStaticBoardTemplates[i]);
    if (!board) return nullptr;
    board->Initialize(this, GetIconTemplate(iconType), text);
    AppendRef(staticBoards_, board);
    return board;
}

StaticMenuImageBoard* Menu::AddStaticImageMenuBoard(TexturePtr image) {
    auto* board = MakeBoard<StaticMenuImageBoard>("Menus/StaticImageBoard");
    if (!board) return nullptr;
    board->Initialize(this, std::move(image));
    AppendRef(staticImageBoards_, board);
    return board;
}

VideoMenuBoard* Menu::AddVideoMenuBoard(std::string_view video1Name, std::string_view video2Name,
                                        std::string_view video3Name, std::string_view video4Name) {
    auto* board = MakeBoard<VideoMenuBoard>("Menus/VideoBoard");
    if (!board) return nullptr;
    board->Initialize(this, video1Name, video2Name, video3Name, video4Name);
    AppendRef(videoBoards_, board);
    return board;
}

ImageMenuBoard* Menu::AddImageMenuBoard(std::string_view imageName) {
    auto* board = MakeBoard<ImageMenuBoard>("Menus/ImageBoard");
    if (!board) return nullptr;
    board->Initialize(this, imageName);
    AppendRef(imageBoards_, board);
    return board;
}

CommandMenuBoard* Menu::AddCommandMenuBoard(IconType iconType, Command eCommand) {
    auto* board = MakeBoard<CommandMenuBoard>("Menus/CommandBoard");
    if (!board) return nullptr;
    board->Initialize(this, GetIconTemplate(iconType), eCommand);
    AppendRef(commandBoards_, board);
    return board;
}

void Menu::AddOnOffMenuBoard(std::string_view settingName, IconType onIconType, IconType offIconType,
                             std::string_view onText, std::string_view offText) {
    auto* board = MakeBoard<OnOffMenuBoard>("Menus/OnOffBoard");
    if (!board) return;
    board->Initialize(settingName, this, GetIconTemplate(onIconType), GetIconTemplate(offIconType), onText, offText);
    AppendRef(onOffBoards_, board);
}

SpinningMenuBoard* Menu::AddSpinningMenuBoard(std::string_view text, IconType iconType) {
    auto* board = MakeBoard<SpinningMenuBoard>("Menus/SpinningBoard");
    if (!board) return nullptr;
    board->Initialize(this, GetIconTemplate(iconType), text);
    AppendRef(spinningBoards_, board);
    return board;
}

// Puts a new board in the old one's slot, so the order of the column stays the same. The new board
// is made before the old one is touched: on failure the result is null and the old board stays in
// use. The new one gets its place in the layout at the next SlideIn.
CommandMenuBoard* Menu::ReplaceCommandMenuBoard(CommandMenuBoard* oldBoard, IconType iconType, Command eCommand) {
    // Without the test of oldBoard, a null argument would match a slot whose board is already
    // gone.
    auto at = std::find_if(commandBoards_.begin(), commandBoards_.end(),
                           [oldBoard](const Ref<CommandMenuBoard>& b) { return oldBoard && b.get() == oldBoard; });
    if (at == commandBoards_.end()) return nullptr;
    const auto index = at - commandBoards_.begin();
    auto* board = MakeBoard<CommandMenuBoard>("Menus/CommandBoard");
    if (!board) return nullptr;
    board->Initialize(this, GetIconTemplate(iconType), eCommand);
    commandBoards_[size_t(index)] = board;
    std::erase_if(pendingCommandBoards_, [oldBoard](const Ref<CommandMenuBoard>& b) { return b.get() == oldBoard; });
    if (touchedBoard_.get() == oldBoard) {
        touchedBoard_.reset();
        fingerId_ = -1;
    }
    oldBoard->DestroyBoard();
    return board;
}

// Looks an icon up once and remembers the answer, so a missing icon is warned about once per menu
// and not for every board. The pointer leads into this menu's own table and must not outlive the
// menu.
const IconTemplate* Menu::GetIconTemplate(IconType iconType) {
    const auto i = size_t(int32_t(iconType));
    if (iconType == IconType::None || i >= iconTemplates_.size()) return nullptr;
    if (!iconLookedUp_[i]) {
        iconLookedUp_[i] = true;
        std::string path = IconTemplatePath(iconType);
        if (engine().HasTemplate(path)) {
            iconTemplates_[i] = std::move(path);
        } else {
            Log::Warning("No icon \"" + path + "\": its boards go without");
        }
    }
    return iconTemplates_[i].empty() ? nullptr : &iconTemplates_[i];
}

CommandMenuBoard* Menu::FindCommandBoard(Command command) const {
    for (const Ref<CommandMenuBoard>& b : commandBoards_) {
        if (CommandMenuBoard* board = b.get(); board && board->eCommand == command) return board;
    }
    return nullptr;
}

// ---- layout ---------------------------------------------------------------------------------------

void Menu::DoLayout() {
    // One running y serves all the columns, so the boards come in a fixed order by kind: videos,
    // images, static images, static boards, on/off, spinning and last the command boards. A board
    // that is gone takes up no height but still counts in the index its followers get.
    float y = 0.0f;
    auto column = [&y](const auto& boards) {
        int index = 0;
        for (const auto& b : boards) {
            if (auto* board = b.get()) {
                board->DoLayout(index, y);
                y += kYSpacing;
            }
            ++index;
        }
    };
    column(videoBoards_);
    column(imageBoards_);
    column(staticImageBoards_);
    // With a static image in the menu, one spacing is left free before the static boards and one
    // after, even when there are no static boards: the portrait loading menu has its picture at 0
    // and its spinning board at three spacings.
    if (!staticImageBoards_.empty()) y += kYSpacing;
    column(staticBoards_);
    if (!staticImageBoards_.empty()) y += kYSpacing;

    const float yStart = y;
    for (size_t i = 0; i < onOffBoards_.size(); ++i) {
        if (OnOffMenuBoard* board = onOffBoards_[i].get()) {
            // The last argument is true only for the final board on the middle pole, which is an
            // on/off board when no spinning board follows.
            board->DoLayout(int(i), y, spinningBoards_.empty() && i + 1 == onOffBoards_.size());
            y += kYSpacing;
        }
    }
    for (size_t i = 0; i < spinningBoards_.size(); ++i) {
        if (SpinningMenuBoard* board = spinningBoards_[i].get()) {
            board->DoLayout(int(i), y, i + 1 == spinningBoards_.size());
            y += kYSpacing;
        }
    }
    const float yEnd = y;
    GameObject* middle = middlePoleTransform_.get();
    if (!onOffBoards_.empty() || !spinningBoards_.empty()) {
        if (middle) {
            middle->SetActive(true);
            if (autoAdjustMiddlePole) {
                const MenuBoard* first = !onOffBoards_.empty() ? static_cast<const MenuBoard*>(onOffBoards_[0].get())
                                                               : static_cast<const MenuBoard*>(spinningBoards_[0].get());
                const float h0 = first ? first->GetHeight() : 0.0f;
                GameObject* left = leftPoleTransform_.get();
                const float z = (left ? left : middle)->transform().localPosition().z;
                Transform& t = middle->transform();
                // Centres the pole on the rows it carries. With yStart at three spacings and yEnd
                // at four, its y is h0 minus 3.5 spacings. The command boards are laid out later
                // and do not count.
                t.SetLocalPosition({0.0f, h0 - (yStart + yEnd) * 0.5f, z});
                const Vector3 s = t.localScale();
                t.SetLocalScale({s.x, s.y * std::abs(yEnd - yStart), s.z});
            }
        }
    } else if (middle) {
        middle->SetActive(false);
    }
    column(commandBoards_);
    needsLayout_ = false;
}

// ---- showing --------------------------------------------------------------------------------------

MenuBoard* Menu::touchedBoard() const { return touchedBoard_.get(); }

Camera* Menu::menuCamera() const { return menuCamera_.get(); }

IMenuParent* Menu::menuParent() const { return dynamic_cast<IMenuParent*>(menuParent_.get()); }

Transform* Menu::cameraTransform() const {
    GameObject* camera = cameraTransform_.get();
    return camera ? &camera->transform() : nullptr;
}

void Menu::SetCameraTransform(Transform* camera) { cameraTransform_ = camera ? &camera->gameObject() : nullptr; }

void Menu::Show(float delay, std::function<void()> onComplete) {
    // A menu in any state but Hidden or SlidingOut is left as it is, and onComplete is called at
    // once so that the caller is not left waiting. Further down, a delayed request replaces an
    // earlier one that is still waiting; the state does not change until the delay is over.
    if (state_ != State::Hidden && state_ != State::SlidingOut) {
        if (onComplete) onComplete();
        return;
    }
    if (delay > 0.0f) {
        CancelInvoke(pendingShow_);
        pendingShow_ = Invoke(delay, [this, onComplete = std::move(onComplete)]() mutable {
            pendingShow_ = 0;
            ShowNow(std::move(onComplete));
        });
        return;
    }
    ShowNow(std::move(onComplete));
}

// Stops a slide-out still under way, prefers the player's view camera to one set earlier, and has
// the view centred first when there is a player position. Without one the menu slides in at once.
void Menu::ShowNow(std::function<void()> onComplete) {
    engine().tweens().StopAll(gameObject());
    if (Transform* camera = PlayerViewCamera()) SetCameraTransform(camera);
    if (Transform* camera = cameraTransform()) {
        if (auto* c = camera->gameObject().GetComponent<Camera>()) c->fieldOfView = mainCameraFov;
    }
    core::GameManager* game = core::Singletons::gameManager();
    shooting::ArcherPosition* position = game ? game->playerArcherPosition.get() : nullptr;
    if (!position) {
        SlideIn(true, std::move(onComplete));
        return;
    }
    // Set before the view turns, so that a second Show during the turn does not start another one.
    state_ = State::RotatingCamera;
    Ref<Menu> self(this);
    const uint32_t hides = hides_;
    position->CenterViewForMenu([self, hides, onComplete = std::move(onComplete)]() mutable {
        // A Hide while the view turned ends the showing: the menu does not slide in after all.
        if (self && self->hides_ == hides) self->SlideIn(true, std::move(onComplete));
    });
}

void Menu::AttachCamera() {
    Transform* camera = cameraTransform();
    Camera* menuCam = menuCamera_.get();
    // Attaching twice would record the menu camera as the original parent, and GiveCameraBack
    // could then no longer return the camera to its place.
    if (!camera || !menuCam || cameraAttached_) return;
    Transform* parent = camera->parent();
    cameraOriginalParent_ = parent ? &parent->gameObject() : nullptr;
    cameraOriginalLocalPosition_ = camera->localPosition();
    cameraOriginalLocalRotation_ = camera->localRotation();
    camera->SetParent(&menuCam->transform(), true);
    cameraAttached_ = true;
}

void Menu::GiveCameraBack() {
    if (!cameraAttached_) return;
    // Cleared even when the camera is gone, so that the next showing can attach a new one.
    cameraAttached_ = false;
    Transform* camera = cameraTransform();
    if (!camera) return;
    // Back to where it hung, in its parent's terms: the parent may have moved meanwhile (a level
    // loads behind the loading menu).
    GameObject* parent = cameraOriginalParent_.get();
    camera->SetParent(parent ? &parent->transform() : nullptr, false);
    camera->SetLocalPosition(cameraOriginalLocalPosition_);
    camera->SetLocalRotation(cameraOriginalLocalRotation_);
}

// Places the menu at the camera, borrows the camera, resets what the last showing left and starts
// the tween. The placing has to come before AttachCamera, since afterwards the camera hangs below
// the menu and moves with it. Raising slideIns_ makes the callbacks of an earlier slide-out stale.
void Menu::SlideIn(bool playSlideInSound, std::function<void()> onComplete) {
    ++slideIns_;
    gameObject().SetActive(true);
    GameObject* slider = menuSliderTransform_.get();
    if (slider) slider->SetActive(true);
    if (Transform* camera = cameraTransform()) {
        transform().SetPositionAndRotation(camera->position(), camera->rotation());
    } else if (!reportedNoCamera_) {
        reportedNoCamera_ = true;
        Log::Warning("Menu \"" + gameObject().name() + "\" shows without a game camera to attach");
    }
    AttachCamera();
    if (Camera* c = menuCamera_.get()) c->SetEnabled(true);
    if (playSlideInSound) PlaySound(slideInSound_);

    hasPlayedHitTopSound_ = false;
    // Starting from minus infinity, the first position always becomes the maximum, and only a
    // later, lower one counts as the bounce.
    maxSliderOffset_ = -std::numeric_limits<float>::infinity();
    if (needsLayout_) DoLayout();

    chosenCommand_ = Command::None;
    // The command boards are hidden and then shown one after another: board n, counted from 0,
    // waits the first delay plus n times the difference, shifted by a random part. They all go
    // into pendingCommandBoards_, and OnSlidIn does not call the menu ready while that list holds
    // any.
    pendingCommandBoards_.clear();
    float a = kCommandBoardFirstDelay;
    for (const Ref<CommandMenuBoard>& b : commandBoards_) {
        CommandMenuBoard* board = b.get();
        if (!board) continue;
        board->Hide(true);
        pendingCommandBoards_.push_back(b);
        board->Show(a + (Random::Value() - 0.5f) * kCommandBoardShowtimeRandom, false);
        a += kCommandBoardShowtimeDifference;
    }
    for (const Ref<OnOffMenuBoard>& b : onOffBoards_) {
        if (OnOffMenuBoard* board = b.get()) board->SetStateAndRotation();
    }

    Tweens& tweens = engine().tweens();
    tweens.StopAll(gameObject());
    TweenOptions options;
    options.duration = kSlideInDuration;
    options.ease = Ease::SmoothBounceOut;
    Ref<Menu> self(this);
    options.onComplete = [self, onComplete = std::move(onComplete)] {
        if (!self) return;
        self->OnSlidIn();
        if (onComplete) onComplete();
    };
    // The tween goes from the present menuPosition_, so a menu shown again during its slide-out
    // turns round where it is and does not jump.
    tweens.Float(
        gameObject(), this, "menuPosition", [this] { return menuPosition_; }, [this](float v) { SetMenuPosition(v); },
        shownOffset, std::move(options));
    state_ = State::SlidingIn;
}

void Menu::SetMenuPosition(float value) {
    menuPosition_ = value;
    // Recognises the bounce: the first value below the highest so far means that the slider has
    // hit the top. With 1.2, 1.5 and 1.4 in turn, the third triggers HitTop, and
    // hasPlayedHitTopSound_ keeps later bounces from doing so again.
    if (value < maxSliderOffset_ && !hasPlayedHitTopSound_) {
        HitTop();
    } else {
        maxSliderOffset_ = std::max(maxSliderOffset_, value);
    }
}

void Menu::HitTop() {
    PlaySound(hitTopSound_);
    hasPlayedHitTopSound_ = true;
    // Touches are accepted from the first bounce on, before the tween has ended.
    SetIsInteractionAllowed(true);
}

// Whichever way it is switched, a held board is let go without ProcessTouchEnded, so no
// half-finished press is left over.
void Menu::SetIsInteractionAllowed(bool allowed) {
    isInteractionAllowed_ = allowed;
    fingerId_ = -1;
    touchedBoard_.reset();
}

void Menu::OnSlidIn() {
    // For a slide that never dropped back below its maximum: without this the menu would take no
    // touches.
    if (!hasPlayedHitTopSound_) HitTop();
    if (pendingCommandBoards_.empty()) OnMenuReady();
}

void Menu::OnCommandBoardFlappedIn(CommandMenuBoard* commandBoard) {
    // Boards that went away while pending are dropped along with the one reported, or the menu
    // would go on waiting for them. The test of before keeps a report that finds the list already
    // empty from making the menu ready again.
    const auto before = pendingCommandBoards_.size();
    std::erase_if(pendingCommandBoards_, [commandBoard](const Ref<CommandMenuBoard>& b) {
        return !b || b.get() == commandBoard;
    });
    if (before != 0 && pendingCommandBoards_.empty()) OnMenuReady();
}

void Menu::OnMenuReady() {
    if (state_ == State::SlidingIn) state_ = State::Shown;
}

// ---- every frame ----------------------------------------------------------------------------------

void Menu::Update() { MenuUpdate(); }

void Menu::FixedUpdate() { MenuFixedUpdate(); }

void Menu::MenuUpdate() {
    // Touches work from the first bounce, while the parallax and the back key wait for Shown. The
    // state is tested after ProcessTouches because a touch may have hidden the menu.
    if (!isInteractionAllowed_) return;
    ProcessTouches();
    if (state_ != State::Shown) return;
    if (shooting::CenteredLookController* parallax = parallaxController_.get()) parallax->CustomUpdate();
    CheckEscapeKey();
}

// Moves the slider in the physics step to the height the tween last set. MovePosition takes a
// world position, so the local one goes through the parent first; a slider without a rigidbody is
// placed directly in local terms.
void Menu::MenuFixedUpdate() {
    GameObject* slider = menuSliderTransform_.get();
    if (!slider || !slider->activeInHierarchy()) return;
    const Vector3 local = hiddenPosition_ + Vector3(0.0f, menuPosition_, 0.0f);
    Rigidbody* body = menuRigidbody_.get();
    if (!body) {
        slider->transform().SetLocalPosition(local);
        return;
    }
    Transform* parent = slider->transform().parent();
    body->MovePosition(parent ? parent->TransformPoint(local) : local);
}

bool Menu::UsesMouse() const {
    const GUIManager* gui = core::Singletons::guiManager();
    return gui ? gui->useEditorControls : engine().input().mouseControls();
}

void Menu::ProcessTouches() {
    const Input& input = engine().input();
    if (UsesMouse()) {
        // The mouse plays the part of finger 0, and its moves are passed on only while a board is
        // held.
        const Vector2 at = input.mousePosition();
        if (input.GetMouseButtonDown(MouseButton::Left)) {
            OnTouchBegan(0, at);
        } else if (input.GetMouseButtonUp(MouseButton::Left)) {
            OnTouchEnded(0);
        } else if (fingerId_ != -1) {
            OnTouchMoved(0, at);
        }
        return;
    }
    // Interaction is tested again for each touch, because one that chooses an option calls Hide,
    // and the remaining touches of the frame must then not reach a board.
    for (int i = 0; i < input.touchCount() && isInteractionAllowed_; ++i) {
        const Touch& touch = input.GetTouch(i);
        switch (touch.phase) {
            case TouchPhase::Began: OnTouchBegan(touch.fingerId, touch.position); break;
            case TouchPhase::Moved: OnTouchMoved(touch.fingerId, touch.position); break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled: OnTouchEnded(touch.fingerId); break;
            case TouchPhase::Stationary: break;
        }
    }
}

// Sends a ray from the menu camera through the screen point and meets only objects on the Menu
// layer. The two out values are to be used only when the result is true.
bool Menu::CastTouch(const Vector2& position, Vector3& hitPoint, GameObject*& hitObject) const {
    const Camera* camera = menuCamera_.get();
    if (!camera) return false;
    const Ray ray = camera->ScreenPointToRay({position.x, position.y, 0.0f});
    RaycastHit hit;
    if (!Physics::Raycast(ray.origin, ray.direction, hit, kTouchRayLength, core::Layers::Mask(core::Layers::Layer::Menu)))
        return false;
    hitPoint = hit.point;
    hitObject = hit.gameObject();
    return hitObject != nullptr;
}

MenuBoard* Menu::FindMenuBoardParent(GameObject* hitObject) {
    return hitObject ? hitObject->GetComponentInParent<MenuBoard>() : nullptr;
}

void Menu::OnTouchBegan(int fingerId, const Vector2& position) {
    if (fingerId_ != -1) return;  // a finger already holds a board
    accelerationAtLastMenuTouch_ = engine().input().acceleration();
    Vector3 hitPoint;
    GameObject* hitObject = nullptr;
    if (!CastTouch(position, hitPoint, hitObject)) return;
    MenuBoard* board = FindMenuBoardParent(hitObject);
    // The board decides whether it takes the touch, and only then is the finger bound to it. A
    // touch it refuses, or one on something that is no board, goes to
    // ProcessNonMenuBoardTouchBegan.
    if (board && board->ProcessTouchBegan(fingerId, hitPoint, hitObject)) {
        fingerId_ = fingerId;
        touchedBoard_ = board;
        return;
    }
    ProcessNonMenuBoardTouchBegan(fingerId, hitPoint, hitObject);
}

void Menu::OnTouchMoved(int fingerId, const Vector2& position) {
    if (fingerId != fingerId_) return;
    MenuBoard* held = touchedBoard_.get();
    Vector3 hitPoint;
    GameObject* hitObject = nullptr;
    if (!held || !CastTouch(position, hitPoint, hitObject)) return;
    // A finger that slides off its board does not let go of it; the board just hears of no moves
    // until the finger is over it again.
    if (FindMenuBoardParent(hitObject) == held) held->ProcessTouchMoved(fingerId, hitPoint, hitObject);
}

void Menu::OnTouchEnded(int fingerId) {
    if (fingerId != fingerId_) return;
    MenuBoard* held = touchedBoard_.get();
    // Cleared before the board is told, as its answer may hide this menu or replace the board.
    fingerId_ = -1;
    touchedBoard_.reset();
    if (held) held->ProcessTouchEnded(fingerId);
}

// ---- ending ---------------------------------------------------------------------------------------

void Menu::OnOptionChosen(Command eCommand) {
    // Stored before Hide, since Finish reads it when the slide-out is over. The next SlideIn sets
    // it back to None.
    chosenCommand_ = eCommand;
    Hide();
}

void Menu::ForceFinish() { OnOptionChosen(Command::Ok); }

void Menu::Hide() {
    // A menu whose view is still turning for a showing can be hidden too; the raised count then
    // keeps that showing from sliding in.
    if (state_ == State::SlidingOut || state_ == State::Hidden) return;
    ++hides_;
    engine().tweens().StopAll(gameObject());
    SetIsInteractionAllowed(false);
    // Set before the centring, because slideOut may run at once and its SlidingOut must not be
    // overwritten.
    state_ = State::RotatingCamera;
    Ref<Menu> self(this);
    auto slideOut = [self] {
        if (self) self->SlideOut(0.0f, {});
    };
    if (shooting::CenteredLookController* parallax = parallaxController_.get()) {
        parallax->CenterViewForMenu(slideOut);
    } else {
        slideOut();
    }
}

void Menu::SlideOut(float delay, std::function<void()> onComplete) {
    if (delay > 0.0f) {
        Ref<Menu> self(this);
        Invoke(delay, [self, onComplete = std::move(onComplete)]() mutable {
            if (self) self->SlideOutNow(std::move(onComplete));
        });
        return;
    }
    SlideOutNow(std::move(onComplete));
}

// Tweens menuPosition_ back to 0, the hidden place. The count of slide-ins taken here is compared
// again in each later step: a menu that has slid in again has raised it, say from 3 to 4, and the
// old callbacks then do nothing.
void Menu::SlideOutNow(std::function<void()> onComplete) {
    PlaySound(slideOutSound_);
    TweenOptions options;
    options.duration = kSlideOutDuration;
    options.ease = Ease::InSine;
    Ref<Menu> self(this);
    const uint32_t slideIn = slideIns_;
    options.onComplete = [self, slideIn, onComplete = std::move(onComplete)] {
        // One frame later the slider goes away, one frame after that the menu finishes; unless the
        // menu has been shown again meanwhile.
        auto stale = [self, slideIn] { return !self || self->slideIns_ != slideIn; };
        auto nextFrame = [](std::function<void()> action) {
            // Without a levels manager the step runs at once, so the menu still finishes.
            if (core::LevelsManager* levels = core::Singletons::levelsManager()) {
                levels->CallNextFrame(std::move(action));
            } else if (action) {
                action();
            }
        };
        auto finish = [self, stale, onComplete] {
            if (stale()) return;
            self->Finish();
            // Finish may have shown the menu again (a child menu it could not open).
            if (self->state_ == State::Hidden) self->gameObject().SetActive(false);
            if (onComplete) onComplete();
        };
        nextFrame([self, stale, finish, nextFrame] {
            if (stale()) return;
            if (GameObject* slider = self->menuSliderTransform_.get()) slider->SetActive(false);
            nextFrame(finish);
        });
    };
    engine().tweens().Float(
        gameObject(), this, "menuPosition", [this] { return menuPosition_; }, [this](float v) { SetMenuPosition(v); },
        0.0f, std::move(options));
    state_ = State::SlidingOut;
}

void Menu::Finish() {
    engine().tweens().StopAll(gameObject());
    // The state and the camera are settled before the command is acted on. A child menu borrows
    // the same camera and records its parent, which must be the camera's own and not this menu's;
    // and Show, used when no child could be opened, works only from Hidden or SlidingOut.
    state_ = State::Hidden;
    GiveCameraBack();
    core::LevelsManager* levels = core::Singletons::levelsManager();
    core::ConfigurationManager& config = core::ConfigurationManager::Instance();
    core::Level level = core::Level::Wilbur;
    // The cases that return do not report a finished child to the parent; MainMenu alone calls it,
    // through OnChildMenuQuit, so that it drops this menu. The commands without a case go on to
    // the level loading or to the parent's OnChildMenuFinished.
    switch (chosenCommand_) {
        case Command::NewGame:
            if (levels) levels->LoadLevel(core::Level::Wilbur, core::Stage::One);
            return;
        case Command::Tutorial:
            if (levels) levels->LoadLevel(core::Level::Tutorial, core::Stage::One);
            return;
        case Command::MainMenu:
            if (levels) levels->FadeToMainMenu();
            if (IMenuParent* parent = menuParent()) parent->OnChildMenuQuit();
            return;
        case Command::Continue: OpenChildMenu("Menus/ResumeMenu"); return;
        case Command::ShowQuitYesNo: OpenChildMenu("Menus/QuitYesNoMenu"); return;
        case Command::Quit: engine().device().RequestQuit(); return;
        case Command::ViewControls: OpenViewControlsMenu(); return;
        case Command::CalibrateMenu: OpenChildMenu("Menus/CalibrateMenu"); return;
        case Command::CalibratePosition: {
            // The tilt of the touch that chose the board, not of the end of the slide.
            core::ConfigurationManager::SaveBatch batch(config);
            config.SetZeroAngleX(accelerationAtLastMenuTouch_.x);
            config.SetZeroAngleY(accelerationAtLastMenuTouch_.y);
            config.SetZeroAngleZ(accelerationAtLastMenuTouch_.z);
            OpenChildMenu("Menus/CalibrationConfirmMenu");
            return;
        }
        case Command::ResetCalibration: {
            core::ConfigurationManager::SaveBatch batch(config);
            config.SetZeroAngleX(-0.724487f);
            config.SetZeroAngleY(-0.724487f);
            config.SetZeroAngleZ(-0.706375f);
            OpenChildMenu("Menus/CalibrationResetConfirmMenu");
            return;
        }
        case Command::Settings: OpenSettingsMenu(); return;
        case Command::About:
            // The fade to the main menu follows whether or not the page could be opened.
            OpenLocalPage(engine(), PageForLanguage("About/German.html", "About/index.html"));
            if (levels) levels->FadeToMainMenu();
            return;
        default: break;
    }
    if (LevelOfCommand(chosenCommand_, level)) {
        if (levels) levels->LoadLevel(level, config.GetFirstNonBeatenStage(level));
        return;
    }
    if (IMenuParent* parent = menuParent()) parent->OnChildMenuFinished(chosenCommand_);
}

// ---- child menus ----------------------------------------------------------------------------------

void Menu::OpenChildMenu(std::string_view templatePath, const std::function<void(Menu&)>& prepare) {
    GameObject* copy = engine().Instantiate(templatePath, Vector3(0.0f, -300.0f, 0.0f), math::kIdentity);
    Menu* child = copy ? copy->GetComponent<Menu>() : nullptr;
    if (!child) {
        // The menu comes back rather than leave nothing on screen.
        Log::Warning("Menu \"" + gameObject().name() + "\": there is no menu \"" + std::string(templatePath) +
                     "\" to open yet; showing this one again");
        if (copy) engine().Destroy(copy);
        Show(0.0f, {});
        return;
    }
    childMenu_ = child;
    // Parent, camera and prepare come before Show: the child takes its place from the camera, and
    // boards that prepare adds are part of its first layout.
    child->SetMenuParent(this);
    child->SetCameraTransform(cameraTransform());  // the same camera; the player's, when there is one
    if (prepare) prepare(*child);
    child->Show(0.0f, {});
    destroyChildMenuOnFinish_ = true;
}

void Menu::OpenSettingsMenu() { OpenChildMenu("Menus/SettingsMenu"); }

void Menu::OpenViewControlsMenu() { OpenChildMenu("Menus/ViewControlsMenu"); }

void Menu::DestroyChildMenu() {
    // Does nothing unless a child was opened since the last call, so both ways in which a child
    // can end may call it.
    if (!destroyChildMenuOnFinish_) return;
    if (Menu* child = childMenu_.get()) engine().Destroy(&child->gameObject());
    childMenu_.reset();
    destroyChildMenuOnFinish_ = false;
}

void Menu::OnChildMenuFinished(Command chosenCommand) {
    DestroyChildMenu();
    // Passed up the chain: this menu is already hidden, so Finish is called directly, has no case
    // for the command and reports it to its own parent. After any other command this menu is shown
    // again.
    if (chosenCommand == Command::SkipMenusAndContinue) {
        chosenCommand_ = chosenCommand;
        Finish();
        return;
    }
    Show(0.0f, {});
}

void Menu::OnChildMenuQuit() { DestroyChildMenu(); }

void Menu::PlaySound(const Ref<core::SoundSource>& sound) {
    if (core::SoundSource* s = sound.get()) s->Play();
}

}  // namespace fw::menus

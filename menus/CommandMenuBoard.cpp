/*
 * Drives a menu button through its states by tweening a single hinge angle. Initialize builds the
 * hinges, and DoLayout sets them at a pole and folds the board away. Show then swings the board
 * in, and a touch or the back key goes through Activate to Hide, whose tween reports the command
 * to the parent menu when it ends. The state gates these steps: a swing already under way is not
 * started a second time.
 */
#include "menus/CommandMenuBoard.h"

#include <string>

#include "core/SoundSource.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Tween.h"
#include "platform/render/TextMesh.h"

namespace fw::menus {

namespace {

constexpr const char* kHingeSystemTemplate = "Menus/HingeSystem";

}  // namespace

void CommandMenuBoard::Initialize(Menu* parentMenu, const IconTemplate* iconTemplate, Menu::Command command) {
    MenuBoard::Initialize(parentMenu, iconTemplate, MenuCommandName(command));
    // Multiplies the icon's present scale, so scaling the same icon twice would leave it at 0.64
    // instead of 0.8.
    if (GameObject* i = icon_.get()) i->transform().SetLocalScale(i->transform().localScale() * kIconScale);
    eCommand = command;
    answersBackKey = command == Menu::Command::Back || command == Menu::Command::Resume;
    Transform* panel = transform().Find("Panel");
    boardGO_ = panel ? &panel->gameObject() : nullptr;
    GameObject* hinges = engine().Instantiate(kHingeSystemTemplate, transform().position(), transform().rotation());
    hingeSystemGO = hinges;
    Transform* leaf = hinges ? hinges->transform().Find("PoleHinge/PanelHinge") : nullptr;
    panelHingeTransform = leaf ? &leaf->gameObject() : nullptr;
    GameObject* slider = parentMenu ? parentMenu->menuSliderTransform() : nullptr;
    if (hinges && slider) hinges->transform().SetParent(&slider->transform(), true);
    // If the template has no leaf, the board goes straight on the slider and can still be laid out
    // and chosen.
    if (leaf) {
        transform().SetParent(leaf, true);
    } else {
        AttachToSlider();
    }
    hitSound = MenuSound("HitBoard");
    flapInSound = MenuSound("FlapIn");
    flapOutSound = MenuSound("FlapOut");
}

void CommandMenuBoard::SetAngle(float degrees) {
    // Stored even when there is no leaf to turn, so a tween of the angle still runs to its end and
    // reports the command.
    angle_ = degrees;
    if (GameObject* leaf = panelHingeTransform.get()) leaf->transform().SetLocalRotation(math::AngleAxis(degrees, math::kUp));
}

void CommandMenuBoard::DoLayout(int index, float& y) {
    // The board leaves its leaf at rest, so that its pose on the slider is the pose it hangs in.
    engine().tweens().StopAll(gameObject());
    SetAngle(0.0f);
    AttachToSlider();
    MenuBoard::DoLayout(index, y);
    isLeftHinge = index % 2 == 0;
    Menu* menu = parentMenu();
    GameObject* pole = menu ? (isLeftHinge ? menu->leftPoleTransform() : menu->rightPoleTransform()) : nullptr;
    GameObject* hinges = hingeSystemGO.get();
    GameObject* leaf = panelHingeTransform.get();
    if (hinges) {
        Transform& h = hinges->transform();
        // The half turn about z points the hinge's x and up axes the other way. The leaf then
        // reaches out to the opposite side, and the same positive angle swings it in the opposite
        // sense, so both sides can share one hidden angle.
        h.SetLocalRotation(isLeftHinge ? math::Euler(0.0f, 0.0f, 180.0f) : math::kIdentity);
        if (pole) {
            const Vector3& p = pole->transform().localPosition();
            // The pole gives x and z and the board gives its height, so the base layout has to
            // come first.
            h.SetLocalPosition({p.x, transform().localPosition().y, p.z});
        } else {
            Log::Error("pole not found");
        }
    }
    // Done only once the hinges stand at their pole: parented earlier, the board would be carried
    // along when they move.
    if (leaf) transform().SetParent(&leaf->transform(), true);
    Hide(true);
}

void CommandMenuBoard::Show(float delay, bool immediately) {
    if (state_ == State::Shown) return;
    Tweens& tweens = engine().tweens();
    if (immediately) {
        tweens.StopAll(gameObject());
        SetAngle(hingeShownAngle);
        state_ = State::Shown;
        return;
    }
    if (state_ == State::FlappingIn) return;
    tweens.StopAll(gameObject());
    TweenOptions options;
    options.duration = kFlapInDuration;
    options.delay = delay;
    options.ease = Ease::SmoothElasticOut;
    // The completion holds a Ref and tests it, because the board may be destroyed before its swing
    // ends.
    Ref<CommandMenuBoard> self(this);
    options.onComplete = [self] {
        if (!self) return;
        if (Menu* menu = self->parentMenu()) menu->OnCommandBoardFlappedIn(self.get());
        self->state_ = State::Shown;
    };
    tweens.Float(
        gameObject(), this, "angle", [this] { return angle_; }, [this](float v) { SetAngle(v); }, hingeShownAngle,
        std::move(options));
    PlaySound(flapInSound);
    state_ = State::FlappingIn;
}

void CommandMenuBoard::Hide(bool immediately) {
    if (state_ == State::Hidden) return;
    Tweens& tweens = engine().tweens();
    if (immediately) {
        tweens.StopAll(gameObject());
        SetAngle(hingeHiddenAngle);
        state_ = State::Hidden;
        return;
    }
    if (state_ == State::FlappingOut) return;
    PlaySound(flapOutSound);
    tweens.StopAll(gameObject());
    TweenOptions options;
    options.duration = kFlapOutDuration;
    options.ease = Ease::Linear;
    Ref<CommandMenuBoard> self(this);
    options.onComplete = [self] {
        if (!self) return;
        // Set before the report, so that whatever the menu does in OnOptionChosen finds this board
        // already hidden.
        self->state_ = State::Hidden;
        // Only a board's activation flaps it out: the end of every flap-out is a choice.
        if (Menu* menu = self->parentMenu()) menu->OnOptionChosen(self->eCommand);
    };
    tweens.Float(
        gameObject(), this, "angle", [this] { return angle_; }, [this](float v) { SetAngle(v); }, hingeHiddenAngle,
        std::move(options));
    state_ = State::FlappingOut;
}

bool CommandMenuBoard::ProcessTouchBegan(int /*fingerId*/, const Vector3& /*hitPosition*/,
                                         GameObject* /*touchedObject*/) {
    // A board still swinging in can be tapped, so the player need not wait out the 1.5 seconds.
    // One that is hidden or already leaving lets the touch pass.
    if (state_ != State::Shown && state_ != State::FlappingIn) return false;
    Activate();
    return true;
}

void CommandMenuBoard::Activate() {
    engine().tweens().StopAll(gameObject());
    // Touches stop before the flap-out starts, so that no second board is tapped during the 0.2
    // seconds before the command is reported.
    if (Menu* menu = parentMenu()) menu->SetIsInteractionAllowed(false);
    Hide(false);
    PlaySound(hitSound);
}

void CommandMenuBoard::Update() {
    if (!answersBackKey) return;
    if (state_ != State::Shown && state_ != State::FlappingIn) return;
    // The press, not the hold: a back key held down does not run on through the next menu's Back.
    if (engine().input().backKeyDown()) Activate();
}

void CommandMenuBoard::DestroyBoard() {
    GameObject* hinges = hingeSystemGO.get();
    // Read before anything is destroyed. A board hanging on the hinges goes with them; one on the
    // slider needs a Destroy of its own.
    const bool onHinges = hinges && transform().IsChildOf(hinges->transform());
    if (hinges) engine().Destroy(hinges);
    if (!onHinges) engine().Destroy(&gameObject());
}


}  // namespace fw::menus

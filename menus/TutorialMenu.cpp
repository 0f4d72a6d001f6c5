/*
 * Shows the message that belongs to a tutorial state. Awake only prepares the menu; the caller
 * then gives it a state, and SetState looks up title and text in a table and adds the boards.
 * TextKeyFor picks the wording for the controls in use and also serves the film menu.
 */
#include "menus/TutorialMenu.h"

#include <array>

#include "core/ConfigurationManager.h"
#include "core/Singletons.h"
#include "menus/GUIManager.h"
#include "platform/GameObject.h"

namespace fw::menus {

namespace {

struct Message {
    TutorialState state;
    const char* title;
    const char* text;
};
// States without an entry, such as ShootingBoar, get no boards.
constexpr std::array<Message, 5> kMessages = {{
    {TutorialState::ShowingHitTheDeer, "ShootTheDeer", "TryToHitTheDeerTarget"},
    {TutorialState::DeerInjured, "YouHitIt!", "KeepShootingTheDeerUntilItFlapsBack"},
    {TutorialState::DeerKilled, "WellDone!", "YouTookDownTheFirstTarget"},
    {TutorialState::BoarKilled, "Excellent!", "TiltTheDeviceUpAndToTheRight"},
    {TutorialState::GoatKilled, "Congrats!", "YouHaveCompletedTheTutorial"},
}};

// Texts that speak of fingers and tilting have a wording for the mouse and one for finger aiming.
struct Wording {
    std::string_view key;
    std::string_view mouse;   // under mouse controls
    std::string_view finger;  // finger aiming on a touch screen; empty: the key's own text
};
constexpr std::array<Wording, 4> kWordings = {{
    {"HowToShoot", "HowToShoot_Mouse", ""},
    {"TryToHitTheDeerTarget", "TryToHitTheDeerTarget_Mouse", ""},
    {"YouTookDownTheFirstTarget", "YouTookDownTheFirstTarget_Mouse", "YouTookDownTheFirstTarget_Finger"},
    {"TiltTheDeviceUpAndToTheRight", "TiltTheDeviceUpAndToTheRight_Mouse", "TiltTheDeviceUpAndToTheRight_Finger"},
}};

}  // namespace

void TutorialMenu::Awake() {
    MenuAwake();
    gameObject().SetName("Tutorial Menu");
}

// The result views either a literal in the table or the caller's own key, so the key's characters
// must outlive it.
std::string_view TutorialMenu::TextKeyFor(std::string_view key) {
    const GUIManager* gui = core::Singletons::guiManager();
    const bool mouse = gui && gui->useEditorControls;
    const bool finger = !core::ConfigurationManager::Instance().isTiltControl();
    for (const Wording& w : kWordings) {
        if (w.key != key) continue;
        // Mouse controls win over finger aiming: "YouTookDownTheFirstTarget" gives its "_Mouse"
        // key even with tilt off. Without the mouse it then gives "_Finger", while "HowToShoot",
        // with no finger wording, stays as it is.
        if (mouse) return w.mouse;
        if (finger && !w.finger.empty()) return w.finger;
        break;
    }
    return key;
}

// Boards are added, not replaced, so each menu should get its state once.
void TutorialMenu::SetState(TutorialState state) {
    for (const Message& m : kMessages) {
        if (m.state != state) continue;
        AddStaticMenuBoard(IconType::None, m.title, Size::Small);
        AddStaticMenuBoard(IconType::None, TextKeyFor(m.text), Size::Medium);
        AddCommandMenuBoard(IconType::Ok, Command::Ok);
        return;
    }
}

}  // namespace fw::menus

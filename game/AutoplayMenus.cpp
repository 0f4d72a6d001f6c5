/*
 * Taps through whatever menu is waiting, one small step per call. Step presses on the board of the
 * command that ChooseMenuCommand picked, lifts on the next call, then sits out a pause before it
 * looks at the menus again. The press and the pause are kept in members between calls, so Step has
 * to go on being called for a tap to be finished.
 */
#include "game/AutoplayMenus.h"

#include "core/ConfigurationManager.h"
#include "core/Singletons.h"
#include "menus/CommandMenuBoard.h"
#include "menus/GUIManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ScriptedInput.h"
#include "platform/render/Camera.h"

namespace fw::game {

namespace {

using menus::Menu;
using Command = Menu::Command;

// The level commands in the order the opponents come.
constexpr struct {
    Command command;
    core::Level level;
} kOpponents[] = {
    {Command::WilburTheNovice, core::Level::Wilbur},   {Command::BjornTheMighty, core::Level::Bjorn},
    {Command::FitzroyTheSwift, core::Level::Fitzroy},  {Command::AlbertTheAccurate, core::Level::Albert},
    {Command::LeonardTheAble, core::Level::Leonard},
};

// The first opponent offered whose second stage is not beaten yet; the last one offered otherwise.
Command NextOpponent(const Menu& menu) {
    const core::ConfigurationManager& config = core::ConfigurationManager::Instance();
    Command last = Command::None;
    // Opponents not on the menu are passed over before the configuration is asked. If none is on
    // it, last stays None, and that lets ChooseMenuCommand go on to its final group.
    for (const auto& o : kOpponents) {
        if (!menu.FindCommandBoard(o.command)) continue;
        if (!config.GetIsBeaten(o.level, core::Stage::Two)) return o.command;
        last = o.command;
    }
    return last;
}

}  // namespace

Menu::Command ChooseMenuCommand(const Menu& menu) {
    for (Command c : {Command::RightHanded, Command::Later, Command::Ok, Command::Continue}) {
        if (menu.FindCommandBoard(c)) return c;
    }
    if (const Command opponent = NextOpponent(menu); opponent != Command::None) return opponent;
    for (Command c : {Command::NewGame, Command::Resume, Command::Back}) {
        if (menu.FindCommandBoard(c)) return c;
    }
    return Command::None;
}

void AutoplayMenus::Lift(ScriptedInput& input) {
    // mouse_ was set at the press, so the release matches it even if the control setting has
    // changed since.
    if (mouse_) {
        input.ReleaseMouse(MouseButton::Left);
    } else {
        input.FingerUp(kFingerId);
    }
    down_ = false;
}

bool AutoplayMenus::Step(Engine& engine, ScriptedInput& input) {
    if (down_) {
        Lift(input);
        return true;
    }
    // The pause runs only after the lift: a tap on call 0 is lifted on call 1, calls 2 to 31 wait,
    // and call 32 searches the menus again.
    if (wait_ > 0) {
        --wait_;
        return true;
    }
    Menu* menu = engine.FindObjectOfType<Menu>([](const Menu& m) {
        return m.state() == Menu::State::Shown && m.isInteractionAllowed() && !m.commandBoards().empty();
    });
    if (!menu) return false;
    const Command choice = ChooseMenuCommand(*menu);
    menus::CommandMenuBoard* board = menu->FindCommandBoard(choice);
    const Camera* camera = menu->menuCamera();
    if (!board || !board->boardGO() || !camera) {
        if (reportedNoAnswer_ != menu->gameObject().name()) {
            reportedNoAnswer_ = menu->gameObject().name();
            Log::Warning("Autoplay: no answer for \"" + reportedNoAnswer_ + "\"");
        }
        return true;
    }
    const Vector3 at = camera->WorldToScreenPoint(board->boardGO()->transform().position());
    const Vector2 point(at.x, at.y);
    const menus::GUIManager* gui = core::Singletons::guiManager();
    mouse_ = gui ? gui->useEditorControls : engine.input().mouseControls();
    if (mouse_) {
        // The pointer moves to the board before the button goes down, so that the click lands
        // there.
        input.MoveMouse(point);
        input.PressMouse(MouseButton::Left);
    } else {
        input.FingerDown(kFingerId, point);
    }
    down_ = true;
    wait_ = kRetryFrames;
    // This counts taps, so a menu that needs a second try adds two.
    ++answered_;
    return true;
}

}  // namespace fw::game

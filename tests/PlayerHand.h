#pragma once
// A person's hand on the running game: it looks for the menu that waits for a choice, reads which
// boards it offers, and taps a board where it shows on the screen (with a finger, or a click under
// mouse controls), presses the pause button or the back key. Everything goes in through the scripted
// input, so the game sees exactly what it would see from a person.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Singletons.h"
#include "menus/CommandMenuBoard.h"
#include "menus/GUIManager.h"
#include "menus/IngameMenu.h"
#include "menus/Menu.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ScriptedInput.h"
#include "platform/render/Camera.h"

namespace fw::test {

class PlayerHand {
public:
    static constexpr int kFinger = 7;  // clear of the bow's fingers

    explicit PlayerHand(Engine& engine) : engine_(engine) {
        input_ = engine.GetSystem<ScriptedInput>();
        if (!input_) input_ = engine.AddSystem(std::make_unique<ScriptedInput>(engine.input()));
    }

    // A menu shown and taking touches, with boards to choose from (the one of that object name, when
    // given); null while there is none.
    menus::Menu* WaitingMenu(const std::string& name = {}) const {
        return engine_.FindObjectOfType<menus::Menu>([&name](const menus::Menu& m) {
            return m.state() == menus::Menu::State::Shown && m.isInteractionAllowed() && !m.commandBoards().empty() &&
                   (name.empty() || m.gameObject().name() == name);
        });
    }
    // Steps until a menu of this object name ("MainMenu", "Pause Menu", ...) waits for a choice.
    menus::Menu* WaitFor(const std::string& name, float maxSeconds = 20.0f) {
        menus::Menu* found = nullptr;
        Run([&] { return (found = WaitingMenu(name)) != nullptr; }, maxSeconds);
        return found;
    }
    // The commands of a menu's boards, in their order.
    static std::vector<menus::Menu::Command> Offered(const menus::Menu& menu) {
        std::vector<menus::Menu::Command> commands;
        for (const auto& b : menu.commandBoards()) {
            if (b) commands.push_back(b->eCommand);
        }
        return commands;
    }
    // Where a board's panel shows on the screen.
    static Vector2 ScreenOf(const menus::MenuBoard& board) {
        const Vector3 at = board.parentMenu()->menuCamera()->WorldToScreenPoint(board.boardGO()->transform().position());
        return {at.x, at.y};
    }

    // Touches (or clicks) the board of that command where it shows and steps until the menu has taken
    // it; false when the menu does not offer it or the touch missed.
    bool Choose(menus::Menu& menu, menus::Menu::Command command) {
        menus::CommandMenuBoard* board = menu.FindCommandBoard(command);
        if (!board) return false;
        Touch(ScreenOf(*board));
        Ref<menus::Menu> chosen(&menu);
        return Run([&] { return !chosen || !chosen->isInteractionAllowed(); }, 1.0f);
    }
    // Waits for the named menu, then chooses the command in it.
    bool ChooseIn(const std::string& menuName, menus::Menu::Command command, float maxSeconds = 20.0f) {
        menus::Menu* menu = WaitFor(menuName, maxSeconds);
        return menu && Choose(*menu, command);
    }
    // Touches the pause button of the bar in view; false without one shown.
    bool PressPauseButton() {
        menus::IngameMenu* bar = menus::IngameMenu::instance();
        if (!bar || bar->state() != menus::IngameMenu::State::Shown || !bar->pauseButtonTransform) return false;
        const Vector3 at = bar->menuCamera->WorldToScreenPoint(bar->pauseButtonTransform->transform().position());
        Touch({at.x, at.y});
        return true;
    }
    // The back key (Escape) down for a frame.
    void PressBack() { input_->TapKey(Key::Escape); }

    // Steps the engine until the condition holds; false if it has not within the time.
    bool Run(const std::function<bool()>& condition, float maxSeconds) {
        for (int i = 0; i < int(maxSeconds * 60.0f); ++i) {
            if (condition()) return true;
            engine_.Step(1.0f / 60.0f);
        }
        return condition();
    }

    ScriptedInput& input() { return *input_; }

private:
    // Down now, up in the next frame: with the left button under mouse controls, else a finger.
    void Touch(const Vector2& at) {
        const menus::GUIManager* gui = core::Singletons::guiManager();
        const bool mouse = gui ? gui->useEditorControls : engine_.input().mouseControls();
        if (mouse) {
            input_->MoveMouse(at);
            input_->PressMouse(MouseButton::Left);
            input_->After(1, [](ScriptedInput& in) { in.ReleaseMouse(MouseButton::Left); });
        } else {
            input_->Tap(kFinger, at);
        }
    }

    Engine& engine_;
    ScriptedInput* input_ = nullptr;
};

}  // namespace fw::test

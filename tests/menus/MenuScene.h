#pragma once
// A menu on its own, headless: the menus' templates, physics for the touch rays, a recording sound
// output, a game camera for the menu to take, and a fresh settings store in a temporary folder. Touches
// go in through the scripted input, frame by frame, at 1/60 s.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "TempFolder.h"
#include "core/ConfigurationManager.h"
#include "core/TranslationManager.h"
#include "game/MenuLook.h"
#include "game/MenuParts.h"
#include "game/MenuTemplates.h"
#include "menus/CommandMenuBoard.h"
#include "menus/Menu.h"
#include "menus/MenuBoard.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ScriptedInput.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingBackend.h"
#include "platform/null/NullRenderBackend.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "SettingsFolder.h"

namespace fw::test {

// A parent that writes down what its child menus report.
class RecordingParent : public Component, public menus::IMenuParent {
public:
    void OnChildMenuFinished(menus::MenuCommand command) override {
        finished.push_back(command);
        ++reports;
    }
    void OnChildMenuQuit() override { ++quits; }
    std::vector<menus::MenuCommand> finished;
    int reports = 0;
    int quits = 0;
};

class MenuScene {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    MenuScene() {
        UseSettingsIn(folder.path());
        engine.AddSystem(std::make_unique<RenderSystem>(std::make_unique<NullRenderBackend>()));
        audio = engine.AddSystem(std::make_unique<AudioSystem>(AudioOptions{AudioOutput::Recording}));
        input = engine.AddSystem(std::make_unique<ScriptedInput>(engine.input()));
        Physics::Attach(engine);
        core::TranslationManager::Instance().LoadLanguage("English", engine.resources());
        game::RegisterMenuTemplates(engine);
        GameObject* camera = engine.CreateGameObject("GameCamera");
        camera->AddComponent<Camera>();
        gameCamera = &camera->transform();
        parent = engine.CreateGameObject("Parent")->AddComponent<RecordingParent>();
    }
    ~MenuScene() { core::ConfigurationManager::Reset(); }

    // A menu object with every part, awake (T's own boards added), its parent the recording one.
    template <typename T = menus::Menu>
    T* MakeMenu(const char* name = "TestMenu") {
        GameObject* g = engine.CreateGameObject(name);
        game::BuildMenuParts(engine, *g, look.Get());
        T* menu = g->AddComponent<T>();
        menu->SetMenuParent(parent);
        menu->SetCameraTransform(gameCamera);
        return menu;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kFrame);
    }
    void Seconds(float s) { Frames(int(s * 60.0f + 0.5f)); }
    bool RunUntil(const std::function<bool()>& condition, float maxSeconds = 5.0f) {
        for (int i = 0; i < int(maxSeconds * 60.0f); ++i) {
            if (condition()) return true;
            engine.Step(kFrame);
        }
        return condition();
    }
    bool ShowAndWait(menus::Menu& menu) {
        menu.Show(0.0f, {});
        return RunUntil([&] { return menu.state() == menus::Menu::State::Shown; });
    }

    // Where the board's panel shows on the screen, through its menu's camera.
    static Vector2 ScreenOf(const menus::MenuBoard& board) {
        const Vector3 at = board.parentMenu()->menuCamera()->WorldToScreenPoint(board.boardGO()->transform().position());
        return {at.x, at.y};
    }
    // A point a fraction of the panel's half width to the side, as the player sees it (+1: right edge).
    static Vector2 ScreenOfSide(const menus::MenuBoard& board, float side) {
        const Transform& t = board.transform();
        // The menu camera looks at the column from +z: the player's right is the slider's -x.
        const Vector3 world = t.parent()->TransformPoint(t.localPosition() + Vector3(-side * 0.8f, 0.0f, 0.0f));
        const Vector3 at = board.parentMenu()->menuCamera()->WorldToScreenPoint(world);
        return {at.x, at.y};
    }
    // A touch that begins now and ends in the next frame.
    void Tap(const Vector2& at, int finger = 0) { input->Tap(finger, at); }
    void Tap(const menus::MenuBoard& board, int finger = 0) { Tap(ScreenOf(board), finger); }
    int Plays(std::string_view clip) const {
        int n = 0;
        for (const auto& play : audio->recorder()->plays()) n += play.clip == clip;
        return n;
    }

    TempFolder folder;  // made first, removed last
    Engine engine;
    AudioSystem* audio = nullptr;
    ScriptedInput* input = nullptr;
    Transform* gameCamera = nullptr;
    RecordingParent* parent = nullptr;
    game::MenuLookCache look;
};

}  // namespace fw::test

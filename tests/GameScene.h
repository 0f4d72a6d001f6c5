#pragma once
// The whole persistent scene on the headless backend, with a fresh settings store in a temporary
// folder, stepped with a fixed frame time.

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "core/ConfigurationManager.h"
#include "core/GameManager.h"
#include "core/LevelsManager.h"
#include "core/Singletons.h"
#include "core/TextFormat.h"
#include "core/TranslationManager.h"
#include "game/PersistentScene.h"
#include "menus/GUIManager.h"
#include "menus/ScreenFader.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/null/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "shooting/ArcherPlayer.h"
#include "targets/ArrowTarget.h"
#include "targets/ITargetSpawner.h"
#include "shooting/ArrowControls.h"
#include "targets/ComputerArcher.h"
#include "SettingsFolder.h"

namespace fw::test {

inline constexpr float kFrame = 1.0f / 60.0f;

// A target that stays until a test raises its events.
class StandingTarget : public targets::ArrowTarget {
public:
    void Activate() override { ++activations; }
    void Reset() override {
        ArrowTarget::Reset();
        ++resets;
    }
    float GetEndViewDistance() const override { return 10.0f; }
    targets::HitSoundType GetMaterialType() const override { return targets::HitSoundType::Wood; }
    float GetStartViewDistance() const override { return 5.0f; }
    Vector3 GetViewTargetPoint(const Vector3& arrowTop) const override { return arrowTop; }
    float GetZoomOutSpeed() const override { return 0.4f; }
    bool KeepWatching(float timeSinceHit) const override { return timeSinceHit < 0.5f; }
    bool OnDirectArrowHit(const RaycastHit& /*hit*/, float /*arrowSpeed*/, const Vector3& /*arrowDirection*/,
                          shooting::Archer* /*archer*/, int& score) override {
        score = 0;
        return false;
    }
    int activations = 0;
    int resets = 0;
};

// A spawner whose answer the test sets.
class TestSpawner : public Component, public targets::ITargetSpawner {
public:
    bool HasMoreTargetsToSpawn() override { return hasMore; }
    bool hasMore = true;
};

class GameScene {
public:
    // Settings to start from, applied before the scene wakes.
    using Prepare = std::function<void(core::ConfigurationManager&)>;

    // controls: mouse and keys standing in for the fingers, or real touches (the scene reads it as it
    // wakes).
    explicit GameScene(const Prepare& prepare = {}, ControlScheme controls = ControlScheme::Auto) {
        UseSettingsIn(folder.path());
        if (prepare) prepare(config());
        engine.input().SetControlScheme(controls);
        engine.AddSystem(std::make_unique<RenderSystem>(std::make_unique<NullRenderBackend>()));
        game::BuildPersistentScene(engine);
    }
    ~GameScene() { core::ConfigurationManager::Reset(); }

    core::ConfigurationManager& config() { return core::ConfigurationManager::Instance(); }
    core::LevelsManager& levels() { return *core::Singletons::levelsManager(); }
    core::GameManager& game() { return *core::Singletons::gameManager(); }
    menus::GUIManager& gui() { return *core::Singletons::guiManager(); }
    menus::ScreenFader& fader() { return *menus::ScreenFader::instance(); }
    shooting::ArcherPlayer& player() { return *shooting::ArcherPlayer::instance(); }
    targets::ComputerArcher& opponent() { return *levels().opponent; }
    static std::string Text(std::string_view key) { return core::TranslationManager::Instance().GetText(key); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kFrame);
    }
    void Seconds(float s) { Frames(int(s * 60.0f + 0.5f)); }
    // Steps until the condition holds; false if it has not within the time.
    bool RunUntil(const std::function<bool()>& condition, float maxSeconds = 30.0f) {
        for (int i = 0; i < int(maxSeconds * 60.0f); ++i) {
            if (condition()) return true;
            engine.Step(kFrame);
        }
        return condition();
    }

    // Marks every first-time menu answered, so that stages start at once.
    static void AnswerFirstTimeMenus(core::ConfigurationManager& c) {
        c.SetHasShownTutorial(true);
        c.SetAskedHandedness(true);
        c.SetHasShownKeepTargetUpTip(true);
        c.SetHasShownFingerControlTip(true);
    }

    // A target in the persistent scene, so that it outlives level changes; it registers next frame.
    StandingTarget* AddTarget(const std::string& name = "Target") {
        return engine.CreateGameObject(name)->AddComponent<StandingTarget>();
    }

    // Every level's scene as a bare range without boards, for tests of the stage flow whose only
    // targets are their own.
    void UseBareRanges() {
        for (core::Level level : core::kAllLevels) {
            const std::string name(core::LevelName(level));
            engine.RegisterScene(name, [name](Engine& e, Scene&) { e.CreateGameObject(name + "Range"); });
        }
    }

    // Loads the level and steps until its stage runs.
    bool PlayStage(core::Level level, core::Stage stage) {
        levels().LoadLevel(level, stage);
        return RunUntil([this] { return game().isStageActive() && !game().isPaused(); });
    }

    TempFolder folder;  // made first, removed last
    Engine engine;
};

}  // namespace fw::test

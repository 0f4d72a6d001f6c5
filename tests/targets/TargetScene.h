#pragma once
// A small persistent scene for the target and opponent tests: the stage flow, the level catalogue,
// the score-text manager, camera, pools and a score bar that records what reaches it, on the
// headless backends with real physics. Boards are built from plain box colliders.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../TempFolder.h"
#include "core/CameraManager.h"
#include "core/ConfigurationManager.h"
#include "core/GameManager.h"
#include "core/Level.h"
#include "core/LevelsManager.h"
#include "core/SoundSource.h"
#include "core/TranslationManager.h"
#include "menus/IngameMenu.h"
#include "platform/Engine.h"
#include "platform/Animation.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "shooting/ArcherPlayer.h"
#include "shooting/ArcherPosition.h"
#include "targets/AnimalFlipBoardTarget.h"
#include "targets/ComputerArcher.h"
#include "targets/OpponentWidget.h"
#include "targets/ObjectPool.h"
#include "targets/PoolableObject.h"
#include "targets/ScoreText.h"
#include "targets/ScoreTextManager.h"

namespace fw::targets::test {

inline constexpr float kFrame = 1.0f / 60.0f;

// The score bar: keeps every addition.
class RecordingBar : public menus::IngameMenu {
public:
    void AddToAllyScore(int score) override {
        ally += score;
        allyAdds.push_back(score);
    }
    void AddToOpponentScore(int score) override {
        opponent += score;
        opponentAdds.push_back(score);
    }
    int ally = 0;
    int opponent = 0;
    std::vector<int> allyAdds, opponentAdds;
};

// An archer that only scores (a hand standing in for the bow or the opponent).
class TestArcher : public shooting::Archer {};

// "Tests/ScoreText": a pooled text with its "TextMesh" and "TextMeshShadow" children.
void RegisterScoreTextTemplate(Engine& engine);
// The arrows' surroundings: their templates, the arrow set, sound and chase-camera pools, effects.
void AddShootingParts(Engine& engine);
// Points the resources at a folder of their own holding one face sheet, "Opponents/<level>/boardFaces".
void UseFaceSheetOf(Engine& engine, const std::filesystem::path& folder, core::Level level);
// The opponent's portrait: an OpponentWidget over a quad with its own material.
OpponentWidget* MakePortrait(Engine& engine);

class TargetScene : public ::testing::Test {
protected:
    TargetScene() {
        Log::SetEchoToStderr(false);
        Random::Seed(1234);
        core::ConfigurationManager::Setup setup;
        setup.dataFolder = folder.path();
        core::ConfigurationManager::Reset(std::move(setup));
        core::TranslationManager::Instance().LoadLanguage("English", engine.resources());
        Physics::Attach(engine);
        RegisterScoreTextTemplate(engine);
        AddShootingParts(engine);

        levelsGO = engine.CreateGameObject("LevelsManager");
        levels = levelsGO->AddComponent<core::LevelsManager>();
        levels->SetEnabled(false);  // the catalogue only: no menus, no level loading
        levels->level = core::Level::Bjorn;

        GameObject* mainCam = engine.CreateGameObject("Main Camera");
        mainCam->SetTag("MainCamera");
        mainCamera = mainCam->AddComponent<Camera>();
        engine.CreateGameObject("CameraManager")->AddComponent<core::CameraManager>();

        GameObject* textCam = engine.CreateGameObject("ScoreTextCamera");
        textCam->transform().SetPositionAndRotation({0, -100, 0}, math::Euler(0, 180, 0));
        textCamera = textCam->AddComponent<Camera>();

        scoreTexts = engine.CreateGameObject("ScoreTextManager")->AddComponent<ScoreTextManager>();
        playerPool = engine.CreateGameObject("PlayerScoreTextPool")->AddComponent<ObjectPool>("Tests/ScoreText");
        opponentPool = engine.CreateGameObject("OpponentScoreTextPool")->AddComponent<ObjectPool>("Tests/ScoreText");

        bar = engine.CreateGameObject("Ingame Full Menu")->AddComponent<RecordingBar>();
        menus::IngameMenu::SetInstance(bar);
        bar->playerScoreScreenPosition = {100, 500, 2};
        bar->opponentScoreScreenPosition = {860, 500, 2};

        // The player's position looks along +z; its archer stands at the origin.
        GameObject* playerPos = engine.CreateGameObject("PlayerPosition");
        playerPosition = playerPos->AddComponent<shooting::ArcherPosition>();
        GameObject* playerGO = engine.CreateGameObject("Player", &playerPos->transform());
        player = playerGO->AddComponent<shooting::ArcherPlayer>();
        player->archerPosition = playerPosition;

        gameManager = engine.CreateGameObject("GameManager")->AddComponent<core::GameManager>();
        gameManager->playerArcherPosition = playerPosition;
        gameManager->minHorizAngle = -180.0f;
        gameManager->maxHorizAngle = 180.0f;
    }
    ~TargetScene() override { core::ConfigurationManager::Reset(); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kFrame);
    }
    void StepSeconds(float seconds) { Step(int(seconds / kFrame + 0.5f)); }
    // Starts the stage: targets activated, the opponent started, play unpaused.
    void ActivateStage() {
        Step();  // every component started: the stage flow has found its archers
        gameManager->ActivateLevel();
        Step();
    }

    // A board named name standing at position: a root object with the board under it, a 1×2×0.2 box.
    // With a path, the root carries an Animation playing it.
    AnimalFlipBoardTarget* MakeBoard(const std::string& name, const Vector3& position,
                                     AnimalFlipBoardTarget::Axis axis = AnimalFlipBoardTarget::Axis::x,
                                     AnimationClipPtr path = nullptr);
    // An archer at position whose shooting place has the default radii.
    TestArcher* MakeArcher(const Vector3& position, bool isPlayer) {
        GameObject* pos = engine.CreateGameObject("Position");
        pos->transform().SetPosition(position);
        auto* place = pos->AddComponent<shooting::ArcherPosition>();
        GameObject* g = engine.CreateGameObject("Archer", &pos->transform());
        auto* archer = g->AddComponent<TestArcher>();
        archer->isPlayer = isPlayer;
        archer->archerPosition = place;
        return archer;
    }
    // The computer opponent standing at position, deployed there, with its voices and bow sounds
    // (each a one-second clip, so that a test can see which one plays).
    ComputerArcher* MakeOpponent(const Vector3& position);
    // The names of the opponent's sound sources that are playing now.
    std::vector<std::string> PlayingSounds() const;
    void StopSounds();
    static RaycastHit HitAt(const Vector3& point) {
        RaycastHit hit;
        hit.point = point;
        hit.normal = {0, 0, -1};
        return hit;
    }

    fw::test::TempFolder folder;
    Engine engine;
    GameObject* levelsGO = nullptr;
    core::LevelsManager* levels = nullptr;
    Camera* mainCamera = nullptr;
    Camera* textCamera = nullptr;
    ScoreTextManager* scoreTexts = nullptr;
    ObjectPool* playerPool = nullptr;
    ObjectPool* opponentPool = nullptr;
    RecordingBar* bar = nullptr;
    shooting::ArcherPosition* playerPosition = nullptr;
    shooting::ArcherPlayer* player = nullptr;
    core::GameManager* gameManager = nullptr;
    std::vector<Ref<core::SoundSource>> opponentSounds;
};

}  // namespace fw::targets::test

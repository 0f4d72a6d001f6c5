#pragma once
// A headless range for the shooting tests: the persistent scene's managers, pools and effects, the
// shooting templates, physics, scripted input and a settings store in a temporary folder.

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "core/ArrowManager.h"
#include "core/CameraManager.h"
#include "core/ConfigurationManager.h"
#include "core/GameManager.h"
#include "core/LevelsManager.h"
#include "core/TimeManager.h"
#include "game/ShootingTemplates.h"
#include "menus/GUIManager.h"
#include "menus/IngameMenu.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ScriptedInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "shooting/ArcherPlayer.h"
#include "shooting/ArcherPosition.h"
#include "shooting/ArrowControls.h"
#include "targets/ArrowTarget.h"
#include "targets/ObjectPool.h"

namespace fw::test {

// A target whose answers the test sets: a fixed score per hit credited to the archer, killed or not,
// its material, whether the arrow stays visible and how long a hit is watched.
class ScriptedTarget : public targets::ArrowTarget {
public:
    bool OnDirectArrowHit(const RaycastHit& /*hit*/, float arrowSpeed, const Vector3& /*arrowDirection*/,
                          shooting::Archer* archer, int& score) override {
        ++hits;
        lastHitSpeed = arrowSpeed;
        score = pointsPerHit;
        if (archer) archer->ScoreHit(score);
        return killedByHit;
    }
    targets::HitSoundType GetMaterialType() const override { return materialType; }
    bool ShouldShowStuck() const override { return showStuck; }
    bool KeepWatching(float timeSinceHit) const override { return timeSinceHit < watchTime; }
    float GetStartViewDistance() const override { return startViewDistance; }
    float GetEndViewDistance() const override { return endViewDistance; }
    float GetZoomOutSpeed() const override { return 0.4f; }
    Vector3 GetViewTargetPoint(const Vector3& /*arrowTop*/) const override { return transform().position(); }

    targets::HitSoundType materialType = targets::HitSoundType::Wood;
    bool showStuck = true;
    float watchTime = 2.0f;             // doubled-clock seconds a hit is watched
    int pointsPerHit = 10;
    bool killedByHit = true;
    float startViewDistance = 1.0f;     // units from the hit the camera starts
    float endViewDistance = 3.0f;       // units from the hit the camera backs off to
    int hits = 0;
    float lastHitSpeed = 0.0f;
};

class ShootingScene : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    ShootingScene() {
        core::ConfigurationManager::Setup setup;
        setup.dataFolder = folder.path();
        core::ConfigurationManager::Reset(std::move(setup));
        core::ConfigurationManager::Instance().SetHasShownTutorial(true);  // no tutorial load on start
        Physics::Attach(engine);
        script = engine.AddSystem(std::make_unique<ScriptedInput>(engine.input()));
        game::RegisterShootingTemplates(engine);

        levels = engine.CreateGameObject("LevelsManager")->AddComponent<core::LevelsManager>();
        gameManager = engine.CreateGameObject("GameManager")->AddComponent<core::GameManager>();
        gameManager->windDirection = Vector3(1, 0, 0);
        gui = engine.CreateGameObject("GUIManager")->AddComponent<menus::GUIManager>();
        gui->useFOVChange = true;
        arrows = engine.CreateGameObject("ArrowManager")->AddComponent<core::ArrowManager>();
        engine.CreateGameObject("ArrowSoundsPool")->AddComponent<targets::ObjectPool>(game::kArrowSoundsTemplate);
        engine.CreateGameObject("ArrowFollowCameraPool")
            ->AddComponent<targets::ObjectPool>(game::kArrowFollowCameraTemplate);
        engine.CreateGameObject("CameraManager")->AddComponent<core::CameraManager>();
        engine.CreateGameObject("TimeManager")->AddComponent<core::TimeManager>();
        ingameMenu = engine.CreateGameObject("IngameMenu")->AddComponent<menus::IngameMenu>();
        menus::IngameMenu::SetInstance(ingameMenu);
        GameObject* managers = engine.CreateGameObject("ManagerObjects");
        engine.Instantiate(game::kWoodHitTemplate, &managers->transform())->SetName("WoodHit");
        engine.Instantiate(game::kWaterSplashTemplate, &managers->transform())->SetName("WaterSplash");
    }
    ~ShootingScene() override { core::ConfigurationManager::Reset(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kFrame);
    }
    // Steps until the predicate holds or the frames run out; true when it held.
    template <typename P>
    bool FramesUntil(int limit, P predicate) {
        for (int i = 0; i < limit; ++i) {
            if (predicate()) return true;
            engine.Step(kFrame);
        }
        return predicate();
    }

    GameObject* Box(const std::string& name, const Vector3& position, const Vector3& size,
                    const std::string& tag = "Untagged", Transform* parent = nullptr) {
        GameObject* g = engine.CreateGameObject(name, parent);
        g->SetTag(tag);
        g->transform().SetPosition(position);
        g->AddComponent<BoxCollider>()->SetSize(size);
        return g;
    }
    // A target board 2 × 2 and 2 cm thick facing z, under an object carrying its target.
    ScriptedTarget* Target(const std::string& name, const Vector3& position) {
        GameObject* root = engine.CreateGameObject(name);
        root->transform().SetPosition(position);
        auto* target = root->AddComponent<ScriptedTarget>();
        Box(name + " Board", position, {2, 2, 0.02f}, "FruitTarget", &root->transform());
        return target;
    }
    // An archer standing at the origin that shoots the arrows it loads (no chase camera of its own).
    shooting::Archer* StandingArcher(const std::string& name = "Archer") {
        auto* archer = engine.CreateGameObject(name)->AddComponent<shooting::Archer>();
        archer->arrowTemplate = game::kOpponentArrowTemplate;
        archer->Initialize();
        return archer;
    }
    // Loads an arrow, puts its tip at tip looking along direction and shoots it at speed.
    shooting::ArrowControls* ShootFrom(shooting::Archer* archer, const Vector3& tip, const Vector3& direction,
                                       float speed, bool withCamera = false) {
        archer->LoadArrow();
        shooting::ArrowControls* arrow = archer->loadedArrowControls.get();
        const Vector3 d = math::Normalized(direction);
        arrow->transform().SetPositionAndRotation(tip - d * arrow->length, math::LookRotation(d));
        if (withCamera) {
            arrow->Shoot(speed, tip - d, math::LookRotation(d), 60.0f, 0.0f);
        } else {
            arrow->Shoot(speed, std::nullopt, std::nullopt, 60.0f, 0.0f);
        }
        archer->OnShoot();
        return arrow;
    }

    TempFolder folder;
    Engine engine;
    ScriptedInput* script = nullptr;
    core::LevelsManager* levels = nullptr;
    core::GameManager* gameManager = nullptr;
    menus::GUIManager* gui = nullptr;
    core::ArrowManager* arrows = nullptr;
    menus::IngameMenu* ingameMenu = nullptr;
};

// Records an arrow's events in order.
struct ArrowEventLog {
    std::vector<shooting::ArrowEvent::EType> events;
    Subscription subscription;
    void Watch(shooting::ArrowControls* arrow) {
        subscription = arrow->OnArrowEvent.Subscribe(
            [this](shooting::ArrowControls*, shooting::ArrowEvent e) { events.push_back(e.Type()); });
    }
    int Count(shooting::ArrowEvent::EType t) const { return int(std::count(events.begin(), events.end(), t)); }
};

}  // namespace fw::test

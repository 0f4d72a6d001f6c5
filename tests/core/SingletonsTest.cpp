// The registry's lookups and caching, and the scene's arrow set.
#include <gtest/gtest.h>

#include "core/ArrowManager.h"
#include "core/LevelsManager.h"
#include "core/Singletons.h"
#include "menus/NextTurnMenu.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "shooting/ArrowControls.h"
#include "targets/ScoreTextManager.h"

namespace fw::test {
namespace {

using core::Singletons;

// Lookups go by object name and then by component. These tests tell a cached answer from a fresh
// search by changing the scene between two calls.
TEST(Singletons, AFoundObjectIsKeptAndNotLookedUpAgain) {
    Engine engine;
    auto* manager = engine.CreateGameObject("ScoreTextManager")->AddComponent<targets::ScoreTextManager>();
    EXPECT_EQ(Singletons::scoreTextManager(), manager);
    // Renamed, it can no longer be found by name: the second answer comes from the cache.
    manager->gameObject().SetName("Renamed");
    EXPECT_EQ(Singletons::scoreTextManager(), manager);
}

TEST(Singletons, ADestroyedObjectIsReplacedByANewOneOfTheSameName) {
    Engine engine;
    GameObject* first = engine.CreateGameObject("ScoreTextManager");
    first->AddComponent<targets::ScoreTextManager>();
    // This call also fills the cache, so the lookup after the destruction starts from a stale
    // entry.
    ASSERT_NE(Singletons::scoreTextManager(), nullptr);
    // Destroy marks the object, and the next Step frees it. Until then two objects carry the same
    // name, and both the cache and the search must pass over the destroyed one.
    engine.Destroy(first);
    auto* second = engine.CreateGameObject("ScoreTextManager")->AddComponent<targets::ScoreTextManager>();
    EXPECT_EQ(Singletons::scoreTextManager(), second);  // at once, before the first is freed
    // Freeing the first object must not disturb the cached second.
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(Singletons::scoreTextManager(), second);
}

TEST(Singletons, AMissingObjectIsLookedForOnEveryCall) {
    Engine engine;
    // A failed search must not be remembered: asked twice for null, the registry still finds the
    // manager once it exists.
    EXPECT_EQ(Singletons::arrowManager(), nullptr);
    EXPECT_EQ(Singletons::arrowManager(), nullptr);
    GameObject* holder = engine.CreateGameObject("ArrowManager");
    EXPECT_EQ(Singletons::arrowManager(), nullptr);  // the object has no such component yet
    auto* arrows = holder->AddComponent<core::ArrowManager>();
    EXPECT_EQ(Singletons::arrowManager(), arrows);
}

// The menu and the splash are inactive descendants of ManagerObjects at different depths, and both
// must be found there.
TEST(Singletons, MenusAreFoundAmongInactiveChildrenAlsoAfterTheyRenamedThemselves) {
    Engine engine;
    GameObject* managers = engine.CreateGameObject("ManagerObjects");
    GameObject* menus = engine.CreateGameObject("Menus", &managers->transform());
    GameObject* next = engine.CreateGameObject("NextTurnMenu", &menus->transform());
    // Switched off before the component is added, so the menu does not wake yet and its object
    // keeps the name given here.
    next->SetActive(false);
    auto* menu = next->AddComponent<menus::NextTurnMenu>();
    GameObject* splash = engine.CreateGameObject("WaterSplash", &managers->transform());
    splash->SetActive(false);

    EXPECT_EQ(Singletons::nextTurnMenu(), menu);
    // This lookup returns the object itself, where the menu lookups return a component.
    EXPECT_EQ(Singletons::waterSplash(), splash);
    EXPECT_EQ(Singletons::stageLostMenu(), nullptr);
    next->SetActive(true);  // wakes: the menu gives its object its own name
    EXPECT_EQ(next->name(), "Next Turn Menu");
    // The menu goes with its root. After the step its memory is gone, so the cached pointer must
    // be recognised as dead and null returned.
    engine.Destroy(managers);
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(Singletons::nextTurnMenu(), nullptr);
}

// The manager is created from the engine in a member initializer, so engine must stay declared
// before arrows.
class ArrowSet : public ::testing::Test {
protected:
    // An arrow made here is already in the set: the clearing test counts its arrows without a
    // single RegisterArrow call.
    shooting::ArrowControls* MakeArrow(const std::string& name) {
        auto* arrow = engine.CreateGameObject(name)->AddComponent<shooting::ArrowControls>();
        arrow->Init(nullptr, Color());
        return arrow;
    }
    Engine engine;
    core::ArrowManager* arrows = engine.CreateGameObject("ArrowManager")->AddComponent<core::ArrowManager>();
};

TEST_F(ArrowSet, RegistersEachArrowOnceAndForgetsOnlyWhatItHas) {
    auto* a = MakeArrow("A");
    // The arrow registered itself when it was made, so this is a second registration and the count
    // must stay at 1.
    arrows->RegisterArrow(a);
    EXPECT_EQ(arrows->arrowCount(), 1u);
    // Neither null nor an arrow that has already left may change the set. The three calls take the
    // count from 1 to 0 and no further.
    arrows->DeregisterArrow(nullptr);
    arrows->DeregisterArrow(a);
    arrows->DeregisterArrow(a);
    EXPECT_EQ(arrows->arrowCount(), 0u);
}

TEST_F(ArrowSet, ClearAllArrowsDestroysArrowsThatDeregisterThemselves) {
    std::vector<GameObject*> objects;
    // Keeps the objects instead of the arrow components, because their destroyed state is asked
    // for after the clearing.
    for (const char* name : {"A", "B", "C"}) objects.push_back(&MakeArrow(name)->gameObject());
    // A child arrow goes with its parent and deregisters itself too.
    auto* child = engine.CreateGameObject("Child", &objects[0]->transform())->AddComponent<shooting::ArrowControls>();
    child->Init(nullptr, Color());
    ASSERT_EQ(arrows->arrowCount(), 4u);
    // Destroyed arrows take themselves out of the set, so it can change while it is being cleared.
    // The child may also go through its parent A before its own turn comes.
    arrows->ClearAllArrows();
    EXPECT_EQ(arrows->arrowCount(), 0u);
    // Must come before the Step below, which frees the objects and leaves these pointers dangling.
    for (GameObject* g : objects) EXPECT_TRUE(g->isDestroyed());
    engine.Step(1.0f / 60.0f);
    // Arrows that deregister late, while being freed, must find nothing left to remove.
    EXPECT_EQ(arrows->arrowCount(), 0u);
    EXPECT_EQ(engine.Find("A"), nullptr);
    arrows->ClearAllArrows();  // an empty set is fine
}

// Pins the tuning values by level, so an accidental change to a table shows up here.
TEST(LevelsManagerCatalogue, TablesAndLimits) {
    using core::Level;
    using core::LevelsManager;
    EXPECT_FLOAT_EQ(LevelsManager::OpponentAccuracy(Level::Tutorial), 0.0f);
    EXPECT_FLOAT_EQ(LevelsManager::BowStrength(Level::Tutorial), 49000.0f);
    EXPECT_FLOAT_EQ(LevelsManager::BowStrength(Level::Leonard), 77600.0f);
    EXPECT_FLOAT_EQ(LevelsManager::OpponentChoosingDuration(Level::Albert), 4.1f);
    EXPECT_FLOAT_EQ(LevelsManager::OpponentReleaseSpeed(Level::Bjorn), 80.0f);
    // Levels outside the table, above or below, give 0 instead of an out-of-bounds read.
    EXPECT_FLOAT_EQ(LevelsManager::BowStrength(Level(9)), 0.0f);
    EXPECT_FLOAT_EQ(LevelsManager::OpponentAccuracy(Level(-1)), 0.0f);
    EXPECT_FLOAT_EQ(LevelsManager::Gravity(), 12.262501f);
    EXPECT_FLOAT_EQ(LevelsManager::GetShootTolerance(), 20.0f);

    const auto albert = LevelsManager::LookLimitsOf(Level::Albert);
    EXPECT_FLOAT_EQ(albert.minHorizAngle, -30.0f);
    EXPECT_FLOAT_EQ(albert.maxHorizAngle, 30.0f);
    EXPECT_TRUE(albert.verticalTiltAllowed);
    // Wilbur allows horizontal tilt alone, Albert vertical tilt, and the tutorial neither.
    const auto wilbur = LevelsManager::LookLimitsOf(Level::Wilbur);
    EXPECT_TRUE(wilbur.horizontalTiltAllowed);
    EXPECT_FALSE(wilbur.verticalTiltAllowed);
    EXPECT_FLOAT_EQ(wilbur.maxHorizAngle, 50.0f);
    const auto tutorial = LevelsManager::LookLimitsOf(Level::Tutorial);
    EXPECT_FALSE(tutorial.horizontalTiltAllowed || tutorial.verticalTiltAllowed);
    // The vertical range is not symmetric, so swapping or negating the two limits would be
    // noticed.
    EXPECT_FLOAT_EQ(tutorial.minVertAngle, -20.0f);
    EXPECT_FLOAT_EQ(tutorial.maxVertAngle, 15.0f);
}

}  // namespace
}  // namespace fw::test

/*
 * Exercises a pool that keeps switched-off copies of a template as its own children and lends them
 * out as top-level objects. The fixture registers the templates and then makes a pool, which fills
 * itself at once. A copy's marker component records whether it lies in a pool and which pool last
 * handed it out, and the tests read that together with the pool's counts. The pool works as a
 * stack that grows by five when empty. The remaining tests cover misuse: double returns, foreign
 * objects, destroyed copies and templates that can't be used.
 */
#include "targets/ObjectPool.h"

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "targets/PoolableObject.h"

namespace fw::targets {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Counts what the pool does to a copy.
class Recorder : public Component {
public:
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
    int enables = 0;
    int disables = 0;
};

class ObjectPoolTest : public ::testing::Test {
protected:
    ObjectPoolTest() {
        // The templates must be registered before the first pool is made, because a pool looks its
        // template up and makes its copies on creation.
        engine.RegisterTemplate("Tests/ScoreText", [](Engine& e) {
            GameObject* g = e.CreateGameObject("ScoreText");
            g->AddComponent<PoolableObject>();
            g->AddComponent<Recorder>();
            return g;
        });
        engine.RegisterTemplate("Tests/Unmarked", [](Engine& e) { return e.CreateGameObject("Unmarked"); });
        pool = MakePool("PlayerScoreTextPool", "Tests/ScoreText");
    }
    // Adding the component outside a creation batch fills the pool before this returns, so tests
    // can count copies or look for errors without stepping the engine.
    ObjectPool* MakePool(const std::string& name, const std::string& path) {
        GameObject* g = engine.CreateGameObject(name);
        return g->AddComponent<ObjectPool>(path);
    }
    // The object must carry the marker, since the result is used without a null check.
    static PoolableObject& Marker(GameObject* g) { return *g->GetComponent<PoolableObject>(); }
    // A copy at rest shows three things together: it is switched off, it is a child of the pool,
    // and its marker says it is in one.
    void ExpectInPool(GameObject* g, ObjectPool* p) {
        EXPECT_FALSE(g->activeSelf());
        EXPECT_EQ(g->parent(), &p->gameObject());
        EXPECT_TRUE(Marker(g).isInPool());
    }

    Engine engine;
    ObjectPool* pool = nullptr;
};

TEST_F(ObjectPoolTest, AFreshPoolHoldsFiveSwitchedOffNamedCopies) {
    EXPECT_EQ(pool->availableCount(), 5);
    EXPECT_EQ(pool->createdCount(), 5);
    const auto& copies = pool->gameObject().children();
    ASSERT_EQ(copies.size(), 5u);
    for (auto& copy : copies) {
        ExpectInPool(copy.get(), pool);
        EXPECT_EQ(copy->name(), "ScoreText_" + std::to_string(copy->GetInstanceID()));
        EXPECT_EQ(Marker(copy.get()).objectPool(), nullptr);  // never handed out yet
    }
}

TEST_F(ObjectPoolTest, GetHandsOutASwitchedOnTopLevelCopy) {
    GameObject* top = pool->gameObject().children().back().get();
    // Filling the pool may already have switched the copy on, so the test compares against this
    // count rather than against zero.
    const int enablesBefore = top->GetComponent<Recorder>()->enables;
    GameObject* copy = pool->Get();
    ASSERT_EQ(copy, top);  // the last one made
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_EQ(copy->parent(), nullptr);
    EXPECT_EQ(Marker(copy).objectPool(), pool);
    EXPECT_FALSE(Marker(copy).isInPool());
    EXPECT_EQ(copy->GetComponent<Recorder>()->enables, enablesBefore + 1);
    EXPECT_EQ(pool->availableCount(), 4);
    EXPECT_EQ(engine.Find(copy->name()), copy);
}

TEST_F(ObjectPoolTest, TheLastReturnedComesOutFirst) {
    GameObject* a = pool->Get();
    GameObject* b = pool->Get();
    const int disablesBefore = a->GetComponent<Recorder>()->disables;
    pool->Return(a);
    ExpectInPool(a, pool);
    EXPECT_EQ(a->GetComponent<Recorder>()->disables, disablesBefore + 1);
    pool->Return(b);
    EXPECT_EQ(pool->Get(), b);
    EXPECT_EQ(pool->Get(), a);
}

// Five copies cover the first five calls. The sixth finds the pool empty and adds five more, which
// makes 10 created, 6 handed out and 4 left.
TEST_F(ObjectPoolTest, TheSixthGetGrowsThePoolByFive) {
    GameObject* handed[6];
    for (auto& h : handed) h = pool->Get();
    EXPECT_EQ(pool->createdCount(), 10);
    EXPECT_EQ(pool->availableCount(), 4);
    for (int i = 0; i < 6; ++i) {
        // Each pair is compared, as growing must not hand out a copy that is already in use.
        for (int j = i + 1; j < 6; ++j) EXPECT_NE(handed[i], handed[j]);
    }
}

TEST_F(ObjectPoolTest, ASecondReturnIsIgnored) {
    GameObject* copy = pool->Get();
    pool->Return(copy);
    pool->Return(copy);
    EXPECT_EQ(pool->availableCount(), 5);
    // Had the second return been stacked too, these two calls would give the same object to two
    // users.
    GameObject* first = pool->Get();
    GameObject* second = pool->Get();
    EXPECT_EQ(first, copy);
    EXPECT_NE(second, copy);  // it was not stacked twice
}

TEST_F(ObjectPoolTest, AnotherPoolTakesACopyInAndHandsItOutAsItsOwn) {
    ObjectPool* other = MakePool("OpponentScoreTextPool", "Tests/ScoreText");
    GameObject* copy = pool->Get();
    other->Return(copy);
    ExpectInPool(copy, other);
    // The other pool had its own five copies and now holds the guest as well. The lending pool
    // stays at 4 and doesn't make up for the loss.
    EXPECT_EQ(other->availableCount(), 6);
    EXPECT_EQ(Marker(copy).objectPool(), pool);  // the pool that last handed it out
    pool->Return(copy);                          // already in a pool: ignored
    EXPECT_EQ(pool->availableCount(), 4);
    EXPECT_EQ(other->Get(), copy);
    // The owner changes when the copy is handed out, not when it is taken in.
    EXPECT_EQ(Marker(copy).objectPool(), other);
}

TEST_F(ObjectPoolTest, SteadyPlayMakesNoNewObjects) {
    for (int i = 0; i < 3; ++i) pool->Return(pool->Get());
    // The count is taken after a few rounds of use, so only objects made by the steady loop below
    // could raise it.
    const size_t objects = engine.objectCount();
    for (int frame = 0; frame < 50; ++frame) {
        GameObject* a = pool->Get();
        GameObject* b = pool->Get();
        engine.Step(kFrame);
        pool->Return(b);
        pool->Return(a);
    }
    EXPECT_EQ(engine.objectCount(), objects);
    EXPECT_EQ(pool->createdCount(), 5);
}

// The count runs as follows: 5 at the start, top taken and returned, then destroyed. The next call
// passes over it and leaves 3, the return makes 4, and the last call takes it to 3 again.
TEST_F(ObjectPoolTest, ACopyDestroyedInsideThePoolIsSkipped) {
    GameObject* top = pool->Get();
    pool->Return(top);
    engine.Destroy(top);
    GameObject* next = pool->Get();  // the same frame: the copy is still there but doomed
    EXPECT_NE(next, top);
    pool->Return(next);
    engine.Step(kFrame);
    EXPECT_EQ(pool->Get(), next);
    EXPECT_EQ(pool->availableCount(), 3);
}

TEST_F(ObjectPoolTest, APoolWithoutAUsableTemplateSaysSoAndHandsOutNothing) {
    LogCapture log;
    ObjectPool* noTemplate = MakePool("EmptyPool", "");
    ObjectPool* unknown = MakePool("WrongPool", "Tests/Missing");
    // Both errors come when the pool is created, before anything is asked of it. An empty template
    // name and an unknown one give different messages.
    EXPECT_EQ(log.Count(LogLevel::Error, "ObjectPool \"EmptyPool\": no item template; it cannot grow"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "ObjectPool \"WrongPool\": no template \"Tests/Missing\""), 1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(noTemplate->Get(), nullptr);
        EXPECT_EQ(unknown->Get(), nullptr);
    }
    EXPECT_EQ(unknown->createdCount(), 0);
    EXPECT_EQ(log.lines().size(), 2u);  // said once per pool, not on every Get
}

TEST_F(ObjectPoolTest, ATemplateWithoutMarkerGetsOneOnEachCopy) {
    LogCapture log;
    ObjectPool* unmarked = MakePool("SoundsPool", "Tests/Unmarked");
    EXPECT_EQ(log.Count(LogLevel::Warning, "has no PoolableObject"), 1);
    EXPECT_EQ(unmarked->availableCount(), 5);
    GameObject* copy = unmarked->Get();
    ASSERT_NE(copy->GetComponent<PoolableObject>(), nullptr);
    // The marker added by the pool makes the second return recognisable, so the count ends at 5
    // and not 6.
    unmarked->Return(copy);
    unmarked->Return(copy);
    EXPECT_EQ(unmarked->availableCount(), 5);
}

TEST_F(ObjectPoolTest, AnObjectFromElsewhereIsNotTaken) {
    LogCapture log;
    GameObject* stranger = engine.CreateGameObject("Stranger");
    pool->Return(stranger);
    pool->Return(nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning, "\"Stranger\" is not a pooled object"), 1);
    EXPECT_TRUE(stranger->activeSelf());
    EXPECT_EQ(stranger->parent(), nullptr);
    EXPECT_EQ(pool->availableCount(), 5);
}

TEST_F(ObjectPoolTest, ASceneBuildsThePoolAndSetsItsTemplateInOneBatch) {
    GameObject* g;
    ObjectPool* scenePool;
    {
        CreationBatch batch(engine);
        g = engine.CreateGameObject("ArrowFollowCameraPool");
        scenePool = g->AddComponent<ObjectPool>();
        // The template is set after the component is added. The pool must therefore wait for the
        // end of the batch before it fills itself, or it would find no template and stay empty.
        scenePool->itemTemplate = "Tests/ScoreText";
    }
    EXPECT_EQ(scenePool->availableCount(), 5);
}

}  // namespace
}  // namespace fw::targets

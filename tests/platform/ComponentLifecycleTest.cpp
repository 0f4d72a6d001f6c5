// The order and the conditions of the component hooks, activation, destruction and handles.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "platform/Engine.h"

namespace fw {
namespace {

using Journal = std::vector<std::string>;

// Writes every hook it receives into a shared journal.
class Recorder : public Component {
public:
    // Recorders given the same journal write into it in the order they are called, so one
    // comparison checks the order across objects; the label tells them apart.
    Recorder(Journal* journal, std::string label) : journal_(journal), label_(std::move(label)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override {
        Note("Update");
        // Runs after the note, so whatever the callback sets off is journalled after this
        // recorder's own "Update".
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    std::function<void()> onUpdate;

private:
    void Note(const char* hook) { journal_->push_back(label_ + "." + hook); }
    Journal* journal_;
    std::string label_;
};

// Differs from Recorder only in its creation order, so a change in the wake order can come from
// nothing else.
class FirstToWake : public Recorder {
public:
    using Recorder::Recorder;
    int creationOrder() const override { return -1000; }
};

// Overrides no hook, which makes it a plain component for handle and lookup tests and one that
// should cost nothing per frame.
class Inert : public Component {};

class LifecycleTest : public ::testing::Test {
protected:
    // A 1/60 s frame is shorter than the 1/50 s physics step, so some frames hold no FixedUpdate.
    // Tests that compare a whole frame's journal therefore step by 0.02 or 0 instead.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(1.0f / 60.0f);
    }
    // Objects "A" and "B", each with a recorder that has started; the journal is empty again.
    std::tuple<GameObject*, GameObject*, Recorder*> TwoRunningRecorders() {
        GameObject* a = engine.CreateGameObject("A");
        GameObject* b = engine.CreateGameObject("B");
        auto* ra = a->AddComponent<Recorder>(&log, "a");
        b->AddComponent<Recorder>(&log, "b");
        // One frame gets the Start hooks out of the way, so that the tests see only what their own
        // frame causes.
        Step();
        log.clear();
        return {a, b, ra};
    }
    Engine engine;
    Journal log;
};

TEST_F(LifecycleTest, HooksRunInFrameOrder) {
    GameObject* g = engine.CreateGameObject("A");
    g->AddComponent<Recorder>(&log, "a");
    // Both hooks run inside AddComponent, before any frame; Start waits for the next step.
    EXPECT_EQ(log, (Journal{"a.Awake", "a.OnEnable"}));
    log.clear();
    // 1/50 s frames: exactly one physics step each.
    engine.Step(0.02f);
    EXPECT_EQ(log, (Journal{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    log.clear();
    engine.Destroy(g);
    EXPECT_TRUE(log.empty()) << "destruction waits for the end of the frame";
    engine.Step(0.02f);
    // The object still gets a full frame of updates after Destroy, and is disabled before it is
    // destroyed.
    EXPECT_EQ(log, (Journal{"a.FixedUpdate", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectGetsNoHooksUntilActivated) {
    GameObject* g = engine.CreateGameObject("A");
    g->SetActive(false);
    g->AddComponent<Recorder>(&log, "a");
    Step(3);
    EXPECT_TRUE(log.empty());
    g->SetActive(true);
    // Awake was put off while the object was inactive and now runs inside SetActive, not at the
    // next frame.
    EXPECT_EQ(log, (Journal{"a.Awake", "a.OnEnable"}));
    log.clear();
    g->SetActive(false);
    g->SetActive(true);
    EXPECT_EQ(log, (Journal{"a.OnDisable", "a.OnEnable"})) << "Awake runs only once";
}

TEST_F(LifecycleTest, ActivationFollowsTheHierarchy) {
    GameObject* parent = engine.CreateGameObject("P");
    GameObject* child = engine.CreateGameObject("C", &parent->transform());
    child->AddComponent<Recorder>(&log, "c");
    // Drops the Awake and OnEnable written when the component was added.
    log.clear();
    parent->SetActive(false);
    // activeSelf is the object's own flag, which the parent does not change; activeInHierarchy
    // also takes the ancestors into account.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(log, (Journal{"c.OnDisable"}));
    log.clear();
    // The child is already off through its parent, so clearing its own flag brings no second
    // OnDisable.
    child->SetActive(false);
    parent->SetActive(true);
    EXPECT_TRUE(log.empty()) << "a child inactive itself stays asleep";
    child->SetActive(true);
    EXPECT_EQ(log, (Journal{"c.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentAwakesButIsNotEnabledOrUpdated) {
    GameObject* g = engine.CreateGameObject("A");
    g->SetActive(false);
    auto* r = g->AddComponent<Recorder>(&log, "a");
    r->SetEnabled(false);
    g->SetActive(true);
    // Awake depends on the object being active, OnEnable on the component being enabled as well.
    EXPECT_EQ(log, (Journal{"a.Awake"}));
    Step(2);
    EXPECT_EQ(log, (Journal{"a.Awake"}));
    r->SetEnabled(true);
    Step();
    // The journal was not cleared, so entry 0 is still the Awake. Later entries are not compared,
    // since they depend on whether this frame holds a physics step.
    EXPECT_EQ(log[1], "a.OnEnable");
    EXPECT_EQ(log[2], "a.Start");
}

TEST_F(LifecycleTest, BatchAwakensByCreationOrderAfterTheTreeIsBuilt) {
    {
        // While the batch lives, new components get no hooks; they run when it goes out of scope
        // at the closing brace.
        CreationBatch batch(engine);
        GameObject* g = engine.CreateGameObject("Root");
        g->AddComponent<Recorder>(&log, "menu");
        GameObject* child = engine.CreateGameObject("Child", &g->transform());
        child->AddComponent<FirstToWake>(&log, "init");
        EXPECT_TRUE(log.empty());
    }
    // The child was added last but wakes first because of its creation order of -1000. Each
    // component gets Awake and OnEnable together before the next one wakes.
    EXPECT_EQ(log, (Journal{"init.Awake", "init.OnEnable", "menu.Awake", "menu.OnEnable"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    GameObject* g = engine.CreateGameObject("A");
    auto* r = g->AddComponent<Recorder>(&log, "a");
    Step();
    log.clear();
    r->onUpdate = [&] {
        g->AddComponent<Recorder>(&log, "b");
        r->onUpdate = nullptr;
    };
    engine.Step(0.0f);  // no physics step this frame
    // The new component wakes inside the running Update, but gets neither Update nor LateUpdate in
    // this frame because it has not started.
    EXPECT_EQ(log, (Journal{"a.Update", "b.Awake", "b.OnEnable", "a.LateUpdate"}));
    log.clear();
    engine.Step(0.0f);
    EXPECT_EQ(log, (Journal{"b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivatingAnotherDuringUpdateSkipsIt) {
    GameObject *a, *b;
    Recorder* ra;
    std::tie(a, b, ra) = TwoRunningRecorders();
    ra->onUpdate = [&] { b->SetActive(false); };
    engine.Step(0.0f);
    // OnDisable runs at once, inside a's Update. Although b was active when the frame began, it
    // gets neither Update nor LateUpdate.
    EXPECT_EQ(log, (Journal{"a.Update", "b.OnDisable", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyDuringUpdateIsSafeAndDeferred) {
    GameObject *a, *b;
    Recorder* ra;
    std::tie(a, b, ra) = TwoRunningRecorders();
    ra->onUpdate = [&] {
        engine.Destroy(a);
        engine.Destroy(b);
    };
    engine.Step(0.0f);
    // Unlike a deactivated object, a destroyed one finishes the frame: b is still updated after
    // the call. The teardown then goes object by object, a completely before b.
    EXPECT_EQ(log, (Journal{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate", "a.OnDisable", "a.OnDestroy",
                            "b.OnDisable", "b.OnDestroy"}));
    EXPECT_EQ(engine.objectCount(), 0u);
}

TEST_F(LifecycleTest, HandlesReadEmptyAfterDestructionAndNeverAlias) {
    GameObject* g = engine.CreateGameObject("A");
    auto* r = g->AddComponent<Inert>();
    Ref<GameObject> ref(g);
    Ref<Inert> cref(r);
    engine.Destroy(g);
    // Until the frame ends the handle still reaches the object, so code that must not use a doomed
    // object has to ask isDestroyed.
    EXPECT_EQ(ref.get(), g) << "still there until the end of the frame";
    EXPECT_TRUE(g->isDestroyed());
    Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(cref);
    // A new object may reuse the slot; the old handle still misses.
    GameObject* n = engine.CreateGameObject("B");
    EXPECT_FALSE(ref);
    EXPECT_NE(n->GetInstanceID(), 0);
}

// Finding by name, tag or type skips an object from the moment Destroy is called, although
// existing handles still reach it until the frame ends.
TEST_F(LifecycleTest, DestroyedObjectLeavesLookupsAtOnce) {
    GameObject* g = engine.CreateGameObject("Target");
    g->SetTag("Enemy");
    g->AddComponent<Inert>();
    ASSERT_EQ(engine.Find("Target"), g);
    engine.Destroy(g);
    EXPECT_EQ(engine.Find("Target"), nullptr);
    EXPECT_TRUE(engine.FindGameObjectsWithTag("Enemy").empty());
    EXPECT_EQ(engine.FindObjectOfType<Inert>(), nullptr);
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject) {
    GameObject* g = engine.CreateGameObject("A");
    auto* r = g->AddComponent<Recorder>(&log, "a");
    log.clear();
    engine.Destroy(r);
    EXPECT_EQ(g->GetComponent<Recorder>(), nullptr);
    Step();
    // Only the last entry is checked, as the frame may write other hooks before it.
    EXPECT_EQ(log.back(), "a.OnDestroy");
    EXPECT_EQ(engine.Find("A"), g);
    EXPECT_TRUE(g->components().empty());
}

TEST_F(LifecycleTest, OnlyOverriddenHooksJoinThePerFrameLists) {
    for (int i = 0; i < 50; ++i) engine.CreateGameObject("prop")->AddComponent<Inert>();
    GameObject* g = engine.CreateGameObject("A");
    auto* r = g->AddComponent<Recorder>(&log, "a");
    // The recorder joins as soon as it is added, before any frame, and the 50 components without
    // an Update are not in the list. Disabling it takes it out at once.
    EXPECT_EQ(engine.updateListSize(), 1u);
    r->SetEnabled(false);
    EXPECT_EQ(engine.updateListSize(), 0u);
}

}  // namespace
}  // namespace fw

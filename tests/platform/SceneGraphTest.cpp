// Lookups, templates, scenes and the transform hierarchy.
#include <gtest/gtest.h>

#include "ExpectVector.h"

#include "platform/Engine.h"
#include "platform/Log.h"

namespace fw {
namespace {

// Checks how objects are found, built from templates, grouped into scenes and placed in the
// parent-child tree. The tests build small trees, change one thing such as a name, tag, active
// flag or parent, and look again through the engine, an object or a transform. Marker and the type
// derived from it are there to be searched for, since a lookup by the base type finds both. A
// scene load is only a request until the next engine step carries it out, so those tests step
// before they look.
class Marker : public Component {
public:
    int value = 0;
};
class OtherMarker : public Marker {};

TEST(FindTest, ByNameSeesActiveObjectsOnlyAndPathsWalkChildren) {
    Engine engine;
    GameObject* managers = engine.CreateGameObject("ManagerObjects");
    GameObject* menus = engine.CreateGameObject("Menus", &managers->transform());
    GameObject* pause = engine.CreateGameObject("PauseMenu", &menus->transform());
    pause->SetActive(false);
    EXPECT_EQ(engine.Find("ManagerObjects/Menus"), menus);
    EXPECT_EQ(engine.Find("PauseMenu"), nullptr) << "inactive objects are not found by name";
    EXPECT_EQ(engine.Find("ManagerObjects/Menus/PauseMenu"), nullptr);
    EXPECT_EQ(menus->transform().Find("PauseMenu"), &pause->transform()) << "child lookup sees inactive ones";
    EXPECT_EQ(engine.Find("Nothing"), nullptr);
    // Menus keeps its own active flag, but an inactive root makes everything below it inactive, so
    // the path stops matching.
    managers->SetActive(false);
    EXPECT_EQ(engine.Find("ManagerObjects/Menus"), nullptr);
}

TEST(FindTest, RenamingAndTagsKeepTheIndexTrue) {
    Engine engine;
    GameObject* a = engine.CreateGameObject("Old");
    a->SetName("New");
    a->SetTag("MainCamera");
    EXPECT_EQ(engine.Find("Old"), nullptr);
    EXPECT_EQ(engine.Find("New"), a);
    EXPECT_EQ(engine.FindWithTag("MainCamera"), a);
    a->SetTag("Untagged");
    EXPECT_EQ(engine.FindWithTag("MainCamera"), nullptr);
}

TEST(FindTest, ATagGivenBackAndForthFindsTheEarliestMade) {
    Engine engine;
    GameObject* early = engine.CreateGameObject("ArrowFollowCameraOne");  // names longer than a short string
    GameObject* late = engine.CreateGameObject("ArrowFollowCameraTwo");
    // The later object is tagged first, so the order of making and the order of tagging disagree
    // and the result shows which one counts.
    late->SetTag("MainCamera");
    early->SetTag("MainCamera");
    EXPECT_EQ(engine.FindWithTag("MainCamera"), early) << "the earliest made, not the first tagged";
    for (int shot = 0; shot < 3; ++shot) {
        early->SetTag("Untagged");
        late->SetTag("Untagged");
        EXPECT_EQ(engine.FindWithTag("MainCamera"), nullptr);
        late->SetTag("MainCamera");
        EXPECT_EQ(engine.FindWithTag("MainCamera"), late);
    }
    EXPECT_EQ(engine.Find("ArrowFollowCameraTwo"), late);
}

TEST(FindTest, FirstObjectOfTypeSkipsDisabledAndInactive) {
    Engine engine;
    auto* disabled = engine.CreateGameObject("A")->AddComponent<OtherMarker>();
    disabled->SetEnabled(false);
    GameObject* hidden = engine.CreateGameObject("B");
    hidden->AddComponent<Marker>();
    hidden->SetActive(false);
    auto* live = engine.CreateGameObject("C")->AddComponent<OtherMarker>();
    EXPECT_EQ(engine.FindObjectOfType<Marker>(), live) << "derived types count";
    // Only C counts: A's component is disabled and B's object is inactive.
    EXPECT_EQ(engine.FindObjectsOfType<Marker>().size(), 1u);
}

TEST(ComponentLookupTest, ParentChildrenAndInactive) {
    Engine engine;
    GameObject* root = engine.CreateGameObject("Root");
    auto* rootMarker = root->AddComponent<Marker>();
    GameObject* mid = engine.CreateGameObject("Mid", &root->transform());
    GameObject* leaf = engine.CreateGameObject("Leaf", &mid->transform());
    auto* leafMarker = leaf->AddComponent<OtherMarker>();
    // The search begins at the object itself, so the leaf gets its own component, while mid, which
    // has none, goes up to the root.
    EXPECT_EQ(leaf->GetComponentInParent<Marker>(), leafMarker);
    EXPECT_EQ(mid->GetComponentInParent<Marker>(), rootMarker);
    EXPECT_EQ(mid->GetComponentInChildren<OtherMarker>(), leafMarker);
    leaf->SetActive(false);
    EXPECT_EQ(mid->GetComponentInChildren<OtherMarker>(), nullptr);
    EXPECT_EQ(mid->GetComponentInChildren<OtherMarker>(true), leafMarker);
    // The root's own component is part of the result: 1 without the inactive leaf, 2 with it.
    EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 2u);
}

TEST(TemplateTest, InstantiateBuildsAFreshTreeAtThePose) {
    Engine engine;
    int built = 0;
    engine.RegisterTemplate("Effects/Spark", [&](Engine& e) {
        ++built;
        GameObject* g = e.CreateGameObject("Spark");
        g->AddComponent<Marker>()->value = 7;
        e.CreateGameObject("Glow", &g->transform());
        return g;
    });
    GameObject* parent = engine.CreateGameObject("Holder");
    parent->transform().SetPosition({10, 0, 0});
    // The pose is in world space even with a parent: as a local position, {1, 2, 3} under a parent
    // at x = 10 would end up at x = 11.
    GameObject* a = engine.Instantiate("Effects/Spark", {1, 2, 3}, math::Euler(0, 90, 0), &parent->transform());
    ASSERT_NE(a, nullptr);
    ExpectNear(a->transform().position(), {1, 2, 3});
    EXPECT_EQ(a->transform().parent(), &parent->transform());
    // Instantiating from an object made by a template runs the template's builder again, hence
    // built is 2 and the new tree has its own Marker with 7 and its own Glow.
    GameObject* b = engine.Instantiate(*a, {0, 0, 0}, math::kIdentity);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(built, 2);
    EXPECT_NE(a->GetInstanceID(), b->GetInstanceID());
    EXPECT_EQ(b->GetComponent<Marker>()->value, 7);
    EXPECT_NE(b->transform().Find("Glow"), nullptr);
}

TEST(TemplateTest, UnknownTemplateIsReportedAndYieldsNull) {
    Engine engine;
    LogCapture capture;
    EXPECT_EQ(engine.Instantiate("Nope/Missing"), nullptr);
    EXPECT_EQ(capture.Count(LogLevel::Error, "Nope/Missing"), 1);
}

TEST(SceneTest, LoadAndUnloadBesideThePersistentScene) {
    Engine engine;
    engine.RegisterScene("Wilbur", [](Engine& e, Scene&) { e.CreateGameObject("Board")->AddComponent<Marker>(); });
    bool loaded = false, unloaded = false;
    engine.LoadScene("Wilbur", [&] { loaded = true; });
    EXPECT_FALSE(engine.IsSceneLoaded("Wilbur"));
    engine.Step(1.0f / 60);
    EXPECT_TRUE(loaded);
    ASSERT_TRUE(engine.IsSceneLoaded("Wilbur"));
    GameObject* board = engine.Find("Board");
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->scene(), engine.GetScene("Wilbur"));
    // The Ref turns false once its object is destroyed, while the plain pointer board must not be
    // used after the unload.
    Ref<GameObject> ref(board);
    engine.UnloadScene("Wilbur", [&] { unloaded = true; });
    engine.Step(1.0f / 60);
    EXPECT_TRUE(unloaded);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(engine.IsSceneLoaded("Wilbur"));
    // The one scene left is the persistent one, which is there without being loaded.
    EXPECT_EQ(engine.scenes().size(), 1u);
}

TEST(SceneTest, UnknownSceneIsReported) {
    Engine engine;
    LogCapture capture;
    bool called = false;
    engine.LoadScene("Atlantis", [&] { called = true; });
    engine.Step(1.0f / 60);
    EXPECT_FALSE(called);
    EXPECT_EQ(capture.Count(LogLevel::Error, "Atlantis"), 1);
}

TEST(TransformTest, SetParentKeepsWorldPoseOrLocalPose) {
    Engine engine;
    GameObject* p = engine.CreateGameObject("P");
    p->transform().SetPosition({5, 0, 0});
    p->transform().SetRotation(math::Euler(0, 90, 0));
    p->transform().SetLocalScale({2, 2, 2});
    GameObject* c = engine.CreateGameObject("C");
    c->transform().SetPosition({5, 0, 2});
    c->transform().SetParent(&p->transform(), true);
    ExpectNear(c->transform().position(), {5, 0, 2});
    // The world offset is {0, 0, 2}. The parent's 90° turn maps its -x to world +z, and its scale
    // of 2 halves the length, which gives {-1, 0, 0}.
    ExpectNear(c->transform().localPosition(), {-1, 0, 0});
    // Keeping the world scale at 1 under a parent scaled by 2 means the local scale has become
    // 0.5.
    ExpectNear(c->transform().lossyScale(), {1, 1, 1});
    GameObject* d = engine.CreateGameObject("D");
    d->transform().SetLocalPosition({0, 0, 1});
    d->transform().SetParent(&p->transform(), false);
    ExpectNear(d->transform().localPosition(), {0, 0, 1});
    ExpectNear(d->transform().position(), {7, 0, 0});  // +z of a parent turned 90° is +x, scaled 2
    EXPECT_EQ(p->transform().childCount(), 2);
    EXPECT_EQ(p->transform().GetChild(1), &d->transform());
}

TEST(TransformTest, ParentMovesChildrenAndConversionsInvert) {
    Engine engine;
    GameObject* p = engine.CreateGameObject("P");
    GameObject* c = engine.CreateGameObject("C", &p->transform());
    c->transform().SetLocalPosition({0, 1, 0});
    // The child's version must change even when only its parent moves, so that a value kept from
    // its world pose can be recognised as out of date.
    uint64_t version = c->transform().worldVersion();
    p->transform().SetPosition({0, 0, 3});
    EXPECT_NE(c->transform().worldVersion(), version);
    ExpectNear(c->transform().position(), {0, 1, 3});
    p->transform().SetEulerAngles({20, 30, 40});
    Vector3 pt{1.5f, -2, 0.25f};
    ExpectNear(c->transform().InverseTransformPoint(c->transform().TransformPoint(pt)), pt);
    // The child has no rotation of its own, so its forward direction is its parent's.
    ExpectNear(c->transform().forward(), p->transform().forward());
}

TEST(TransformTest, ReparentingMovesBetweenScenesAndUpdatesActivity) {
    Engine engine;
    engine.RegisterScene("Level", [](Engine& e, Scene&) { e.CreateGameObject("Spot"); });
    engine.LoadScene("Level");
    engine.Step(1.0f / 60);
    GameObject* spot = engine.Find("Spot");
    ASSERT_NE(spot, nullptr);
    GameObject* arrow = engine.CreateGameObject("Arrow");
    // A child belongs to its parent's scene, so attaching moves the arrow out of the persistent
    // scene into Level.
    arrow->transform().SetParent(&spot->transform());
    EXPECT_EQ(arrow->scene(), spot->scene());
    spot->SetActive(false);
    EXPECT_FALSE(arrow->activeInHierarchy());
    // The arrow's own active flag was never cleared, so leaving the inactive parent makes it
    // active again.
    arrow->transform().SetParent(nullptr);
    EXPECT_TRUE(arrow->activeInHierarchy());
}

}  // namespace
}  // namespace fw

// Colliders follow their objects: moves, reparenting, activation and destruction are seen by the next cast.
#include "PhysicsFixture.h"
#include "platform/physics/Rigidbody.h"

namespace fw::test {
namespace {

const Vector3 kFrom{0, 0, 0};
const Vector3 kTo{0, 0, 20};

// Walks its object along x every frame, as a path animation carries an animal.
class Walker : public Component {
public:
    float speed = 3.0f;
    void Update() override { transform().Translate({speed * time().deltaTime, 0, 0}, Space::World); }
};

// Casts straight ahead of the walker's present place after the updates of the frame.
class Spotter : public Component {
public:
    Ref<GameObject> target;
    int hits = 0, casts = 0;
    void LateUpdate() override {
        Vector3 p = target->transform().position();
        RaycastHit hit;
        ++casts;
        if (Physics::Linecast({p.x, p.y, 0}, {p.x, p.y, 20}, hit) && hit.gameObject() == target.get()) ++hits;
    }
};

TEST_F(PhysicsFixture, ObjectMovedInUpdateIsStruckWhereItIsNow) {
    GameObject* animal = Box("Animal", {0, 0, 10}, {0.2f, 1, 0.2f});
    animal->AddComponent<Walker>();
    GameObject* eye = engine.CreateGameObject("Eye");
    eye->AddComponent<Spotter>()->target = animal;
    Frames(30);
    auto* s = eye->GetComponent<Spotter>();
    EXPECT_EQ(s->casts, 30);
    EXPECT_EQ(s->hits, 30);
    EXPECT_EQ(Struck(kFrom, kTo), "") << "the place it started from is empty now";
}

TEST_F(PhysicsFixture, MoveRotateAndScaleBetweenCasts) {
    GameObject* board = Board("Board", {0, 0, 10});
    EXPECT_EQ(Struck(kFrom, kTo), "Board");
    board->transform().SetPosition({5, 0, 10});
    EXPECT_EQ(Struck(kFrom, kTo), "");
    EXPECT_EQ(Struck({5, 0, 0}, {5, 0, 20}), "Board");
    board->transform().SetEulerAngles({0, 90, 0});  // edge on: 2 cm wide
    EXPECT_EQ(Struck({5.5f, 0, 0}, {5.5f, 0, 20}), "");
    board->transform().SetLocalScale({1, 1, 100});  // the thickness, turned toward x, is now 2 m
    EXPECT_EQ(Struck({5.5f, 0, 0}, {5.5f, 0, 20}), "Board");
}

TEST_F(PhysicsFixture, ChildColliderFollowsParentAndReparenting) {
    GameObject* cart = engine.CreateGameObject("Cart");
    GameObject* board = Board("Board", {0, 0, 10});
    board->transform().SetParent(&cart->transform());
    cart->transform().SetPosition({-4, 0, 0});
    EXPECT_EQ(Struck({-4, 0, 0}, {-4, 0, 20}), "Board");
    GameObject* other = engine.CreateGameObject("Other");
    other->transform().SetPosition({7, 0, 0});
    board->transform().SetParent(&other->transform(), false);  // keeps its local place under the new parent
    EXPECT_EQ(Struck({-4, 0, 0}, {-4, 0, 20}), "");
    EXPECT_EQ(Struck({7, 0, 0}, {7, 0, 20}), "Board");
    other->transform().SetPosition({9, 0, 0});
    EXPECT_EQ(Struck({9, 0, 0}, {9, 0, 20}), "Board");
}

TEST_F(PhysicsFixture, DeactivatedColliderIsMissedUntilReactivated) {
    GameObject* root = engine.CreateGameObject("Root");
    GameObject* board = Board("Board", {0, 0, 10});
    board->transform().SetParent(&root->transform());
    EXPECT_EQ(Struck(kFrom, kTo), "Board");
    board->SetActive(false);
    EXPECT_EQ(Struck(kFrom, kTo), "");
    board->SetActive(true);
    EXPECT_EQ(Struck(kFrom, kTo), "Board");
    root->SetActive(false);  // an ancestor switched off
    EXPECT_EQ(Struck(kFrom, kTo), "");
    board->transform().SetPosition({3, 0, 10});  // moved while off: found at the new place when back
    root->SetActive(true);
    EXPECT_EQ(Struck(kFrom, kTo), "");
    EXPECT_EQ(Struck({3, 0, 0}, {3, 0, 20}), "Board");
    board->GetComponent<Collider>()->SetEnabled(false);
    EXPECT_EQ(Struck({3, 0, 0}, {3, 0, 20}), "");
    board->GetComponent<Collider>()->SetEnabled(true);
    EXPECT_EQ(Struck({3, 0, 0}, {3, 0, 20}), "Board");
}

TEST_F(PhysicsFixture, DestroyedColliderIsNeverStruckAgain) {
    GameObject* board = Board("Board", {0, 0, 10});
    Board("Behind", {0, 0, 15});
    EXPECT_EQ(Struck(kFrom, kTo), "Board");
    engine.Destroy(board);
    EXPECT_EQ(Struck(kFrom, kTo), "Behind") << "gone at once, before the end of the frame";
    Frames(1);
    EXPECT_EQ(Struck(kFrom, kTo), "Behind");
    EXPECT_EQ(world.colliderCount(), 1u);
    // A new object made where the old one stood is struck as itself.
    Board("Fresh", {0, 0, 10});
    EXPECT_EQ(Struck(kFrom, kTo), "Fresh");
}

TEST_F(PhysicsFixture, DestroyedColliderComponentLeavesAtTheEndOfTheFrame) {
    GameObject* board = Board("Board", {0, 0, 10});
    engine.Destroy(board->GetComponent<Collider>());
    Frames(1);
    EXPECT_EQ(Struck(kFrom, kTo), "");
    EXPECT_EQ(board->GetComponent<Collider>(), nullptr);
}

TEST_F(PhysicsFixture, HitRecordOutlivesItsColliderSafely) {
    Board("Board", {0, 0, 10});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Linecast(kFrom, kTo, hit));
    engine.Destroy(hit.gameObject());
    Frames(1);
    EXPECT_EQ(hit.collider.get(), nullptr);
    EXPECT_EQ(hit.gameObject(), nullptr);
}

// Slides a kinematic body each physics step, as a menu slider is moved.
class Slider : public Component {
public:
    Vector3 target{0, 0, 0};
    void FixedUpdate() override { GetComponent<Rigidbody>()->MovePosition(target); }
};

TEST_F(PhysicsFixture, MovedKinematicBodyIsStruckAtItsNewPlaceOnly) {
    GameObject* slider = Board("Slider", {0, 0, 10});
    auto* body = slider->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    GameObject* child = Board("ChildBoard", {0, 3, 10});  // a board below the slider moves with it
    child->transform().SetParent(&slider->transform());
    auto* mover = slider->AddComponent<Slider>();
    mover->target = {0, 0, 10};
    Frames(2);
    EXPECT_EQ(Struck(kFrom, kTo), "Slider");
    mover->target = {0, 6, 10};
    body->MovePosition({0, 6, 10});
    EXPECT_EQ(Struck(kFrom, kTo), "Slider") << "the move waits for the physics step";
    Frames(2);
    EXPECT_NEAR(slider->transform().position().y, 6.0f, 1e-5f);
    EXPECT_EQ(Struck(kFrom, kTo), "");
    EXPECT_EQ(Struck({0, 6, 0}, {0, 6, 20}), "Slider");
    EXPECT_EQ(Struck({0, 3, 0}, {0, 3, 20}), "");
    EXPECT_EQ(Struck({0, 9, 0}, {0, 9, 20}), "ChildBoard");
    mover->SetEnabled(false);
    body->MoveRotation(math::Euler(0, 90, 0));  // edge on
    Frames(2);
    EXPECT_EQ(Struck({0.5f, 6, 0}, {0.5f, 6, 20}), "");
    EXPECT_EQ(Struck({0, 6, 0}, {0, 6, 20}), "Slider") << "its 2 cm edge";
}

}  // namespace
}  // namespace fw::test

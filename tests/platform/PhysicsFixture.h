#pragma once
// A running engine with a physics world and quick ways to place colliders in it.

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

namespace fw::test {

class PhysicsFixture : public ::testing::Test {
protected:
    Engine engine;
    PhysicsWorld& world = Physics::Attach(engine);

    GameObject* Box(const std::string& name, const Vector3& position, const Vector3& size, int layer = 0,
                    Transform* parent = nullptr) {
        GameObject* g = engine.CreateGameObject(name, parent);
        g->SetLayer(layer);
        g->transform().SetPosition(position);
        g->AddComponent<BoxCollider>()->SetSize(size);
        return g;
    }
    // A board 2 × 2 and 2 cm thick, facing z.
    GameObject* Board(const std::string& name, const Vector3& position, int layer = 0) {
        return Box(name, position, {2, 2, 0.02f}, layer);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(1.0f / 60.0f);
    }
    // The name of what a segment strikes, or "" for nothing.
    std::string Struck(const Vector3& from, const Vector3& to, int mask = Physics::kDefaultRaycastLayers) {
        RaycastHit hit;
        if (!Physics::Linecast(from, to, hit, mask)) return "";
        return hit.gameObject() ? hit.gameObject()->name() : "(gone)";
    }
};

}  // namespace fw::test

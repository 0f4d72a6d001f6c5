/*
 * Gives a render test its own engine and lets it create, place and fetch a component in one call.
 */
#pragma once
// An engine with the headless renderer at 960×540, and helpers to build objects with components.

#include <memory>

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/null/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"

namespace fw::test {

class HeadlessRenderTest : public ::testing::Test {
protected:
    HeadlessRenderTest() {
        // The engine owns the render system; the pointer kept here is borrowed and must not be
        // used after the engine is gone.
        render = engine.AddSystem(std::make_unique<RenderSystem>(std::make_unique<NullRenderBackend>(), 960, 540));
    }
    template <typename T>
    T* Make(const char* name, const Vector3& position = Vector3(0.0f), const Vector3& euler = Vector3(0.0f)) {
        GameObject* g = engine.CreateGameObject(name);
        g->transform().SetPosition(position);
        g->transform().SetEulerAngles(euler);
        return g->AddComponent<T>();
    }

    Engine engine;
    RenderSystem* render = nullptr;
};

}  // namespace fw::test

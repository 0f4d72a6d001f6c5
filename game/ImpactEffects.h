#pragma once
// The impact effects an arrow plays where it lands: splinters and sawdust from wood, a spray and a
// ring of droplets from water, quick bright sparks from metal. Each is a switched-off object whose
// up axis is the surface normal once placed; playing it restarts every particle system in it.

#include <initializer_list>

#include "platform/Math.h"

namespace fw {
class Engine;
class GameObject;
}  // namespace fw

namespace fw::game {

// How one kind of particle of an effect leaves the hit and lives.
struct Spray {
    const char* name;
    int count;
    float speed, speedRandomness;
    float coneAngle, innerConeAngle;
    float lifetime, lifetimeRandomness;
    float startSize, endSize, sizeRandomness;
    Color startColor, endColor;
    float gravity;
};

// A child particle system under root for each spray, bursting once along root's up axis, each with a
// fixed random stream drawn from the effect's name.
void AddSprays(Engine& engine, GameObject& root, std::initializer_list<Spray> sprays);

GameObject* MakeWoodHit(Engine& engine);
GameObject* MakeWaterSplash(Engine& engine);
GameObject* MakeMetalHit(Engine& engine);

}  // namespace fw::game

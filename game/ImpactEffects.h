#pragma once
// The impact effects an arrow plays where it lands: splinters and sawdust from wood, a spray and a
// ring of droplets from water, quick bright sparks from metal. Each is a switched-off object whose
// up axis is the surface normal once placed; playing it restarts every particle system in it.

namespace fw {
class Engine;
class GameObject;
}  // namespace fw

namespace fw::game {

GameObject* MakeWoodHit(Engine& engine);
GameObject* MakeWaterSplash(Engine& engine);
GameObject* MakeMetalHit(Engine& engine);

}  // namespace fw::game

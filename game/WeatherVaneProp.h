#pragma once
// The range's weather vane: an iron pole with a compass cross, the spinning wind cups and, on top,
// the gilded rooster on its arrow. The children "RoosterArrow" (turns about +y; points along +x at
// rest; it carries the turn sound) and "Cups" (spins about +y) are what the WeatherVane on the vane
// moves with the wind.

#include "platform/Math.h"
#include "platform/render/Material.h"

namespace fw {
class Engine;
class GameObject;
class Transform;
}  // namespace fw

namespace fw::game {

// Builds "WeatherVane" standing at foot; the rooster comes from Props/WeatherVaneRooster.json.
GameObject* BuildWeatherVane(Engine& engine, Transform* parent, const Vector3& foot, const MaterialPtr& material);

}  // namespace fw::game

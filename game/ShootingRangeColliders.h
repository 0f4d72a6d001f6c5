#pragma once
// A box collider for an object of the shooting range.

#include "platform/Math.h"

namespace fw {
class GameObject;
}

namespace fw::game {

void AddBoxCollider(GameObject& object, const Vector3& size, const Vector3& center = Vector3(0.0f));

}  // namespace fw::game

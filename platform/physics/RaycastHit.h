#pragma once
// What a ray or segment cast struck.

#include "platform/Math.h"
#include "platform/Object.h"

namespace fw {

class Collider;
class GameObject;
class Transform;

struct RaycastHit {
    Vector3 point{0, 0, 0};   // world point of the hit
    Vector3 normal{0, 0, 0};  // unit surface normal there, facing the ray
    float distance = 0;       // from the ray's origin to the point
    Ref<Collider> collider;   // empty once the collider is destroyed

    // The struck collider's object and transform (null when the collider is gone).
    GameObject* gameObject() const;
    Transform* transform() const;
};

}  // namespace fw

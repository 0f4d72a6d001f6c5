// The range's box colliders, apart from its meshes: the physics and render headers each define their
// own Bounds and cannot meet in one file.
#include "game/ShootingRangeColliders.h"

#include "platform/GameObject.h"
#include "platform/physics/BoxCollider.h"

namespace fw::game {

void AddBoxCollider(GameObject& object, const Vector3& size, const Vector3& center) {
    auto* box = object.AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetCenter(center);
}

}  // namespace fw::game

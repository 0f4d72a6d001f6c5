#pragma once
// A named child object that draws one mesh with a shared material.

#include "platform/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace fw {
class Engine;
class GameObject;
class Transform;
}  // namespace fw

namespace fw::game {

// Uploads the mesh as it stands (marks it changed) and places the part at its local position.
GameObject* AddMeshPart(Engine& engine, const char* name, Transform* parent, const Vector3& localPosition, MeshPtr mesh,
                        const MaterialPtr& material);

}  // namespace fw::game

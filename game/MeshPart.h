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
// For a mesh made once and shared by every copy of a template: placed and turned, never marked
// changed, so that a new copy is not uploaded again.
GameObject* AddSharedMeshPart(Engine& engine, const char* name, Transform* parent, MeshPtr mesh, MaterialPtr material,
                              const Vector3& localPosition, const Quaternion& localRotation = math::kIdentity);

}  // namespace fw::game

/*
 * Creates a child object with a mesh renderer; the version for freshly built meshes marks the mesh
 * changed and then leaves the rest to the shared one.
 */
#include "game/MeshPart.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace fw::game {

GameObject* AddMeshPart(Engine& engine, const char* name, Transform* parent, const Vector3& localPosition, MeshPtr mesh,
                        const MaterialPtr& material) {
    // Has to come before the move below, which empties this pointer. The mesh must not be null
    // here.
    mesh->MarkChanged();
    return AddSharedMeshPart(engine, name, parent, std::move(mesh), material, localPosition);
}

GameObject* AddSharedMeshPart(Engine& engine, const char* name, Transform* parent, MeshPtr mesh, MaterialPtr material,
                              const Vector3& localPosition, const Quaternion& localRotation) {
    GameObject* g = engine.CreateGameObject(name, parent);
    g->transform().SetLocalPosition(localPosition);
    g->transform().SetLocalRotation(localRotation);
    auto* r = g->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->SetSharedMaterial(std::move(material));
    return g;
}

}  // namespace fw::game

#include "game/MeshPart.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace fw::game {

GameObject* AddMeshPart(Engine& engine, const char* name, Transform* parent, const Vector3& localPosition, MeshPtr mesh,
                        const MaterialPtr& material) {
    mesh->MarkChanged();
    GameObject* g = engine.CreateGameObject(name, parent);
    g->transform().SetLocalPosition(localPosition);
    auto* r = g->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->SetSharedMaterial(material);
    return g;
}

}  // namespace fw::game

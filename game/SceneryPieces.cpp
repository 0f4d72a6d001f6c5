#include "game/SceneryPieces.h"

#include <cmath>
#include <memory>

#include "game/MeshPart.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace fw::game {

SceneryPieces::Cell& SceneryPieces::CellAt(const Vector3& foot) {
    const std::pair<int, int> key(int(std::floor(foot.x / cellSize_ + 0.5f)), int(std::floor(foot.z / cellSize_)));
    Cell& cell = cells_[key];
    if (!cell.near) {
        cell.near = std::make_shared<Mesh>();
        cell.far = std::make_shared<Mesh>();
    }
    return cell;
}

size_t SceneryPieces::Build(Engine& engine, const char* name, const char* piece, Transform* parent, const MaterialPtr& material,
                            float farFrom) const {
    Transform* holder = &engine.CreateGameObject(name, parent)->transform();
    size_t triangles = 0;
    auto add = [&](const MeshPtr& near, const MeshPtr& far) {
        if (near->triangleCount() == 0) return;
        near->name = far->name = piece;
        GameObject* g = AddMeshPart(engine, piece, holder, math::kZero, near, material);
        // A far mesh only where it leaves something out; an empty one draws nothing.
        if (far->triangleCount() < near->triangleCount()) {
            auto* r = g->GetComponent<MeshRenderer>();
            far->MarkChanged();
            r->farMesh = far;
            r->farFrom = farFrom;
        }
        triangles += near->triangleCount();
    };
    // The cells of few triangles go together row by row (across the view from the stand): still left
    // out behind it, and far from it drawn far.
    std::map<int, Cell> leftovers;
    for (const auto& [key, cell] : cells_) {
        if (cell.near->triangleCount() >= fewest_) {
            add(cell.near, cell.far);
            continue;
        }
        Cell& row = leftovers[key.second];
        if (!row.near) row = {std::make_shared<Mesh>(), std::make_shared<Mesh>()};
        row.near->Append(*cell.near);
        row.far->Append(*cell.far);
    }
    for (const auto& [row, cell] : leftovers) add(cell.near, cell.far);
    return triangles;
}

}  // namespace fw::game

#pragma once
// Scenery gathered into square cells of a grid by where each thing stands, so that a frame leaves out
// the cells out of view. Each cell also gathers a lighter mesh for a camera far from it (what still
// shows from there); cells of only a few triangles go together with the others of their row, a draw
// of its own costing more than their triangles would.

#include <cstddef>
#include <map>
#include <utility>

#include "platform/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace fw {
class Engine;
class Transform;
}  // namespace fw

namespace fw::game {

class SceneryPieces {
public:
    // Cells of cellSize metres a side, rows from z = 0 and the middle column astride x = 0 (the line the
    // player looks along from the stand); below `fewest` near triangles a cell joins its row's others.
    SceneryPieces(float cellSize, size_t fewest) : cellSize_(cellSize), fewest_(fewest) {}

    // The meshes of the cell where foot stands: what a near camera draws, and what a far one does.
    Mesh& Near(const Vector3& foot) { return *CellAt(foot).near; }
    Mesh& Far(const Vector3& foot) { return *CellAt(foot).far; }

    // An object `name` under parent holding one child `piece` per cell (and one per row for the small
    // ones), drawn far from farFrom metres; returns the near triangles.
    size_t Build(Engine& engine, const char* name, const char* piece, Transform* parent, const MaterialPtr& material,
                 float farFrom) const;

private:
    struct Cell {
        MeshPtr near, far;
    };
    Cell& CellAt(const Vector3& foot);

    float cellSize_;
    size_t fewest_;
    std::map<std::pair<int, int>, Cell> cells_;  // by (column, row): the same order on every run
};

}  // namespace fw::game

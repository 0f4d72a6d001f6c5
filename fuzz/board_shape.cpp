// Arbitrary bytes as a board file (assets/Boards/*.json) or a prop cut the same way (assets/Props/*.json):
// the reader either refuses them with a message naming the file or gives a shape whose meshes build
// with every index inside the mesh and every corner a finite point.
//
// Seeded from the game's own files (fuzz/board_shape.seeds lists their folders).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "game/BoardShape.h"
#include "game/BoardTemplates.h"
#include "platform/render/MeshBuilder.h"

using fw::fuzz::Check;

namespace {

void CheckMesh(const fw::Mesh& mesh) {
    for (uint32_t index : mesh.indices) Check(index < mesh.positions.size());
    for (const fw::Vector3& p : mesh.positions) Check(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto shape = fw::game::ParseBoardShape(text, error, "Boards/Fuzz.json");
    if (!shape) {
        Check(error.rfind("Boards/Fuzz.json: ", 0) == 0);
        return 0;
    }
    Check(!shape->pieces.empty());
    for (const auto* list : {&shape->pieces, &shape->details}) {
        for (const fw::game::BoardPiece& piece : *list) {
            Check(piece.outline.size() >= 3);
            Check(fw::MeshBuilder::SignedArea(piece.outline) > 0.0f);
        }
    }
    CheckMesh(*fw::game::BuildBoardMesh(*shape));
    CheckMesh(*fw::game::BuildStandMesh(*shape));
    return 0;
}

#pragma once
// The animal boards as object templates, one per animal of the catalogue, each built from its board
// file (assets/Boards/<name>.json). A copy of "Target_Boar" is this tree:
//
//   "Target_Boar Stand"       at the ground; shown, hidden and destroyed as a whole
//     "Stand"                 post, foot plank and cross feet (or a raft); box collider
//     "Target_Boar"           the board, tagged "Animal": pivot at its foot, flips about its local
//                             x axis; mesh renderer and mesh collider; the game adds the target here
//       "TargetPoint"         the centre of the board's area, mid-thickness
//
// The board's painted face looks along -z, so a stand placed with identity rotation faces a player
// standing further down -z.

#include <array>
#include <functional>
#include <string_view>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace fw {
class Engine;
class GameObject;
}  // namespace fw

namespace fw::game {

struct BoardShape;
enum class BoardSize;

// What the game needs to know to make a board a target.
struct BoardDetails {
    std::string_view name;  // "Target_Boar", ...
    BoardSize size;         // from the board file
    int flipAxis = 0;       // local axis of the flip: 0 x (across the board, at its feet)
};
// Called on every new copy's board object ("<name>"), after its parts are built.
using BoardDresser = std::function<void(GameObject& board, const BoardDetails& details)>;

inline constexpr std::array<std::string_view, 11> kBoardTemplateNames = {
    "Target_Boar",    "Target_Mse",  "Target_Deer_A",   "Target_Deer_B", "Target_FltDuck", "Target_Duck",
    "Target_Goat",    "Target_Bigbear", "Target_Hase", "Target_FltSwan", "Target_Fox"};

// Registers every board template; each reads its file on first use and shares its mesh between copies.
// A missing or bad file is reported once and gives a plain rectangular board, so the range still plays.
// dress, when given, adds the game's own components to each copy's board (the flip target).
void RegisterBoardTemplates(Engine& engine, BoardDresser dress = {});

enum class BoardFaces { PaintedFront, PaintedBothSides };
// Seen from afar (kBoardFarFrom metres on) a board is drawn from a lighter mesh: sawn square without
// the bevel, and a plainer eye; both are well under a pixel there.
enum class BoardDetail { Full, Far };
inline constexpr float kBoardFarFrom = 25.0f;
// The board's mesh: the pieces cut from a bevelled board (painted face at -z, light back, sawn edges)
// and the painted patches and eye on the face (on both faces for a board seen from either side, such
// as a thrown duck). Vertex colours carry the paint.
MeshPtr BuildBoardMesh(const BoardShape& shape, BoardFaces faces = BoardFaces::PaintedFront,
                       BoardDetail detail = BoardDetail::Full);
// The stand under a board (post with foot plank, raft, or nothing).
MeshPtr BuildStandMesh(const BoardShape& shape);
// The material all boards share: a light wood grain that the vertex colours tint.
MaterialPtr BoardMaterial();

}  // namespace fw::game

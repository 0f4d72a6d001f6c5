#pragma once
// The cut and paint of one animal board, read from its JSON file (assets/Boards/<name>.json): the
// pieces of wood that make its silhouette, the patches painted on its face, its paint and its stand.
// Coordinates are metres as seen from the front, the feet at y = 0 and the head towards +x.
//
// A shape is an "ellipse" [cx, cy, rx, ry] (optional "angle" in degrees), a "poly" [[x, y], ...] or a
// "stroke" [[x, y], ...] with "width" (one number, or [start, end] tapering along it) and "round"
// ends (default true). Strokes with more than two points are drawn through them as a smooth curve.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/ArtPalette.h"
#include "platform/Math.h"

namespace fw::game {

struct BoardPiece {
    std::vector<Vector2> outline;  // closed, counter-clockwise
    Color color;                   // paint on the face
};

enum class BoardStand { Post, Raft, None };
// How big a thump and how long a fall the board makes when it flips.
enum class BoardSize { Small = 0, Medium = 1, Large = 2 };

struct BoardShape {
    std::string name;
    Color paint;                      // the animal's colour on the face
    Color back = palette::kWoodBack;  // the unpainted back ("back" in the file)
    Color edge = palette::kEndGrain;  // the sawn edge ("edge" in the file)
    float thickness = 0.06f;          // metres
    float bevel = 0.012f;             // metres on each edge
    BoardStand stand = BoardStand::Post;
    BoardSize size = BoardSize::Medium;
    float postHeight = 0.45f;         // ground to the board's foot, metres
    std::vector<BoardPiece> pieces;   // cut from the board, in the paint unless a piece says otherwise
    std::vector<BoardPiece> details;  // painted on the face only
    Vector2 eye{0, 0};                // centre of the painted eye
    float eyeRadius = 0.0f;           // 0: no eye
};

// Parses a board file; on bad input returns nothing and sets error to a message naming the file (source,
// "Boards/Target_Boar.json"), the field and what was expected. Coordinates and sizes are checked to
// within 10 m, outlines to at most 64 points and a file to at most 128 pieces and details.
std::optional<BoardShape> ParseBoardShape(std::string_view json, std::string& error, std::string_view source = {});

// Area-weighted centre of the pieces' union, approximated by the sum of their areas (overlaps
// count twice, which the carpenter's boards keep small).
Vector2 BoardCentroid(const BoardShape& shape);
// Lowest and highest corner of all pieces.
void BoardExtent(const BoardShape& shape, Vector2& min, Vector2& max);

}  // namespace fw::game

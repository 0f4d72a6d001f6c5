#pragma once
// The tip card "Menus/Textures/ArrowDrawBackDiagram": a side view of the bow showing that drawing the
// string back (a finger moving down the screen) tilts the arrow up, so the target must be kept above
// the arrow's point. No words: the text is on the board below it.

#include "tools/art/Pictures.h"

namespace fw::art {

inline constexpr int kDiagramWidth = 512;
inline constexpr int kDiagramHeight = 256;

// Where the diagram puts its parts, for whoever checks it.
struct DiagramLayout {
    Vector2 grip;          // the bow hand: the pivot of the tilt
    float tiltDegrees;     // how far the drawn arrow points up
    Vector2 arrowPoint;    // the drawn arrow's point
    Vector2 levelPoint;    // the undrawn arrow's point
    Vector2 target;        // the target's centre
    float targetRadius;
};

const DiagramLayout& ArrowDrawBackLayout();
Picture ArrowDrawBackDiagram();

}  // namespace fw::art

#pragma once
// How the menus look: thick boards of light planed wood with rounded corners and bevelled edges,
// dark wooden poles, black iron hinges and rings, ink text. Every size here is in the slider's units:
// the menu camera sees the column 3.44 units away, about 4 units high.
//
// The meshes carry their light in their vertex colours (unlit, no fog), so that a menu reads the same
// over every range and at every hour of its light, and still shows its bevels as it turns.

#include <memory>

#include "platform/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace fw::game {

namespace menu_look {

inline constexpr float kBoardWidth = 2.4f;          // command and static boards
inline constexpr float kTurningBoardWidth = 2.2f;   // on/off and spinning boards: they turn between the poles
inline constexpr float kCommandHeight = 0.44f;
inline constexpr float kStaticHeights[3] = {0.36f, 0.62f, 0.95f};  // Small, Medium, Large
inline constexpr float kTurningHeight = 0.42f;
inline constexpr float kThickness = 0.1f;
inline constexpr float kTurningThickness = 0.16f;   // hides the middle pole it turns on
inline constexpr float kCornerRadius = 0.1f;
inline constexpr float kBevel = 0.025f;

inline constexpr float kPoleX = 1.28f;              // the left pole, as the player sees it, is at +x
inline constexpr float kPoleRadius = 0.04f;
inline constexpr float kPoleTop = 0.6f;             // above the slider's top: out of view when shown
inline constexpr float kPoleLength = 6.0f;          // and far below the view's bottom edge
inline constexpr float kMiddlePoleRadius = 0.032f;

inline constexpr float kShownTop = 1.85f;           // the slider's top when shown, above the camera's axis

inline constexpr float kIconSize = 0.4f;            // the icon quad
inline constexpr float kIconLift = 0.045f;          // the quad stands this far in front of its node

inline constexpr float kLineHeight = 8.0f;          // a text's line at scale 1; the node's scale sizes it
inline constexpr float kTextScale = 0.024f;         // one line of text
inline constexpr float kTextLift = 0.004f;          // in front of the face

// The picture boards: a square picture in a frame, and a film screen a little wider than high.
inline constexpr float kPictureSize = 1.1f;
inline constexpr float kPictureFrame = 0.1f;
inline constexpr float kFilmWidth = 1.6f;
inline constexpr float kFilmHeight = 0.9f;

}  // namespace menu_look

struct MenuLook {
    MaterialPtr wood;     // board faces and edges (light grain, the light in the vertex colours)
    MaterialPtr pole;     // the poles: darker wood
    MaterialPtr iron;     // hinges, rings, clamps
    MaterialPtr picture;  // white, for the pictures and films the boards get
    MeshPtr commandPanel, turningPanel, pictureFrame, filmFrame;
    MeshPtr staticPanels[3];
    MeshPtr unitQuad;     // facing the menu camera; pictures and films are scaled from it
    MeshPtr sidePole, middlePole;  // the middle pole is one unit high: the menu stretches it
    MeshPtr ring;         // a collar around a pole
    MeshPtr strap;        // an iron strap across a board's face, one unit long along x
    MeshPtr rivet;        // the dome of a nail that holds a strap

    static MenuLook Make();
};

// The look of one engine's menus, made on first use and shared by every template.
class MenuLookCache {
public:
    const MenuLook& Get();

private:
    std::unique_ptr<MenuLook> look_;
};

}  // namespace fw::game

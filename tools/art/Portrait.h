#pragma once
// The five opponents drawn as painted busts: one face per expression for the portrait sheet of the
// in-game bar, and larger for the parchments of the loading and result menus.

#include <array>
#include <string_view>

#include "platform/Math.h"
#include "tools/art/Canvas.h"

namespace fw::art {

// The seven faces of the sheet in its order, and a friendly one for the intro parchment.
enum class Expression { DrawingBow = 0, SearchingLeft, SearchingRight, OwnMiss, Gloat, OwnHitEasy, Angry, Portrait };
inline constexpr int kExpressionCount = 7;  // on the sheet

enum class Hair { Tousled, Wild, Neat, Hooded };

// How one opponent looks.
struct Character {
    std::string_view level;     // "Wilbur", ...: the folder of the pictures
    Color background;           // behind the bust on the sheet
    Color skin;
    Color hair;
    Hair hairStyle = Hair::Tousled;
    Color tunic;
    Color eyes;                 // irises
    float faceWidth = 1.0f;     // 1: an ordinary face; wider for the big man, narrower for the lean one
    bool freckles = false;
    bool fullBeard = false;     // a big beard over chin and cheeks
    bool longBeard = false;     // a long beard down the chest
    Color beard;
    bool moustache = false;
    bool spectacles = false;
    bool furCollar = false;
    bool featherCap = false;
    Color cap;
    bool wrinkles = false;
    Color hood;
};

// The five opponents, in the order they are met.
const std::array<Character, 5>& Opponents();

// Draws the bust in the square with top-left corner at `at` and side `size` pixels.
void DrawBust(Canvas& canvas, const Character& who, Expression expression, Vector2 at, float size, bool withBackground);

}  // namespace fw::art

#pragma once
// What moves in a range's scenery: the water flows, the mist drifts over it, the sky turns slowly
// with its clouds, their light rolls over them, and a veil of high cloud is blown across. Added to a
// built range (its "Water", "Mist", "Sky" and "Cloud" objects, found by name under its root):
//
//   "<Level>Range"
//     "Water"          + WaterFlow
//     "Mist"           + TextureScroll
//     "Sky Pivot"      at the sky's middle, its z up; SkyDomeRotator
//       "Sky", "Cloud" ...   each cloud + Clouds
//     "Cloud Veil"     a thin cap of high cloud; CloudMapScroller

#include "platform/Math.h"

namespace fw {
class Engine;
class GameObject;
}  // namespace fw

namespace fw::game {

struct RangeMotion {
    Vector2 waterFlow{0.02f, 0.01f};   // texture widths per second of the water's ripples
    Vector2 mistDrift{1.0f, 0.15f};    // the mist's way across its sheets
    float mistSpeed = 0.08f;           // and its speed (a tenth of this, in widths per second)
    float skyTurn = 0.015f;            // the sky's turn, a tenth of a degree per frame per unit
    Vector2 veilWind{0.06f, 0.02f};    // the high cloud's scrolling (a tenth of this per second)
    float veilCover = 0.42f;           // share of the veil that is cloud, 0 for none
    float veilHeight = 110.0f;         // metres above the ground's middle at its top
};

// Adds the props to the range under root; the sky's middle is where its dome stands.
void AddRangeMotion(Engine& engine, GameObject& root, const RangeMotion& motion);

}  // namespace fw::game

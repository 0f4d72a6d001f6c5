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
//     "Cloud Veil"     a thin cap of high cloud, in the dome's place; CloudMapScroller

#include "game/RangeLayout.h"

namespace fw {
class Engine;
class GameObject;
}  // namespace fw

namespace fw::game {

// Adds the props to the range under root; the sky's middle is where its dome stands. With a veil
// the dome is left undrawn: the veil, coloured as the sky, takes its place.
void AddRangeMotion(Engine& engine, GameObject& root, const RangeMotion& motion, const Sky& sky);

}  // namespace fw::game

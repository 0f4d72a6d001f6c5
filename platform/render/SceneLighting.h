#pragma once
// The light of a scene: one sun, a sky/ground hemispheric ambient and linear distance fog.

#include "platform/Math.h"

namespace fw {

struct SceneLighting {
    Vector3 sunDirection{0.4f, -1.0f, 0.6f};              // the way the light travels
    Color sunColor{1.0f, 0.95f, 0.82f};                  // multiplies the surface colour where lit
    Color ambientSky{0.56f, 0.66f, 0.76f};               // ambient from above
    Color ambientGround{0.42f, 0.44f, 0.32f};            // ambient from below
    bool fog = false;
    Color fogColor = Color::Hex(0xDCEBF2);
    float fogStart = 30.0f;                              // metres from the camera: no fog nearer
    float fogEnd = 200.0f;                               // metres: only fog further
};

}  // namespace fw

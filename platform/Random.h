#pragma once
// The game's one random stream (seeded by --seed), so that a run can be repeated.

#include <cstdint>

#include "platform/Math.h"

namespace fw {

class Random {
public:
    static void Seed(uint64_t seed);
    // A value in [0, 1], both ends possible.
    static float Value();
    // A float in [min, max].
    static float Range(float min, float max);
    // An integer in [min, max): the maximum is excluded (min when max <= min).
    static int Range(int min, int max);
    // A point on the unit circle, in the unit disc, and in the unit ball.
    static Vector2 OnUnitCircle();
    static Vector2 InsideUnitCircle();
    static Vector3 InsideUnitSphere();
    static Vector3 OnUnitSphere();
    // A standard normal deviate.
    static float Gaussian();

private:
    static uint64_t Next();
};

}  // namespace fw

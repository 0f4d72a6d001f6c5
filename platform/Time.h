#pragma once

#include <cstdint>

namespace fw {

// The frame clock. Game time is scaled by timeScale; real time is not.
struct Time {
    float deltaTime = 0;             // scaled seconds of this frame (the fixed step inside FixedUpdate)
    float unscaledDeltaTime = 0;     // seconds of this frame, unscaled
    float fixedDeltaTime = 0.02f;    // game seconds per physics step
    float timeScale = 1;             // speed of game time
    float maximumDeltaTime = 1.0f / 3.0f;  // a stalled frame counts this much at most
    double time = 0;                 // game seconds since start
    double unscaledTime = 0;         // real seconds since start
    double fixedTime = 0;            // game time of the last physics step
    int64_t frameCount = 0;          // frames begun
    int targetFrameRate = 60;        // frames per second the game asks the loop for
    int frameRateCap = 0;            // the most the loop shows whatever the game asks (battery mode); 0 none
    bool inFixedStep = false;        // inside FixedUpdate
};

}  // namespace fw

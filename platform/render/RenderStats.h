#pragma once
// What the last frame cost, for benchmarks and the on-screen frame timer.

#include <cstdint>

namespace fw {

struct RenderStats {
    int drawCalls = 0;            // draw submissions to the driver
    int64_t triangles = 0;        // triangles submitted
    int objectsDrawn = 0;         // renderers that passed the culling
    int camerasDrawn = 0;
    double submitSeconds = 0;     // CPU time spent building and submitting the frame, GL calls included
    double prepareSeconds = 0;    // the part of it outside the driver: culling, sorting, building vertices
    double finishSeconds = 0;     // time waiting for the driver when asked to finish (benchmarks)
};

}  // namespace fw

// The cost of turning one frame's events into the input state: ten fingers moving, two keys held.
#include <benchmark/benchmark.h>

#include "platform/Input.h"

static void BM_InputFrameTenFingers(benchmark::State& state) {
    fw::Input input;
    for (int f = 0; f < 10; ++f) input.FingerDown(f, {float(f * 10), 100});
    input.KeyPressed(fw::Key::W);
    input.KeyPressed(fw::Key::LeftShift);
    input.BeginFrame(1.0f / 60.0f);
    float x = 0;
    for (auto _ : state) {
        x += 1;
        for (int f = 0; f < 10; ++f) input.FingerMove(f, {float(f * 10) + x, 100});
        input.SetAcceleration({0.1f, -0.7f, -0.7f});
        input.BeginFrame(1.0f / 60.0f);
        benchmark::DoNotOptimize(input.GetTouch(9).position);
        benchmark::DoNotOptimize(input.GetAxis("Vertical"));
    }
}
BENCHMARK(BM_InputFrameTenFingers);

BENCHMARK_MAIN();

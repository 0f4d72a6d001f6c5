// The audio system's share of a frame: 64 moving 3D players synced to each output, and how many
// allocations a steady frame makes (there should be none).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"

#include "CountingNew.h"

namespace {

// Builds an engine with an audio system and a listener, fills the voice capacity with looping 3D
// sources that share one clip, then times one move-and-step per iteration. The three benchmarks
// differ only in the output they pass in. The setup runs again on each call by the benchmark
// library, outside the timed loop. Allocations are read from the process-wide counter around that
// loop and divided by its frames.
void SteadyFrames(benchmark::State& state, fw::AudioOutput output) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    fw::Engine engine;
    fw::AudioOptions o;
    o.output = output;
    auto* audio = engine.AddSystem(std::make_unique<fw::AudioSystem>(o));
    engine.CreateGameObject("Camera")->AddComponent<fw::AudioListener>();
    const int rate = 48000;
    std::vector<float> tone(size_t(rate) * 2);
    // 0.05 radians per sample at 48000 samples a second is about 382 Hz; the buffer holds 96000
    // samples, two seconds.
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.3f * float(std::sin(0.05 * double(i)));
    auto clip = fw::AudioClip::FromSamples("tone", std::span<const float>(tone), 1, rate);
    std::vector<fw::AudioSource*> sources;
    for (int i = 0; i < audio->voiceCapacity(); ++i) {
        auto* s = engine.CreateGameObject("Player")->AddComponent<fw::AudioSource>();
        s->SetClip(clip);
        s->SetLoop(true);
        s->SetSpatial(true);
        s->Play();
        sources.push_back(s);
    }
    // Untimed steps, so that work done only in the first frames stays out of the timing and the
    // allocation count.
    for (int i = 0; i < 10; ++i) engine.Step(1.0f / 60.0f);
    long frames = 0;
    const long before = fw::bench::Allocations();
    for (auto _ : state) {
        for (size_t i = 0; i < sources.size(); ++i) {
            // The z value changes every frame, so no source stands still: source 10 at frame 53
            // sits at x 2, z 3.
            sources[i]->transform().SetPosition({float(i % 8), 0.0f, float(frames % 50)});
        }
        engine.Step(1.0f / 60.0f);
        ++frames;
    }
    state.counters["voices"] = double(audio->activeVoiceCount());
    state.counters["allocs/frame"] = double(fw::bench::Allocations() - before) / double(frames);
}

void BM_AudioFrameRecording(benchmark::State& state) { SteadyFrames(state, fw::AudioOutput::Recording); }
void BM_AudioFrameOpenALNull(benchmark::State& state) { SteadyFrames(state, fw::AudioOutput::Device); }
void BM_AudioFrameLoopback(benchmark::State& state) { SteadyFrames(state, fw::AudioOutput::Loopback); }
BENCHMARK(BM_AudioFrameRecording);
BENCHMARK(BM_AudioFrameOpenALNull);
BENCHMARK(BM_AudioFrameLoopback);

}  // namespace

BENCHMARK_MAIN();

// Cost of one engine frame for scenes of props, some of which have an Update.
#include <benchmark/benchmark.h>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace {

// The least an updated component can do: touch its own state.
class Ticker : public fw::Component {
public:
    void Update() override { ticks += 1; }
    int ticks = 0;
};

class Prop : public fw::Component {};

void BuildScene(fw::Engine& engine, int objects, int updated) {
    fw::CreationBatch batch(engine);
    for (int i = 0; i < objects; ++i) {
        fw::GameObject* g = engine.CreateGameObject("Prop " + std::to_string(i));
        g->transform().SetPosition({float(i % 50), 0.0f, float(i / 50)});
        if (i < updated) {
            g->AddComponent<Ticker>();
        } else {
            g->AddComponent<Prop>();
        }
    }
}

void BM_Frame(benchmark::State& state) {
    fw::Engine engine;
    const int objects = int(state.range(0));
    const int updated = int(state.range(1));
    BuildScene(engine, objects, updated);
    engine.Step(1.0f / 60.0f);  // starts
    for (auto _ : state) engine.Step(1.0f / 60.0f);
    state.counters["objects"] = objects;
    state.counters["updated"] = updated;
    state.counters["ns_per_updated"] = benchmark::Counter(
        updated > 0 ? double(updated) : 1.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_Frame)
    ->Args({2000, 200})
    ->Args({2000, 0})
    ->Args({20000, 0})
    ->Args({2000, 2000})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

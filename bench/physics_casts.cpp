// Segment casts per second through the physics facility, beside the same casts made on Bullet
// directly in the same world: 200 boards, 20 animals of three parts and a hilly terrain.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BulletCore.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/TerrainCollider.h"

namespace {

using namespace fw;

// Carries an animal sideways and back, as its path animation would.
class Pacer : public Component {
public:
    // Angle of the sway in radians, advancing one per second, so a full swing there and back takes
    // about 6.28 s.
    float phase = 0;
    void Update() override {
        phase += time().deltaTime;
        // The place is worked out afresh from origin rather than added to the last one, so x stays
        // within 3 of origin and no error builds up over a long run.
        transform().SetLocalPosition(origin + Vector3(3.0f * std::sin(phase), 0, 0));
    }
    // Centre of the sway. Whoever adds a Pacer sets it before the first Step; left at zero, the
    // animal would jump to its parent's origin on the first Update.
    Vector3 origin{0, 0, 0};
};

struct Segment {
    Vector3 from, to;
};

// The engine is held by value and world only points at what Attach returned for it, so world must
// not be deleted here or used once the Range is gone.
struct Range {
    Engine engine;
    PhysicsWorld* world = nullptr;
    std::vector<Segment> segments;

    Range() {
        world = &Physics::Attach(engine);
        // The fixed seed makes boards, animals and segments the same on every run of a build. All
        // of them draw from this one generator, so an extra uniform() call anywhere changes
        // everything placed after it.
        std::mt19937 rng(1234);
        auto uniform = [&rng](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };

        // Terrain: 200 × 200 m of gentle hills, 129 samples a side, centred on the range.
        const int n = 129;
        std::vector<float> heights(size_t(n * n));
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < n; ++c) {
                // Stored row by row: sample (r, c) sits at r * 129 + c, the last one at 128 * 129
                // + 128 = 16640. The 129 samples bound 128 cells, each 200 / 128 = 1.5625 m wide.
                heights[size_t(r * n + c)] = 1.5f * std::sin(float(c) * 0.15f) * std::cos(float(r) * 0.11f);
            }
        }
        GameObject* terrain = engine.CreateGameObject("Terrain");
        terrain->SetTag("Terrain");
        terrain->transform().SetPosition({-100, -2, -50});
        terrain->AddComponent<TerrainCollider>()->SetHeights(n, n, heights, {200, 200});

        for (int i = 0; i < 200; ++i) {
            GameObject* board = engine.CreateGameObject("Board");
            board->SetTag("Wood");
            board->transform().SetPosition({uniform(-50, 50), uniform(0.5f, 4), uniform(10, 120)});
            board->transform().SetEulerAngles({0, uniform(0, 360), 0});
            board->AddComponent<BoxCollider>()->SetSize({uniform(0.8f, 2.5f), uniform(0.8f, 2.5f), 0.02f});
        }
        for (int i = 0; i < 20; ++i) {
            GameObject* animal = engine.CreateGameObject("Animal");
            animal->SetTag("Animal");
            // The root has no collider of its own. Pacer moves the root, and the parts follow as
            // its children.
            auto* pacer = animal->AddComponent<Pacer>();
            pacer->origin = {uniform(-40, 40), 0, uniform(20, 100)};
            pacer->phase = uniform(0, 6);
            animal->transform().SetLocalPosition(pacer->origin);
            auto part = [&](const char* name, const Vector3& at, const Vector3& size) {
                GameObject* g = engine.CreateGameObject(name, &animal->transform());
                g->SetTag("Animal");
                g->transform().SetLocalPosition(at);
                g->AddComponent<BoxCollider>()->SetSize(size);
            };
            part("Body", {0, 1.0f, 0}, {1.6f, 0.8f, 0.05f});
            part("Head", {0.9f, 1.6f, 0}, {0.5f, 0.5f, 0.05f});
            // part() adds only box colliders, so the capsule legs are put together separately.
            GameObject* legs = engine.CreateGameObject("Legs", &animal->transform());
            legs->transform().SetLocalPosition({0, 0.4f, 0});
            legs->AddComponent<CapsuleCollider>()->SetRadius(0.1f);
        }
        // Runs the components' first frame before anything is cast. The two static measurements
        // never step the engine again, so the animals stay where this step leaves them.
        engine.Step(1.0f / 60.0f);

        // Four in five are an arrow's step of one frame (2.5 m); the rest are 60 m lines of fire.
        for (int i = 0; i < 4096; ++i) {
            Vector3 from{uniform(-50, 50), uniform(0, 5), uniform(0, 110)};
            Vector3 dir = math::Normalized(Vector3(uniform(-0.3f, 0.3f), uniform(-0.15f, 0.05f), 1.0f));
            // True for i = 4, 9, 14 and so on: 819 of the 4096 segments are long and 3277 short.
            // As dir has length one, the value is the segment's length in metres.
            float length = i % 5 == 4 ? 60.0f : 2.5f;
            segments.push_back({from, from + dir * length});
        }
    }
};

Range& TheRange() {
    static Range range;  // built once, shared by both measurements
    return range;
}

void BM_FacilitySegmentCasts(benchmark::State& state) {
    Range& range = TheRange();
    size_t i = 0, hits = 0;
    RaycastHit hit;
    for (auto _ : state) {
        // The mask wraps the index, 4096 going back to 0. It works because the segment count is a
        // power of two; a change to the count in Range needs the same change here and in the other
        // two measurements.
        const Segment& s = range.segments[i++ & 4095];
        hits += Physics::Linecast(s.from, s.to, hit);
        benchmark::DoNotOptimize(hit);
    }
    // One cast per iteration. This call is also what creates the items_per_second counter that
    // RateReporter looks up.
    state.SetItemsProcessed(int64_t(state.iterations()));
    // A check on the comparison: both static measurements walk the same segments, so their shares
    // should come out close. A clear gap would mean the two kinds of cast don't see the same
    // colliders.
    state.counters["hit share"] = double(hits) / double(state.iterations());
}

void BM_BulletSegmentCasts(benchmark::State& state) {
    Range& range = TheRange();
    btCollisionWorld& world = range.world->impl().world;
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        const Segment& s = range.segments[i++ & 4095];
        btVector3 from = detail::ToBt(s.from), to = detail::ToBt(s.to);
        // Made anew for each cast, since the callback keeps the closest hit so far; a reused one
        // would ignore hits farther along than an earlier segment's.
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        // Bullet tests the filter both ways: the object's group must be in this mask, and this
        // group in the object's mask. Without these two lines the callback's default filter would
        // apply and the casts might meet other objects than intended.
        cb.m_collisionFilterGroup = detail::kRayGroup;
        cb.m_collisionFilterMask = detail::kColliderGroup;
        world.rayTest(from, to, cb);
        hits += cb.hasHit();
        benchmark::DoNotOptimize(cb.m_hitPointWorld);
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
    state.counters["hit share"] = double(hits) / double(state.iterations());
}

// Play as it runs: the animals move every frame and 20 casts follow each frame.
void BM_FacilityCastsWhileAnimalsMove(benchmark::State& state) {
    Range& range = TheRange();
    size_t i = 0;
    RaycastHit hit;
    for (auto _ : state) {
        // The step is inside the timed loop, so the rate reported here holds a twentieth of a
        // frame's cost per cast and can't be set beside the static rates.
        range.engine.Step(1.0f / 60.0f);
        for (int k = 0; k < 20; ++k) {
            const Segment& s = range.segments[i++ & 4095];
            benchmark::DoNotOptimize(Physics::Linecast(s.from, s.to, hit));
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * 20);
}

BENCHMARK(BM_FacilitySegmentCasts)->MinTime(1.0);
BENCHMARK(BM_BulletSegmentCasts)->MinTime(1.0);
// Registered last because it steps the shared engine and so moves the animals; run earlier, it
// would change the world between the two static measurements.
BENCHMARK(BM_FacilityCastsWhileAnimalsMove)->MinTime(0.5);

// Keeps the rates of the two static measurements for the closing line.
class RateReporter : public benchmark::ConsoleReporter {
public:
    // Both stay 0 if their benchmark didn't run, for example when a command-line filter leaves it
    // out; main then prints a ratio of 0 instead of dividing by zero.
    double facility = 0, bullet = 0;
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            auto it = r.counters.find("items_per_second");
            // Runs without a rate, such as one that ended in an error, are passed over.
            if (it == r.counters.end()) continue;
            // The library appends the minimum time to the name, so these strings must follow any
            // change of the function names or of MinTime(1.0) at the registration.
            if (r.benchmark_name() == "BM_FacilitySegmentCasts/min_time:1.000") facility = it->second;
            if (r.benchmark_name() == "BM_BulletSegmentCasts/min_time:1.000") bullet = it->second;
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("facility %.0f casts/s, Bullet %.0f casts/s\n", reporter.facility, reporter.bullet);
    std::printf("cast rate vs Bullet: %.3f\n", reporter.bullet > 0 ? reporter.facility / reporter.bullet : 0.0);
    benchmark::Shutdown();
    return 0;
}

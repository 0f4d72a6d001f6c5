/*
 * Draws every random value from one process-wide state that Next advances. Seed replaces that
 * state, and the ranges, shapes and normal deviates are all built on Next, so the draws made since
 * seeding decide each result: an added or dropped draw shifts the later ones.
 */
#include "platform/Random.h"

#include <cmath>

namespace fw {
namespace {

// xoshiro256** state, seeded through splitmix64.
struct RandomState {
    uint64_t s[4];
};

RandomState& State() {
    // The start is fixed, so an unseeded run repeats too. The state must not be all zero, or the
    // generator would stay there.
    static RandomState state{{0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull, 42ull}};
    return state;
}

uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

void Random::Seed(uint64_t seed) {
    auto& st = State();
    // SplitMix advances the local seed on each call, so one number fills four different words.
    for (auto& v : st.s) v = SplitMix(seed);
}

uint64_t Random::Next() {
    auto& st = State();
    uint64_t* s = st.s;
    uint64_t result = Rotl(s[1] * 5, 7) * 9;
    uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

float Random::Value() {
    // 24 bits over 2^24 - 1 so that both 0 and 1 can come out.
    return float(Next() >> 40) / float((1u << 24) - 1u);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // 64-bit arithmetic keeps far-apart bounds from overflowing. Range(3, 7) has span 4 and yields
    // 3 to 6.
    uint64_t span = uint64_t(int64_t(max) - int64_t(min));
    return int(int64_t(min) + int64_t(Next() % span));
}

Vector2 Random::OnUnitCircle() {
    float a = Range(0.0f, 2.0f * math::kPi);
    return {std::cos(a), std::sin(a)};
}

Vector2 Random::InsideUnitCircle() {
    // Square root of the radius fraction keeps the density even over the disc.
    return OnUnitCircle() * std::sqrt(Value());
}

Vector3 Random::OnUnitSphere() {
    // Slices of equal height hold equal areas of a sphere, so an even z spreads the points evenly.
    float z = Range(-1.0f, 1.0f);
    float a = Range(0.0f, 2.0f * math::kPi);
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

Vector3 Random::InsideUnitSphere() { return OnUnitSphere() * std::cbrt(Value()); }

float Random::Gaussian() {
    // Box-Muller; u1 kept away from 0 for the logarithm.
    float u1 = std::max(Value(), 1e-7f);
    float u2 = Value();
    return std::sqrt(-2.0f * std::log(u1)) * std::cos(2.0f * math::kPi * u2);
}

}  // namespace fw

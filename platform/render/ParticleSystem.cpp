/*
 * Simulates short-lived particles on the CPU. Play reserves room and emits the burst; Update then
 * calls Simulate, which ages and moves the living particles, drops expired ones and emits more at
 * the set rate. Speeds, directions, lifetimes and sizes draw from one random stream, so changing
 * the order or number of draws changes every later particle.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/render/RenderSystem.h"

namespace fw {

void ParticleSystem::Awake() {
    // Salted before Play, whose burst already draws from the stream.
    if (!seeded_) rng_ ^= uint64_t(GetInstanceID()) * 0xBF58476D1CE4E5B9ull;
    if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() {
    if (auto* rs = RenderSystem::Of(engine())) rs->Add(this);
}

void ParticleSystem::OnDisable() {
    if (auto* rs = RenderSystem::Of(engine())) rs->Remove(this);
}

void ParticleSystem::Update() { Simulate(time().deltaTime); }

void ParticleSystem::Play() {
    ReserveParticles();
    playing_ = emitting_ = true;
    elapsed_ = 0;
    emitDebt_ = 0;
    Emit(burst);
}

void ParticleSystem::Stop(bool clear) {
    playing_ = emitting_ = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

float ParticleSystem::NextRandom() {
    // splitmix64
    uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 24 bits fit a float exactly, so the result starts at 0 and never reaches 1.
    return float(z >> 40) / float(1ull << 24);
}

float ParticleSystem::Vary(float fraction) {
    // No draw without variation, so that the stream of the other figures stays the same.
    return fraction > 0.0f ? fraction * NextRandom() : 0.0f;
}

Vector3 ParticleSystem::RandomDirection() {
    // Uniform over the band of the sphere between innerConeAngle and coneAngle around +z.
    const float outer = math::Clamp(coneAngle, 0.0f, 180.0f);
    float cosMin = std::cos(math::Clamp(innerConeAngle, 0.0f, outer) * math::kDeg2Rad);
    float cosMax = std::cos(outer * math::kDeg2Rad);
    // Equal steps in z cover equal areas of a sphere, so directions don't crowd around the axis.
    // With angles 0 and 60, z runs from 1 down to 0.5.
    float z = cosMin - NextRandom() * (cosMin - cosMax);
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    float phi = NextRandom() * 2.0f * math::kPi;
    return {r * std::cos(phi), r * std::sin(phi), z};
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    const Vector3 origin = transform().position();
    const Quaternion rot = transform().rotation();
    for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) {
        Particle p;
        p.position = origin;
        float speed = startSpeed * (1.0f - speedRandomness * NextRandom());
        p.velocity = rot * RandomDirection() * speed;
        // The floor keeps the lifetime above zero, since SizeOf and ColorOf divide by it.
        p.lifetime = std::max(startLifetime * (1.0f - Vary(lifetimeRandomness)), 1e-3f);
        p.sizeScale = 1.0f - Vary(sizeRandomness);
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0.0f) return;
    const Vector3 gravity(0.0f, -9.81f * gravityModifier, 0.0f);
    size_t out = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        // Survivors slide down in order; out never passes i, so no unread particle is overwritten.
        particles_[out++] = p;
    }
    particles_.resize(out);
    if (emitting_) {
        elapsed_ += dt;
        emitDebt_ += rateOverTime * dt;
        // At 50 per second and dt 0.03 the debt is 1.5: one particle now, 0.5 carried over.
        int n = int(emitDebt_);
        emitDebt_ -= float(n);
        // Emitted after the move, so new particles start at the origin with age 0. Those beyond
        // maxParticles are dropped, not owed.
        Emit(n);
        if (!loop && elapsed_ >= duration) emitting_ = false;
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

float ParticleSystem::SizeOf(const Particle& p) const {
    return math::Lerp(startSize, endSize, p.age / p.lifetime) * p.sizeScale;
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    float t = math::Clamp01(p.age / p.lifetime);
    return {math::LerpUnclamped(startColor.r, endColor.r, t), math::LerpUnclamped(startColor.g, endColor.g, t),
            math::LerpUnclamped(startColor.b, endColor.b, t), math::LerpUnclamped(startColor.a, endColor.a, t)};
}

}  // namespace fw

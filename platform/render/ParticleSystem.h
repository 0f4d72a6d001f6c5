#pragma once
// Simple CPU particles in world space: emitted from the object in a cone around its +z, moved by
// their speed and gravity, growing or shrinking and changing colour over their life; drawn as soft
// camera-facing spots. Its own random stream, so effects never disturb the game's.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/render/Texture.h"

namespace fw {

struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0;       // seconds lived
    float lifetime = 1;  // seconds it lives
    float sizeScale = 1; // its own share of the system's size
};

class ParticleSystem final : public Component {
public:
    // ---- hooks --------------------------------------------------------------------------------
    void Awake() override;      // plays at once when playOnAwake
    void OnEnable() override;
    void Update() override;     // emits and moves the particles
    void OnDisable() override;

    // ---- operations -----------------------------------------------------------------------------
    void Play();                // starts emitting (the burst first); the particles alive stay
    void Stop(bool clear = false);  // stops emitting; the particles alive fade out unless cleared
    void Clear();               // removes every particle
    // A fixed stream for this system, the same whatever else was made before it; otherwise each
    // system salts the stream with its instance number.
    void SetRandomSeed(uint64_t seed) { rng_ = seed; seeded_ = true; }
    void Restart() {            // clear and play from the start
        Clear();
        Play();
    }
    void Emit(int count);       // this many now, playing or not
    void ReserveParticles() { particles_.reserve(size_t(std::max(maxParticles, 0))); }  // room for all
    // Emitting, or past its duration with particles still alive.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return int(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Size and colour of a particle at its age.
    float SizeOf(const Particle& p) const;
    Color ColorOf(const Particle& p) const;
    // Advances by dt seconds (Update calls it with the frame's game time).
    void Simulate(float dt);

    float duration = 1.0f;               // seconds of emission when not looping
    bool loop = false;
    bool playOnAwake = false;
    int burst = 0;                       // particles emitted by Play
    float rateOverTime = 0.0f;           // particles per second while emitting
    int maxParticles = 256;
    float startLifetime = 1.0f;          // seconds
    float lifetimeRandomness = 0.0f;     // fraction of the lifetime that varies
    float startSpeed = 3.0f;             // metres per second
    float speedRandomness = 0.3f;        // fraction of the speed that varies
    float coneAngle = 25.0f;             // degrees around +z; 180 emits all round
    float innerConeAngle = 0.0f;         // degrees; directions keep at least this far from +z (a ring)
    float startSize = 0.2f;              // metres across
    float endSize = 0.05f;
    float sizeRandomness = 0.0f;         // fraction of the size that varies between particles
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};
    float gravityModifier = 1.0f;        // times 9.81 m/s² downwards
    TexturePtr texture;                  // none: the built-in soft spot

private:
    float NextRandom();
    float Vary(float fraction);  // 0 .. fraction
    Vector3 RandomDirection();

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float elapsed_ = 0;        // seconds since Play
    float emitDebt_ = 0;       // fraction of a particle owed by the rate
    uint64_t rng_ = 0x9E3779B97F4A7C15ull;
    bool seeded_ = false;  // a chosen seed: no salt from the instance
};

}  // namespace fw

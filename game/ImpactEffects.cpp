/*
 * Builds the three impact effects from tables of Spray values. A Make function passes its table to
 * Effect, which creates the root, has AddSprays turn each row into a child particle system, adds
 * the component that switches the root off after playing, and hands it back inactive. The rows
 * fill Spray by position, so a change to that struct's field order must be carried into every
 * table.
 */
#include "game/ImpactEffects.h"

#include <functional>
#include <string_view>

#include "game/ArtPalette.h"
#include "game/ImpactEffect.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/render/ParticleSystem.h"

namespace fw::game {
namespace {

// Switched off last, with its parts in place; whoever plays the effect has to activate it, and
// ImpactEffect switches it off again.
GameObject* Effect(Engine& engine, const char* name, std::initializer_list<Spray> sprays) {
    GameObject* root = engine.CreateGameObject(name);
    AddSprays(engine, *root, sprays);
    root->AddComponent<ImpactEffect>();
    root->SetActive(false);
    return root;
}

// Keeps the hue and changes alpha alone, so a particle can fade out without shifting towards
// another colour.
Color Faded(const Color& c, float alpha) { return Color(c.r, c.g, c.b, alpha); }

}  // namespace

void AddSprays(Engine& engine, GameObject& root, std::initializer_list<Spray> sprays) {
    // Seeds count up from the name's hash, hash + 1 for the first spray and hash + 2 for the
    // second, so the sprays of one effect get different seeds. Renaming the effect or reordering
    // its sprays changes their random streams.
    uint64_t seed = std::hash<std::string_view>{}(root.name());
    for (const Spray& s : sprays) {
        GameObject* g = engine.CreateGameObject(s.name, &root.transform());
        // The particles leave along the system's +z, turned onto the effect's up: the surface normal.
        g->transform().SetLocalRotation(math::Euler(-90.0f, 0.0f, 0.0f));
        auto* p = g->AddComponent<ParticleSystem>();
        p->burst = s.count;
        p->maxParticles = s.count;  // all of them reserved when it plays
        p->duration = 0.05f;
        p->startSpeed = s.speed;
        p->speedRandomness = s.speedRandomness;
        p->coneAngle = s.coneAngle;
        p->innerConeAngle = s.innerConeAngle;
        p->startLifetime = s.lifetime;
        p->lifetimeRandomness = s.lifetimeRandomness;
        p->startSize = s.startSize;
        p->endSize = s.endSize;
        p->sizeRandomness = s.sizeRandomness;
        p->startColor = s.startColor;
        p->endColor = s.endColor;
        p->gravityModifier = s.gravity;
        // Each hit looks alike from run to run, however many objects the game made before.
        p->SetRandomSeed(++seed);
    }
}

GameObject* MakeWoodHit(Engine& engine) {
    return Effect(engine, "WoodHit",
                  {
                      {"Splinters", 16, 3.2f, 0.6f, 55.0f, 0.0f, 0.9f, 0.4f, 0.09f, 0.05f, 0.5f, palette::kWood,
                       Faded(palette::kGrain, 0.4f), 1.0f},
                      {"Sawdust", 24, 1.2f, 0.7f, 75.0f, 0.0f, 1.1f, 0.4f, 0.06f, 0.14f, 0.4f,
                       Faded(palette::kWoodBack, 0.85f), Faded(palette::kWoodBack, 0.0f), 0.2f},
                  });
}

GameObject* MakeWaterSplash(Engine& engine) {
    const Color foam(0.9f, 0.95f, 0.98f, 0.95f), spray(0.78f, 0.88f, 0.95f, 0.85f);
    // The ring's particles leave between the cone angles 78 and 86, which leaves the middle to the
    // narrow spray.
    return Effect(engine, "WaterSplash",
                  {
                      {"Spray", 32, 4.2f, 0.55f, 16.0f, 0.0f, 0.95f, 0.3f, 0.11f, 0.05f, 0.5f, spray,
                       Faded(spray, 0.0f), 1.0f},
                      {"Ring", 32, 1.5f, 0.15f, 86.0f, 78.0f, 0.6f, 0.2f, 0.1f, 0.2f, 0.3f, foam, Faded(foam, 0.0f), 0.15f},
                  });
}

GameObject* MakeMetalHit(Engine& engine) {
    const Color hot(1.0f, 0.95f, 0.7f, 1.0f), cooling(1.0f, 0.5f, 0.12f, 0.0f);
    // The flash is one particle with no speed: it stays at the hit and shrinks from 0.3 to 0.12
    // within 0.09 seconds.
    return Effect(engine, "MetalHit",
                  {
                      {"Sparks", 28, 6.5f, 0.6f, 70.0f, 0.0f, 0.32f, 0.5f, 0.08f, 0.025f, 0.4f, hot, cooling, 0.7f},
                      {"Flash", 1, 0.0f, 0.0f, 0.0f, 0.0f, 0.09f, 0.0f, 0.3f, 0.12f, 0.0f, Color(1.0f, 0.98f, 0.88f, 0.9f),
                       Faded(hot, 0.0f), 0.0f},
                  });
}

}  // namespace fw::game

#include "game/RangeScenery.h"

#include <cmath>
#include <memory>
#include <string>

#include "game/ArtPalette.h"
#include "game/BuildingMeshes.h"
#include "game/MeshPart.h"
#include "game/MeshDice.h"
#include "game/RangeGround.h"
#include "game/RangeLayout.h"
#include "game/SceneryMeshes.h"
#include "game/SceneryPieces.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"

namespace fw::game::range_scenery {

float Hash01(uint32_t a, uint32_t b) {
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return float(h & 0xFFFFFF) / float(0xFFFFFF);
}

namespace {

using mesh_dice::Mix;

// The scenery and the trees in cells of 35 m, so that those out of view are left out; a cell of fewer
// triangles than its own draw is worth joins the others of its row. Larger cells or fewer of them
// would cull less; smaller ones would take the forests past the draws a frame can carry.
constexpr float kCell = 35.0f;
constexpr size_t kFewest = 1000;
// Where the far meshes take over: grass and flowers there are a pixel or two (just short of the second
// row, which then starts far from the stand); a crown with fewer facets shows from nearer than the
// grass does, so the trees change only twice as far off.
constexpr float kSceneryFarFrom = 34.0f;
constexpr float kTreesFarFrom = 60.0f;

// A box collider for arrows, turned by yaw about its foot, tagged with what it is made of.
void AddBox(Engine& engine, Transform* colliders, const char* tag, const Vector3& foot, const Vector3& size, float yaw) {
    GameObject* g = engine.CreateGameObject(tag, colliders);
    g->SetTag(tag);
    g->transform().SetPosition(foot);
    g->transform().SetEulerAngles({0.0f, yaw, 0.0f});
    auto* box = g->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetCenter({0.0f, size.y * 0.5f, 0.0f});
}

const char* TagOf(const std::string& kind) {
    if (kind == "barn") return "Wood";
    if (kind == "haystack") return "Terrain";
    return "Rock";
}

// Where a structure stands: its foot at the ground under its middle, a ledge's and a cliff's sunk to
// the lowest ground under them so that no gap shows on a slope.
Vector3 StructureFoot(const Structure& s, const RangeGround& ground, float& sunk) {
    const float middle = ground.Height(s.position.x, s.position.y);
    sunk = 0.0f;
    if (s.kind == "ledge" || s.kind == "cliff" || s.kind == "wall" || s.kind == "tower") {
        const float c = std::cos(s.yaw * math::kDeg2Rad), sn = std::sin(s.yaw * math::kDeg2Rad);
        for (float u : {-0.5f, 0.0f, 0.5f}) {
            for (float v : {-0.5f, 0.0f, 0.5f}) {
                const float lx = u * s.size.x, lz = v * s.size.z;
                const float x = s.position.x + lx * c + lz * sn, z = s.position.y - lx * sn + lz * c;
                sunk = std::max(sunk, middle - ground.Height(x, z));
            }
        }
        sunk += 0.2f;
    }
    return {s.position.x, middle, s.position.y};
}

// Rocks, bushes, flowers, grass tufts, fences, walls, reeds and hay, in pieces by where they stand.
// Each piece takes the next seed in this order, so that a range grows the same way every time. From
// afar the flowers and the grass are left out (slivers of a pixel there) and so are the smallest stones;
// what shapes the view stays.
void BuildSmallScenery(const Scenery& scenery, const RangeGround& ground, SceneryPieces& pieces, uint32_t& seed, Engine& engine,
                       Transform* colliders) {
    constexpr float kFarStone = 0.6f;  // the smallest stone kept in the far meshes
    for (const ScatterItem& rock : scenery.rocks) {
        const Vector3 foot(rock.position.x, ground.Height(rock.position.x, rock.position.y), rock.position.y);
        SceneryMeshes::AddRock(pieces.Near(foot), foot, rock.scale, rock.kind, seed);
        if (rock.scale >= kFarStone) SceneryMeshes::AddRock(pieces.Far(foot), foot, rock.scale, rock.kind, seed);
        ++seed;
        if (rock.scale >= 0.8f) AddBox(engine, colliders, "Rock", foot, Vector3(0.8f, 0.5f, 0.8f) * rock.scale, 0.0f);
    }
    for (const ScatterItem& bush : scenery.bushes) {
        const Vector3 foot(bush.position.x, ground.Height(bush.position.x, bush.position.y), bush.position.y);
        for (Mesh* m : {&pieces.Near(foot), &pieces.Far(foot)}) SceneryMeshes::AddBush(*m, foot, bush.scale, bush.kind, seed);
        ++seed;
    }
    const Color petals[] = {Color::Hex(0xF4F0E6), Color::Hex(0xF2CF3A), Color::Hex(0xE89AB8), Color::Hex(0x9C86D0),
                            Color::Hex(0xF4F0E6), Color::Hex(0xE8744A)};
    constexpr float kDry = 0.6f;  // metres from the water's edge where flowers and grass grow
    for (size_t p = 0; p < scenery.flowers.size(); ++p) {
        const FlowerPatch& patch = scenery.flowers[p];
        // Each patch is mostly one colour, with a few others mixed in.
        const int main = int(Hash01(uint32_t(p), 99) * 6.0f) % 6;
        for (int i = 0; i < patch.count; ++i) {
            float a = Hash01(uint32_t(p), uint32_t(i) * 3) * 2.0f * math::kPi;
            float r = std::sqrt(Hash01(uint32_t(p), uint32_t(i) * 3 + 1)) * patch.radius;
            float x = patch.centre.x + std::cos(a) * r, z = patch.centre.y + std::sin(a) * r;
            if (ground.ShoreDistance(x, z) < kDry) continue;
            int colour = Hash01(uint32_t(p), uint32_t(i) * 3 + 2) < 0.7f ? main : int(Hash01(uint32_t(i), 7) * 6.0f) % 6;
            const Vector3 foot(x, ground.Height(x, z), z);
            SceneryMeshes::AddFlower(pieces.Near(foot), foot, petals[colour], seed++);
        }
    }
    const GrassScatter& grass = scenery.grass;
    for (uint32_t i = 0; i < uint32_t(grass.count); ++i) {
        // Thicker near the player, where single blades can be seen.
        float x = (Hash01(i, 1) - 0.5f) * grass.width, z = Hash01(i, 2) * Hash01(i, 4) * grass.depth + grass.nearest;
        if (ground.ShoreDistance(x, z) < kDry) continue;
        const Vector3 foot(x, ground.Height(x, z), z);
        SceneryMeshes::AddGrassTuft(pieces.Near(foot), foot, Mix(grass.dark, grass.light, Hash01(i, 3)), seed++);
    }
    for (const std::vector<Vector2>& fence : scenery.fences) {
        for (size_t i = 0; i < fence.size(); ++i) {
            const Vector2 f = fence[i];
            const Vector3 foot(f.x, ground.Height(f.x, f.y), f.y);
            for (Mesh* m : {&pieces.Near(foot), &pieces.Far(foot)}) {
                SceneryMeshes::AddFencePost(*m, foot, 1.15f);
                if (i + 1 < fence.size()) {
                    const Vector2 g = fence[i + 1];
                    const Vector3 next(g.x, ground.Height(g.x, g.y), g.y);
                    for (float h : {0.45f, 0.85f}) SceneryMeshes::AddFenceRail(*m, foot + Vector3(0, h, 0), next + Vector3(0, h, 0));
                }
            }
        }
    }
    for (const std::vector<Vector2>& wall : scenery.walls) {
        for (size_t i = 0; i + 1 < wall.size(); ++i) {
            const Vector3 a(wall[i].x, ground.Height(wall[i].x, wall[i].y), wall[i].y);
            const Vector3 b(wall[i + 1].x, ground.Height(wall[i + 1].x, wall[i + 1].y), wall[i + 1].y);
            for (Mesh* m : {&pieces.Near(a), &pieces.Far(a)}) {
                BuildingMeshes::AddStoneWall(*m, a, b, [&](float x, float z) { return ground.Height(x, z); }, seed);
            }
            ++seed;
            const Vector3 d = b - a;
            const float yaw = std::atan2(d.x, d.z) * math::kRad2Deg;
            AddBox(engine, colliders, "Rock", (a + b) * 0.5f - Vector3(0, 0.2f, 0), {0.6f, 1.0f, glm::length(Vector2(d.x, d.z))}, yaw);
        }
    }
    for (const ScatterItem& reed : scenery.reeds) {
        const Vector3 foot(reed.position.x, ground.Height(reed.position.x, reed.position.y), reed.position.y);
        for (Mesh* m : {&pieces.Near(foot), &pieces.Far(foot)}) SceneryMeshes::AddReeds(*m, foot, reed.scale, seed);
        ++seed;
    }
    for (const ScatterItem& bale : scenery.hayBales) {
        const Vector3 foot(bale.position.x, ground.Height(bale.position.x, bale.position.y), bale.position.y);
        for (Mesh* m : {&pieces.Near(foot), &pieces.Far(foot)}) BuildingMeshes::AddHayBale(*m, foot, bale.scale, bale.yaw, seed);
        ++seed;
        AddBox(engine, colliders, "Terrain", foot, Vector3(1.3f, 1.2f, 1.2f) * bale.scale, bale.yaw);
    }
}

}  // namespace

Shadows::Shadows(const RangeLayout& layout, const RangeGround& ground) : towardsSun_(-layout.light.sun) {
    if (layout.ground.paint.shadow <= 0.0f) return;
    for (const Structure& s : layout.scenery.structures) {
        float sunk = 0.0f;
        const Vector3 foot = StructureFoot(s, ground, sunk);
        const float a = s.yaw * math::kDeg2Rad;
        // A broken top casts a lower shadow on average.
        const float height = s.size.y * (1.0f - 0.25f * s.ruin);
        boxes_.push_back({foot + Vector3(0.0f, height * 0.5f - sunk * 0.5f, 0.0f),
                          Vector3(s.size.x * 0.5f, height * 0.5f + sunk * 0.5f, s.size.z * 0.5f), std::cos(a), std::sin(a)});
    }
}

bool Shadows::InShadow(const Vector3& point) const {
    for (const Box& b : boxes_) {
        // The ray towards the sun in the box's own frame (yaw about +y), slab test.
        const Vector3 d = point - b.centre;
        const Vector3 o(d.x * b.cosYaw - d.z * b.sinYaw, d.y, d.x * b.sinYaw + d.z * b.cosYaw);
        const Vector3 r(towardsSun_.x * b.cosYaw - towardsSun_.z * b.sinYaw, towardsSun_.y,
                        towardsSun_.x * b.sinYaw + towardsSun_.z * b.cosYaw);
        float near = 0.0f, far = 1e9f;
        bool hit = true;
        for (int k = 0; k < 3 && hit; ++k) {
            if (std::abs(r[k]) < 1e-6f) {
                hit = std::abs(o[k]) <= b.half[k];
                continue;
            }
            float t0 = (-b.half[k] - o[k]) / r[k], t1 = (b.half[k] - o[k]) / r[k];
            if (t0 > t1) std::swap(t0, t1);
            near = std::max(near, t0);
            far = std::min(far, t1);
            hit = near <= far;
        }
        if (hit) return true;
    }
    return false;
}

size_t BuildScenery(Engine& engine, const RangeLayout& layout, const RangeGround& ground, Transform* world) {
    size_t triangles = 0;
    const Scenery& scenery = layout.scenery;
    auto plain = MakeMaterial("Painted by vertex", Color());

    uint32_t seed = 1;
    GameObject* colliders = engine.CreateGameObject("Colliders", world);
    SceneryPieces small(kCell, kFewest);
    BuildSmallScenery(scenery, ground, small, seed, engine, &colliders->transform());
    triangles += small.Build(engine, "Scenery", "Scenery piece", world, plain, kSceneryFarFrom);

    // Trees, and a box round each trunk for the arrows; from afar their crowns have fewer facets.
    SceneryPieces trees(kCell, kFewest);
    for (const ScatterItem& t : scenery.trees) {
        const Vector3 foot(t.position.x, ground.Height(t.position.x, t.position.y), t.position.y);
        const bool conifer = t.kind == "pine" || t.kind == "fir";
        for (const bool far : {false, true}) {
            Mesh& m = far ? trees.Far(foot) : trees.Near(foot);
            const auto detail = far ? SceneryMeshes::Detail::Far : SceneryMeshes::Detail::Near;
            if (conifer) {
                SceneryMeshes::AddPine(m, foot, t.scale, t.kind, seed, detail);
            } else {
                SceneryMeshes::AddTree(m, foot, t.scale, t.kind, seed, detail);
            }
        }
        ++seed;
        const float trunk = conifer ? 0.35f : 0.4f, tall = conifer ? 4.0f : 3.0f;
        AddBox(engine, &colliders->transform(), "Wood", foot, {trunk * t.scale, tall * t.scale, trunk * t.scale}, 0.0f);
    }
    triangles += trees.Build(engine, "Trees", "Tree piece", world, plain, kTreesFarFrom);

    // Built and natural blocks: ruins, barn, cliffs and ledges.
    if (!scenery.structures.empty()) {
        auto buildings = std::make_shared<Mesh>();
        buildings->name = "Buildings";
        for (const Structure& s : scenery.structures) {
            float sunk = 0.0f;
            const Vector3 foot = StructureFoot(s, ground, sunk);
            BuildingMeshes::AddStructure(*buildings, s, foot, sunk, seed++);
            for (const BuildingMeshes::Block& b : BuildingMeshes::CollisionBlocks(s, foot, sunk)) {
                AddBox(engine, &colliders->transform(), TagOf(s.kind), b.foot, b.size, s.yaw);
            }
        }
        buildings->MarkChanged();
        AddMeshPart(engine, "Buildings", world, math::kZero, buildings, plain);
        triangles += buildings->triangleCount();
    }

    // Far away: hills in the haze, a few clouds, the sky.
    const Vector2 c = ground.centre();
    const DistantHills& h = layout.hills;
    if (h.count > 0) {
        MeshPtr hills = SceneryMeshes::HillRing({c.x, 0.0f, c.y}, h, uint32_t(h.seed));
        auto hillMaterial = MakeMaterial("Hills", Color());
        hillMaterial->renderQueue = Material::kGroundQueue + 1;  // behind the trees and the ground
        AddMeshPart(engine, "Hills", world, math::kZero, hills, hillMaterial);
        triangles += hills->triangleCount();
    }
    auto cloudMaterial = MakeMaterial("Cloud", Color());
    cloudMaterial->fog = false;
    cloudMaterial->lit = false;
    const Sky& sky = layout.sky;
    for (size_t i = 0; i < sky.clouds.size(); ++i) {
        MeshPtr cloud = SceneryMeshes::Cloud(sky.clouds[i].size, uint32_t(40 + i), sky.cloudBottom, sky.cloudTop);
        AddMeshPart(engine, "Cloud", world, sky.clouds[i].position, cloud, cloudMaterial);
        triangles += cloud->triangleCount();
    }
    MeshPtr dome = SceneryMeshes::SkyDome(330.0f, sky.horizon, sky.zenith);
    auto skyMaterial = MakeMaterial("Sky", Color());
    skyMaterial->lit = false;
    skyMaterial->fog = false;
    skyMaterial->doubleSided = true;
    skyMaterial->renderQueue = Material::kBackgroundQueue;
    AddMeshPart(engine, "Sky", world, {0.0f, -10.0f, 20.0f}, dome, skyMaterial);
    triangles += dome->triangleCount();
    return triangles;
}

}  // namespace fw::game::range_scenery

/*
 * Builds the meadow range from a layout: light and fog first, then scenery, the two archers'
 * stands, the optional vane and the boards of both stages. One RangeGround answers the height
 * questions, so the terrain mesh, its collider and whatever is placed on the meadow agree.
 * Triangle counts gather in the BuiltRange that is handed back. The stages hang under two named
 * objects, and SelectRangeStage finds them again by those names. The registered scene reads the
 * layout and builds the range when the scene itself is built.
 */
#include "game/WilburScene.h"

#include <cmath>
#include <memory>
#include <string>

#include "core/Layers.h"
#include "game/ArtPalette.h"
#include "game/BoardPath.h"
#include "game/BoardTemplates.h"
#include "game/RangeGround.h"
#include "game/RangeLayout.h"
#include "game/SceneryMeshes.h"
#include "game/WeatherVaneProp.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralTextures.h"
#include "platform/render/RenderSystem.h"

namespace fw::game {
namespace {

// 0..1 from two integers: the scatter of flowers and grass is the same on every run.
float Hash01(uint32_t a, uint32_t b) {
    // Unsigned arithmetic wraps, so the mixing gives the same bits everywhere. The offset on b
    // keeps the pair (0, 0) from hashing to zero.
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    // The low 24 bits fit a float exactly. The range includes 1.0, so a caller that scales the
    // result to an index has to wrap it.
    return float(h & 0xFFFFFF) / float(0xFFFFFF);
}

// The weight t is not clamped here, so callers pass one already within 0..1. Alpha is not blended:
// the result is built from three channels.
Color Mix(const Color& a, const Color& b, float t) {
    return Color(math::LerpUnclamped(a.r, b.r, t), math::LerpUnclamped(a.g, b.g, t), math::LerpUnclamped(a.b, b.b, t));
}

// Needs a < b, since equal bounds would divide by zero. Values outside the bounds give 0 or 1;
// SmoothStep(0, 1.8, 0.45) has t = 0.25 and returns 0.0625 * 2.5 = 0.156.
float SmoothStep(float a, float b, float v) {
    float t = math::Clamp01((v - a) / (b - a));
    return t * t * (3.0f - 2.0f * t);
}

// The mesh pointer is shared, so callers keep their own copy and can still read its triangle count
// afterwards. The position is local to the parent.
GameObject* AddMesh(Engine& engine, const char* name, MeshPtr mesh, MaterialPtr material, Transform* parent,
                    const Vector3& position = {0, 0, 0}) {
    GameObject* g = engine.CreateGameObject(name, parent);
    g->transform().SetLocalPosition(position);
    auto* r = g->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->SetSharedMaterial(std::move(material));
    return g;
}

// Meadow greens in soft drifts, sandy mud along the water, yellower on the sunny rises.
Color GroundColour(const RangeGround& ground, float x, float z, float y) {
    // Both waves stay within 0..1, but their weighted sum below runs from -0.1 to 1.1, hence the
    // clamp before Mix.
    float drift = 0.5f + 0.5f * std::sin(x * 0.11f + std::cos(z * 0.08f) * 2.2f) * std::cos(z * 0.05f - x * 0.03f);
    float patches = 0.5f + 0.5f * std::sin(x * 0.37f + std::sin(z * 0.29f) * 1.7f) * std::sin(z * 0.33f - x * 0.12f);
    Color c = Mix(palette::kGrassLight, palette::kGrassDark, math::Clamp01(drift * 0.7f + patches * 0.5f - 0.1f));
    c = Mix(c, Color::Hex(0x4E8A34), SmoothStep(0.75f, 1.0f, patches) * 0.5f);
    c = Mix(c, Color::Hex(0x96BC55), SmoothStep(2.0f, 9.0f, y) * 0.5f);
    // Negative inside the bed. The mud weighs 0.85 up to the edge, 0.425 at 0.9 units beyond it
    // and nothing from 1.8 units on.
    const float d = ground.StreamDistance(x, z) - ground.streamWidth() * 0.5f;
    c = Mix(c, Color::Hex(0x8E8A5C), (1.0f - SmoothStep(0.0f, 1.8f, d)) * 0.85f);
    return c;
}

// Adds each mesh's triangles to out. One seed counter runs through rocks, bushes, flowers, tufts
// and trees in that order, so adding a rock to the layout changes the seed of everything built
// after it.
void BuildSceneryOfTheMeadow(Engine& engine, const RangeLayout& layout, const RangeGround& ground, Transform* world,
                             BuiltRange& out) {
    const Vector2 c = RangeGround::centre();
    const float size = RangeGround::kSize;
    const int cells = RangeGround::kCells;

    // Ground: the mesh centred on its object, the collider's grid from its first corner.
    auto height = [&](float x, float z) { return ground.Height(x + c.x, z + c.y); };
    // The callbacks receive coordinates relative to the mesh's centre, so the centre is added back
    // before the ground is asked. The y of this Vector2 is a world z.
    MeshPtr terrain = MeshBuilder::Terrain(cells, cells, size, size, height, [&](float x, float z, float y) {
        return GroundColour(ground, x + c.x, z + c.y, y);
    });
    terrain->name = "Terrain";
    auto grass = ProceduralTextures::Grass(256, Color(1.0f, 1.0f, 1.0f), Color(0.70f, 0.78f, 0.62f), 11);
    GameObject* terrainObject = AddMesh(engine, "Terrain", terrain, MakeMaterial("Meadow grass", Color(), grass, 0.45f), world,
                                        {c.x, 0.0f, c.y});
    std::vector<float> heights;
    heights.reserve(size_t(cells + 1) * size_t(cells + 1));
    // Row by row along z with x running fastest, (cells + 1) squared samples in all. Column 0 lies
    // at -size / 2 and column cells at +size / 2, so the samples span the same square as the mesh.
    for (int row = 0; row <= cells; ++row) {
        for (int col = 0; col <= cells; ++col) {
            heights.push_back(height((float(col) / float(cells) - 0.5f) * size, (float(row) / float(cells) - 0.5f) * size));
        }
    }
    GameObject* groundCollider = engine.CreateGameObject("Ground", &terrainObject->transform());
    // Moving the child back by half the size puts sample 0 on the mesh's corner; without it the
    // collider would sit half a terrain away from what is seen.
    groundCollider->transform().SetLocalPosition({-size * 0.5f, 0.0f, -size * 0.5f});
    groundCollider->AddComponent<TerrainCollider>()->SetHeights(cells + 1, cells + 1, heights, {size, size});
    out.triangles += terrain->triangleCount();

    // The stream: a ribbon of water a little wider than its bed, so the banks cut its edges.
    if (ground.waterCourse().size() >= 2) {
        // A ribbon needs at least two points; with fewer there is neither a water mesh nor a water
        // collider. The extra 4 units are 2 on each side.
        MeshPtr water = SceneryMeshes::WaterRibbon(ground.waterCourse(), ground.streamWidth() + 4.0f);
        auto ripples = ProceduralTextures::Noise(128, 16, Color(1.0f, 1.0f, 1.0f), Color(0.82f, 0.9f, 0.95f), 21);
        auto material = MakeMaterial("Stream", Color(0.50f, 0.72f, 0.84f, 0.78f), ripples, 1.0f);
        material->transparent = true;
        GameObject* waterObject = AddMesh(engine, "Water", water, material, world);
        waterObject->SetLayer(int(core::Layers::Layer::Water));
        waterObject->AddComponent<MeshCollider>()->SetMesh(water->positions, water->indices);
        out.triangles += water->triangleCount();
    }

    // Meadow: rocks, flowers, grass tufts and the fence in one mesh.
    auto meadow = std::make_shared<Mesh>();
    meadow->name = "Meadow";
    uint32_t seed = 1;
    for (const ScatterItem& rock : layout.rocks) {
        SceneryMeshes::AddRock(*meadow, {rock.position.x, ground.Height(rock.position.x, rock.position.y), rock.position.y},
                               rock.scale, seed++);
    }
    for (const ScatterItem& bush : layout.bushes) {
        SceneryMeshes::AddBush(*meadow, {bush.position.x, ground.Height(bush.position.x, bush.position.y), bush.position.y},
                               bush.scale, seed++);
    }
    // Six entries, matching the * 6 and % 6 used to pick one; change them together. The first
    // colour is listed twice and so comes up twice as often.
    const Color petals[] = {Color::Hex(0xF4F0E6), Color::Hex(0xF2CF3A), Color::Hex(0xE89AB8), Color::Hex(0x9C86D0),
                            Color::Hex(0xF4F0E6), Color::Hex(0xE8744A)};
    // Flowers and tufts nearer to the stream than half its width plus 0.6 are skipped, not moved,
    // so a patch by the water holds fewer than its count.
    const float dry = ground.streamWidth() * 0.5f + 0.6f;
    for (size_t p = 0; p < layout.flowers.size(); ++p) {
        const FlowerPatch& patch = layout.flowers[p];
        // Each patch is mostly one colour, with a few others mixed in.
        const int main = int(Hash01(uint32_t(p), 99) * 6.0f) % 6;
        for (int i = 0; i < patch.count; ++i) {
            // Each flower takes three hash inputs, i * 3 up to i * 3 + 2, so its angle, radius and
            // colour do not depend on each other.
            float a = Hash01(uint32_t(p), uint32_t(i) * 3) * 2.0f * math::kPi;
            // The square root spreads flowers evenly over the disc: a hash of 0.25 gives half the
            // radius, which encloses a quarter of the area. Without it they would crowd at the
            // centre.
            float r = std::sqrt(Hash01(uint32_t(p), uint32_t(i) * 3 + 1)) * patch.radius;
            float x = patch.centre.x + std::cos(a) * r, z = patch.centre.y + std::sin(a) * r;
            if (ground.StreamDistance(x, z) < dry) continue;
            // Seven in ten take the patch's colour. The others hash only i, so flower i gets the
            // same alternative in each patch; % 6 turns a hash of exactly 1.0 into index 0.
            int colour = Hash01(uint32_t(p), uint32_t(i) * 3 + 2) < 0.7f ? main : int(Hash01(uint32_t(i), 7) * 6.0f) % 6;
            SceneryMeshes::AddFlower(*meadow, {x, ground.Height(x, z), z}, petals[colour], seed++);
        }
    }
    // x covers -25..25 and z covers 1.5..56.5. Multiplying two hashes favours small values, so the
    // mean z is about 15 and not 29. Tufts skipped near the stream are not replaced.
    for (uint32_t i = 0; i < 520; ++i) {
        // Thicker near the player, where single blades can be seen.
        float x = (Hash01(i, 1) - 0.5f) * 50.0f, z = Hash01(i, 2) * Hash01(i, 4) * 55.0f + 1.5f;
        if (ground.StreamDistance(x, z) < dry) continue;
        SceneryMeshes::AddGrassTuft(*meadow, {x, ground.Height(x, z), z}, Mix(palette::kGrassDark, palette::kGrassLight, Hash01(i, 3)),
                                    seed++);
    }
    for (size_t i = 0; i < layout.fence.size(); ++i) {
        const Vector2 f = layout.fence[i];
        const Vector3 foot(f.x, ground.Height(f.x, f.y), f.y);
        SceneryMeshes::AddFencePost(*meadow, foot, 1.15f);
        // The last post has no successor, so n posts get n - 1 spans of two rails each. Both rail
        // ends take the ground height at their own post, so the rails slope with the land.
        if (i + 1 < layout.fence.size()) {
            const Vector2 g = layout.fence[i + 1];
            const Vector3 next(g.x, ground.Height(g.x, g.y), g.y);
            for (float h : {0.45f, 0.85f}) SceneryMeshes::AddFenceRail(*meadow, foot + Vector3(0, h, 0), next + Vector3(0, h, 0));
        }
    }
    meadow->MarkChanged();
    // White, so the vertex colours show as they are. The trees and hills share this material, and
    // a change to it affects all three meshes.
    auto plain = MakeMaterial("Painted by vertex", Color());
    AddMesh(engine, "Meadow", meadow, plain, world);
    out.triangles += meadow->triangleCount();

    // Trees, and a box round each trunk for the arrows.
    auto trees = std::make_shared<Mesh>();
    trees->name = "Trees";
    GameObject* trunks = engine.CreateGameObject("Tree Trunks", world);
    for (const ScatterItem& t : layout.trees) {
        const Vector3 foot(t.position.x, ground.Height(t.position.x, t.position.y), t.position.y);
        SceneryMeshes::AddTree(*trees, foot, t.scale, t.kind, seed++);
        GameObject* trunk = engine.CreateGameObject("Trunk", &trunks->transform());
        trunk->transform().SetPosition(foot);
        auto* box = trunk->AddComponent<BoxCollider>();
        // The centre is half the height, so the box stands on the foot: at scale 2 it is 0.8 wide
        // and reaches from 0 to 6. The crown has no collider of its own here.
        box->SetSize({0.4f * t.scale, 3.0f * t.scale, 0.4f * t.scale});
        box->SetCenter({0.0f, 1.5f * t.scale, 0.0f});
    }
    trees->MarkChanged();
    AddMesh(engine, "Trees", trees, plain, world);
    out.triangles += trees->triangleCount();

    // Far away: hills in the haze, a few clouds, the sky.
    MeshPtr hills = SceneryMeshes::DistantHills({c.x, 0.0f, c.y}, 150.0f, 200.0f, 14, -4.0f, 5);
    AddMesh(engine, "Hills", hills, plain, world);
    out.triangles += hills->triangleCount();
    // Fog ends at 300 units and several clouds hang near or beyond that distance, so with fog on
    // they would fade into the horizon colour.
    auto cloudMaterial = MakeMaterial("Cloud", Color());
    cloudMaterial->fog = false;
    cloudMaterial->lit = false;
    const Vector3 clouds[] = {{-130, 70, 230}, {50, 85, 270}, {160, 65, 190}, {-20, 100, 290}, {-210, 80, 130}, {200, 90, 100}};
    for (size_t i = 0; i < std::size(clouds); ++i) {
        MeshPtr cloud = SceneryMeshes::Cloud(26.0f + 8.0f * float(i % 3), uint32_t(40 + i));
        AddMesh(engine, "Cloud", cloud, cloudMaterial, world, clouds[i]);
        out.triangles += cloud->triangleCount();
    }
    // The dome is seen from inside, hence both faces. Without light and fog its two colours stay
    // as given, and the background queue keeps it behind the scene.
    MeshPtr sky = SceneryMeshes::SkyDome(330.0f, palette::kHorizon, palette::kSky);
    auto skyMaterial = MakeMaterial("Sky", Color());
    skyMaterial->lit = false;
    skyMaterial->fog = false;
    skyMaterial->doubleSided = true;
    skyMaterial->renderQueue = Material::kBackgroundQueue;
    AddMesh(engine, "Sky", sky, skyMaterial, world, {0.0f, -10.0f, 20.0f});
    out.triangles += sky->triangleCount();
}

// A small wooden platform where an archer stands.
GameObject* AddStand(Engine& engine, const char* name, const Vector3& foot, float yaw, Transform* world, const MaterialPtr& wood) {
    // The deck's top lies 0.18 above the foot. The legs reach from -0.2 to 0.1, up into the planks
    // and down into the ground, so they don't hover on a slope.
    GameObject* stand = engine.CreateGameObject(name, world);
    stand->transform().SetPosition(foot);
    stand->transform().SetEulerAngles({0.0f, yaw, 0.0f});
    auto deck = std::make_shared<Mesh>();
    MeshPtr planks = MeshBuilder::Box({1.4f, 0.12f, 1.2f});
    planks->SetColor(palette::kWood);
    deck->Append(*planks, glm::translate(Matrix4(1.0f), Vector3(0, 0.12f, 0)));
    for (float x : {-0.6f, 0.6f}) {
        for (float z : {-0.5f, 0.5f}) {
            MeshPtr leg = MeshBuilder::Box({0.12f, 0.3f, 0.12f});
            leg->SetColor(Color(palette::kWood.r * 0.75f, palette::kWood.g * 0.75f, palette::kWood.b * 0.75f));
            deck->Append(*leg, glm::translate(Matrix4(1.0f), Vector3(x, -0.05f, z)));
        }
    }
    deck->MarkChanged();
    auto* r = stand->AddComponent<MeshRenderer>();
    r->mesh = deck;
    r->SetSharedMaterial(wood);
    return stand;
}

}  // namespace

BuiltRange BuildWilburRange(Engine& engine, const RangeLayout& layout) {
    BuiltRange out;
    CreationBatch batch(engine);
    // Without a render system only the light and fog are skipped; the range is still built.
    if (auto* rs = RenderSystem::Of(engine)) {
        SceneLighting& light = rs->lighting();
        light.sunDirection = math::Normalized(Vector3(-0.62f, -0.55f, 0.56f));
        light.sunColor = {0.95f, 0.87f, 0.72f};
        light.ambientSky = {0.52f, 0.62f, 0.72f};
        light.ambientGround = {0.42f, 0.46f, 0.30f};
        light.fog = true;
        light.fogColor = palette::kHorizon;
        light.fogStart = 45.0f;
        light.fogEnd = 300.0f;
    }
    // Covers a range built without RegisterWilburScene having run. The first template name stands
    // for the whole set, which must exist before the boards are instantiated below.
    if (!engine.HasTemplate(kBoardTemplateNames.front())) RegisterBoardTemplates(engine);

    RangeGround ground(layout);
    GameObject* root = engine.CreateGameObject("WilburRange");
    out.root = Ref<GameObject>(root);
    Transform* world = &root->transform();
    BuildSceneryOfTheMeadow(engine, layout, ground, world, out);

    auto wood = MakeMaterial("Stand wood", Color(), ProceduralTextures::WoodGrain(128, Color(1, 0.97f, 0.92f), Color(0.8f, 0.7f, 0.58f)));
    const Vector3 p = layout.player.position, o = layout.opponent.position;
    GameObject* player = AddStand(engine, "PlayerStand", {p.x, ground.Height(p.x, p.z), p.z}, layout.player.yaw, world, wood);
    // 0.18 is the height of the deck AddStand builds, so the layout's y is the eye height above
    // the planks. For the opponent, y raises the stand itself instead.
    out.playerEye = player->transform().position() + Vector3(0.0f, p.y + 0.18f, 0.0f);
    GameObject* opponent = AddStand(engine, "OpponentStand", {o.x, ground.Height(o.x, o.z) + o.y, o.z}, layout.opponent.yaw, world, wood);
    out.opponentStand = Ref<GameObject>(opponent);

    if (layout.weatherVane) {
        const Vector3 v = *layout.weatherVane;
        GameObject* vane = BuildWeatherVane(engine, world, {v.x, ground.Height(v.x, v.z) + v.y, v.z}, MakeMaterial("Vane", Color()));
        for (MeshRenderer* r : vane->GetComponentsInChildren<MeshRenderer>()) out.triangles += r->mesh->triangleCount();
    }

    // Index 0 is stage one. SelectRangeStage looks these two names up, so rename them in both
    // places.
    GameObject* stages[2] = {engine.CreateGameObject("Stage One Targets", world),
                             engine.CreateGameObject("Stage Two Targets", world)};
    // A layout y is an offset from the ground, or from the water level for boards on the stream,
    // not a world height.
    auto base = [&](const Vector3& at, bool onWater) {
        return Vector3(at.x, (onWater ? ground.WaterLevel(at.x, at.z) : ground.Height(at.x, at.z)) + at.y, at.z);
    };
    for (const BoardPlacement& b : layout.boards) {
        // The stage indexes arrays of two, so it has to be 1 or 2 by the time the layout arrives
        // here.
        GameObject* stand = engine.Instantiate(b.templateName, base(b.position, b.onWater), math::Euler(0.0f, b.yaw, 0.0f),
                                               &stages[b.stage - 1]->transform());
        // A board that can't be made is left out, so positions in out.boards can differ from those
        // in the layout.
        if (!stand) continue;
        stand->transform().SetLocalScale(Vector3(b.scale));
        if (!b.path.empty()) {
            auto* path = stand->AddComponent<BoardPath>();
            path->loop = b.loop;
            // Each key gets the height at its own spot, and onWater applies to the whole path.
            for (const PathKey& k : b.path) path->keys.push_back({k.time, base(k.position, b.onWater)});
        }
        out.boards[b.stage - 1].push_back(Ref<GameObject>(stand));
        if (b.stage == 1) {
            for (MeshRenderer* r : stand->GetComponentsInChildren<MeshRenderer>()) out.triangles += r->mesh ? r->mesh->triangleCount() : 0;
        }
    }
    stages[1]->SetActive(false);
    return out;
}

// Any stage other than 1 or 2 switches both sets off. A missing container is passed over.
void SelectRangeStage(GameObject& rangeRoot, int stage) {
    const char* names[2] = {"Stage One Targets", "Stage Two Targets"};
    for (int i = 0; i < 2; ++i) {
        if (Transform* t = rangeRoot.transform().Find(names[i])) t->gameObject().SetActive(stage == i + 1);
    }
}

// Missing text goes through the parser too and fails there; the empty text then decides that the
// log says "missing" and not the parser's message.
RangeLayout LoadWilburLayout(Engine& engine) {
    const std::string text = engine.resources().LoadText("Levels/Wilbur.json");
    std::string error;
    std::optional<RangeLayout> layout = ParseRangeLayout(text, error);
    if (layout) return *layout;
    // The meadow still grows, empty of boards, so the level can be left again.
    Log::Error("Levels/Wilbur.json: " + (text.empty() ? std::string("missing") : error));
    return RangeLayout{};
}

void RegisterWilburScene(Engine& engine) {
    if (!engine.HasTemplate(kBoardTemplateNames.front())) RegisterBoardTemplates(engine);
    // The layout is read inside the builder, so each build of the scene loads the JSON again.
    engine.RegisterScene("Wilbur", [](Engine& e, Scene&) { BuildWilburRange(e, LoadWilburLayout(e)); });
}

}  // namespace fw::game

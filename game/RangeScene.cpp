/*
 * Builds the objects of a range from its layout and hands back references to them with a triangle
 * count. LoadRangeLayout gets the layout from a level file, BuildRange makes the scene, and
 * SelectRangeStage later switches between the two sets of targets. RangeGround comes before
 * everything placed, since stands, boards, catapults and sounds take their height from it. The
 * helpers hang their objects under the range's root and most add their triangles to the shared
 * BuiltRange. The stage holders are found again by name, so those names must match in both places.
 */
#include "game/RangeScene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "core/Layers.h"
#include "core/ScenerySound.h"
#include "core/SoundSource.h"
#include "game/ArtPalette.h"
#include "game/BoardPath.h"
#include "game/BoardTemplates.h"
#include "game/CatapultTemplates.h"
#include "game/MeshDice.h"
#include "game/MeshPart.h"
#include "game/RangeGround.h"
#include "game/RangeLayout.h"
#include "game/RangeProps.h"
#include "game/RangeScenery.h"
#include "game/SceneryMeshes.h"
#include "game/WeatherVaneProp.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralTextures.h"
#include "platform/render/RenderSystem.h"
#include "targets/Catapult.h"

namespace fw::game {
namespace {

constexpr float kPathStep = 2.5f;  // metres between the keys of a board's path
constexpr int kGroundPiecesASide = 5;  // the ground in 5 × 5 pieces
// Beyond this the cells of a ground piece are slivers a few pixels tall from the stand, and it is drawn
// from every second vertex of its grid (its edges whole, so that no crack opens between pieces), except
// where that would move the ground by more than a pixel or two there (the banks, the hills' foot).
constexpr float kGroundFarFrom = 50.0f;
constexpr float kGroundFarError = 0.25f;

using mesh_dice::Mix;
using mesh_dice::SmoothStep;

// The ground's paint: two tones in soft drifts, darker patches, another tone on the rises and the
// steep slopes, a muddy bank along the water, and the shadows of what stands on it.
Color GroundColour(const GroundPaint& paint, const RangeGround& ground, const range_scenery::Shadows& shadows, float x,
                   float z, float y) {
    float drift = 0.5f + 0.5f * std::sin(x * 0.11f + std::cos(z * 0.08f) * 2.2f) * std::cos(z * 0.05f - x * 0.03f);
    float patches = 0.5f + 0.5f * std::sin(x * 0.37f + std::sin(z * 0.29f) * 1.7f) * std::sin(z * 0.33f - x * 0.12f);
    // With drift and patches both 0.5 this is 0.35 + 0.25 - 0.1 = 0.5, an even mix. Both at 1 give
    // 1.1 and both at 0 give -0.1, hence the clamp.
    Color c = Mix(paint.light, paint.dark, math::Clamp01(drift * 0.7f + patches * 0.5f - 0.1f));
    // Patches show only where the pattern passes 0.75, and cover at most half of the tone beneath.
    c = Mix(c, paint.patch, SmoothStep(0.75f, 1.0f, patches) * 0.5f);
    c = Mix(c, paint.high, SmoothStep(paint.highFrom, paint.highTo, y) * paint.highMix);
    if (paint.steep) c = Mix(c, *paint.steep, SmoothStep(paint.steepFrom, paint.steepTo, ground.Steepness(x, z)));
    const float d = ground.ShoreDistance(x, z);
    // At the water's edge the bank covers 85 percent, and from 1.8 away nothing. It is mixed in
    // after height and slope so that they can't paint over the mud.
    c = Mix(c, paint.bank, (1.0f - SmoothStep(0.0f, 1.8f, d)) * 0.85f);
    if (paint.shadow > 0.0f && shadows.InShadow({x, y + 0.05f, z})) {
        // Shadow comes last and darkens whatever tone is there. Blue loses the least: at full
        // shadow red keeps 0.25, green 0.3 and blue 0.45, which leaves shadows cool instead of
        // grey.
        c = Color(c.r * (1.0f - paint.shadow * 0.75f), c.g * (1.0f - paint.shadow * 0.7f), c.b * (1.0f - paint.shadow * 0.55f));
    }
    return c;
}

// Makes the drawn ground and its collider from one height function, so that arrows land where the
// ground is seen. The full mesh serves only as the source for the pieces and the count; what is
// drawn are the pieces.
void BuildGround(Engine& engine, const RangeLayout& layout, const RangeGround& ground, const range_scenery::Shadows& shadows,
                 Transform* world, BuiltRange& out) {
    const Vector2 c = ground.centre();
    const float size = ground.size();
    const int cells = ground.cells();
    const GroundPaint& paint = layout.ground.paint;

    // The mesh centred on its object, the collider's grid from its first corner.
    auto height = [&](float x, float z) { return ground.Height(x + c.x, z + c.y); };
    // The builder works in coordinates around the mesh's centre, so c is added before asking the
    // ground. Shadows are baked into the vertex colours here, and moving a prop later does not
    // move its shadow.
    MeshPtr terrain = MeshBuilder::Terrain(cells, cells, size, size, height, [&](float x, float z, float y) {
        return GroundColour(paint, ground, shadows, x + c.x, z + c.y, y);
    });
    terrain->name = "Terrain";
    auto detail = paint.texture == "stone" ? ProceduralTextures::Noise(256, 8, Color(1.0f, 1.0f, 1.0f), paint.textureDark, 11)
                                           : ProceduralTextures::Grass(256, Color(1.0f, 1.0f, 1.0f), paint.textureDark, 11);
    detail->blendMipLevels = false;
    auto groundMaterial = MakeMaterial("Ground", Color(), detail, paint.tiling);
    groundMaterial->renderQueue = Material::kGroundQueue;
    // Where a pixel spans 64 texels the detail has blurred into its average (a mipmap level of 4×4).
    groundMaterial->plainFromPixelSize = 64.0f / (float(detail->width()) * std::max(paint.tiling, 0.01f));
    // The average stands in for the detail once it is dropped, so the ground keeps its tone at the
    // change.
    groundMaterial->plainColor = detail->AverageColor();
    // In pieces, so that those out of view are left out and the far ones drawn plain.
    GameObject* terrainObject = engine.CreateGameObject("Terrain", world);
    terrainObject->transform().SetLocalPosition({c.x, 0.0f, c.y});
    // Rounded up, so that no cells are left over: 128 cells give (128 + 4) / 5 = 26 a piece, the
    // last one taking 24. Small grounds get fewer pieces: 8 cells give 2 each and so 4 a side.
    const int perPiece = (cells + kGroundPiecesASide - 1) / kGroundPiecesASide;
    std::vector<MeshPtr> pieces = MeshBuilder::TerrainPieces(*terrain, cells, cells, perPiece);
    // Cut with the same perPiece as the near pieces, because the loop below pairs the two lists by
    // index.
    std::vector<MeshPtr> farPieces = MeshBuilder::TerrainFarPieces(*terrain, cells, cells, perPiece, 2, kGroundFarError);
    for (size_t i = 0; i < pieces.size(); ++i) {
        GameObject* piece = AddMeshPart(engine, "Ground piece", &terrainObject->transform(), math::kZero, std::move(pieces[i]), groundMaterial);
        auto* renderer = piece->GetComponent<MeshRenderer>();
        renderer->farMesh = std::move(farPieces[i]);
        renderer->farFrom = kGroundFarFrom;
    }
    std::vector<float> heights;
    heights.reserve(size_t(cells + 1) * size_t(cells + 1));
    // Row by row along z, with x running fastest. Both ends are included, so there is one more
    // height than cells each way; the first sample lies at -size / 2 and the last at +size / 2.
    for (int row = 0; row <= cells; ++row) {
        for (int col = 0; col <= cells; ++col) {
            heights.push_back(height((float(col) / float(cells) - 0.5f) * size, (float(row) / float(cells) - 0.5f) * size));
        }
    }
    GameObject* groundCollider = engine.CreateGameObject("Ground", &terrainObject->transform());
    groundCollider->SetTag("Terrain");  // an arrow in the ground swishes
    // The collider counts from its corner while the mesh is centred, so it moves back by half the
    // size: 100 each way for a ground of 200.
    groundCollider->transform().SetLocalPosition({-size * 0.5f, 0.0f, -size * 0.5f});
    groundCollider->AddComponent<TerrainCollider>()->SetHeights(cells + 1, cells + 1, heights, {size, size});
    out.triangles += terrain->triangleCount();
}

// The stream as a ribbon a little wider than its bed, so that the banks cut its edges; each lake as a
// disc a little wider than its bed; the mist over the lakes.
void BuildWater(Engine& engine, const RangeLayout& layout, const RangeGround& ground, Transform* world, BuiltRange& out) {
    auto water = std::make_shared<Mesh>();
    water->name = "Water";
    if (ground.waterCourse().size() >= 2) water->Append(*SceneryMeshes::WaterRibbon(ground.waterCourse(), ground.streamWidth() + 4.0f));
    for (const Lake& lake : ground.lakes()) {
        water->Append(*SceneryMeshes::WaterDisc({lake.centre.x, lake.level, lake.centre.y}, lake.radius * 1.12f));
    }
    // A dry range gets no water object. Nothing is lost for the mist, which needs a lake anyway.
    if (water->triangleCount() == 0) return;
    // Called after the last Append, when the mesh has its final shape.
    water->MarkChanged();
    auto ripples = ProceduralTextures::Noise(128, 16, Color(1.0f, 1.0f, 1.0f), Color(0.82f, 0.9f, 0.95f), 21);
    auto material = MakeMaterial("Water", layout.water.colour, ripples, 1.0f);
    material->transparent = true;
    GameObject* waterObject = AddMeshPart(engine, "Water", world, math::kZero, water, material);
    waterObject->SetLayer(int(core::Layers::Layer::Water));
    waterObject->SetTag("Water");  // an arrow in the water splashes and sinks
    // Stream and lakes share one mesh, so one collider covers them all.
    waterObject->AddComponent<MeshCollider>()->SetMesh(water->positions, water->indices);
    out.triangles += water->triangleCount();

    // A stream alone gets no mist; the banks are laid out over lakes.
    if (layout.water.mist > 0 && !ground.lakes().empty()) {
        MeshPtr mist = SceneryMeshes::MistBanks(ground.lakes(), layout.water.mist, layout.water.mistHeight, 7);
        auto mistMaterial = MakeMaterial("Mist", layout.water.mistColour, ProceduralTextures::SoftDot(64));
        mistMaterial->transparent = true;
        mistMaterial->lit = false;
        mistMaterial->doubleSided = true;
        mistMaterial->renderQueue = 1;  // over the water
        AddMeshPart(engine, "Mist", world, math::kZero, mist, mistMaterial);
        out.triangles += mist->triangleCount();
    }
}

// The lighting belongs to the render system and not to the range, so building another range
// replaces it.
void ApplyLight(Engine& engine, const Light& l) {
    RenderSystem* rs = RenderSystem::Of(engine);
    // Without a render system the range is still built, only its light is skipped.
    if (!rs) return;
    SceneLighting& light = rs->lighting();
    light.sunDirection = l.sun;
    light.sunColor = l.sunColour;
    light.ambientSky = l.ambientSky;
    light.ambientGround = l.ambientGround;
    light.fog = l.fog;
    light.fogColor = l.fogColour;
    light.fogStart = l.fogStart;
    light.fogEnd = l.fogEnd;
}

// A small wooden platform where an archer stands.
GameObject* AddStand(Engine& engine, const char* name, const Vector3& foot, float yaw, Transform* world, const MaterialPtr& wood) {
    // foot is a point in world space that already has its height, since the stand does not ask the
    // ground itself.
    GameObject* stand = engine.CreateGameObject(name, world);
    stand->transform().SetPosition(foot);
    stand->transform().SetEulerAngles({0.0f, yaw, 0.0f});
    // Planks and legs are joined into one mesh, so a stand needs a single renderer.
    auto deck = std::make_shared<Mesh>();
    MeshPtr planks = MeshBuilder::Box({1.4f, 0.12f, 1.2f});
    planks->SetColor(palette::kWood);
    deck->Append(*planks, glm::translate(Matrix4(1.0f), Vector3(0, 0.12f, 0)));
    for (float x : {-0.6f, 0.6f}) {
        for (float z : {-0.5f, 0.5f}) {
            MeshPtr leg = MeshBuilder::Box({0.12f, 0.3f, 0.12f});
            leg->SetColor(Color(palette::kWood.r * 0.75f, palette::kWood.g * 0.75f, palette::kWood.b * 0.75f));
            // With boxes centred on their origin, a leg runs from -0.2 to 0.1: it reaches into the
            // ground, so no gap shows on a slope, and overlaps the planks, whose underside is at
            // 0.06.
            deck->Append(*leg, glm::translate(Matrix4(1.0f), Vector3(x, -0.05f, z)));
        }
    }
    deck->MarkChanged();
    auto* r = stand->AddComponent<MeshRenderer>();
    r->mesh = deck;
    r->SetSharedMaterial(wood);
    return stand;
}

void AddScenerySounds(Engine& engine, const RangeLayout& layout, const RangeGround& ground, Transform* world) {
    if (layout.sounds.empty()) return;
    GameObject* holder = engine.CreateGameObject("Scenery Sounds", world);
    for (const ScenerySoundPlacement& s : layout.sounds) {
        AudioClipPtr clip = engine.resources().LoadClip(s.clip);
        if (!clip) continue;  // the resources said which is missing
        // Named after the last part of the path: "Sounds/Scenery/Brook" becomes "Brook". Without a
        // slash rfind gives npos, and npos + 1 wraps to 0, so the whole name is kept.
        GameObject* g = engine.CreateGameObject(s.clip.substr(s.clip.rfind('/') + 1), &holder->transform());
        // The y from the file is added to the ground's height.
        g->transform().SetPosition({s.position.x, ground.Height(s.position.x, s.position.z) + s.position.y, s.position.z});
        auto* audio = g->AddComponent<AudioSource>();
        audio->SetClip(clip);
        audio->SetLoop(true);
        audio->SetVolume(s.volume);
        g->AddComponent<core::SoundSource>();
        g->AddComponent<core::ScenerySound>()->maxDistance = s.maxDistance;
    }
}

// Each stage's catapults numbered in the file's order, so that they start throwing one after another.
template <typename Base>
void PlaceCatapults(Engine& engine, const RangeLayout& layout, const Base& base, GameObject* const (&stages)[2], BuiltRange& out) {
    // Returning here also spares a range without catapults from registering their templates.
    if (layout.catapults.empty()) return;
    // Templates stay with the engine, so a second range finds them there and does not register
    // them again.
    if (!engine.HasTemplate(kCatapultTemplate)) RegisterCatapultTemplates(engine);
    for (const CatapultPlacement& c : layout.catapults) {
        std::vector<Ref<GameObject>>& placed = out.catapults[c.stage - 1];
        // Passing false takes the ground's height even where water lies over it.
        GameObject* g = engine.Instantiate(kCatapultTemplate, base(c.position, false), math::Euler(0.0f, c.yaw, 0.0f),
                                           &stages[c.stage - 1]->transform());
        // A failed one is passed over before it is counted, so the numbers have no gaps.
        if (!g) continue;
        if (auto* catapult = g->GetComponent<targets::Catapult>()) {
            // The size before this catapult is added is its number. With two on stage one and one
            // on stage two the numbers are 0, 1 and again 0.
            catapult->catapultNumber = int(placed.size());
            catapult->duckAmmo = c.ammo;
        }
        placed.push_back(Ref<GameObject>(g));
        // Only stage one counts, because the stages are not shown together and this is the one on
        // view at the start.
        if (c.stage == 1) {
            for (MeshRenderer* r : g->GetComponentsInChildren<MeshRenderer>()) out.triangles += r->mesh ? r->mesh->triangleCount() : 0;
        }
    }
}

}  // namespace

// Builds everything for both stages at once and leaves stage two switched off. Parts the layout
// leaves out, such as the opponent or the vane, are skipped, and their places in the result stay
// empty.
BuiltRange BuildRange(Engine& engine, const RangeLayout& layout, const std::string& rootName) {
    BuiltRange out;
    CreationBatch batch(engine);
    ApplyLight(engine, layout.light);
    // The first name stands for the whole set, which is registered together.
    if (!engine.HasTemplate(kBoardTemplateNames.front())) RegisterBoardTemplates(engine);

    const RangeGround ground(layout);
    GameObject* root = engine.CreateGameObject(rootName);
    out.root = Ref<GameObject>(root);
    Transform* world = &root->transform();
    // Needed before BuildGround, which bakes the shadows into the ground's colours.
    const range_scenery::Shadows shadows(layout, ground);
    BuildGround(engine, layout, ground, shadows, world, out);
    BuildWater(engine, layout, ground, world, out);
    out.triangles += range_scenery::BuildScenery(engine, layout, ground, world);

    auto wood = MakeMaterial("Stand wood", Color(), ProceduralTextures::WoodGrain(128, Color(1, 0.97f, 0.92f), Color(0.8f, 0.7f, 0.58f)));
    const Vector3 p = layout.player.position;
    GameObject* player = AddStand(engine, "PlayerStand", {p.x, ground.Height(p.x, p.z), p.z}, layout.player.yaw, world, wood);
    // The player's y raises the eye and not the stand, which sits on the ground. With ground at 2
    // and y at 1.6 the eye is at 3.6 plus kStandDeck.
    out.playerEye = player->transform().position() + Vector3(0.0f, p.y + kStandDeck, 0.0f);
    if (layout.opponent) {
        const Vector3 o = layout.opponent->position;
        // Here y raises the stand itself, unlike the player's.
        out.opponentStand = AddStand(engine, "OpponentStand", {o.x, ground.Height(o.x, o.z) + o.y, o.z}, layout.opponent->yaw, world, wood);
    }

    if (layout.weatherVane) {
        const Vector3 v = *layout.weatherVane;
        GameObject* vane = BuildWeatherVane(engine, world, {v.x, ground.Height(v.x, v.z) + v.y, v.z}, MakeMaterial("Vane", Color()));
        for (MeshRenderer* r : vane->GetComponentsInChildren<MeshRenderer>()) out.triangles += r->mesh->triangleCount();
    }
    AddScenerySounds(engine, layout, ground, world);

    // SelectRangeStage looks for these exact names among the root's children.
    GameObject* stages[2] = {engine.CreateGameObject("Stage One Targets", world),
                             engine.CreateGameObject("Stage Two Targets", world)};
    // Heights in the file count from the surface below: y = 0.5 over ground at 3 gives 3.5. With
    // onWater the water's level takes the ground's place.
    auto base = [&](const Vector3& at, bool onWater) {
        return Vector3(at.x, (onWater ? ground.WaterLevel(at.x, at.z) : ground.Height(at.x, at.z)) + at.y, at.z);
    };
    for (const BoardPlacement& b : layout.boards) {
        GameObject* stand = engine.Instantiate(b.templateName, base(b.position, b.onWater), math::Euler(0.0f, b.yaw, 0.0f),
                                               &stages[b.stage - 1]->transform());
        // A board that could not be made is left out, so an index in out.boards need not match the
        // file's.
        if (!stand) continue;
        stand->transform().SetLocalScale(Vector3(b.scale));
        if (!b.path.empty()) {
            auto* path = stand->AddComponent<BoardPath>();
            path->loop = b.loop;
            // Keys every few metres between the file's, each at the height of the ground it is over, so
            // that a board runs over a hill instead of through it.
            for (size_t i = 0; i < b.path.size(); ++i) {
                const PathKey& k = b.path[i];
                // The file's own key goes in first, then the ones between it and the next, which
                // keeps the times rising.
                path->keys.push_back({k.time, base(k.position, b.onWater)});
                if (i + 1 == b.path.size()) break;
                const PathKey& next = b.path[i + 1];
                // Keys 10 apart give 10 / 2.5 = 4 steps and so 3 extra keys, at a quarter, half
                // and three quarters. Two keys at one place give 0 steps and no extras, so the
                // board waits there. The cap of 64 makes steps longer than 2.5 on stretches beyond
                // 160.
                const int steps = std::min(64, int(std::ceil(glm::length(next.position - k.position) / kPathStep)));
                // Starts at 1 and stops before steps, since both ends are keys from the file.
                for (int s = 1; s < steps; ++s) {
                    const float t = float(s) / float(steps);
                    // Time and place use the same t, so the pace over the map stays even between
                    // two keys. The file's y is blended first and the surface height added after,
                    // at the blended place.
                    path->keys.push_back({math::LerpUnclamped(k.time, next.time, t), base(math::Lerp(k.position, next.position, t), b.onWater)});
                }
            }
        }
        out.boards[b.stage - 1].push_back(Ref<GameObject>(stand));
        if (b.stage == 1) {
            for (MeshRenderer* r : stand->GetComponentsInChildren<MeshRenderer>()) out.triangles += r->mesh ? r->mesh->triangleCount() : 0;
        }
    }
    PlaceCatapults(engine, layout, base, stages, out);
    // Its boards and catapults are already in place, so changing stage only means switching
    // objects on and off.
    stages[1]->SetActive(false);
    AddRangeMotion(engine, *root, layout.motion, layout.sky);
    return out;
}

// Stages count from 1: with 2 the first holder goes off and the second on. Any number besides 1
// and 2 hides both. A holder that isn't found is passed over.
void SelectRangeStage(GameObject& rangeRoot, int stage) {
    const char* names[2] = {"Stage One Targets", "Stage Two Targets"};
    for (int i = 0; i < 2; ++i) {
        if (Transform* t = rangeRoot.transform().Find(names[i])) t->gameObject().SetActive(stage == i + 1);
    }
}

RangeLayout LoadRangeLayout(Engine& engine, std::string_view level) {
    // A level called "Meadow" is read from "Levels/Meadow.json".
    const std::string file = "Levels/" + std::string(level) + ".json";
    std::vector<std::string> errors;
    // A missing file is one error, said here: the range is then bare ground without boards.
    RangeLayout layout = ReadRangeLayout(engine.resources().TryLoadText(file).value_or(std::string()), file, errors);
    // Errors are reported and the layout is returned all the same, so a caller gets whatever could
    // be read.
    for (const std::string& e : errors) Log::Error(e);
    return layout;
}

}  // namespace fw::game

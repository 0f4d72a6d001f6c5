/*
 * Builds the demo scene in code, under one root object: the light first, then the camera, ground,
 * boards, rope, trees, title, sparks, frame time and sound emitter. DemoGroundHeight shapes the
 * terrain mesh and also gives the height at which things are placed, so both follow when the hills
 * change. Meshes and materials that repeat are made once and shared. The DemoRange that comes back
 * holds references to the parts other code needs, such as the camera and the emitter for the
 * sounds.
 */
#include "game/DemoRange.h"

#include <cmath>

#include "game/BackKeyQuits.h"
#include "game/DemoLook.h"
#include "game/DemoOutlines.h"
#include "game/FrameTimeText.h"
#include "game/Orbiter.h"
#include "game/Spinner.h"
#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ProceduralTextures.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ScreenText.h"
#include "platform/render/TextMesh.h"

namespace fw::game {
namespace {

const Color kSky = Color::Hex(0x8EC7E8);
const Color kHorizon = Color::Hex(0xDCEBF2);
const Color kGrassLight = Color::Hex(0x7FB24A);
const Color kGrassDark = Color::Hex(0x5E9A3A);
const Color kFoliage = Color::Hex(0x3E6B35);
const Color kWood = Color::Hex(0xB7834F);
const Color kInk = Color::Hex(0x3B2A1A);
const Color kParchment = Color::Hex(0xEFE2C0);

// Rises from 0 at a to 1 at b, level at both ends, and holds those values outside. With a = 12 and
// b = 30, v = 21 gives t = 0.5 and the result 0.5, while v = 16.5 gives t = 0.25 and about 0.16. a
// and b must differ, or the division is by zero.
float SmoothStep(float a, float b, float v) {
    float t = math::Clamp01((v - a) / (b - a));
    return t * t * (3.0f - 2.0f * t);
}

// The position is local to the parent. The mesh and material are held by pointer, so many objects
// can show the same ones, and a change to a shared mesh shows on all of them.
GameObject* AddMesh(Engine& engine, const char* name, MeshPtr mesh, MaterialPtr material, const Vector3& position,
                    Transform* parent = nullptr) {
    GameObject* g = engine.CreateGameObject(name, parent);
    g->transform().SetLocalPosition(position);
    auto* r = g->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->SetSharedMaterial(std::move(material));
    return g;
}

// A board: painted face towards -z, lighter back, wooden edges; standing on a post.
GameObject* AddBoard(Engine& engine, Transform* parent, const char* name, const std::vector<Vector2>& outline,
                     const Color& paint, const MaterialPtr& boardMaterial, const MaterialPtr& postMaterial,
                     const MeshPtr& post, const Vector3& foot, float scale) {
    GameObject* stand = engine.CreateGameObject(name, parent);
    stand->transform().SetPosition(foot);
    // Each board gets a mesh of its own, since its paint is written into the vertex colours below.
    auto mesh = MeshBuilder::Extrude(outline, 0.08f, 0.018f, 0.8f);
    const Color back(0.93f, 0.86f, 0.74f), edge = kWood;
    // The normal tells which side a vertex belongs to. Straight towards -z (nz = -1) is the
    // painted face and straight towards +z the back. The rest is edge: a side has nz near 0, and a
    // bevel sloping at 45 degrees has about 0.7 either way, short of the 0.9 limit.
    for (size_t i = 0; i < mesh->positions.size(); ++i) {
        float nz = mesh->normals[i].z;
        mesh->colors[i] = nz < -0.9f ? paint : nz > 0.9f ? back : edge;
    }
    mesh->MarkChanged();
    // The post stands just behind the board and carries it.
    AddMesh(engine, "Post", post, postMaterial, {0.0f, 0.45f, 0.07f}, &stand->transform());
    // The outline's feet are at y = 0, so they hang 0.55 m above the ground whatever the scale.
    // Only the board is scaled; the post beside it keeps its 0.9 m.
    GameObject* board = AddMesh(engine, "Board", mesh, boardMaterial, {0.0f, 0.55f, 0.0f}, &stand->transform());
    board->transform().SetLocalScale(Vector3(scale));
    return stand;
}

}  // namespace

// The ground's height as a pure function of the place, so the mesh and the things standing on it
// agree. The two waves together stay within 1.7 m up or down before they are flattened.
float DemoGroundHeight(float x, float z) {
    // Gentle hills, flat where the boards stand, rising towards the rim of the world.
    float hills = 1.2f * std::sin(x * 0.07f) * std::cos(z * 0.06f) + 0.5f * std::sin(x * 0.19f + z * 0.11f);
    // Measured from (0, 15), among the boards. Up to 12 m from there the hills keep 15 % of their
    // height, at most about 0.26 m, and from 30 m on they have all of it.
    float range = SmoothStep(12.0f, 30.0f, std::sqrt(x * x + (z - 15.0f) * (z - 15.0f)));
    // Starts 75 m from the origin: 90 m out it is 15, which adds 225 * 0.006 = 1.35 m. Without the
    // max the negative values would be squared too, and the middle of the world would rise by more
    // than 33 m.
    float rim = std::max(0.0f, std::sqrt(x * x + z * z) - 75.0f);
    return hills * (0.15f + 0.85f * range) + rim * rim * 0.006f;
}

// An empty lookInput is allowed: DemoLook then leaves the view as it is set here.
DemoRange BuildDemoRange(Engine& engine, std::function<Vector2()> lookInput) {
    DemoRange out;
    out.sky = kSky;
    CreationBatch batch(engine);
    // Without a render system only the lighting is skipped; the objects are made all the same.
    if (auto* rs = RenderSystem::Of(engine)) {
        SceneLighting& light = rs->lighting();
        light.sunDirection = {-0.45f, -0.75f, 0.5f};
        light.sunColor = {1.0f, 0.93f, 0.78f};
        light.ambientSky = {0.50f, 0.60f, 0.70f};
        light.ambientGround = {0.40f, 0.42f, 0.30f};
        light.fog = true;
        light.fogColor = kHorizon;
        light.fogStart = 25.0f;
        // The haze is complete at 110 m, well inside the camera's far plane of 400 m, so distant
        // ground fades into the horizon colour before it could be cut off.
        light.fogEnd = 110.0f;
    }
    GameObject* root = engine.CreateGameObject("DemoRange");
    Transform* world = &root->transform();

    // The view.
    GameObject* eye = engine.CreateGameObject("Main Camera", world);
    eye->SetTag("MainCamera");
    // The ground at the origin works out at height 0, which puts the eye at 1.7 m.
    eye->transform().SetPosition({0.0f, DemoGroundHeight(0, 0) + 1.7f, 0.0f});
    // Three degrees downwards. DemoLook reads its starting heading from this pose, so the pose
    // belongs here and not in a later step.
    eye->transform().SetEulerAngles({3.0f, 0.0f, 0.0f});
    auto* camera = eye->AddComponent<Camera>();
    camera->backgroundColor = kSky;
    camera->fieldOfView = 60.0f;
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = 400.0f;
    camera->renderScaled = true;
    eye->AddComponent<DemoLook>()->lookInput = std::move(lookInput);
    eye->AddComponent<BackKeyQuits>();
    out.camera = camera;

    // Ground.
    auto terrain = MeshBuilder::Terrain(96, 96, 180.0f, 180.0f, DemoGroundHeight, [](float x, float z, float) {
        // Brings the sine from -1..1 to 0..1 to mix the two greens. Along x the pattern repeats
        // about every 48 m, and the cosine of z bends the stripes into patches.
        float t = 0.5f + 0.5f * std::sin(x * 0.13f + std::cos(z * 0.09f) * 2.0f);
        return Color(math::LerpUnclamped(kGrassLight.r, kGrassDark.r, t), math::LerpUnclamped(kGrassLight.g, kGrassDark.g, t),
                     math::LerpUnclamped(kGrassLight.b, kGrassDark.b, t));
    });
    auto grass = ProceduralTextures::Grass(256, Color(0.95f, 0.95f, 0.9f), Color(0.74f, 0.8f, 0.68f));
    AddMesh(engine, "Terrain", terrain, MakeMaterial("Grass", Color(), grass, 0.25f), {0, 0, 0}, world);

    // Boards on posts.
    auto wood = ProceduralTextures::WoodGrain(256, Color(1.0f, 0.97f, 0.92f), Color(0.76f, 0.66f, 0.54f));
    auto boardMaterial = MakeMaterial("PaintedWood", Color(), wood, 1.0f);
    auto postMaterial = MakeMaterial("Post", kWood, wood, 1.0f);
    auto post = MeshBuilder::Cylinder(0.05f, 0.9f, 10);
    out.deerPaint = Color::Hex(0xC98A4B);
    struct Placement {
        const char* name;
        std::vector<Vector2> outline;
        Color paint;
        float x, z, scale;
    };
    // Five animals from three outlines: the fox is a smaller boar and the goat a slightly smaller
    // deer, told apart by their paint.
    const Placement boards[] = {
        {"Deer", DemoOutlines::Deer(), out.deerPaint, 0.0f, 14.0f, 1.6f},
        {"Boar", DemoOutlines::Boar(), Color::Hex(0x7A5A48), -6.0f, 18.0f, 1.5f},
        {"Fox", DemoOutlines::Boar(), Color::Hex(0xD9752B), 6.5f, 20.0f, 1.2f},
        {"Duck", DemoOutlines::Duck(), Color::Hex(0x4F8F5A), -3.0f, 26.0f, 1.4f},
        {"Goat", DemoOutlines::Deer(), Color::Hex(0xE8E0D0), 4.0f, 30.0f, 1.5f},
    };
    for (const Placement& p : boards) {
        GameObject* stand = AddBoard(engine, world, p.name, p.outline, p.paint, boardMaterial, postMaterial, post,
                                     {p.x, DemoGroundHeight(p.x, p.z), p.z}, p.scale);
        // The deer is recognised by its paint, not its name. Another entry with exactly this
        // colour would take its place in deerBoard, as the last match wins.
        if (p.paint == out.deerPaint) out.deerBoard = stand;
    }

    // A rope between two poles, sagging in the middle.
    GameObject* rope = engine.CreateGameObject("Rope", world);
    auto pole = MeshBuilder::Cylinder(0.06f, 2.4f, 10);
    // Cylinders are placed by their middle, so half the length, 1.2 of 2.4 m, is added to stand
    // the pole on the ground. The posts and the trunks follow the same rule.
    for (float x : {-9.0f, -4.0f}) AddMesh(engine, "Pole", pole, postMaterial, {x, DemoGroundHeight(x, 10) + 1.2f, 10}, world);
    auto* line = rope->AddComponent<LineRenderer>();
    line->width = 0.03f;
    line->color = Color(0.85f, 0.78f, 0.6f);
    // The ends are tied 0.1 m below the pole tops. The middle point hangs 0.4 m lower, measured
    // from the ground beneath it, so the visible sag also depends on the slope.
    line->SetPosition(0, {-9.0f, DemoGroundHeight(-9, 10) + 2.3f, 10.0f});
    line->SetPosition(1, {-6.5f, DemoGroundHeight(-6.5f, 10) + 1.9f, 10.0f});
    line->SetPosition(2, {-4.0f, DemoGroundHeight(-4, 10) + 2.3f, 10.0f});

    // Trees: flat-shaded cones on trunks.
    auto crown = MeshBuilder::Cone(1.6f, 4.0f, 9);
    // Done once, before the trees share the crown.
    crown->MakeFlat();
    auto trunk = MeshBuilder::Cylinder(0.22f, 1.6f, 8);
    auto foliage = MakeMaterial("Foliage", kFoliage);
    auto bark = MakeMaterial("Bark", Color::Hex(0x6B4A2E));
    const Vector2 trees[] = {{-14, 24}, {-18, 34}, {15, 28}, {20, 40}, {-8, 42}, {10, 48}, {-25, 55}, {28, 60}};
    // The y of these pairs is the world's z.
    for (const Vector2& t : trees) {
        float y = DemoGroundHeight(t.x, t.y);
        AddMesh(engine, "Trunk", trunk, bark, {t.x, y + 0.8f, t.y}, world);
        AddMesh(engine, "Crown", crown, foliage, {t.x, y + 1.4f, t.y}, world);
    }

    // The spinning title.
    GameObject* title = engine.CreateGameObject("Title", world);
    title->transform().SetPosition({0.0f, DemoGroundHeight(0, 22) + 5.0f, 22.0f});
    auto* text = title->AddComponent<TextMesh>();
    text->text = "Fletchwin";
    text->characterSize = 1.6f;
    text->alignment = TextAlignment::Center;
    text->anchor = TextAnchor::MiddleCenter;
    text->color = kParchment;
    title->AddComponent<Spinner>()->degreesPerSecond = 30.0f;
    out.title = text;

    // Sparks drifting up from behind the deer.
    GameObject* sparks = engine.CreateGameObject("Sparks", world);
    sparks->transform().SetPosition({1.8f, DemoGroundHeight(1.8f, 15) + 0.2f, 15.0f});
    // A positive pitch looks down, so -90 degrees turns the emitter's forward axis straight up.
    sparks->transform().SetEulerAngles({-90.0f, 0.0f, 0.0f});
    auto* ps = sparks->AddComponent<ParticleSystem>();
    ps->loop = true;
    // 14 sparks a second, each living 2 seconds, keep about 28 in the air. They shrink and fade to
    // zero alpha over that time, so none vanishes abruptly.
    ps->rateOverTime = 14.0f;
    ps->startLifetime = 2.0f;
    ps->startSpeed = 1.2f;
    ps->coneAngle = 20.0f;
    ps->gravityModifier = -0.02f;
    ps->startSize = 0.25f;
    ps->endSize = 0.05f;
    ps->startColor = Color(1.0f, 0.85f, 0.4f, 0.9f);
    ps->endColor = Color(1.0f, 0.6f, 0.2f, 0.0f);
    ps->Play();

    // Frame time in the corner.
    GameObject* hud = engine.CreateGameObject("FrameTime", world);
    auto* frameText = hud->AddComponent<ScreenText>();
    frameText->fontSize = 26.0f;
    frameText->anchor = TextAnchor::UpperLeft;
    frameText->color = kInk;
    frameText->text = "-- ms";
    // Screen heights count from the bottom, so 12 pixels below the top edge is the height less 12.
    frameText->position = {12.0f, float(Screen::Height()) - 12.0f};
    hud->AddComponent<FrameTimeText>();
    out.frameTime = frameText;

    // Sound: the looping panning sound attaches its player to this emitter as it circles the camera.
    GameObject* emitter = engine.CreateGameObject("PanningSoundEmitter", world);
    auto* orbit = emitter->AddComponent<Orbiter>();
    // The point is taken once. That is enough because DemoLook turns the camera but doesn't move
    // it. At 45 degrees a second a round takes 8 seconds.
    orbit->center = eye->transform().position();
    orbit->radius = 6.0f;
    orbit->degreesPerSecond = 45.0f;
    out.soundEmitter = emitter;
    return out;
}

}  // namespace fw::game

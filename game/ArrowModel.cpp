#include "game/ArrowModel.h"

#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "core/Layers.h"
#include "game/ArtPalette.h"
#include "game/MeshPart.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/ProceduralTextures.h"
#include "platform/render/ParticleSystem.h"
#include "shooting/ArrowControls.h"
#include "shooting/StuckArrowMarker.h"

namespace fw::game {
namespace {

using core::Layers;

constexpr Color kShaftWood = Color::Hex(0xD8B98C);  // light, so the shaft reads against grass and sky
constexpr Color kIron = Color::Hex(0x6E6A66);
// The dye multiplies these: the wood under the vanes comes out stained, the rings and the nock in
// the dye itself.
constexpr Color kCrestBody = kShaftWood;
constexpr Color kCrestRing = Color(1.0f, 1.0f, 1.0f);
constexpr int kRearSides = 12;  // the rear is seen from a few centimetres at full draw

constexpr float kPointLength = 0.035f;
constexpr float kVaneHeight = 0.0068f;
constexpr float kNockRingPixels = 9.0f;      // a stuck arrow's nock: a dark ring...
constexpr float kNockDotPixels = 6.0f;       // ...round a dot of the dye    // low, so that at full draw they stay out of the aim

// The builders' +y onto +z, then along +z by z.
Matrix4 AlongZ(float z) {
    return glm::translate(Matrix4(1.0f), Vector3(0.0f, 0.0f, z)) * glm::mat4_cast(math::Euler(90.0f, 0.0f, 0.0f));
}

void AppendPainted(Mesh& into, MeshPtr part, const Color& colour, const Matrix4& at) {
    part->SetColor(colour);
    into.Append(*part, at);
}

MeshPtr RearMesh() {
    auto m = std::make_shared<Mesh>();
    // The nock: a bulb with a flat end, in the dye at its brightest.
    AppendPainted(*m, MeshBuilder::Lathe({{0.0f, 0.0f}, {0.0036f, 0.0f}, {0.0048f, 0.003f}, {0.0048f, 0.011f},
                                          {kArrowShaftRadius, 0.014f}},
                                         kRearSides, false),
                  kCrestRing, AlongZ(0.0f));
    // The crest under the vanes, with two rings of the dye ahead of them.
    const float bands[][2] = {{0.014f, 0.080f}, {0.080f, 0.084f}, {0.084f, 0.089f}, {0.089f, 0.093f}, {0.093f, kArrowCrestLength}};
    const Color colours[] = {kCrestBody, kCrestRing, kCrestBody, kCrestRing, kCrestBody};
    for (int i = 0; i < 5; ++i) {
        const float from = bands[i][0], to = bands[i][1];
        AppendPainted(*m, MeshBuilder::Cylinder(kArrowShaftRadius, to - from, kRearSides), colours[i],
                      AlongZ(0.5f * (from + to)));
    }
    m->name = "ArrowRear";
    m->MarkChanged();
    return m;
}

MeshPtr FrontMesh() {
    auto m = std::make_shared<Mesh>();
    const float shaftEnd = kArrowLength - kPointLength;
    AppendPainted(*m, MeshBuilder::Cylinder(kArrowShaftRadius, shaftEnd - kArrowCrestLength, 8), kShaftWood,
                  AlongZ(0.5f * (kArrowCrestLength + shaftEnd)));
    // An iron field point: a collar over the shaft's end, then a short taper.
    AppendPainted(*m, MeshBuilder::Lathe({{0.0f, -0.006f}, {0.0047f, -0.006f}, {0.0047f, 0.014f}, {0.0f, kPointLength}}, 8, false),
                  kIron, AlongZ(shaftEnd));
    m->name = "ArrowFront";
    m->MarkChanged();
    return m;
}

MeshPtr VanesMesh() {
    // One vane's outline: its height off the shaft against its place along it, tall at the back.
    const std::vector<Vector2> outline = {{-0.0006f, 0.018f}, {0.0040f, 0.019f}, {kVaneHeight, 0.026f},
                                          {kVaneHeight * 0.92f, 0.046f}, {0.0042f, 0.066f}, {-0.0006f, 0.074f}};
    MeshPtr vane = MeshBuilder::Extrude(outline, 0.0007f);
    auto m = std::make_shared<Mesh>();
    for (int i = 0; i < 3; ++i) {
        // Outline x along the vane's direction off the shaft, outline y along the arrow.
        const float a = math::kDeg2Rad * 120.0f * float(i);
        const Vector3 out(std::sin(a), std::cos(a), 0.0f), along(0.0f, 0.0f, 1.0f);
        Matrix4 at(1.0f);
        at[0] = Vector4(out, 0.0f);
        at[1] = Vector4(along, 0.0f);
        at[2] = Vector4(math::Cross(out, along), 0.0f);
        at[3] = Vector4(out * kArrowShaftRadius, 1.0f);
        m->Append(*vane, at);
    }
    m->SetColor(Color());
    m->name = "ArrowVanes";
    return m;
}

}  // namespace

std::shared_ptr<const ArrowMeshes> MakeArrowMeshes() {
    auto meshes = std::make_shared<ArrowMeshes>();
    meshes->rear = RearMesh();
    meshes->front = FrontMesh();
    meshes->vanes = VanesMesh();
    meshes->dyed = MakeMaterial("ArrowDye", Color());
    meshes->bare = MakeMaterial("ArrowWood", Color());
    meshes->nockDisc = ProceduralTextures::Disc(32);
    return meshes;
}

GameObject* MakeArrow(Engine& engine, const char* name, const ArrowMeshes& meshes) {
    GameObject* root = engine.CreateGameObject(name);
    auto* controls = root->AddComponent<shooting::ArrowControls>();
    // Never the player's own bow and arrows, the menus or what asks to be ignored.
    controls->layerMask = ~(Layers::Mask(Layers::Layer::PlayerBow) | Layers::Mask(Layers::Layer::Menu) |
                            Layers::Mask(Layers::Layer::MenuBackground) | Layers::Mask(Layers::Layer::Ignore_Raycast));
    Transform* t = &root->transform();
    AddSharedMeshPart(engine, "Arrow_Shaft", t, meshes.rear, meshes.dyed, math::kZero);
    AddSharedMeshPart(engine, "Arrow_Top", t, meshes.front, meshes.bare, math::kZero);
    AddSharedMeshPart(engine, "Arrow_Feathers", t, meshes.vanes, meshes.dyed, math::kZero);
    // Once it sticks, its nock stays a few pixels across from anywhere in the range.
    GameObject* marker = engine.CreateGameObject("Nock Marker", t);
    auto nockDot = [&](const char* part, float pixels, const Color& colour) {
        auto* dot = engine.CreateGameObject(part, &marker->transform())->AddComponent<LineRenderer>();
        dot->style = LineStyle::Dotted;
        dot->useWorldSpace = false;
        dot->SetPositionCount(1);
        dot->SetPosition(0, Vector3(0.0f, 0.0f, 0.006f));
        dot->width = 0.0f;  // a fixed size on screen
        dot->minDotPixels = pixels;
        dot->color = colour;
        dot->dotTexture = meshes.nockDisc;
    };
    nockDot("Ring", kNockRingPixels, Color(palette::kInk.r, palette::kInk.g, palette::kInk.b, 0.9f));
    nockDot("Dot", kNockDotPixels, Color());  // the archer's colour, at the start
    marker->AddComponent<shooting::StuckArrowMarker>();
    GameObject* smoke = engine.CreateGameObject("Smoke Trail", t);
    auto* trail = smoke->AddComponent<ParticleSystem>();
    trail->loop = true;
    trail->rateOverTime = 40.0f;
    trail->startLifetime = 0.8f;
    trail->startSpeed = 0.1f;
    trail->startSize = 0.05f;
    trail->endSize = 0.2f;
    trail->gravityModifier = 0.0f;
    trail->startColor = Color(0.9f, 0.9f, 0.9f, 0.5f);
    trail->endColor = Color(0.9f, 0.9f, 0.9f, 0.0f);
    trail->playOnAwake = true;
    smoke->SetActive(false);
    return root;
}

}  // namespace fw::game

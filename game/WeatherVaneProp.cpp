/*
 * Merges coloured primitives into three meshes, one for each part that moves by itself: the fixed
 * pole, the cups and the arrow. Each becomes a child of the vane, placed at its own turning point.
 * The collider sits on the vane, the sound on the arrow's child, and the component that moves them
 * is added last.
 */
#include "game/WeatherVaneProp.h"

#include <cmath>
#include <string>

#include "core/SoundSource.h"
#include "game/BoardShape.h"
#include "game/BoardTemplates.h"
#include "game/MeshPart.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "targets/WeatherVane.h"

namespace fw::game {
namespace {

constexpr Color kIron = Color::Hex(0x4C4A46);
constexpr Color kGilt = Color::Hex(0xC9A040);
constexpr float kPoleHeight = 3.2f;
constexpr float kCupsHeight = 2.75f;

// Paints the part itself before appending it, so one mesh can hold many colours under a single
// material.
void Add(Mesh& out, MeshPtr part, const Color& color, const Matrix4& at) {
    part->SetColor(color);
    out.Append(*part, at);
}

Matrix4 At(const Vector3& p) { return glm::translate(Matrix4(1.0f), p); }

}  // namespace

GameObject* BuildWeatherVane(Engine& engine, Transform* parent, const Vector3& foot, const MaterialPtr& material) {
    GameObject* vane = engine.CreateGameObject("WeatherVane", parent);
    // Set as a world position after parenting, so the parent's own place doesn't shift the foot.
    vane->transform().SetPosition(foot);

    // Pole, stone foot and the compass cross with a gilt ball on each arm.
    auto pole = std::make_shared<Mesh>();
    // The cylinder is centred on its middle; lifting it by half its height makes it run from 0 to
    // 3.2.
    Add(*pole, MeshBuilder::Cylinder(0.045f, kPoleHeight, 8), kIron, At({0, kPoleHeight * 0.5f, 0}));
    MeshPtr stone = MeshBuilder::Cylinder(0.22f, 0.25f, 7);
    // Done before merging, so the pole's other parts keep their own shading.
    stone->MakeFlat();
    // At 0.25 high and centred at 0.1, the stone reaches 0.025 below the foot.
    Add(*pole, stone, Color::Hex(0x9C9A90), At({0, 0.1f, 0}));
    // Two bars a quarter turn apart make the four arms; each is 0.9 long, so its ends, and the
    // balls, are at 0.45 either way.
    for (float turn : {0.0f, 90.0f}) {
        Matrix4 m = glm::rotate(At({0, 2.45f, 0}), turn * math::kDeg2Rad, Vector3(0, 1, 0));
        Add(*pole, MeshBuilder::Box({0.9f, 0.03f, 0.03f}), kIron, m);
        for (float s : {-0.45f, 0.45f}) Add(*pole, MeshBuilder::Sphere(0.045f, 8, 5), kGilt, m * At({s, 0, 0}));
    }
    AddMeshPart(engine, "Pole", &vane->transform(), {0, 0, 0}, pole, material);
    auto* box = vane->AddComponent<BoxCollider>();
    // A little wider than the pole's 0.09; the cross reaches outside this box.
    box->SetSize({0.12f, kPoleHeight, 0.12f});
    box->SetCenter({0, kPoleHeight * 0.5f, 0});

    // Three arms with a cup on each, about the pole.
    auto cups = std::make_shared<Mesh>();
    Add(*cups, MeshBuilder::Cylinder(0.06f, 0.08f, 8), kIron, Matrix4(1.0f));
    for (int i = 0; i < 3; ++i) {
        // Gives 0, 120 and 240 degrees. The 0.32 bar is centred at 0.16, so it starts on the axis.
        Matrix4 arm = glm::rotate(Matrix4(1.0f), float(i) * 2.0f * math::kPi / 3.0f, Vector3(0, 1, 0));
        Add(*cups, MeshBuilder::Box({0.32f, 0.02f, 0.02f}), kIron, arm * At({0.16f, 0, 0}));
        // The scale stands rightmost and so acts first, flattening the cup about its own centre
        // before it is moved out and turned.
        Add(*cups, MeshBuilder::Sphere(0.06f, 8, 6), kGilt, arm * At({0.33f, 0, 0}) * glm::scale(Matrix4(1.0f), Vector3(1.0f, 0.8f, 0.6f)));
    }
    AddMeshPart(engine, "Cups", &vane->transform(), {0, kCupsHeight, 0}, cups, material);

    // The arrow along +x with the rooster standing on it.
    auto arrow = std::make_shared<Mesh>();
    // Centred at 0.05, the 1.1 shaft runs from -0.5 to 0.6, where the head's tip lies.
    Add(*arrow, MeshBuilder::Box({1.1f, 0.03f, 0.03f}), kIron, At({0.05f, 0, 0}));
    Add(*arrow, MeshBuilder::Extrude({{0.6f, 0.0f}, {0.42f, 0.09f}, {0.42f, -0.09f}}, 0.02f, 0.004f), kIron, Matrix4(1.0f));
    Add(*arrow, MeshBuilder::Extrude({{-0.5f, 0.0f}, {-0.62f, 0.16f}, {-0.36f, 0.02f}, {-0.36f, -0.02f}, {-0.62f, -0.16f}}, 0.015f, 0.003f),
        kGilt, Matrix4(1.0f));
    std::string error;
    constexpr std::string_view kRoosterFile = "Props/WeatherVaneRooster.json";
    const std::string text = engine.resources().LoadText(kRoosterFile);
    if (auto rooster = ParseBoardShape(text, error, kRoosterFile)) {
        // The 0.015 is half the shaft's thickness, which puts the board's origin on its top face.
        arrow->Append(*BuildBoardMesh(*rooster), At({-0.05f, 0.015f, 0}));
    } else if (!text.empty()) {
        // Empty text adds no message here; either way the arrow is still built.
        Log::Error(error + "; the vane goes without its rooster");
    }
    GameObject* rooster = AddMeshPart(engine, "RoosterArrow", &vane->transform(), {0, kPoleHeight, 0}, arrow, material);
    // The creak of the arrow turning on its pin, heard from the vane.
    auto* creak = rooster->AddComponent<AudioSource>();
    creak->SetClip(engine.resources().LoadClip("Sounds/Props/WeatherVaneTurn"));
    creak->SetSpatial(true);
    creak->SetMaxDistance(40.0f);
    rooster->AddComponent<core::SoundSource>();
    vane->AddComponent<targets::WeatherVane>();
    return vane;
}

}  // namespace fw::game

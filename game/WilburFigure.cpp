#include "game/WilburFigure.h"

#include <cmath>
#include <memory>

#include "game/ArcherFigure.h"
#include "game/ArtPalette.h"
#include "game/MeshPart.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralTextures.h"
#include "shooting/Archer.h"

namespace fw::game {
namespace {

constexpr Color kString = Color::Hex(0xE8E0D0);
constexpr Color kFeather = Color::Hex(0xF2F2EE);
constexpr Color kBuckle = Color::Hex(0xC9A040);

Matrix4 Move(const Vector3& at, const Quaternion& turn = math::kIdentity, const Vector3& scale = Vector3(1.0f)) {
    return glm::scale(glm::translate(Matrix4(1.0f), at) * glm::mat4_cast(turn), scale);
}

// Paints a primitive and adds it where the matrix puts it.
void Put(Mesh& out, MeshPtr part, const Color& color, const Matrix4& at) {
    part->SetColor(color);
    out.Append(*part, at);
}

// A square rod from a to b.
void Rod(Mesh& out, const Vector3& a, const Vector3& b, float thickness, const Color& color) {
    const Vector3 d = b - a;
    Put(out, MeshBuilder::Box(Vector3(thickness, math::Magnitude(d), thickness)), color,
        Move((a + b) * 0.5f, math::FromToRotation(math::kUp, d)));
}

// A point on the face, a little proud of the head's surface; the head's centre is at the origin.
Vector3 OnFace(float x, float y, float radius) {
    return {x, y, std::sqrt(std::max(0.0f, radius * radius - x * x - y * y)) + 0.003f};
}

MeshPtr BodyMesh() {
    auto m = std::make_shared<Mesh>();
    for (float side : {-1.0f, 1.0f}) {
        Put(*m, MeshBuilder::Box({0.12f, 0.1f, 0.22f}), palette::kLeather, Move({side * 0.09f, 0.05f, 0.03f}));
        Put(*m, MeshBuilder::Box({0.12f, 0.58f, 0.13f}), palette::kWilburTrousers, Move({side * 0.09f, 0.39f, 0.0f}));
    }
    // The tunic, flaring a little at the hem, flattened front to back.
    Put(*m, MeshBuilder::Lathe({{0.0f, 0.62f}, {0.2f, 0.62f}, {0.17f, 0.95f}, {0.2f, 1.22f}, {0.16f, 1.33f}, {0.05f, 1.37f}}, 8, false),
        palette::kWilburTunic, Move(math::kZero, math::kIdentity, {1.0f, 1.0f, 0.62f}));
    Put(*m, MeshBuilder::Cylinder(0.18f, 0.05f, 8), palette::kGrain, Move({0, 0.9f, 0}, math::kIdentity, {1.0f, 1.0f, 0.66f}));
    Put(*m, MeshBuilder::Box({0.05f, 0.045f, 0.02f}), kBuckle, Move({0, 0.9f, 0.12f}));
    Put(*m, MeshBuilder::Cylinder(0.045f, 0.1f, 6), palette::kSkin, Move({0, 1.39f, 0}));
    // The quiver on his back, its fletchings showing over the right shoulder.
    const Quaternion lean = math::AngleAxis(-18.0f, math::kForward);
    Put(*m, MeshBuilder::Cylinder(0.05f, 0.5f, 6), palette::kLeather, Move({0.06f, 1.05f, -0.17f}, lean));
    for (int i = 0; i < 3; ++i) {
        const Vector3 top = Vector3(0.06f, 1.05f, -0.17f) + lean * Vector3(0.03f * float(i - 1), 0.3f, 0.0f);
        Put(*m, MeshBuilder::Box({0.012f, 0.08f, 0.035f}), palette::kWilburFletching, Move(top, lean));
    }
    return m;
}

MeshPtr HeadMesh() {
    // The head's centre at the origin; the object sits where the neck ends.
    auto m = std::make_shared<Mesh>();
    constexpr float r = 0.11f;
    Put(*m, MeshBuilder::Sphere(r, 8, 6), palette::kSkin, Move(math::kZero));
    Put(*m, MeshBuilder::Sphere(r * 1.06f, 8, 6), palette::kWilburHair, Move({0, 0.025f, -0.025f}, math::kIdentity, {1.0f, 0.85f, 1.0f}));
    // A felt cap tipped back, a feather in it.
    Put(*m, MeshBuilder::Cone(0.118f, 0.17f, 8), palette::kWilburHat, Move({0, 0.07f, -0.015f}, math::AngleAxis(-16.0f, math::kRight)));
    Put(*m, MeshBuilder::Box({0.01f, 0.17f, 0.035f}), kFeather, Move({0.09f, 0.13f, -0.05f}, math::AngleAxis(-35.0f, math::kRight)));
    for (float side : {-1.0f, 1.0f}) {
        Put(*m, MeshBuilder::Box({0.022f, 0.05f, 0.035f}), palette::kSkin, Move({side * r, 0.0f, 0.0f}));
        Put(*m, MeshBuilder::Box({0.022f, 0.022f, 0.01f}), palette::kInk, Move(OnFace(side * 0.04f, 0.02f, r)));
        // Freckles across the cheeks.
        for (const Vector2& f : {Vector2(0.03f, -0.012f), Vector2(0.052f, -0.02f), Vector2(0.04f, -0.034f)}) {
            Put(*m, MeshBuilder::Box({0.011f, 0.011f, 0.006f}), palette::kFreckle, Move(OnFace(side * f.x, f.y, r)));
        }
    }
    Put(*m, MeshBuilder::Box({0.03f, 0.04f, 0.04f}), palette::kSkin, Move(OnFace(0.0f, -0.01f, r)));
    Put(*m, MeshBuilder::Box({0.05f, 0.012f, 0.01f}), palette::kInk, Move(OnFace(0.0f, -0.055f, r)));  // the grin
    return m;
}

// The bow arm from the shoulder along -y, with the bow in the hand: limbs along ±z, the tips
// bent back towards the archer.
MeshPtr BowArmMesh(const ArcherFigure& pose) {
    auto m = std::make_shared<Mesh>();
    const float grip = pose.bowArmLength;
    Rod(*m, {0, 0, 0}, {0, -0.28f, 0}, 0.09f, palette::kWilburTunic);
    Rod(*m, {0, -0.26f, 0}, {0, -grip + 0.04f, 0}, 0.075f, palette::kSkin);
    Put(*m, MeshBuilder::Box({0.08f, 0.08f, 0.075f}), palette::kSkin, Move({0, -grip, 0}));
    constexpr int kSegments = 8;
    auto limb = [&](float u) {
        const float z = pose.bowHalfLength * (2.0f * u - 1.0f);
        const float across = z / pose.bowHalfLength;
        return Vector3(0.0f, -grip + pose.bowBend * across * across, z);
    };
    for (int i = 0; i < kSegments; ++i) {
        Rod(*m, limb(float(i) / kSegments), limb(float(i + 1) / kSegments), 0.03f, palette::kWood);
    }
    Put(*m, MeshBuilder::Box({0.04f, 0.04f, 0.12f}), palette::kGrain, Move({0, -grip - 0.01f, 0}));
    return m;
}

MeshPtr SleeveMesh(float length) {
    auto m = std::make_shared<Mesh>();
    Rod(*m, {0, 0.02f, 0}, {0, -length - 0.02f, 0}, 0.09f, palette::kWilburTunic);
    return m;
}

MeshPtr ForearmMesh() {
    auto m = std::make_shared<Mesh>();
    Rod(*m, {0, 0, 0}, {0, -0.16f, 0}, 0.085f, palette::kWilburTunic);
    Rod(*m, {0, -0.15f, 0}, {0, -0.32f, 0}, 0.07f, palette::kSkin);
    Put(*m, MeshBuilder::Box({0.075f, 0.08f, 0.07f}), palette::kSkin, Move({0, -0.36f, 0}));
    return m;
}

// The figure's parts are flat-shaded, like the boards.
GameObject* Part(Engine& engine, const char* name, GameObject* figure, MeshPtr mesh, const MaterialPtr& material,
                 const Vector3& at = math::kZero) {
    mesh->MakeFlat();
    return AddMeshPart(engine, name, &figure->transform(), at, std::move(mesh), material);
}

}  // namespace

GameObject* BuildWilburFigure(Engine& engine, Transform* archer) {
    GameObject* figure = engine.CreateGameObject(kArcherFigureName, archer);
    auto* pose = figure->AddComponent<ArcherFigure>();
    // Painted wood: the vertex colours over a faint grain.
    const MaterialPtr paint = MakeMaterial(
        "Wilbur", Color(), ProceduralTextures::WoodGrain(64, Color(1.0f, 0.98f, 0.95f), Color(0.88f, 0.82f, 0.75f), 13));
    pose->body = Part(engine, "Body", figure, BodyMesh(), paint);
    pose->head = Part(engine, "Head", figure, HeadMesh(), paint, {0.0f, 1.53f, 0.01f});
    pose->bowArm = Part(engine, "BowArm", figure, BowArmMesh(*pose), paint);
    pose->upperArm = Part(engine, "UpperArm", figure, SleeveMesh(pose->upperArmLength), paint);
    pose->forearm = Part(engine, "Forearm", figure, ForearmMesh(), paint);
    GameObject* string = engine.CreateGameObject("String", &figure->transform());
    auto* line = string->AddComponent<LineRenderer>();
    line->useWorldSpace = false;
    line->width = 0.01f;
    line->color = kString;
    pose->string = line;
    pose->ApplyPose();
    // His arrows carry his colour, as the ones in his quiver do.
    if (auto* shooter = archer->gameObject().GetComponent<shooting::Archer>()) shooter->arrowColor = palette::kWilburFletching;
    return figure;
}

}  // namespace fw::game

#include "game/OpponentFigure.h"

#include <cmath>
#include <memory>

#include "game/ArcherFigure.h"
#include "game/ArtPalette.h"
#include "game/MeshDice.h"
#include "game/MeshPart.h"
#include "game/OpponentLook.h"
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

using mesh_dice::Shade;

constexpr Color kString = Color::Hex(0xE8E0D0);
constexpr float kHeadRadius = 0.11f;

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
Vector3 OnFace(float x, float y, float radius, float proud = 0.003f) {
    return {x, y, std::sqrt(std::max(0.0f, radius * radius - x * x - y * y)) + proud};
}

// Both sides of a lathed shell, so that its inside shows where it opens.
void PutShell(Mesh& out, MeshPtr shell, const Color& color, const Matrix4& at) {
    shell->SetColor(color);
    out.Append(*shell, at);
    for (size_t i = 0; i + 2 < shell->indices.size(); i += 3) std::swap(shell->indices[i + 1], shell->indices[i + 2]);
    for (Vector3& n : shell->normals) n = -n;
    out.Append(*shell, at);
}

MeshPtr BodyMesh(const OpponentLook& look) {
    auto m = std::make_shared<Mesh>();
    const float w = look.width;
    for (float side : {-1.0f, 1.0f}) {
        Put(*m, MeshBuilder::Box({0.12f, 0.1f, 0.22f}), look.boots, Move({side * 0.09f * w, 0.05f, 0.03f}));
        Put(*m, MeshBuilder::Box({0.12f * std::sqrt(w), 0.58f, 0.13f}), look.trousers, Move({side * 0.09f * w, 0.39f, 0.0f}));
    }
    // The tunic, flaring a little at the hem, flattened front to back; a robe falls to the ankles.
    std::vector<Vector2> profile = {{0.0f, 0.62f}, {0.2f, 0.62f}, {0.17f, 0.95f}, {0.2f, 1.22f}, {0.16f, 1.33f}, {0.05f, 1.37f}};
    if (look.robe) profile = {{0.0f, 0.08f}, {0.23f, 0.08f}, {0.19f, 0.55f}, {0.17f, 0.95f}, {0.2f, 1.22f}, {0.16f, 1.33f}, {0.05f, 1.37f}};
    Put(*m, MeshBuilder::Lathe(profile, 8, false), look.tunic, Move(math::kZero, math::kIdentity, {w, 1.0f, 0.62f * w}));
    Put(*m, MeshBuilder::Cylinder(0.18f, 0.05f, 8), look.belt, Move({0, 0.9f, 0}, math::kIdentity, {w, 1.0f, 0.66f * w}));
    Put(*m, MeshBuilder::Box({0.05f, 0.045f, 0.02f}), look.buckle, Move({0, 0.9f, 0.12f * w}));
    Put(*m, MeshBuilder::Cylinder(0.045f * std::sqrt(w), 0.1f, 6), look.skin, Move({0, 1.39f, 0}));
    if (look.collar == "fur") {
        // A ring of shaggy lumps round the shoulders.
        mesh_dice::Dice dice(17);
        for (int i = 0; i < 10; ++i) {
            const float a = 2.0f * math::kPi * float(i) / 10.0f;
            const Vector3 at(std::sin(a) * 0.15f * w, 1.34f + dice.Range(-0.015f, 0.015f), std::cos(a) * 0.1f * w);
            MeshPtr lump = MeshBuilder::Sphere(0.065f, 6, 4);
            for (Vector3& p : lump->positions) p = mesh_dice::Jitter(p, 0.03f, uint32_t(i));
            Put(*m, lump, Shade(look.collarColour, dice.Range(0.85f, 1.1f)), Move(at, math::kIdentity, {1.0f, 0.7f, 1.0f}));
        }
    }
    if (look.hat == "hood") {
        // The hood's mantle over the shoulders.
        Put(*m, MeshBuilder::Cone(0.24f * w, 0.3f, 9), look.hatColour, Move({0, 1.17f, -0.01f}, math::kIdentity, {1.0f, 1.0f, 0.7f}));
    }
    // The quiver on his back, its fletchings showing over the right shoulder.
    const Quaternion lean = math::AngleAxis(-18.0f, math::kForward);
    const Vector3 quiver(0.06f, 1.05f, -0.17f * w);
    Put(*m, MeshBuilder::Cylinder(0.05f, 0.5f, 6), look.quiver, Move(quiver, lean));
    for (int i = 0; i < 3; ++i) {
        const Vector3 top = quiver + lean * Vector3(0.03f * float(i - 1), 0.3f, 0.0f);
        Put(*m, MeshBuilder::Box({0.012f, 0.08f, 0.035f}), look.fletching, Move(top, lean));
    }
    return m;
}

void AddHair(Mesh& m, const OpponentLook& look, float r) {
    const Color hair = look.hair;
    if (look.hairStyle == "tousled") {
        Put(m, MeshBuilder::Sphere(r * 1.06f, 8, 6), hair, Move({0, 0.025f, -0.025f}, math::kIdentity, {1.0f, 0.85f, 1.0f}));
        // A few unruly locks over the brow.
        for (float x : {-0.045f, 0.0f, 0.05f}) {
            Put(m, MeshBuilder::Sphere(0.03f, 5, 3), hair, Move({x, r * 0.78f, 0.045f}, math::kIdentity, {1.2f, 0.7f, 1.0f}));
        }
    } else if (look.hairStyle == "wild") {
        // A thick mane of shaggy lumps round the head.
        Put(m, MeshBuilder::Sphere(r * 1.12f, 8, 6), hair, Move({0, 0.03f, -0.03f}, math::kIdentity, {1.05f, 0.9f, 1.0f}));
        mesh_dice::Dice dice(31);
        for (int i = 0; i < 9; ++i) {
            const float a = -120.0f + 30.0f * float(i);
            const Quaternion out = math::AngleAxis(a, math::kForward);
            MeshPtr lock = MeshBuilder::Sphere(0.045f, 5, 4);
            for (Vector3& p : lock->positions) p = mesh_dice::Jitter(p, 0.025f, uint32_t(i));
            Put(m, lock, Shade(hair, dice.Range(0.85f, 1.1f)), Move(out * Vector3(0, r * 1.05f, -0.025f), out, {1.0f, 1.3f, 1.0f}));
        }
    } else if (look.hairStyle == "neat") {
        Put(m, MeshBuilder::Sphere(r * 1.04f, 8, 6), hair, Move({0, 0.035f, -0.02f}, math::kIdentity, {1.0f, 0.78f, 1.0f}));
        Put(m, MeshBuilder::Box({0.11f, 0.02f, 0.05f}), hair, Move({-0.02f, r * 0.78f, 0.06f}, math::AngleAxis(-30.0f, math::kRight)));
    } else {
        // Bald on top, a fringe round the back and over the ears.
        Put(m, MeshBuilder::Sphere(r * 0.75f, 8, 5), hair, Move({0, -0.01f, -0.045f}, math::kIdentity, {1.35f, 0.7f, 1.0f}));
    }
}

void AddBeard(Mesh& m, const OpponentLook& look, float r) {
    if (look.beard == "full" || look.beard == "long") {
        // Over the chin, the jaw and the cheeks; the mouth shows through.
        Put(m, MeshBuilder::Sphere(r * 0.92f, 8, 6), look.beardColour, Move({0, -0.05f, 0.02f}, math::kIdentity, {1.02f, 0.8f, 0.95f}));
        for (float side : {-1.0f, 1.0f}) {
            Put(m, MeshBuilder::Box({0.03f, 0.07f, 0.05f}), look.beardColour, Move({side * r * 0.92f, 0.0f, 0.0f}));
        }
    }
    if (look.beard == "long") {
        Put(m, MeshBuilder::Cone(0.085f, 0.26f, 6), look.beardColour,
            Move({0, -0.1f, 0.06f}, math::AngleAxis(180.0f + 12.0f, math::kRight), {1.0f, 1.0f, 0.6f}));
    }
    if (look.moustache) {
        for (float side : {-1.0f, 1.0f}) {
            Put(m, MeshBuilder::Box({0.04f, 0.014f, 0.014f}), look.beard == "none" ? look.hair : look.beardColour,
                Move(OnFace(side * 0.022f, -0.035f, r, 0.01f), math::AngleAxis(side * 14.0f, math::kForward)));
        }
    }
}

void AddHat(Mesh& m, const OpponentLook& look, float r) {
    if (look.hat == "cap") {
        Put(m, MeshBuilder::Cone(0.118f, 0.17f, 8), look.hatColour, Move({0, 0.07f, -0.015f}, math::AngleAxis(-16.0f, math::kRight)));
    } else if (look.hat == "featheredCap") {
        // A pointed cap with a turned-up brim, its long feather swept back.
        const Quaternion tip = math::AngleAxis(-22.0f, math::kRight);
        Put(m, MeshBuilder::Cylinder(0.135f, 0.025f, 9), Shade(look.hatColour, 0.85f), Move({0, 0.055f, -0.005f}, tip, {1.0f, 1.0f, 1.1f}));
        Put(m, MeshBuilder::Cone(0.12f, 0.2f, 8), look.hatColour, Move({0, 0.06f, -0.01f}, tip * math::AngleAxis(-12.0f, math::kRight)));
        Put(m, MeshBuilder::Box({0.012f, 0.26f, 0.03f}), look.feather,
            Move({0.1f, 0.14f, -0.07f}, math::AngleAxis(-55.0f, math::kRight) * math::AngleAxis(-10.0f, math::kForward)));
    } else if (look.hat == "hood") {
        // An open shell round the head, its opening towards the front, a point at the back.
        std::vector<Vector2> profile = {{0.0f, -0.17f}, {0.09f, -0.155f}, {0.145f, -0.09f}, {0.16f, 0.0f}, {0.15f, 0.07f}};
        PutShell(m, MeshBuilder::Lathe(profile, 10, true), look.hatColour, Move({0, 0.015f, 0.01f}, math::AngleAxis(90.0f, math::kRight), {1.0f, 1.0f, 1.1f}));
        Put(m, MeshBuilder::Cone(0.07f, 0.12f, 6), look.hatColour, Move({0, 0.08f, -0.13f}, math::AngleAxis(-70.0f, math::kRight)));
    }
    (void)r;
}

MeshPtr HeadMesh(const OpponentLook& look) {
    // The head's centre at the origin; the object sits where the neck ends.
    auto m = std::make_shared<Mesh>();
    const float r = kHeadRadius;
    Put(*m, MeshBuilder::Sphere(r, 8, 6), look.skin, Move(math::kZero));
    if (look.hat != "hood") AddHair(*m, look, r);
    for (float side : {-1.0f, 1.0f}) {
        Put(*m, MeshBuilder::Box({0.022f, 0.05f, 0.035f}), look.skin, Move({side * r, 0.0f, 0.0f}));
        Put(*m, MeshBuilder::Box({0.022f, 0.022f, 0.01f}), look.eyes, Move(OnFace(side * 0.04f, 0.02f, r)));
        if (look.freckles) {
            for (const Vector2& f : {Vector2(0.03f, -0.012f), Vector2(0.052f, -0.02f), Vector2(0.04f, -0.034f)}) {
                Put(*m, MeshBuilder::Box({0.011f, 0.011f, 0.006f}), palette::kFreckle, Move(OnFace(side * f.x, f.y, r)));
            }
        }
        if (look.spectacles) {
            // Round rims, drawn as four short bars each, and the bridge between them.
            const Vector3 c = OnFace(side * 0.04f, 0.02f, r, 0.014f);
            for (int k = 0; k < 4; ++k) {
                const Quaternion turn = math::AngleAxis(45.0f + 90.0f * float(k), math::kForward);
                Put(*m, MeshBuilder::Box({0.03f, 0.007f, 0.006f}), palette::kInk, Move(c + turn * Vector3(0.0f, 0.019f, 0.0f), turn));
            }
        }
        if (look.wrinkles) Put(*m, MeshBuilder::Box({0.03f, 0.005f, 0.006f}), Shade(look.skin, 0.75f), Move(OnFace(side * 0.045f, 0.05f, r)));
    }
    if (look.spectacles) Put(*m, MeshBuilder::Box({0.03f, 0.007f, 0.006f}), palette::kInk, Move(OnFace(0.0f, 0.025f, r, 0.016f)));
    Put(*m, MeshBuilder::Box({0.03f, 0.04f, 0.04f}), look.skin, Move(OnFace(0.0f, -0.01f, r)));
    AddBeard(*m, look, r);
    // The grin, proud of any beard.
    const float mouthOut = look.beard == "none" ? 0.003f : 0.025f;
    Put(*m, MeshBuilder::Box({0.05f, 0.012f, 0.01f}), palette::kInk, Move(OnFace(0.0f, -0.055f, r, mouthOut)));
    AddHat(*m, look, r);
    return m;
}

// The bow arm from the shoulder along -y, with the bow in the hand: limbs along ±z, the tips
// bent back towards the archer.
MeshPtr BowArmMesh(const ArcherFigure& pose, const OpponentLook& look) {
    auto m = std::make_shared<Mesh>();
    const float grip = pose.bowArmLength;
    Rod(*m, {0, 0, 0}, {0, -0.28f, 0}, 0.09f, look.tunic);
    Rod(*m, {0, -0.26f, 0}, {0, -grip + 0.04f, 0}, 0.075f, look.skin);
    Put(*m, MeshBuilder::Box({0.08f, 0.08f, 0.075f}), look.skin, Move({0, -grip, 0}));
    constexpr int kSegments = 8;
    auto limb = [&](float u) {
        const float z = pose.bowHalfLength * (2.0f * u - 1.0f);
        const float across = z / pose.bowHalfLength;
        return Vector3(0.0f, -grip + pose.bowBend * across * across, z);
    };
    for (int i = 0; i < kSegments; ++i) {
        Rod(*m, limb(float(i) / kSegments), limb(float(i + 1) / kSegments), 0.03f, look.bowWood);
    }
    Put(*m, MeshBuilder::Box({0.04f, 0.04f, 0.12f}), look.bowGrip, Move({0, -grip - 0.01f, 0}));
    return m;
}

MeshPtr SleeveMesh(float length, const OpponentLook& look) {
    auto m = std::make_shared<Mesh>();
    Rod(*m, {0, 0.02f, 0}, {0, -length - 0.02f, 0}, 0.09f, look.tunic);
    return m;
}

MeshPtr ForearmMesh(const OpponentLook& look) {
    auto m = std::make_shared<Mesh>();
    Rod(*m, {0, 0, 0}, {0, -0.16f, 0}, 0.085f, look.tunic);
    Rod(*m, {0, -0.15f, 0}, {0, -0.32f, 0}, 0.07f, look.skin);
    Put(*m, MeshBuilder::Box({0.075f, 0.08f, 0.07f}), look.skin, Move({0, -0.36f, 0}));
    return m;
}

// The figure's parts are flat-shaded, like the boards. A face lit only from above looks unshaven:
// the facets of this colour (the skin) are lit as if they leaned a little towards the front and the sky.
GameObject* Part(Engine& engine, const char* name, GameObject* figure, MeshPtr mesh, const MaterialPtr& material,
                 const Vector3& at = math::kZero, const Color* softLit = nullptr) {
    mesh->MakeFlat();
    if (softLit) {
        for (size_t i = 0; i < mesh->normals.size(); ++i) {
            if (mesh->colors[i] == *softLit) mesh->normals[i] = math::Normalized(mesh->normals[i] + Vector3(0.0f, 0.35f, 0.6f));
        }
    }
    return AddMeshPart(engine, name, &figure->transform(), at, std::move(mesh), material);
}

}  // namespace

GameObject* BuildOpponentFigure(Engine& engine, Transform* archer, const OpponentLook& look) {
    GameObject* figure = engine.CreateGameObject(kArcherFigureName, archer);
    // A bigger man is taller all over; a broad one wider across the shoulders.
    figure->transform().SetLocalScale(Vector3(look.height));
    auto* pose = figure->AddComponent<ArcherFigure>();
    pose->lookName = look.name;
    pose->bowShoulder.x *= look.width;
    pose->drawShoulder.x *= look.width;
    pose->bowHalfLength = 0.5f * look.bowLength;
    // Painted wood: the vertex colours over a faint grain.
    const MaterialPtr paint = MakeMaterial(
        "Opponent", Color(), ProceduralTextures::WoodGrain(64, Color(1.0f, 0.98f, 0.95f), Color(0.88f, 0.82f, 0.75f), 13));
    pose->body = Part(engine, "Body", figure, BodyMesh(look), paint);
    pose->head = Part(engine, "Head", figure, HeadMesh(look), paint, {0.0f, 1.53f, 0.01f}, &look.skin);
    pose->bowArm = Part(engine, "BowArm", figure, BowArmMesh(*pose, look), paint);
    pose->upperArm = Part(engine, "UpperArm", figure, SleeveMesh(pose->upperArmLength, look), paint);
    pose->forearm = Part(engine, "Forearm", figure, ForearmMesh(look), paint);
    GameObject* string = engine.CreateGameObject("String", &figure->transform());
    auto* line = string->AddComponent<LineRenderer>();
    line->useWorldSpace = false;
    line->width = 0.01f;
    line->color = kString;
    pose->string = line;
    pose->ApplyPose();
    // His arrows carry his colour, as the ones in his quiver do.
    if (auto* shooter = archer->gameObject().GetComponent<shooting::Archer>()) shooter->arrowColor = look.fletching;
    return figure;
}

void DressOpponent(Engine& engine, const std::string& level) {
    // The archer is switched off between duels (in the tutorial): found by its place, not its type.
    GameObject* position = engine.Find("OpponentPosition");
    Transform* archer = position ? position->transform().Find("ComputerArcher") : nullptr;
    if (!archer) return;
    Transform* old = archer->Find(kArcherFigureName);
    if (old) {
        auto* pose = old->gameObject().GetComponent<ArcherFigure>();
        if (pose && pose->lookName == level) return;
        old->gameObject().SetName("ArcherFigure (leaving)");  // out of the way of lookups until it is gone
        engine.Destroy(&old->gameObject());
    }
    BuildOpponentFigure(engine, archer, LoadOpponentLook(engine, level));
}

}  // namespace fw::game

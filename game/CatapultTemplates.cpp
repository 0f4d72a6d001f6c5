#include "game/CatapultTemplates.h"

#include <memory>
#include <string>

#include "core/SoundSource.h"
#include "game/ArtPalette.h"
#include "game/BoardShape.h"
#include "game/BoardTemplates.h"
#include "game/ImpactEffects.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "shooting/HitGroundDetector.h"
#include "targets/AutoDisable.h"
#include "targets/Catapult.h"
#include "targets/CatapultDuck.h"

namespace fw::game {
namespace {

// The catapult's measures, metres, in its own frame (+z the way it throws).
constexpr float kWheelRadius = 0.38f;
constexpr float kBeamHeight = 0.55f;       // the side beams' middle
constexpr float kBeamX = 0.55f;            // their distance from the middle
constexpr float kBeamLength = 3.0f;
constexpr Vector3 kPivot{0.0f, 0.78f, -0.2f};
constexpr float kArmLean = 15.0f;          // degrees forward of upright at rest, against the stop
constexpr float kArmLength = 2.55f;        // pivot to the cup
constexpr float kArmTail = 0.35f;          // behind the pivot
constexpr float kStopHeight = 2.0f;
constexpr float kStopZ = 0.38f;
constexpr float kThrowElevation = 30.0f;   // degrees above level of the duck's flight at release
constexpr float kDuckScale = 1.6f;         // the flying duck is cut larger than the standing boards
constexpr float kSplashSeconds = 2.0f;

constexpr Color kIron = Color::Hex(0x55524C);
constexpr Color kRope = Color::Hex(0xC9B27C);
constexpr Color kPadding = palette::kLeather;

Color Shade(const Color& c, float f) { return Color(c.r * f, c.g * f, c.b * f, c.a); }

Matrix4 At(const Vector3& p) { return glm::translate(Matrix4(1.0f), p); }
Matrix4 Turn(float degrees, const Vector3& axis) { return glm::mat4_cast(math::AngleAxis(degrees, axis)); }

void Add(Mesh& out, const MeshPtr& part, const Color& color, const Matrix4& at) {
    part->SetColor(color);
    part->MakeFlat();
    out.Append(*part, at);
}

// A beam between two points, square in section.
void Beam(Mesh& out, const Vector3& a, const Vector3& b, float width, const Color& color) {
    const Vector3 d = b - a;
    const float length = math::Magnitude(d);
    const Quaternion q = math::FromToRotation(math::kUp, d / length);
    Add(out, MeshBuilder::Box({width, length, width}), color, At((a + b) * 0.5f) * glm::mat4_cast(q));
}

void AddWheel(Mesh& out, const Vector3& centre) {
    const Matrix4 across = At(centre) * Turn(90.0f, math::kForward);  // the cylinder's axis along x
    Add(out, MeshBuilder::Cylinder(kWheelRadius, 0.1f, 12), Shade(palette::kWood, 0.82f), across);
    Add(out, MeshBuilder::Cylinder(kWheelRadius + 0.015f, 0.06f, 12), kIron, across);
    Add(out, MeshBuilder::Cylinder(0.09f, 0.16f, 8), kIron, across);
    for (float spoke : {0.0f, 60.0f, 120.0f}) {
        Add(out, MeshBuilder::Box({0.13f, kWheelRadius * 1.9f, 0.05f}), Shade(palette::kWood, 0.7f),
            At(centre) * Turn(spoke, math::kRight));
    }
}

MeshPtr FrameMesh() {
    auto m = std::make_shared<Mesh>();
    m->name = "CatapultFrame";
    const Color wood = palette::kWood, dark = Shade(palette::kWood, 0.78f);
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * kBeamX;
        Add(*m, MeshBuilder::Box({0.16f, 0.2f, kBeamLength}), wood, At({x, kBeamHeight, 0.0f}));
        for (float z : {-1.0f, 1.0f}) AddWheel(*m, {side * (kBeamX + 0.14f), kWheelRadius, z});
        // An upright on each side carrying the stop, braced from the front of the beam.
        const float postX = side * 0.36f;
        Add(*m, MeshBuilder::Box({0.14f, kStopHeight - kBeamHeight + 0.1f, 0.14f}), dark,
            At({postX, (kStopHeight + kBeamHeight) * 0.5f, kStopZ + 0.09f}));
        Beam(*m, {postX, kBeamHeight + 0.08f, 1.35f}, {postX, kStopHeight - 0.45f, kStopZ + 0.12f}, 0.1f, dark);
        Beam(*m, {postX, kBeamHeight + 0.05f, kStopZ + 0.09f}, {x, kBeamHeight + 0.05f, kStopZ + 0.09f}, 0.1f, dark);
        // The axle's bearing block on the beam.
        Add(*m, MeshBuilder::Box({0.2f, 0.22f, 0.3f}), dark, At({x, kPivot.y - 0.04f, kPivot.z}));
    }
    for (float z : {-1.35f, 1.35f, kPivot.z + 0.45f}) {
        Add(*m, MeshBuilder::Box({2.0f * kBeamX, 0.14f, 0.16f}), dark, At({0.0f, kBeamHeight, z}));
    }
    // The stop the arm strikes, padded with leather on the arm's side.
    Add(*m, MeshBuilder::Box({0.92f, 0.17f, 0.18f}), wood, At({0.0f, kStopHeight, kStopZ + 0.09f}));
    Add(*m, MeshBuilder::Box({0.42f, 0.24f, 0.12f}), kPadding, At({0.0f, kStopHeight, kStopZ - 0.04f}));
    // The iron axle through both bearings, and the windlass at the back with its rope to the arm.
    Add(*m, MeshBuilder::Cylinder(0.055f, 2.0f * kBeamX + 0.3f, 8), kIron, At(kPivot) * Turn(90.0f, math::kForward));
    const Vector3 windlass{0.0f, kBeamHeight + 0.22f, -1.18f};
    Add(*m, MeshBuilder::Cylinder(0.12f, 0.8f, 10), dark, At(windlass) * Turn(90.0f, math::kForward));
    Add(*m, MeshBuilder::Cylinder(0.125f, 0.3f, 10), kRope, At(windlass) * Turn(90.0f, math::kForward));
    for (float side : {-1.0f, 1.0f}) {
        Add(*m, MeshBuilder::Box({0.05f, 0.5f, 0.05f}), kIron, At(windlass + Vector3(side * 0.45f, 0.0f, 0.0f)));
        Add(*m, MeshBuilder::Box({0.07f, 0.2f, 0.2f}), dark, At({side * 0.42f, kBeamHeight + 0.14f, windlass.z}));
    }
    m->MarkChanged();
    return m;
}

// The arm at rest, drawn in the catapult's frame: the beam from its tail through the pivot to the
// cup, iron bands, and the cup. `toArm` carries it into the arm's own frame.
MeshPtr ArmMesh(const Matrix4& toArm) {
    auto m = std::make_shared<Mesh>();
    m->name = "CatapultArm";
    const Matrix4 lean = At(kPivot) * Turn(kArmLean, math::kRight);  // +y of this frame runs up the arm
    const float mid = 0.5f * (kArmLength - kArmTail);
    Add(*m, MeshBuilder::Box({0.15f, kArmLength + kArmTail + 0.1f, 0.13f}), palette::kWood, toArm * lean * At({0, mid, 0}));
    for (float y : {0.0f, 0.9f, kArmLength - 0.3f}) {
        Add(*m, MeshBuilder::Box({0.17f, 0.06f, 0.15f}), kIron, toArm * lean * At({0, y, 0}));
    }
    // The cup: a shallow bowl on the arm's front, opening forwards.
    const std::vector<Vector2> bowl = {{0.0f, 0.0f}, {0.2f, 0.0f}, {0.27f, 0.1f}, {0.28f, 0.16f}, {0.22f, 0.16f}, {0.0f, 0.1f}};
    Add(*m, MeshBuilder::Lathe(bowl, 10, false), Shade(palette::kWood, 0.88f),
        toArm * lean * At({0.0f, kArmLength, 0.07f}) * Turn(90.0f, math::kRight));
    m->MarkChanged();
    return m;
}

void AddSound(Engine& e, Transform* parent, const char* name, const std::string& clip) {
    GameObject* g = e.CreateGameObject(name, parent);
    auto* audio = g->AddComponent<AudioSource>();
    audio->SetClip(e.resources().LoadClip(clip));
    audio->SetSpatial(true);
    audio->SetMaxDistance(80.0f);
    g->AddComponent<core::SoundSource>();
}

void AddBox(GameObject& g, const Vector3& size, const Vector3& centre) {
    auto* box = g.AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetCenter(centre);
}

GameObject* MakeCatapult(Engine& e, const MaterialPtr& wood, const MeshPtr& frameMesh) {
    GameObject* root = e.CreateGameObject("Catapult");
    GameObject* frame = e.CreateGameObject("Frame", &root->transform());
    frame->SetTag("Wood");  // an arrow in the frame knocks on wood
    auto* r = frame->AddComponent<MeshRenderer>();
    r->mesh = frameMesh;
    r->SetSharedMaterial(wood);
    AddBox(*frame, {2.0f * kBeamX + 0.3f, 0.3f, kBeamLength}, {0.0f, kBeamHeight, 0.0f});
    AddBox(*frame, {0.92f, kStopHeight - kBeamHeight, 0.2f}, {0.0f, (kStopHeight + kBeamHeight) * 0.5f, kStopZ + 0.09f});
    const std::string sounds = "Sounds/Catapult/";
    for (const char* name : {"CockingSound", "FireSound", "ReleaseSound"}) AddSound(e, &root->transform(), name, sounds + name);

    // The axle's +y runs across the frame (along -x), so the arm turns about it from its rest pose.
    GameObject* axle = e.CreateGameObject("Axle", &root->transform());
    axle->transform().SetLocalPosition(kPivot);
    axle->transform().SetLocalRotation(math::AngleAxis(90.0f, math::kForward));
    GameObject* arm = e.CreateGameObject("Catapult_Arm", &axle->transform());
    arm->transform().SetLocalRotation(math::AngleAxis(-kArmLean, math::kUp));
    arm->SetTag("Wood");
    auto* armRenderer = arm->AddComponent<MeshRenderer>();
    armRenderer->mesh = ArmMesh(arm->transform().worldToLocalMatrix());
    armRenderer->SetSharedMaterial(wood);
    // The beam's box in the arm's frame: it runs along the arm's +x (up the arm).
    AddBox(*arm, {kArmLength + kArmTail, 0.15f, 0.13f}, {0.5f * (kArmLength - kArmTail), 0.0f, 0.0f});

    // The duck sits in the cup, its -x along the way it is thrown.
    GameObject* cup = e.CreateGameObject("ProjectilePosition", &arm->transform());
    const Quaternion lean = math::AngleAxis(kArmLean, math::kRight);
    cup->transform().SetPosition(kPivot + lean * Vector3(0.0f, kArmLength + 0.05f, 0.55f));
    const float e0 = kThrowElevation * math::kDeg2Rad;
    const Vector3 heading(0.0f, std::sin(e0), std::cos(e0));
    cup->transform().SetRotation(math::LookRotation(heading, math::kUp) * math::AngleAxis(90.0f, math::kUp));

    auto* catapult = root->AddComponent<targets::Catapult>();
    catapult->projectileTemplate = kCatapultDuckTemplate;
    return root;
}

struct DuckArt {
    MeshPtr board;
    Vector2 body;  // the middle of the first piece, the body: what an archer aims at
};

Vector2 MiddleOf(const std::vector<Vector2>& outline) {
    Vector2 lo(1e9f), hi(-1e9f);
    for (const Vector2& p : outline) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return outline.empty() ? Vector2(0.0f) : 0.5f * (lo + hi);
}

std::shared_ptr<const DuckArt> LoadDuckArt(Engine& e) {
    auto art = std::make_shared<DuckArt>();
    const std::string path = "Boards/Target_Duck.json";
    const std::string text = e.resources().LoadText(path);
    std::string error;
    std::optional<BoardShape> shape = text.empty() ? std::nullopt : ParseBoardShape(text, error);
    if (!shape) {
        if (!text.empty()) Log::Error("Board \"" + path + "\": " + error + "; the flying duck is a plain board");
        shape = BoardShape{};
        shape->name = "Target_Duck";
        shape->paint = palette::kWood;
        shape->thickness = 0.035f;
        shape->pieces.push_back({{{-0.35f, 0.0f}, {0.35f, 0.0f}, {0.35f, 0.5f}, {-0.35f, 0.5f}}, palette::kWood});
    }
    art->board = BuildBoardMesh(*shape, BoardFaces::PaintedBothSides);
    art->board->name = "Target_Duck Flying";
    art->body = shape->pieces.empty() ? Vector2(0.0f) : MiddleOf(shape->pieces.front().outline);
    return art;
}

GameObject* MakeDuck(Engine& e, const DuckArt& art, const MaterialPtr& wood) {
    GameObject* root = e.CreateGameObject("Target_Duck");
    // The board's head runs along its +x and its face along -z: turned about, the head leads along
    // the duck's -x; the middle of its body is at the duck's origin, where archers aim.
    GameObject* board = e.CreateGameObject("Board", &root->transform());
    board->SetTag("Animal");
    board->transform().SetLocalRotation(math::AngleAxis(180.0f, math::kUp));
    board->transform().SetLocalScale(Vector3(kDuckScale));
    board->transform().SetLocalPosition(Vector3(art.body.x, -art.body.y, 0.0f) * kDuckScale);
    auto* r = board->AddComponent<MeshRenderer>();
    r->mesh = art.board;
    r->SetSharedMaterial(wood);
    board->AddComponent<MeshCollider>()->SetMesh(art.board->positions, art.board->indices);

    GameObject* feet = e.CreateGameObject("GroundDetector", &root->transform());
    feet->transform().SetLocalPosition({0.0f, -0.12f, 0.0f});
    auto* ball = feet->AddComponent<SphereCollider>();
    ball->SetRadius(0.18f);
    ball->SetIsTrigger(true);
    feet->AddComponent<shooting::HitGroundDetector>();

    root->AddComponent<Rigidbody>();
    auto* duck = root->AddComponent<targets::CatapultDuck>();
    duck->appearanceSound = e.resources().LoadClip("Sounds/Animals/Quack");  // as it is thrown
    duck->killSound = e.resources().LoadClip("Sounds/Animals/Kill");
    return root;
}

// A tall spout and a wide ring of spray where a duck comes down in the water; reused, it switches
// itself off two seconds after each splash.
GameObject* MakeBigSplash(Engine& e) {
    GameObject* root = e.CreateGameObject("WaterSplashBig");
    root->SetActive(false);  // until a duck comes down
    const Color foam(0.92f, 0.96f, 0.98f, 0.95f), spray(0.78f, 0.88f, 0.95f, 0.85f);
    const Color gone(0.9f, 0.95f, 0.98f, 0.0f);
    AddSprays(e, *root,
              {
                  {"Spout", 48, 6.5f, 0.5f, 14.0f, 0.0f, 1.2f, 0.3f, 0.22f, 0.08f, 0.4f, spray, gone, 1.0f},
                  {"Ring", 56, 2.4f, 0.5f, 86.0f, 74.0f, 0.9f, 0.3f, 0.18f, 0.4f, 0.4f, foam, gone, 0.2f},
              });
    auto* audio = root->AddComponent<AudioSource>();
    audio->SetClip(e.resources().LoadClip("Sounds/Animals/DuckSplash"));
    audio->SetSpatial(true);
    audio->SetMaxDistance(80.0f);
    root->AddComponent<core::SoundSource>();  // played with the spray
    root->AddComponent<targets::AutoDisable>()->time = kSplashSeconds;
    return root;
}

}  // namespace

void RegisterCatapultTemplates(Engine& engine) {
    if (engine.HasTemplate(kCatapultTemplate)) return;
    MaterialPtr wood = BoardMaterial();
    auto frame = std::make_shared<MeshPtr>();
    engine.RegisterTemplate(kCatapultTemplate, [wood, frame](Engine& e) {
        if (!*frame) *frame = FrameMesh();
        return MakeCatapult(e, wood, *frame);
    });
    auto duck = std::make_shared<std::shared_ptr<const DuckArt>>();
    engine.RegisterTemplate(kCatapultDuckTemplate, [wood, duck](Engine& e) {
        if (!*duck) *duck = LoadDuckArt(e);
        return MakeDuck(e, **duck, wood);
    });
    engine.RegisterTemplate(targets::CatapultDuck::kSplashTemplate, MakeBigSplash);
}

}  // namespace fw::game

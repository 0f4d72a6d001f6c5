#include "game/ShootingTemplates.h"

#include <memory>
#include <vector>

#include "core/Layers.h"
#include "core/SoundSource.h"
#include "game/ImpactEffects.h"
#include "platform/Animation.h"
#include "platform/Engine.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "shooting/AlliedArcherBow.h"
#include "shooting/ArcherPlayer.h"
#include "shooting/ArcherPosition.h"
#include "shooting/ArrowControls.h"
#include "shooting/ArrowFollowCamera.h"
#include "shooting/ArrowSoundEmitter.h"
#include "shooting/BowControls.h"
#include "shooting/BowEndData.h"
#include "shooting/LookFromAcceleratorControl.h"
#include "shooting/MouseLookiPhone.h"
#include "shooting/ViewControls.h"
#include "targets/ObjectPool.h"
#include "targets/PoolableObject.h"

namespace fw::game {
namespace {

using core::Layers;

const Color kWood = Color::Hex(0xB7834F);
const Color kGrain = Color::Hex(0x8A5A33);
const Color kIron = Color::Hex(0x6E6A66);
const Color kFeather = Color::Hex(0xF2F2EE);
const Color kStringColour = Color::Hex(0xE8E0D0);

// Arrow dimensions, units: the shaft and the head make up its length.
constexpr float kShaftLength = 0.70f;
constexpr float kShaftRadius = 0.006f;
constexpr float kHeadLength = 0.05f;
constexpr float kHeadRadius = 0.012f;

// Bow dimensions, units, in the bow's own frame: limbs along ±z, the back (+x) towards the target.
constexpr float kRiserHalf = 0.09f;     // the grip section reaches this far up and down
constexpr float kLimbLength = 0.36f;
constexpr float kBraceHeight = 0.14f;   // the string at rest lies this far behind the grip
constexpr float kFullBendDegrees = 24.0f;

GameObject* AddMesh(Engine& engine, const char* name, Transform* parent, MeshPtr mesh, MaterialPtr material,
                    const Vector3& position, const Quaternion& rotation = math::kIdentity) {
    GameObject* g = engine.CreateGameObject(name, parent);
    g->transform().SetLocalPosition(position);
    g->transform().SetLocalRotation(rotation);
    auto* r = g->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->SetSharedMaterial(std::move(material));
    return g;
}

// A sound player of the game; its clip is taken only where the sound file exists, so that a range
// without the sound set stays silent without complaints.
GameObject* AddSound(Engine& engine, const char* name, Transform* parent, const char* clipPath) {
    GameObject* g = engine.CreateGameObject(name, parent);
    auto* audio = g->AddComponent<AudioSource>();
    audio->SetSpatial(true);
    auto* sound = g->AddComponent<core::SoundSource>();
    if (engine.resources().Locate(clipPath, {".ogg", ".wav"})) sound->clips.push_back(engine.resources().LoadClip(clipPath));
    return g;
}

// ---- arrows -------------------------------------------------------------------------------------

// The meshes every arrow shares: they never change, and each new copy would be uploaded to the GPU
// again the first time its arrow is drawn.
struct ArrowMeshes {
    MeshPtr shaft = MeshBuilder::Cylinder(kShaftRadius, kShaftLength, 6);
    MeshPtr head = MeshBuilder::Cone(kHeadRadius, kHeadLength, 6);
    MeshPtr feather = MeshBuilder::Box(Vector3(0.0015f, 0.012f, 0.07f));
};

GameObject* MakeArrow(Engine& engine, const char* name, const Color& shaftColour, const ArrowMeshes& meshes) {
    GameObject* root = engine.CreateGameObject(name);
    auto* controls = root->AddComponent<shooting::ArrowControls>();
    // Never the player's own bow and arrows, the menus or what asks to be ignored.
    controls->layerMask = ~(Layers::Mask(Layers::Layer::PlayerBow) | Layers::Mask(Layers::Layer::Menu) |
                            Layers::Mask(Layers::Layer::MenuBackground) | Layers::Mask(Layers::Layer::Ignore_Raycast));
    Transform* t = &root->transform();
    const Quaternion alongZ = math::Euler(90.0f, 0.0f, 0.0f);  // the builders' +y onto +z
    AddMesh(engine, "Arrow_Shaft", t, meshes.shaft,
            MakeMaterial("ArrowShaft", shaftColour), Vector3(0, 0, kShaftLength * 0.5f), alongZ);
    AddMesh(engine, "Arrow_Top", t, meshes.head, MakeMaterial("ArrowHead", kIron),
            Vector3(0, 0, kShaftLength), alongZ);
    GameObject* feathers = engine.CreateGameObject("Arrow_Fletching", t);
    for (int i = 0; i < 3; ++i) {
        const Quaternion around = math::AngleAxis(120.0f * float(i), math::kForward);
        AddMesh(engine, "Arrow_Feathers", &feathers->transform(), meshes.feather,
                MakeMaterial("ArrowFeather", kFeather), around * Vector3(0, 0.009f, 0.05f), around);
    }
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

GameObject* MakeArrowSounds(Engine& engine) {
    GameObject* root = engine.CreateGameObject("ArrowSounds");
    root->AddComponent<targets::PoolableObject>();
    Transform* t = &root->transform();
    AddSound(engine, "HitWoodSound", t, "Sounds/Arrow/HitWoodSound");
    AddSound(engine, "HitWaterSound", t, "Sounds/Arrow/HitWaterSound");
    AddSound(engine, "HitVibrateSound", t, "Sounds/Arrow/HitVibrateSound");
    AddSound(engine, "HitRockSound", t, "Sounds/Arrow/HitRockSound");
    AddSound(engine, "HitGrassSound", t, "Sounds/Arrow/HitGrassSound");
    AddSound(engine, "HitFoliageSound", t, "Sounds/Arrow/HitFoliageSound");
    AddSound(engine, "HitMetalSound", t, "Sounds/Arrow/HitMetalSound");
    AddSound(engine, "HitDefaultSound", t, "Sounds/Arrow/HitDefaultSound");
    AddSound(engine, "FlySound", t, "Sounds/Arrow/FlySound");
    root->AddComponent<shooting::ArrowSoundEmitter>();
    return root;
}

GameObject* MakeFollowCamera(Engine& engine) {
    GameObject* root = engine.CreateGameObject("ArrowFollowCamera");
    root->AddComponent<targets::PoolableObject>();
    root->AddComponent<shooting::ArrowFollowCamera>();
    GameObject* inner = engine.CreateGameObject("Camera", &root->transform());
    auto* cam = inner->AddComponent<Camera>();
    cam->nearClipPlane = 0.01f;
    // The floating score texts have a camera of their own, drawn over this one.
    cam->cullingMask = ~uint32_t(Layers::Mask(Layers::Layer::Menu) | Layers::Mask(Layers::Layer::MenuBackground) |
                                 Layers::Mask(Layers::Layer::ScoreBar));
    cam->SetDepth(1.0f);
    inner->AddComponent<AudioListener>()->SetEnabled(false);
    return root;
}

// ---- the bow ------------------------------------------------------------------------------------

// A recurve limb from its root (at the pivot) along +z: it sweeps back towards the archer and turns
// forward again at the tip, which ends at (tipX, 0, kLimbLength).
MeshPtr LimbMesh(float tipX) {
    std::vector<Vector3> path;
    constexpr int kSteps = 10;
    for (int i = 0; i <= kSteps; ++i) {
        const float u = float(i) / float(kSteps);
        // Mostly a quarter of a parabola, with the last stretch curled forwards.
        const float curl = u > 0.8f ? (u - 0.8f) * (u - 0.8f) * 6.0f : 0.0f;
        path.emplace_back(tipX * (u * u) * 1.1f + curl * 0.5f * -tipX, 0.0f, kLimbLength * u);
    }
    const std::vector<Vector2> section = {{-0.006f, -0.014f}, {0.006f, -0.014f}, {0.006f, 0.014f}, {-0.006f, 0.014f}};
    return MeshBuilder::Sweep(section, path);
}

AnimationClipPtr BendClip() {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = shooting::BowEndData::kBendClip;
    clip->length = 1.0f;
    clip->wrapMode = WrapMode::Loop;
    // The upper limb turns its tip back towards the string (about -y), the lower one mirrors it.
    AnimationClip::Track upper{"UpperLimb", {}}, lower{"LowerLimb", {}};
    for (int i = 0; i <= 4; ++i) {
        const float u = float(i) / 4.0f;
        upper.keys.push_back({u, Vector3(0, 0, kRiserHalf), math::AngleAxis(-kFullBendDegrees * u, math::kUp)});
        lower.keys.push_back({u, Vector3(0, 0, -kRiserHalf),
                              math::AngleAxis(180.0f, math::kRight) * math::AngleAxis(-kFullBendDegrees * u, math::kUp)});
    }
    clip->tracks = {upper, lower};
    return clip;
}

GameObject* MakeBowModel(Engine& engine, const char* name, Transform* parent) {
    GameObject* model = engine.CreateGameObject(name, parent);
    Transform* t = &model->transform();
    const auto wood = MakeMaterial("BowWood", kWood);
    const auto grip = MakeMaterial("BowGrip", kGrain);
    AddMesh(engine, "Riser", t, MeshBuilder::Box(Vector3(0.03f, 0.03f, 2.0f * kRiserHalf)), wood, math::kZero);
    AddMesh(engine, "Grip", t, MeshBuilder::Box(Vector3(0.036f, 0.036f, 0.06f)), grip, math::kZero);
    // The tips lie kBraceHeight behind the grip's front, less the riser's own reach.
    const float tipX = -kBraceHeight;
    GameObject* upper = engine.CreateGameObject("UpperLimb", t);
    upper->transform().SetLocalPosition(Vector3(0, 0, kRiserHalf));
    AddMesh(engine, "UpperLimb_Mesh", &upper->transform(), LimbMesh(tipX), wood, math::kZero);
    engine.CreateGameObject("LeftStringAttach", &upper->transform())
        ->transform()
        .SetLocalPosition(Vector3(tipX, 0, kLimbLength));
    // The lower limb is the upper one turned half round about the bow's forward axis.
    GameObject* lower = engine.CreateGameObject("LowerLimb", t);
    lower->transform().SetLocalPosition(Vector3(0, 0, -kRiserHalf));
    lower->transform().SetLocalRotation(math::AngleAxis(180.0f, math::kRight));
    AddMesh(engine, "LowerLimb_Mesh", &lower->transform(), LimbMesh(tipX), wood, math::kZero);
    engine.CreateGameObject("RightStringAttach", &lower->transform())
        ->transform()
        .SetLocalPosition(Vector3(tipX, 0, kLimbLength));
    auto* anim = model->AddComponent<Animation>();
    anim->AddClip(BendClip());
    return model;
}

// The models, string and sounds every bow object carries.
void AddBowParts(Engine& engine, GameObject* bow) {
    Transform* t = &bow->transform();
    MakeBowModel(engine, "Bow", t);
    MakeBowModel(engine, "BowLeft", t)->SetActive(false);
    GameObject* string = engine.CreateGameObject("String", t);
    auto* line = string->AddComponent<LineRenderer>();
    line->width = 0.003f;
    line->color = kStringColour;
    AddSound(engine, "DrawSound", t, "Sounds/Bow/DrawSound");
    AddSound(engine, "UndrawSound", t, "Sounds/Bow/UndrawSound");
    AddSound(engine, "ReleaseSound", t, "Sounds/Bow/ReleaseSound");
    AddSound(engine, "EquipSound", t, "Sounds/Bow/EquipSound");
}

GameObject* MakeAlliedArcherBow(Engine& engine) {
    GameObject* bow = engine.CreateGameObject("AlliedBow");
    bow->AddComponent<shooting::BowEndData>();
    AddBowParts(engine, bow);
    bow->AddComponent<shooting::AlliedArcherBow>();
    return bow;
}

GameObject* MakePlayerBow(Engine& engine) {
    GameObject* bow = engine.CreateGameObject("Bow");
    bow->AddComponent<shooting::BowEndData>();
    bow->AddComponent<shooting::BowControls>();
    AddBowParts(engine, bow);
    // Switched on when the player takes control at a shooting position.
    bow->SetActive(false);
    return bow;
}

GameObject* MakePlayerPosition(Engine& engine) {
    GameObject* position = engine.CreateGameObject("PlayerPosition");
    position->AddComponent<shooting::ArcherPosition>();
    GameObject* viewPoint = engine.CreateGameObject("ArcherViewPoint", &position->transform());
    viewPoint->AddComponent<shooting::MouseLookiPhone>();
    viewPoint->AddComponent<shooting::LookFromAcceleratorControl>();
    viewPoint->AddComponent<shooting::ViewControls>();
    GameObject* camObject = engine.CreateGameObject("Camera", &viewPoint->transform());
    camObject->SetTag("MainCamera");
    auto* cam = camObject->AddComponent<Camera>();
    cam->nearClipPlane = 0.05f;
    cam->cullingMask = ~uint32_t(Layers::Mask(Layers::Layer::PlayerBow) | Layers::Mask(Layers::Layer::Menu) |
                                 Layers::Mask(Layers::Layer::MenuBackground) | Layers::Mask(Layers::Layer::ScoreBar));
    camObject->AddComponent<shooting::MouseLookiPhone>();
    camObject->AddComponent<AudioListener>();
    GameObject* bowCamObject = engine.CreateGameObject("BowCamera", &camObject->transform());
    auto* bowCam = bowCamObject->AddComponent<Camera>();
    bowCam->nearClipPlane = 0.01f;
    bowCam->farClipPlane = 10.0f;
    bowCam->cullingMask = uint32_t(Layers::Mask(Layers::Layer::PlayerBow));
    bowCam->clearFlags = CameraClearFlags::DepthOnly;
    bowCam->SetDepth(2.0f);
    GameObject* archer = engine.CreateGameObject("PlayerArcher", &position->transform());
    archer->AddComponent<shooting::ArcherPlayer>();
    engine.Instantiate(kPlayerBowTemplate, &archer->transform());
    return position;
}

}  // namespace

void RegisterShootingTemplates(Engine& engine) {
    auto arrowMeshes = std::make_shared<const ArrowMeshes>();
    engine.RegisterTemplate(kAllyArrowTemplate,
                            [arrowMeshes](Engine& e) { return MakeArrow(e, "AllyArrow", kWood, *arrowMeshes); });
    engine.RegisterTemplate(kOpponentArrowTemplate, [arrowMeshes](Engine& e) {
        return MakeArrow(e, "OpponentArrow", Color::Hex(0x5A4030), *arrowMeshes);
    });
    engine.RegisterTemplate(kArrowSoundsTemplate, MakeArrowSounds);
    engine.RegisterTemplate(kArrowFollowCameraTemplate, MakeFollowCamera);
    engine.RegisterTemplate(kPlayerBowTemplate, MakePlayerBow);
    engine.RegisterTemplate(kPlayerPositionTemplate, MakePlayerPosition);
    engine.RegisterTemplate(kAlliedArcherBowTemplate, MakeAlliedArcherBow);
    engine.RegisterTemplate(kWoodHitTemplate, MakeWoodHit);
    engine.RegisterTemplate(kWaterSplashTemplate, MakeWaterSplash);
    engine.RegisterTemplate(kMetalHitTemplate, MakeMetalHit);
}

}  // namespace fw::game

/*
 * Registers, by name, the functions that build the shooting objects: arrows, their sounds and
 * follow camera, bows, the player's position and the hit effects. Each maker puts together a tree
 * of objects and components when its template is instantiated; registering builds only the arrow
 * and bow meshes, which later copies share. Makers can lean on each other: the player's position
 * instantiates the player's bow by template name, so that name has to be registered before the
 * first position is made. The three cameras built here divide the picture by layer masks and
 * depth.
 */
#include "game/ShootingTemplates.h"

#include <memory>

#include "core/Layers.h"
#include "core/SoundSource.h"
#include "game/ArrowModel.h"
#include "game/ArtPalette.h"
#include "game/BowModel.h"
#include "game/ImpactEffects.h"
#include "platform/Engine.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "shooting/AimTrail.h"
#include "shooting/AlliedArcherBow.h"
#include "shooting/ArcherPlayer.h"
#include "shooting/ArcherPosition.h"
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

constexpr Color kStringColour = Color::Hex(0xE8E0D0);

// A sound player of the game; its clip is taken only where the sound file exists, so that a range
// without the sound set stays silent without complaints.
GameObject* AddSound(Engine& engine, const char* name, Transform* parent, const char* clipPath) {
    GameObject* g = engine.CreateGameObject(name, parent);
    auto* audio = g->AddComponent<AudioSource>();
    audio->SetSpatial(true);
    auto* sound = g->AddComponent<core::SoundSource>();
    // The path comes without an ending, and Locate tries it as .ogg and as .wav. The object and
    // its source are made either way, so a missing file leaves an empty clip list and not a
    // missing child.
    if (engine.resources().Locate(clipPath, {".ogg", ".wav"})) sound->clips.push_back(engine.resources().LoadClip(clipPath));
    return g;
}

// ---- arrows ------------------------------------------------------------------------------------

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
    // Goes on last, when all nine sound children already hang under the root.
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
    // Below the bow camera's depth of 2, so the two have a fixed order.
    cam->SetDepth(1.0f);
    cam->renderScaled = true;
    // Starts switched off because the player's camera carries a listener too, and only one should
    // hear the scene at a time.
    inner->AddComponent<AudioListener>()->SetEnabled(false);
    return root;
}

// ---- the bow ------------------------------------------------------------------------------------

// The models, string and sounds every bow object carries.
void AddBowParts(Engine& engine, GameObject* bow, const BowMeshes& meshes) {
    Transform* t = &bow->transform();
    MakeBowModel(engine, "Bow", t, meshes, true);
    // Both models are built at once from the same meshes and this one is hidden, so changing over
    // means switching objects on and off, with nothing to build.
    MakeBowModel(engine, "BowLeft", t, meshes, false)->SetActive(false);
    GameObject* string = engine.CreateGameObject("String", t);
    // Only the look of the string is set here; its points are left for later.
    auto* line = string->AddComponent<LineRenderer>();
    line->width = 0.0018f;  // seen from a few centimetres at full draw
    line->color = kStringColour;
    AddSound(engine, "DrawSound", t, "Sounds/Bow/DrawSound");
    AddSound(engine, "UndrawSound", t, "Sounds/Bow/UndrawSound");
    AddSound(engine, "ReleaseSound", t, "Sounds/Bow/ReleaseSound");
    AddSound(engine, "EquipSound", t, "Sounds/Bow/EquipSound");
}

// Differs from the player's bow in its control component and in staying switched on. The end data
// goes on before the parts, the bow's own behaviour after them.
GameObject* MakeAlliedArcherBow(Engine& engine, const BowMeshes& meshes) {
    GameObject* bow = engine.CreateGameObject("AlliedBow");
    bow->AddComponent<shooting::BowEndData>();
    AddBowParts(engine, bow, meshes);
    bow->AddComponent<shooting::AlliedArcherBow>();
    return bow;
}

// Run through its template by MakePlayerPosition, so a new position comes with this bow already
// under its archer, still switched off.
GameObject* MakePlayerBow(Engine& engine, const BowMeshes& meshes) {
    GameObject* bow = engine.CreateGameObject("Bow");
    bow->AddComponent<shooting::BowEndData>();
    bow->AddComponent<shooting::BowControls>();
    AddBowParts(engine, bow, meshes);
    // Switched on when the player takes control at a shooting position.
    bow->SetActive(false);
    return bow;
}

// The last shot's path: faint dots of the player's colour, spaced so that far ones still read apart.
void MakeAimTrail(Engine& engine, Transform* archer) {
    // The object carries a shared name constant, so other code can find it under the archer
    // without a spelling of its own.
    GameObject* g = engine.CreateGameObject(kAimTrailName, archer);
    auto* line = g->AddComponent<LineRenderer>();
    line->style = LineStyle::Dotted;
    line->width = 0.09f;
    line->dotSpacing = 0.8f;
    // Keeps a dot at 3.5 pixels or more on screen, where 0.09 wide would shrink to nothing in the
    // distance.
    line->minDotPixels = 3.5f;
    const Color& c = palette::kPlayerFletching;
    // Halfway from the fletching colour to white: a channel of 0.2 becomes 0.6, one of 0 becomes
    // 0.5, and 1 stays 1. The alpha of 0.75 lets the scene show through a little.
    line->color = Color(0.5f + 0.5f * c.r, 0.5f + 0.5f * c.g, 0.5f + 0.5f * c.b, 0.75f);
    g->AddComponent<shooting::AimTrail>();
}

// Two branches hang under the position. The view point holds the main camera, which holds the bow
// camera, so both cameras share one view; the archer holds the bow and the aim trail. As the bow
// is not under the view point, it does not turn with the view through its parents.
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
    // The mask has one bit per layer, so inverting the hidden layers leaves all the others drawn.
    // PlayerBow is among the hidden ones because the bow camera draws that layer; without this the
    // bow would appear twice.
    cam->cullingMask = ~uint32_t(Layers::Mask(Layers::Layer::PlayerBow) | Layers::Mask(Layers::Layer::Menu) |
                                 Layers::Mask(Layers::Layer::MenuBackground) | Layers::Mask(Layers::Layer::ScoreBar));
    cam->renderScaled = true;
    camObject->AddComponent<shooting::MouseLookiPhone>();
    camObject->AddComponent<AudioListener>();
    GameObject* bowCamObject = engine.CreateGameObject("BowCamera", &camObject->transform());
    auto* bowCam = bowCamObject->AddComponent<Camera>();
    // The short range from 1 cm to 10 m suits a bow held close to the eye, which the main camera's
    // near plane of 5 cm could cut into.
    bowCam->nearClipPlane = 0.01f;
    bowCam->farClipPlane = 10.0f;
    bowCam->cullingMask = uint32_t(Layers::Mask(Layers::Layer::PlayerBow));
    // Keeps the picture already drawn and clears only the depth, so the bow lies over the scene
    // and is not hidden by a wall or post closer than itself.
    bowCam->clearFlags = CameraClearFlags::DepthOnly;
    bowCam->SetDepth(2.0f);
    bowCam->renderScaled = true;
    GameObject* archer = engine.CreateGameObject("PlayerArcher", &position->transform());
    archer->AddComponent<shooting::ArcherPlayer>()->arrowColor = palette::kPlayerFletching;
    // Needs kPlayerBowTemplate registered by the time a position is made;
    // RegisterShootingTemplates registers both together, and their order there does not matter
    // since makers run only on instantiation.
    engine.Instantiate(kPlayerBowTemplate, &archer->transform());
    MakeAimTrail(engine, &archer->transform());
    return position;
}

}  // namespace

void RegisterShootingTemplates(Engine& engine) {
    // The lambdas below hold copies of this shared pointer, so the meshes outlive this function
    // and last as long as a template that uses them. Ally and opponent arrows are built from the
    // same set and differ here only in name.
    auto arrowMeshes = MakeArrowMeshes();
    engine.RegisterTemplate(kAllyArrowTemplate, [arrowMeshes](Engine& e) { return MakeArrow(e, "AllyArrow", *arrowMeshes); });
    engine.RegisterTemplate(kOpponentArrowTemplate,
                            [arrowMeshes](Engine& e) { return MakeArrow(e, "OpponentArrow", *arrowMeshes); });
    // Shared in the same way between the player's bow and the allied archers' bows.
    auto bowMeshes = MakeBowMeshes();
    engine.RegisterTemplate(kArrowSoundsTemplate, MakeArrowSounds);
    engine.RegisterTemplate(kArrowFollowCameraTemplate, MakeFollowCamera);
    engine.RegisterTemplate(kPlayerBowTemplate, [bowMeshes](Engine& e) { return MakePlayerBow(e, *bowMeshes); });
    engine.RegisterTemplate(kPlayerPositionTemplate, MakePlayerPosition);
    engine.RegisterTemplate(kAlliedArcherBowTemplate, [bowMeshes](Engine& e) { return MakeAlliedArcherBow(e, *bowMeshes); });
    engine.RegisterTemplate(kWoodHitTemplate, MakeWoodHit);
    engine.RegisterTemplate(kWaterSplashTemplate, MakeWaterSplash);
    engine.RegisterTemplate(kMetalHitTemplate, MakeMetalHit);
}

}  // namespace fw::game

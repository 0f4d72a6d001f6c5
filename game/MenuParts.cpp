/*
 * Builds the object tree a menu needs below its root: a camera on a pivot, a light, and a slider
 * that carries the sounds and the poles. BuildMenuParts works from the top down, since each child
 * is created under a parent that already exists. The hanging mode decides only the slider's
 * starting height and which poles it gets. The layer is set last, over the finished tree.
 */
#include "game/MenuParts.h"

#include "core/Layers.h"
#include "core/SoundSource.h"
#include "game/MenuLook.h"
#include "menus/Menu.h"
#include "menus/MenuLight.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "shooting/CenteredLookController.h"
#include "targets/MiscUtilities.h"

namespace fw::game {

namespace {

using namespace menu_look;

constexpr float kCameraNear = 0.3f;
constexpr float kCameraFar = 12.0f;
constexpr float kDropHiddenTop = 2.55f;   // a dropping column's top, hidden: its first board is above the view
constexpr float kDropPoleLength = 2.4f;

GameObject* Child(Engine& e, Transform* parent, const char* name, const Vector3& position = math::kZero) {
    GameObject* g = e.CreateGameObject(name, parent);
    g->transform().SetLocalPosition(position);
    return g;
}

// One clip on the player itself, not in the sound's list: playing it takes no random numbers.
void AddSound(Engine& e, Transform* parent, const char* name) {
    GameObject* g = Child(e, parent, name);
    auto* player = g->AddComponent<AudioSource>();
    // The name serves twice, as the child's name and as the clip's file: "HitTop" loads
    // Sounds/Menu/HitTop.
    player->SetClip(e.resources().LoadClip(std::string("Sounds/Menu/") + name));
    player->SetSpatial(false);
    g->AddComponent<core::SoundSource>();
}

GameObject* AddPole(Engine& e, Transform* slider, const char* name, float x, const MeshPtr& mesh,
                    const MaterialPtr& material, float y) {
    GameObject* pole = Child(e, slider, name, {x, y, 0.0f});
    auto* r = pole->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->SetSharedMaterial(material);
    return pole;
}

}  // namespace

// Call it once per menu: it doesn't look for parts already there, so a second call would add a
// second set.
void BuildMenuParts(Engine& e, GameObject& menu, const MenuLook& look, MenuHanging hanging) {
    GameObject* pivot = Child(e, &menu.transform(), "CameraPivot");
    // Half of the 60 degree view at this distance is 3.441 * tan 30 = 1.99 units, so a dropping
    // column's hidden top at 2.55 lies above the picture.
    GameObject* cameraObject = Child(e, &pivot->transform(), "Camera", {0.0f, 0.0f, 3.441124f});
    cameraObject->transform().SetLocalRotation(math::AngleAxis(180.0f, math::kUp));
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->fieldOfView = 60.0f;
    camera->nearClipPlane = kCameraNear;
    camera->farClipPlane = kCameraFar;
    camera->cullingMask = uint32_t(core::Layers::Mask(core::Layers::Layer::Menu));
    camera->clearFlags = CameraClearFlags::DepthOnly;
    camera->SetDepth(kMenuCameraDepth);
    pivot->AddComponent<shooting::CenteredLookController>();
    Child(e, &menu.transform(), "MenuLight")->AddComponent<menus::MenuLight>();

    const bool rising = hanging == MenuHanging::Rising;
    // A rising slider starts one shown offset below kShownTop, so moving it up by that offset
    // brings its top to 1.85.
    GameObject* slider = Child(e, &menu.transform(), "MenuSlider",
                               {0.0f, rising ? kShownTop - menus::Menu::kDefaultShownOffset : kDropHiddenTop, 0.0f});
    auto* body = slider->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    GameObject* sounds = Child(e, &slider->transform(), "MenuSounds");
    for (const char* name : {"SlideIn", "SlideOut", "HitTop", "HitBoard", "FlapIn", "FlapOut", "Rotate"}) {
        AddSound(e, &sounds->transform(), name);
    }
    if (rising) {
        // The pole's centre: 0.6 - 6.0 / 2 = -2.4, so it reaches from 0.6 above the slider's
        // origin to 5.4 below it.
        const float poleY = kPoleTop - kPoleLength * 0.5f;
        AddPole(e, &slider->transform(), "LeftPole", kPoleX, look.sidePole, look.pole, poleY);
        AddPole(e, &slider->transform(), "RightPole", -kPoleX, look.sidePole, look.pole, poleY);
        AddPole(e, &slider->transform(), "MiddlePole", 0.0f, look.middlePole, look.pole, 0.0f)->SetActive(false);
    } else {
        // From out of view above down to the top ring of the first board, which hangs at the slider's top.
        GameObject* pole =
            AddPole(e, &slider->transform(), "MiddlePole", 0.0f, look.middlePole, look.pole, kDropPoleLength * 0.5f);
        // The mesh is one unit high, so this makes it 2.4; centred at 1.2, its lower end meets the
        // slider's origin.
        pole->transform().SetLocalScale({1.0f, kDropPoleLength, 1.0f});
    }
    // Must follow the last child: the camera draws only this layer, and a part added later would
    // keep its own.
    targets::MiscUtilities::SetLayerRecursively(&menu, int(core::Layers::Layer::Menu));
}

}  // namespace fw::game

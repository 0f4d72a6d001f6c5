/*
 * Sets up a complete small range in code: the managers, a ground and a hillside, three animal
 * boards and the player, and last a component that hands over the controls. The shooting templates
 * are registered before anything else, since the pools, the hit effects and the player's position
 * are asked for by template name further on. Solid makes each plain box with its collider and its
 * mesh; a board is a root object holding one such box for the animal and one for the post. The
 * caller gets references to the player's objects only.
 */
#include "game/ShootingRange.h"

#include <memory>

#include "core/ArrowManager.h"
#include "core/CameraManager.h"
#include "core/GameManager.h"
#include "core/Initializer.h"
#include "core/Layers.h"
#include "core/TimeManager.h"
#include "game/BackKeyQuits.h"
#include "game/ShootingRangeColliders.h"
#include "game/ShootingTemplates.h"
#include "menus/GUIManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "shooting/ArcherPosition.h"
#include "targets/AnimalFlipBoardTarget.h"
#include "targets/ObjectPool.h"

namespace fw::game {
namespace {

const Color kGrass = Color::Hex(0x7FB24A);
const Color kHill = Color::Hex(0x5E9A3A);
const Color kBoardWood = Color::Hex(0xB7834F);
// One paint per board, picked by the loop index in BuildShootingRange, so there must be at least
// as many entries here as the loop has turns.
const Color kPaints[] = {Color::Hex(0xC98A4B), Color::Hex(0x7A5A48), Color::Hex(0xE8E0D0)};

// Takes the player's controls once the view point has started (it starts switched off).
class RangeStarter : public Component {
public:
    void Start() override { StartRoutine(TakeControl()); }
    Routine TakeControl() {
        co_await NextFrame();
        // Read only after the wait: the builder sets position after it has added this component. A
        // position that is gone by now is passed over.
        if (auto* p = position.get()) p->ActivatePlayerControls();
    }
    Ref<shooting::ArcherPosition> position;
};

// Collider and mesh get the same size around the same centre, so an arrow strikes where the box is
// seen. The place is given in world space even under a parent. Each call makes its own material,
// so recolouring one box leaves the others alone.
GameObject* Solid(Engine& e, const char* name, const char* tag, const Vector3& at, const Vector3& size,
                  const Color& colour, Transform* parent = nullptr) {
    GameObject* g = e.CreateGameObject(name, parent);
    g->SetTag(tag);
    g->transform().SetPosition(at);
    AddBoxCollider(*g, size);
    auto* r = g->AddComponent<MeshRenderer>();
    r->mesh = MeshBuilder::Box(size);
    auto m = std::make_shared<Material>();
    m->color = colour;
    r->SetSharedMaterial(m);
    return g;
}

}  // namespace

ShootingRange BuildShootingRange(Engine& engine) {
    Physics::Attach(engine);
    RegisterShootingTemplates(engine);
    CreationBatch batch(engine);
    engine.CreateGameObject("Initializer")->AddComponent<core::Initializer>();  // the texts of the hits
    engine.CreateGameObject("TimeManager")->AddComponent<core::TimeManager>();
    auto* gm = engine.CreateGameObject("GameManager")->AddComponent<core::GameManager>();
    gm->windDirection = Vector3(1, 0, 0);
    auto* gui = engine.CreateGameObject("GUIManager")->AddComponent<menus::GUIManager>();
    gui->useFOVChange = true;
    engine.CreateGameObject("ArrowManager")->AddComponent<core::ArrowManager>();
    engine.CreateGameObject("ArrowSoundsPool")->AddComponent<targets::ObjectPool>(kArrowSoundsTemplate);
    engine.CreateGameObject("ArrowFollowCameraPool")->AddComponent<targets::ObjectPool>(kArrowFollowCameraTemplate);
    GameObject* managers = engine.CreateGameObject("ManagerObjects");
    engine.Instantiate(kWoodHitTemplate, &managers->transform())->SetName("WoodHit");
    engine.Instantiate(kWaterSplashTemplate, &managers->transform())->SetName("WaterSplash");

    // One metre thick and centred at -0.5, which puts the surface at y = 0, where the posts stand.
    Solid(engine, "Meadow", "Terrain", {0, -0.5f, 40}, {200, 1, 200}, kGrass);
    // Reaches from y = -1 to y = 7, its foot sunk below the meadow's surface so that no gap shows
    // between them.
    Solid(engine, "Hillside", "Terrain", {0, 3, 90}, {200, 8, 2}, kHill);
    for (int i = 0; i < 3; ++i) {
        // An animal board on a post: it flips over when an arrow kills it.
        const Vector3 at(-8.0f + 8.0f * float(i), 0.0f, 18.0f + 6.0f * float(i));
        GameObject* root = engine.CreateGameObject("Board " + std::to_string(i + 1));
        root->transform().SetPosition(at);
        static const char* const kKinds[] = {"Target_Boar", "Target_Goat", "Target_Hase"};
        // Centred 1.6 up, level with the player's position, and 1.2 high: it spans 1.0 to 2.2, so
        // its lower edge meets the top of the post at 1.0.
        GameObject* board = Solid(engine, kKinds[i], "Animal", at + Vector3(0, 1.6f, 0), {1.6f, 1.2f, 0.08f},
                                  kPaints[i], &root->transform());
        engine.CreateGameObject("TargetPoint", &board->transform());
        board->AddComponent<targets::AnimalFlipBoardTarget>();
        // Hung beside the board under the root, not under the board, so turning the board leaves
        // the post standing.
        Solid(engine, "Post", "Wood", at + Vector3(0, 0.5f, 0.1f), {0.15f, 1.0f, 0.15f}, kBoardWood,
              &root->transform());
    }

    ShootingRange range;
    GameObject* position = engine.Instantiate(kPlayerPositionTemplate, Vector3(0, 1.6f, 0), math::kIdentity);
    range.positionObject = position;
    range.position = position->GetComponent<shooting::ArcherPosition>();
    engine.CreateGameObject("CameraManager")->AddComponent<core::CameraManager>();
    engine.CreateGameObject("RangeStarter")->AddComponent<RangeStarter>()->position = range.position;
    engine.CreateGameObject("BackKeyQuits")->AddComponent<BackKeyQuits>();
    return range;
}

}  // namespace fw::game

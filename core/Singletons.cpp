/*
 * Builds nearly all the accessors from three macros around one caching step. Each accessor keeps
 * its own static Ref and passes it to Cached with a lookup, which runs only when the held object
 * is missing or being destroyed. The macros differ in that lookup: by scene name, by menu child,
 * or by manager child. A lookup may find nothing, so callers must expect null.
 */
#include "core/Singletons.h"

#include <string_view>

#include "core/ArrowManager.h"
#include "core/GameManager.h"
#include "core/LevelsManager.h"
#include "menus/GUIManager.h"
#include "menus/LastOpponentBeatenMenu.h"
#include "menus/MainMenu.h"
#include "menus/NextTurnMenu.h"
#include "menus/PauseMenu.h"
#include "menus/QuitYesNoMenu.h"
#include "menus/ScoreMenu.h"
#include "menus/StageLostMenu.h"
#include "menus/TotalGameScoreMenu.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/render/Camera.h"
#include "targets/MiscUtilities.h"
#include "targets/ObjectPool.h"
#include "targets/ScoreTextManager.h"

namespace fw::core {

namespace {

// The two overloads let Cached treat components and game objects alike: the destroyed flag is read
// from the game object, which for a component is its owner.
GameObject* OwnerOf(Component* c) { return c ? &c->gameObject() : nullptr; }
GameObject* OwnerOf(GameObject* g) { return g; }

// The cached object, unless it is gone or on its way out; then the lookup's result, cached.
template <typename T, typename Lookup>
T* Cached(Ref<T>& cache, Lookup lookup) {
    T* held = cache.get();
    GameObject* owner = OwnerOf(held);
    // The Ref can still give a pointer to an object already marked as destroyed, so the owner's
    // flag is tested as well.
    if (!held || !owner || owner->isDestroyed()) {
        cache = Ref<T>(lookup());
        held = cache.get();
    }
    return held;
}

template <typename T>
T* Named(std::string_view name) {
    return targets::MiscUtilities::GetComponentSafely<T>(name);
}

// A menu child by its scene name; a menu renames its object when it wakes, so a child of the
// menu's type stands in when the name is gone.
template <typename T>
T* MenuChild(std::string_view name) {
    const Engine* engine = Engine::Current();
    GameObject* menus = engine ? engine->Find("ManagerObjects/Menus") : nullptr;
    if (!menus) return nullptr;
    // A child with the right name but without a T falls through to the search by type below.
    if (Transform* child = menus->transform().Find(name)) {
        if (T* menu = child->gameObject().GetComponent<T>()) return menu;
    }
    // The first match in child order wins, so two menus of the same type cannot be told apart
    // here.
    for (const auto& child : menus->children()) {
        // Returning such a child would only make Cached search again on the next call.
        if (child->isDestroyed()) continue;
        if (T* menu = child->GetComponent<T>()) return menu;
    }
    return nullptr;
}

// Gives the object itself and asks for no component, since the templates are cached as plain game
// objects.
GameObject* ManagerChild(std::string_view name) {
    const Engine* engine = Engine::Current();
    GameObject* managers = engine ? engine->Find("ManagerObjects") : nullptr;
    Transform* child = managers ? managers->transform().Find(name) : nullptr;
    return child ? &child->gameObject() : nullptr;
}

}  // namespace

// The static belongs to each generated function, so the four ObjectPool accessors share a type but
// not a cache. The lambda needs no capture because the name is pasted in as a literal.
#define FW_NAMED(Type, accessor, name)                          \
    Type* Singletons::accessor() {                              \
        static Ref<Type> cache;                                 \
        return Cached(cache, [] { return Named<Type>(name); }); \
    }
#define FW_MENU(Type, accessor, name)                               \
    Type* Singletons::accessor() {                                  \
        static Ref<Type> cache;                                     \
        return Cached(cache, [] { return MenuChild<Type>(name); }); \
    }
#define FW_TEMPLATE(accessor, name)                              \
    GameObject* Singletons::accessor() {                         \
        static Ref<GameObject> cache;                            \
        return Cached(cache, [] { return ManagerChild(name); }); \
    }

// Each type needs its full header above: OwnerOf takes a Component pointer, and a class that is
// only declared does not convert to one.
FW_NAMED(LevelsManager, levelsManager, "LevelsManager")
FW_NAMED(menus::GUIManager, guiManager, "GUIManager")
FW_NAMED(targets::ScoreTextManager, scoreTextManager, "ScoreTextManager")
FW_NAMED(Camera, scoreTextCamera, "ScoreTextCamera")
FW_NAMED(ArrowManager, arrowManager, "ArrowManager")
FW_NAMED(targets::ObjectPool, arrowSoundsPool, "ArrowSoundsPool")
FW_NAMED(targets::ObjectPool, arrowFollowCameraPool, "ArrowFollowCameraPool")
FW_NAMED(targets::ObjectPool, opponentScoreTextPool, "OpponentScoreTextPool")
FW_NAMED(targets::ObjectPool, playerScoreTextPool, "PlayerScoreTextPool")

FW_MENU(menus::ScoreMenu, endResultMenu, "ScoreMenu")
FW_MENU(menus::LastOpponentBeatenMenu, lastOpponentBeatenMenu, "LastOpponentBeatenMenu")
FW_MENU(menus::TotalGameScoreMenu, totalGameScoreMenu, "TotalGameScoreMenu")
FW_MENU(menus::NextTurnMenu, nextTurnMenu, "NextTurnMenu")
FW_MENU(menus::StageLostMenu, stageLostMenu, "StageLostMenu")
FW_MENU(menus::PauseMenu, pauseMenu, "PauseMenu")
FW_MENU(menus::MainMenu, mainMenu, "MainMenu")
FW_MENU(menus::QuitYesNoMenu, quitYesNoMenu, "QuitYesNoMenu")

FW_TEMPLATE(waterSplash, "WaterSplash")
FW_TEMPLATE(woodHitTemplate, "WoodHit")
FW_TEMPLATE(metalHitTemplate, "MetalHit")

#undef FW_NAMED
#undef FW_MENU
#undef FW_TEMPLATE

GameManager* Singletons::gameManager() {
    // Written out by hand because this lookup goes by type and has no name to give the macros.
    static Ref<GameManager> cache;
    return Cached(cache, [] {
        const Engine* engine = Engine::Current();
        return engine ? engine->FindObjectOfType<GameManager>() : nullptr;
    });
}

}  // namespace fw::core

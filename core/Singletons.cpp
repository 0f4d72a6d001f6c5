#include "core/Singletons.h"

#include "core/ArrowManager.h"
#include "core/GameManager.h"
#include "core/LevelsManager.h"
#include "menus/GUIManager.h"
#include "platform/Engine.h"
#include "targets/MiscUtilities.h"
#include "targets/ObjectPool.h"

namespace fw::core {
namespace {

template <typename T, typename Lookup>
T* Cached(Ref<T>& cache, Lookup lookup) {
    if (!cache) cache = lookup();
    return cache.get();
}

template <typename T>
T* Named(Ref<T>& cache, const char* name) {
    return Cached(cache, [&] { return targets::MiscUtilities::GetComponentSafely<T>(name); });
}

GameObject* Child(Ref<GameObject>& cache, const char* path) {
    return Cached(cache, [&]() -> GameObject* {
        Engine* e = Engine::Current();
        GameObject* managers = e ? e->Find("ManagerObjects") : nullptr;
        Transform* t = managers ? managers->transform().Find(path) : nullptr;
        return t ? &t->gameObject() : nullptr;
    });
}

// One cache per accessor, living for the process.
struct Caches {
    Ref<LevelsManager> levelsManager;
    Ref<GameManager> gameManager;
    Ref<menus::GUIManager> guiManager;
    Ref<ArrowManager> arrowManager;
    Ref<targets::ObjectPool> arrowSoundsPool;
    Ref<targets::ObjectPool> arrowFollowCameraPool;
    Ref<GameObject> waterSplash, woodHit, metalHit;
};
Caches& caches() {
    static Caches c;
    return c;
}

}  // namespace

LevelsManager* Singletons::levelsManager() { return Named(caches().levelsManager, "LevelsManager"); }
GameManager* Singletons::gameManager() {
    return Cached(caches().gameManager, [] {
        Engine* e = Engine::Current();
        return e ? e->FindObjectOfType<GameManager>() : nullptr;
    });
}
menus::GUIManager* Singletons::guiManager() { return Named(caches().guiManager, "GUIManager"); }
ArrowManager* Singletons::arrowManager() { return Named(caches().arrowManager, "ArrowManager"); }
targets::ObjectPool* Singletons::arrowSoundsPool() { return Named(caches().arrowSoundsPool, "ArrowSoundsPool"); }
targets::ObjectPool* Singletons::arrowFollowCameraPool() {
    return Named(caches().arrowFollowCameraPool, "ArrowFollowCameraPool");
}
GameObject* Singletons::waterSplash() { return Child(caches().waterSplash, "WaterSplash"); }
GameObject* Singletons::woodHitTemplate() { return Child(caches().woodHit, "WoodHit"); }
GameObject* Singletons::metalHitTemplate() { return Child(caches().metalHit, "MetalHit"); }

}  // namespace fw::core

#pragma once
// Lazy, caching lookups of the persistent scene's unique objects by name. A cached entry whose object
// was destroyed counts as empty and is looked up again; a failed lookup is repeated on every call.

#include "platform/GameObject.h"
#include "platform/Object.h"

namespace fw {
class Camera;
}
namespace fw::menus {
class GUIManager;
}
namespace fw::targets {
class ObjectPool;
}

namespace fw::core {

class ArrowManager;
class GameManager;
class LevelsManager;

class Singletons {
public:
    Singletons() = delete;

    static LevelsManager* levelsManager();
    static GameManager* gameManager();
    static menus::GUIManager* guiManager();
    static ArrowManager* arrowManager();
    static targets::ObjectPool* arrowSoundsPool();
    static targets::ObjectPool* arrowFollowCameraPool();
    static GameObject* waterSplash();
    static GameObject* woodHitTemplate();
    static GameObject* metalHitTemplate();
};

}  // namespace fw::core

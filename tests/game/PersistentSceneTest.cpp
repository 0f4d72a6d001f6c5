// The real persistent scene holds every object the game's code reaches through the registry: the
// callers never test for a missing one, so a name that drifts would only show as a crash in play.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "GameScene.h"
#include "core/ArrowManager.h"
#include "core/CameraManager.h"
#include "menus/LastOpponentBeatenMenu.h"
#include "menus/MainMenu.h"
#include "menus/NextTurnMenu.h"
#include "menus/PauseMenu.h"
#include "menus/QuitYesNoMenu.h"
#include "menus/ScoreMenu.h"
#include "menus/StageLostMenu.h"
#include "menus/TotalGameScoreMenu.h"
#include "platform/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "shooting/ArcherPlayer.h"
#include "targets/ComputerArcher.h"
#include "targets/ObjectPool.h"
#include "targets/ScoreTextManager.h"

namespace fw::test {
namespace {

using core::Singletons;

TEST(PersistentScene, EveryRegistryAccessorFindsItsObject) {
    GameScene scene;
    struct Case {
        const char* name;
        std::function<const void*()> lookup;
    };
    const Case cases[] = {
        {"LevelsManager", [] { return Singletons::levelsManager(); }},
        {"GameManager", [] { return Singletons::gameManager(); }},
        {"GUIManager", [] { return Singletons::guiManager(); }},
        {"ScoreTextManager", [] { return Singletons::scoreTextManager(); }},
        {"ScoreTextCamera", [] { return Singletons::scoreTextCamera(); }},
        {"ArrowManager", [] { return Singletons::arrowManager(); }},
        {"ArrowSoundsPool", [] { return Singletons::arrowSoundsPool(); }},
        {"ArrowFollowCameraPool", [] { return Singletons::arrowFollowCameraPool(); }},
        {"OpponentScoreTextPool", [] { return Singletons::opponentScoreTextPool(); }},
        {"PlayerScoreTextPool", [] { return Singletons::playerScoreTextPool(); }},
        {"ScoreMenu", [] { return Singletons::endResultMenu(); }},
        {"LastOpponentBeatenMenu", [] { return Singletons::lastOpponentBeatenMenu(); }},
        {"TotalGameScoreMenu", [] { return Singletons::totalGameScoreMenu(); }},
        {"NextTurnMenu", [] { return Singletons::nextTurnMenu(); }},
        {"StageLostMenu", [] { return Singletons::stageLostMenu(); }},
        {"PauseMenu", [] { return Singletons::pauseMenu(); }},
        {"MainMenu", [] { return Singletons::mainMenu(); }},
        {"QuitYesNoMenu", [] { return Singletons::quitYesNoMenu(); }},
        {"WaterSplash", [] { return Singletons::waterSplash(); }},
        {"WoodHit", [] { return Singletons::woodHitTemplate(); }},
        {"MetalHit", [] { return Singletons::metalHitTemplate(); }},
        {"CameraManager", [] { return core::CameraManager::Instance(); }},
    };
    for (const Case& c : cases) EXPECT_NE(c.lookup(), nullptr) << c.name;

    // The impact effects are particle effects waiting to be played where an arrow lands.
    for (GameObject* effect : {Singletons::waterSplash(), Singletons::woodHitTemplate(), Singletons::metalHitTemplate()}) {
        ASSERT_NE(effect, nullptr);
        EXPECT_NE(effect->GetComponentInChildren<ParticleSystem>(true), nullptr) << effect->name();
    }
    // The four menus the level loader takes, and both bars, wait under "ManagerObjects/Menus".
    Transform* menus = scene.engine.Find("ManagerObjects")->transform().Find("Menus");
    ASSERT_NE(menus, nullptr);
    for (const char* name : {"LoadingMenuNoPortrait", "LoadingMenuPortrait", "Ingame Full Menu", "Ingame Mini Menu"}) {
        EXPECT_NE(menus->Find(name), nullptr) << name;
    }
    // The two shooting positions with their archers, and the player's cameras.
    GameObject* player = scene.engine.Find("PlayerPosition");
    GameObject* opponent = scene.engine.Find("OpponentPosition");
    ASSERT_NE(player, nullptr);
    ASSERT_NE(opponent, nullptr);
    EXPECT_NE(player->GetComponentInChildren<shooting::ArcherPlayer>(true), nullptr);
    EXPECT_NE(opponent->GetComponentInChildren<targets::ComputerArcher>(true), nullptr);
    EXPECT_NE(player->transform().Find("ArcherViewPoint/Camera"), nullptr);
    EXPECT_NE(player->transform().Find("ArcherViewPoint/Camera/BowCamera"), nullptr);
}

}  // namespace
}  // namespace fw::test

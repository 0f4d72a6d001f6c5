#pragma once
// The registry of the persistent scene's unique objects. Each accessor finds its object the first
// time it is asked (by name, or by type for the stage flow) and keeps it; a kept object that has
// been destroyed counts as missing, and a missing one is looked for again on every call.

namespace fw {
class Camera;
class GameObject;
}  // namespace fw

namespace fw::menus {
class GUIManager;
class LastOpponentBeatenMenu;
class MainMenu;
class NextTurnMenu;
class PauseMenu;
class QuitYesNoMenu;
class ScoreMenu;
class StageLostMenu;
class TotalGameScoreMenu;
}  // namespace fw::menus

namespace fw::targets {
class ObjectPool;
class ScoreTextManager;
}  // namespace fw::targets

namespace fw::core {

class ArrowManager;
class GameManager;
class LevelsManager;

class Singletons {
public:
    Singletons() = delete;

    static LevelsManager* levelsManager();                 // "LevelsManager"
    static GameManager* gameManager();                     // the first active one, by type
    static menus::GUIManager* guiManager();                // "GUIManager"
    static targets::ScoreTextManager* scoreTextManager();  // "ScoreTextManager"
    static Camera* scoreTextCamera();                      // "ScoreTextCamera"
    static ArrowManager* arrowManager();                   // "ArrowManager"
    static targets::ObjectPool* arrowSoundsPool();         // "ArrowSoundsPool"
    static targets::ObjectPool* arrowFollowCameraPool();   // "ArrowFollowCameraPool"
    static targets::ObjectPool* opponentScoreTextPool();   // "OpponentScoreTextPool"
    static targets::ObjectPool* playerScoreTextPool();     // "PlayerScoreTextPool"
    // Children of "ManagerObjects/Menus", inactive ones included.
    static menus::ScoreMenu* endResultMenu();                        // "ScoreMenu"
    static menus::LastOpponentBeatenMenu* lastOpponentBeatenMenu();  // "LastOpponentBeatenMenu"
    static menus::TotalGameScoreMenu* totalGameScoreMenu();          // "TotalGameScoreMenu"
    static menus::NextTurnMenu* nextTurnMenu();                      // "NextTurnMenu"
    static menus::StageLostMenu* stageLostMenu();                    // "StageLostMenu"
    static menus::PauseMenu* pauseMenu();                            // "PauseMenu"
    static menus::MainMenu* mainMenu();                              // "MainMenu"
    static menus::QuitYesNoMenu* quitYesNoMenu();                    // "QuitYesNoMenu"
    // Effect templates: children of "ManagerObjects".
    static GameObject* waterSplash();       // "WaterSplash"
    static GameObject* woodHitTemplate();   // "WoodHit"
    static GameObject* metalHitTemplate();  // "MetalHit"
};

}  // namespace fw::core

#pragma once
// The stage flow: prepares a stage once its level scene has loaded, shows the first-time menus and a
// hint, switches shooting and pausing, keeps the registry of live targets, ends the stage when they
// are all gone, compares the scores, stores progress and high scores, and shows the result menus
// whose answers lead on. It also owns the stage's (calm) wind.

#include <optional>
#include <string>
#include <vector>

#include "core/GameManagerState.h"
#include "core/Level.h"
#include "core/WindType.h"
#include "menus/Menu.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/audio/AudioClip.h"

namespace fw {
class AudioSource;
class GameObject;
class Transform;
}  // namespace fw
namespace fw::core {
class SoundSource;
}
namespace fw::menus {
class LastOpponentBeatenMenu;
class NextTurnMenu;
class ResultMenu;
class ScoreMenu;
class StageLostMenu;
class TotalGameScoreMenu;
}  // namespace fw::menus
namespace fw::shooting {
class ArcherPlayer;
class ArcherPosition;
}  // namespace fw::shooting
namespace fw::targets {
class ArrowTarget;
class ComputerArcher;
class ITargetSpawner;
class TargetEvent;
}  // namespace fw::targets

namespace fw::core {

// How a stage ended, told to whoever listens once the scores are compared.
struct StageResult {
    Level level = Level::Wilbur;
    Stage stage = Stage::One;
    int32_t playerScore = 0;
    int32_t opponentScore = 0;
    bool won = false;
};

class GameManager : public Component, public menus::IMenuParent {
public:
    static constexpr float kHintDuration = 3.0f;  // seconds a stage-start hint stays shown

    // ---- hooks --------------------------------------------------------------------------------
    void OnEnable() override;   // once: takes the result menus and the wind's objects
    void Start() override;      // finds the archers
    void Update() override;     // the wind step and the end-of-stage test
    void OnDestroy() override;  // stops listening to the targets

    // ---- stage control ------------------------------------------------------------------------
    // Prepares a stage once its level scene has loaded; opponent is null on the tutorial.
    void InitializeLevel(targets::ComputerArcher* opponent, bool isHorizontalTiltingAllowed,
                         bool isVerticalTiltingAllowed, float minHorizAngle, float maxHorizAngle, float minVertAngle,
                         float maxVertAngle);
    // The first first-time menu not answered yet, or the stage itself.
    void ShowFirstTimeMenusAndStartGame();
    void ActivateLevel();
    // Ends any stage at once, without a result (the level is being left).
    void Deactivate();
    void EnableShooting();
    void DisableShooting();
    void Pause();
    void Unpause();
    void SetTiltControl(bool allowHorizontalTilting, bool allowVerticalTilting, float minHorizAngle,
                        float maxHorizAngle, float minVertAngle, float maxVertAngle);
    void EnableIngameMenu();
    void OnIngameMenuPaused() { Pause(); }
    void OnIngameMenuUnpaused() { Unpause(); }

    // ---- target registry ----------------------------------------------------------------------
    void RegisterTarget(targets::ArrowTarget* arrowTarget);
    void DeregisterTarget(targets::ArrowTarget* arrowTarget);
    // The spawner must be a component.
    void RegisterTargetSpawner(targets::ITargetSpawner* targetSpawner);
    void DeregisterTargetSpawner(targets::ITargetSpawner* targetSpawner);
    const std::vector<Ref<targets::ArrowTarget>>& GetTargets() const { return arrowTargets_; }
    size_t targetSpawnerCount() const { return targetSpawners_.size(); }
    void OnTargetEvent(targets::ArrowTarget* arrowTarget, const targets::TargetEvent& event);

    // ---- queries ------------------------------------------------------------------------------
    bool CanShowScoreTexts() const { return !isPaused_ && gameManagerState_ == GameManagerState::Play; }
    // The angle, folded into -180..180, lies within this level's horizontal look range.
    bool IsValidHorizAngle(float angle) const;
    bool ShouldPlayerScoreTextsAutoMoveToIngameMenu() const { return false; }
    bool CanCancelWatchCamera() const { return false; }
    bool HasLighting() const { return false; }
    void Play2DAudio(AudioClipPtr clip);

    // ---- IMenuParent: the first-time and result menus -----------------------------------------
    void OnChildMenuFinished(menus::MenuCommand chosenCommand) override;
    void OnChildMenuQuit() override {}

    // ---- wind ---------------------------------------------------------------------------------
    Vector3 GetWindVelocity() const { return windStrength * windDirection; }
    float GetRelativeWindStrength() const { return windStrength / kMaxWindStrength; }
    WindType windType() const { return windType_; }
    // None also stops the wind sound and calms the wind.
    void SetWindType(WindType type);

    // ---- state read by others -----------------------------------------------------------------
    bool isPaused() const { return isPaused_; }
    bool isStageActive() const { return isStageActive_; }
    bool isShootingEnabled() const { return isShootingEnabled_; }
    bool activated() const { return activated_; }
    GameManagerState gameManagerState() const { return gameManagerState_; }
    menus::Menu* childMenu() const { return childMenu_.get(); }

    // ---- fields -------------------------------------------------------------------------------
    float arrowRange = 110.0f;           // an arrow farther than this from its start is lost
    float kSpeedForBonusMoving = 0.02f;  // target speeds for the speed bonus factors 2, 3, 4
    float kSpeedForBonusFast = 1.75f;
    float kSpeedForBonusVeryFast = 2.5f;

    Ref<shooting::ArcherPlayer> player;
    Ref<targets::ComputerArcher> opponent;  // none on the tutorial
    Ref<shooting::ArcherPosition> playerArcherPosition;
    bool isHorizontalTiltingAllowed = false, isVerticalTiltingAllowed = false;
    float minHorizAngle = 0.0f, maxHorizAngle = 0.0f;  // degrees

    Ref<menus::NextTurnMenu> nextStageMenu;
    Ref<menus::StageLostMenu> stageLostMenu;
    Ref<menus::ScoreMenu> endResultMenu;
    Ref<menus::LastOpponentBeatenMenu> lastOpponentBeatenMenu;
    Ref<menus::TotalGameScoreMenu> totalGameScoreMenu;
    Ref<AudioSource> audioSource;  // plays without position

    float windStrength = 0.0f;                // units per second along windDirection
    float kMaxWindStrength = 5.0f;            // counts as relative strength 1
    Vector3 windDirection{0.0f, 0.0f, 0.0f};  // unit direction of positive wind
    Ref<GameObject> windZoneTransform;        // "WindZone", if any
    Ref<GameObject> weatherVaneGO;            // "WeatherVane", if any
    Ref<SoundSource> windSound;               // the child "WindSound", if any

    Event<> OnPaused;
    Event<> OnUnpaused;
    Event<const StageResult&> OnStageEnded;  // before the result menu shows

private:
    enum class ResultRow { StageLost, NextStage, EndLevel, LastOpponentBeaten };

    bool ShouldEndStage() const;
    void EndStage();
    void DecideStage();
    void LoseStage();
    void WinNonLastStage();
    void WinLastStage();
    void ShowResultMenu(ResultRow row);
    void ShowTotalGameResultMenu();
    void ShowFirstTimeMenu(const char* templatePath, GameManagerState state);
    void ShowStageStartMessage();
    void SetNewHighscore(Level level, int32_t score);

    bool tookMenus_ = false;
    bool isPaused_ = false;
    bool isStageActive_ = false;
    bool activated_ = false;
    bool isShootingEnabled_ = false;
    bool wasShootingEnabled_ = false;
    bool destroyChildMenuOnFinish_ = false;
    Ref<menus::Menu> childMenu_;
    GameManagerState gameManagerState_ = GameManagerState::Play;
    WindType windType_ = WindType::None;
    std::vector<Ref<targets::ArrowTarget>> arrowTargets_;  // no duplicates
    std::vector<ListenerId> targetListeners_;              // the stage's listener on each, same order
    std::vector<Ref<Component>> targetSpawners_;           // each an ITargetSpawner
};

}  // namespace fw::core

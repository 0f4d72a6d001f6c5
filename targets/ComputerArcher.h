#pragma once
// The computer opponent: an archer that picks a target from the stage's registry, draws for a time
// set by its level, leads the target with the ballistics and its level's release speed, misses by
// a random error that shrinks with its accuracy, and reacts to how its own and the player's shots
// turn out: voice comments, portrait faces, revenge on the player's wounded targets, scorn for a
// stolen kill.

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/Level.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Transform.h"
#include "shooting/Archer.h"
#include "targets/OpponentWidget.h"
#include "targets/TargetEvent.h"

namespace fw::core {
class SoundSource;
}

namespace fw::targets {

class ArrowTarget;

class ComputerArcher : public shooting::Archer {
public:
    enum class State : int32_t {
        SEARCHING = 0,
        DRAWING_BOW = 1,
        COMMENTING_OWN_SHOT = 2,
        WAITING_FOR_ARROW_TO_HIT = 3,
        SCORNING_PLAYER = 4,
    };
    enum class Result : int32_t { NONE = 0, MISSED = 1, INJURED = 2, PLAYER_STOLE_KILL = 3, HIT = 4 };

    static constexpr const char* kArrowTemplate = "OpponentArrow";
    static constexpr float kReleaseHeight = 1.2f;         // units above the archer's own position
    static constexpr float kAimErrorPerInaccuracy = 0.057f;
    static constexpr float kCommentDuration = 2.0f;       // seconds
    static constexpr float kScornDuration = 1.3f;         // seconds
    static constexpr float kSearchAfterScorn = 0.8f;      // seconds
    static constexpr float kGazeSwapRate = 0.5f;          // gaze swaps per second of searching, halved
    static constexpr float kInjuredCommentChance = 0.33f;
    static constexpr float kMissCommentChance = 0.5f;
    static constexpr float kGiveUpChance = 0.5f;
    static constexpr int kMissesBeforeGivingUp = 4;
    static constexpr float kEndVoiceDelay = 0.5f;         // seconds
    static constexpr float kShotFieldOfView = 60.0f;      // degrees

    // ---- hooks --------------------------------------------------------------------------------
    void Start() override;       // listens to the player's shots
    void Update() override;      // the state machine, while the stage is active
    void OnDestroy() override;   // lets go of every listener

    // ---- archer overrides (slot order) ----------------------------------------------------------
    void Create() override;      // not the player; arrow template, smoke trail, the voices
    void Initialize() override;  // deployed: enabled, listens to pausing
    void LoadArrow() override;   // once; forgets the last shot arrow
    void OnArrowEvent(shooting::ArrowControls* sender, shooting::ArrowEvent event) override;

    // ---- stage calls ------------------------------------------------------------------------------
    void InitializeLevel();      // the level's identity, portrait, score and voices
    void StartStage();           // the level's figures, a fresh arrow, the first search
    // The player takes over this position.
    void Deactivate();
    void DeactivateForPlayer() override { Deactivate(); }
    void UnloadArrow() { DestroyArrow(); }
    Routine PlayWinSound();
    Routine PlayLoseSound();
    void OnPaused() { SetEnabled(false); }
    void OnUnpaused() { SetEnabled(true); }

    // ---- own operations -------------------------------------------------------------------------
    Vector3 GetOwnReleasePosition() const { return transform().position() + Vector3(0.0f, kReleaseHeight, 0.0f); }
    bool IsClearFirePathTo(ArrowTarget* target) const;
    bool CanShootAt(ArrowTarget* target) const;
    ArrowTarget* ChooseTarget(bool& isShootable);
    void SetTarget(ArrowTarget* target);
    void StartDrawingArrow();
    void Shoot();
    void ChangeToState(State newState, float lifetime);
    void ProcessStates();
    void CommentOwnShotWithVoice();
    void OnTargetKilled(ArrowTarget* eventTarget);
    void OnTargetInjured(ArrowTarget* eventTarget);
    void OnTargetMissed();
    void OnPlayerShoot(shooting::ArrowControls* shotPlayerArrowControls);
    void OnPlayerArrowEvent(shooting::ArrowControls* sender, shooting::ArrowEvent event);
    void OnTargetEvent(ArrowTarget* sender, const TargetEvent& event);
    // Loads the clips "Opponents/<level>/<name>" into the source; empty names are skipped.
    void SetClips(core::SoundSource* soundSource, std::string_view clipName1, std::string_view clipName2 = {},
                  std::string_view clipName3 = {});
    OpponentWidget* portrait() const;

    // ---- fields -------------------------------------------------------------------------------
    float accuracy = 0.0f;                   // 0..1; 1 aims without error
    float choosingDuration = 0.0f;           // seconds of thinking
    float releaseSpeed = 0.0f;               // units per second of every arrow
    core::Level opponentEnum = core::Level::Wilbur;
    bool useArrowCamera = false;             // the chase camera starts at the arrow's pose
    std::vector<ArrowTarget*> shootableTargets;  // scratch list of ChooseTarget, emptied after use
    static constexpr size_t kTargetRoom = 64;    // boards it holds before choosing allocates
    Ref<ArrowTarget> arrowTarget;            // the chosen target, listened to
    Ref<ArrowTarget> playerTarget;           // the target the player's last arrow injured
    Ref<ArrowTarget> lastHitTarget;          // the living animal this opponent injured last
    Ref<shooting::ArrowControls> playerArrow;  // the player's arrow in flight, listened to
    bool isSearchingLeft = true;
    bool playerStoleKillDuringLastState = false;
    bool opponentStoleKillDuringLastState = false;
    bool wantsToRetaliate = false;
    int32_t missedAttemptsAtThisTarget = 0;
    State state = State::SEARCHING;
    Result ownResult = Result::NONE;         // never back to NONE after the first outcome
    float stateTime = 0.0f;                  // seconds in the current state
    float stateLifetime = 0.0f;              // when the state's timed step is due
    float interruptedStateRestLifetime = 0.0f;
    Ref<core::SoundSource> winSound, loseSound, missSound, killSound, curseSound, retaliateSound, hitSound;
    Ref<core::SoundSource> drawSound, releaseSound;

private:
    void ListenToPausing();
    void Scorn();
    void ShowFace(OpponentWidget::FaceExpression face);
    static void PlaySound(const Ref<core::SoundSource>& sound);

    Subscription playerShoot_, paused_, unpaused_, targetEvents_, playerArrowEvents_;
    mutable Ref<OpponentWidget> portrait_;
};

}  // namespace fw::targets

#pragma once
// The computer opponent: an archer that picks targets, draws, aims with its level's accuracy and
// comments on the shots.

#include "core/Level.h"
#include "platform/Routine.h"
#include "shooting/Archer.h"

namespace fw::targets {

// Stand-in: choosing targets, aiming, shooting and the voice lines are still to come.
class ComputerArcher : public shooting::Archer {
public:
    // Prepares for a level: takes the level being loaded as its own.
    void InitializeLevel();
    // Starts shooting for the stage.
    void StartStage() { isStageStarted = true; }
    // Takes the arrow off the bow.
    void UnloadArrow() { isStageStarted = false; }
    // Voice lines after the stage: the opponent won, or lost.
    Routine PlayWinSound();
    Routine PlayLoseSound();

    core::Level opponentEnum = core::Level::Wilbur;  // the level this opponent belongs to
    bool isStageStarted = false;
};

}  // namespace fw::targets

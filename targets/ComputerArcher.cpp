#include "targets/ComputerArcher.h"

#include "core/LevelsManager.h"
#include "core/Singletons.h"

namespace fw::targets {

void ComputerArcher::InitializeLevel() {
    ResetStageScore();
    if (core::LevelsManager* levels = core::Singletons::levelsManager()) opponentEnum = levels->level;
}

Routine ComputerArcher::PlayWinSound() { co_return; }

Routine ComputerArcher::PlayLoseSound() { co_return; }

}  // namespace fw::targets

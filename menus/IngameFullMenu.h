#pragma once
// The in-game bar of a duel: the pause button and both scores.

#include <string>

#include "menus/IngameMenu.h"

namespace fw::menus {

// Stand-in: the score texts, their sounds and the portrait widget are still to come; the numbers are kept.
class IngameFullMenu : public IngameMenu {
public:
    void AddToAllyScore(int score) override { playerScore += score; }
    void AddToOpponentScore(int score) override { opponentScore += score; }
    void ResetScores(std::optional<std::string> opponentName) override {
        opponentLabel = opponentName.value_or("") + ":";
        playerScore = opponentScore = 0;
    }

    int playerScore = 0;
    int opponentScore = 0;
    std::string opponentLabel;
};

}  // namespace fw::menus

#pragma once
// Knows every floating score text under way, so that the end of a stage can send them all into the
// score bar and go on when the last has arrived.

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "targets/ArrowTarget.h"

namespace fw::targets {

class ScoreText;

class ScoreTextManager : public Component {
public:
    static constexpr size_t kTextRoom = 32;  // texts under way before registering one allocates
    ScoreTextManager() { scoreTexts.reserve(kTextRoom); }

    // ---- operations ---------------------------------------------------------------------------
    void Register(ScoreText* scoreText);
    // After the last one leaves, runs onAllScoreTextsFinished once.
    void Deregister(ScoreText* scoreText);
    // onComplete at once when no text is under way, else when the last one has arrived; rising
    // texts leave for the bar now.
    void SendAllScoreTextsToIngameMenu(std::function<void()> onComplete);
    // Every text back to its pool at once, its points credited.
    void ClearAllScoreTextsImmediately();
    int count() const;
    // A hit's bonus texts, one after the other (the player's 0.15 s apart, the opponent's 0.1 s); they
    // run here so that they outlive the target that was hit.
    Routine BonusTexts(bool archerIsPlayer, Vector3 screenPoint, int distanceBonus, int speedBonus,
                       BonusTextLook look);

    // ---- fields -------------------------------------------------------------------------------
    std::vector<Ref<ScoreText>> scoreTexts;          // under way; no duplicates
    std::function<void()> onAllScoreTextsFinished;   // runs once when the set empties
};

}  // namespace fw::targets

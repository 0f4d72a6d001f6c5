/*
 * Keeps the list of score texts under way and runs a stored callback once the list empties. An
 * entry's reference can go null while it is still listed, so counting skips such entries and the
 * other steps drop them. A send stores the callback before it starts the texts moving, and the
 * Deregister call that empties the list then runs it.
 */
#include "targets/ScoreTextManager.h"

#include <algorithm>
#include <string>

#include "platform/Log.h"
#include "targets/ScoreText.h"

namespace fw::targets {

void ScoreTextManager::Register(ScoreText* scoreText) {
    if (!scoreText) return;
    if (std::find(scoreTexts.begin(), scoreTexts.end(), scoreText) == scoreTexts.end()) scoreTexts.emplace_back(scoreText);
}

void ScoreTextManager::Deregister(ScoreText* scoreText) {
    const size_t before = scoreTexts.size();
    std::erase_if(scoreTexts, [&](const Ref<ScoreText>& t) { return !t || t.get() == scoreText; });
    // A call that removed nothing never finishes the set, so deregistering a text twice does no
    // harm.
    if (scoreTexts.size() == before || !scoreTexts.empty() || !onAllScoreTextsFinished) return;
    // Taken out and cleared before it runs, so that a callback which starts another send keeps the
    // one it stores.
    auto done = std::move(onAllScoreTextsFinished);
    onAllScoreTextsFinished = nullptr;
    done();
}

int ScoreTextManager::count() const {
    return int(std::count_if(scoreTexts.begin(), scoreTexts.end(), [](const Ref<ScoreText>& t) { return bool(t); }));
}

void ScoreTextManager::SendAllScoreTextsToIngameMenu(std::function<void()> onComplete) {
    std::erase_if(scoreTexts, [](const Ref<ScoreText>& t) { return !t; });
    if (scoreTexts.empty()) {
        if (onComplete) onComplete();
        return;
    }
    onAllScoreTextsFinished = std::move(onComplete);
    // A copy, because a text that deregisters during the loop changes the list itself.
    const std::vector<Ref<ScoreText>> copy = scoreTexts;
    for (const Ref<ScoreText>& t : copy) {
        if (ScoreText* s = t.get()) s->MoveToIngameMenu();
    }
}

void ScoreTextManager::ClearAllScoreTextsImmediately() {
    const int n = count();
    if (n > 0) {
        Log::Warning("ScoreTextManager.ClearAllScoreTextsImmediately, should have no scoreTexts, but still has " +
                     std::to_string(n));
    }
    const std::vector<Ref<ScoreText>> copy = scoreTexts;
    for (const Ref<ScoreText>& t : copy) {
        if (ScoreText* s = t.get()) s->ReturnToPool();
    }
    std::erase_if(scoreTexts, [](const Ref<ScoreText>& t) { return !t; });
}

Routine ScoreTextManager::BonusTexts(bool archerIsPlayer, Vector3 screenPoint, int distanceBonus, int speedBonus,
                                     BonusTextLook look) {
    const float gap = archerIsPlayer ? ArrowTarget::kPlayerTextGap : ArrowTarget::kOpponentTextGap;
    // Each bonus waits out its own gap first: with both, the second shows two gaps after the
    // start, and a bonus of 0 costs no wait.
    if (distanceBonus > 0) {
        co_await WaitSeconds(gap);
        ArrowTarget::ShowBonusText(archerIsPlayer, screenPoint, distanceBonus, ScoreBonus::Distance, look);
    }
    if (speedBonus > 0) {
        co_await WaitSeconds(gap);
        ArrowTarget::ShowBonusText(archerIsPlayer, screenPoint, speedBonus, ScoreBonus::Speed, look);
    }
}

}  // namespace fw::targets

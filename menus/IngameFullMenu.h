#pragma once
// The in-game bar of a duel: the pause button, both scores and the opponent's portrait.

#include <optional>
#include <string>

#include "menus/IngameMenu.h"
#include "platform/audio/AudioClip.h"

namespace fw {
class TextMesh;
}

namespace fw::menus {

class IngameFullMenu : public IngameMenu {
public:
    static constexpr float kScoredVolume = 0.3f;

    void AddToAllyScore(int score) override;
    void AddToOpponentScore(int score) override;
    void Initialize() override;
    void ResetScores(std::optional<std::string> opponentName) override;
    void SetArrowCameraTexture(TexturePtr texture) override;

    AudioClipPtr playerScoredSound;    // set by the bar's template
    AudioClipPtr opponentScoredSound;
    int playerScore = 0;
    int opponentScore = 0;
    Ref<TextMesh> playerScoreText;     // "PlayerScoreText"
    Ref<TextMesh> opponentScoreText;   // "OpponentScoreText"
    Ref<TextMesh> opponentLabelText;   // "OpponenttScoreLabel"

protected:
    // The two score numbers' screen points.
    void StoreScoreScreenPositions() override;

private:
    void PlayScored(const AudioClipPtr& clip) const;
    void RefreshTexts();
};

}  // namespace fw::menus

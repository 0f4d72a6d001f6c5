#pragma once
// The floating score texts of the two pools: a text with a dark shadow behind it, drawn by the
// score-text camera; the player's and the opponent's in their own colours.

namespace fw {
class Engine;
}

namespace fw::game {

inline constexpr const char* kPlayerScoreTextTemplate = "Pooled/PlayerScoreText";
inline constexpr const char* kOpponentScoreTextTemplate = "Pooled/OpponentScoreText";

// Glyph height of a text in its own units; the targets scale the object to about a hundredth.
inline constexpr float kScoreTextCharacterSize = 8.0f;

void RegisterScoreTextTemplates(Engine& engine);

}  // namespace fw::game

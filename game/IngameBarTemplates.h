#pragma once
// The in-game bar's two templates: carved boards on poles that rise at the bottom edge of the view,
// seen by the bar's own camera far below the ranges. The duel's bar carries the pause button, both
// scores and the opponent's framed portrait; the tutorial's only the pause button on its pole.
//
//   IngameMenu                                   the bar component
//     CameraPivot/Camera                         draws the menu layer over the game view
//     MenuSlider                                 rises kShownOffset into view
//       MenuSounds/{ButtonPress,SlideIn,SlideOut}
//       InGameMenuDisplay
//         PauseButton                            box collider on the menu layer
//         LeftPoleMesh PauseButton               the pause button's own pole (tutorial)
//         MainFrame                              the duel's boards (the tutorial's bar hides it)
//           PlayerScoreBoard/{PlayerScoreLabel, PlayerScoreText}
//           OpponentScoreBoard/{OpponenttScoreLabel, OpponentScoreText}
//           OpponentPortrait                     OpponentWidget showing the face sheet, in its frame

namespace fw {
class Engine;
class GameObject;
}

namespace fw::game {

inline constexpr const char* kIngameFullMenuTemplate = "Menus/IngameFullMenu";
inline constexpr const char* kIngameMiniMenuTemplate = "Menus/IngameMiniMenu";

// Where the bar lives: far below every range, so that its camera sees nothing else.
inline constexpr float kIngameBarDepth = -1000.0f;
inline constexpr float kIngameBarCameraDepth = 5.0f;    // over the game view and bow, under score texts
inline constexpr float kIngameBarCameraDistance = 10.0f;
inline constexpr float kIngameBarFieldOfView = 60.0f;

void RegisterIngameBarTemplates(Engine& engine);
// Builds the parts above below a bar object that may already carry its bar component (the scene
// makes the bars early and fills them last).
void BuildIngameBarParts(Engine& engine, GameObject& bar);

}  // namespace fw::game

#pragma once
// Every translation key the game looks up, with the placeholders its text must carry. The file
// assets/Translations.tsv must hold each of them, in every language, and nothing else: a key added
// to the game goes into this list and the file together.

#include <array>
#include <string_view>

namespace fw::test {

struct TranslationKey {
    std::string_view key;
    std::string_view placeholders;  // the format arguments the caller fills in, e.g. "{0}{1}"
};

inline constexpr TranslationKey kTranslationKeys[] = {
    // Credits sequence: the three people on the portrait loading menu, then the scrolling text.
    {"RudloTheModeller", ""},
    {"VemkoTheAllrounder", ""},
    {"KestiTheCoder", ""},
    {"Credits", ""},

    // Stage-start hints on the HUD.
    {"Message_YourChallengeBegins", ""},
    {"Message_VerticalTilt", ""},
    {"Message_HorizontalTilt", ""},
    {"Message_ViewControls", ""},
    {"Message_DrawBowSlowDown", ""},
    {"Message_CancelShot", ""},
    {"Message_Fox", ""},
    // The same hints as the mouse plays them (desktop controls), where the touch text would not fit.
    {"Message_VerticalTilt_Mouse", ""},
    {"Message_HorizontalTilt_Mouse", ""},
    {"Message_ViewControls_Mouse", ""},
    {"Message_CancelShot_Mouse", ""},

    // Result menus: {0} the player's score, {1} the opponent's; the total-score menu's {0} the total;
    // "HighScore" {0} the stored best.
    {"YourOpponentBeatYou", "{0}{1}"},
    {"YouWonThisRound", "{0}{1}"},
    {"YourAreVictorious", "{0}{1}"},
    {"YouHaveBeatenTheLastOpponent", "{0}{1}"},
    {"YouBeatTheMerryFive", "{0}"},
    {"NewHighScore", ""},
    {"HighScore", "{0}"},

    // Floating bonus texts of a hit: {0} the bonus points.
    {"DistanceBonus", "{0}"},
    {"SpeedBonus", "{0}"},

    // In-game bar: the label of the player's score.
    {"You", ""},

    // Command boards: a board's text key is its command's name. `None` never makes a board.
    {"Restart", ""},
    {"PlayAgain", ""},
    {"NewGame", ""},
    {"MainMenu", ""},
    {"Ok", ""},
    {"Resume", ""},  // also the title of the level choice
    {"Continue", ""},
    {"LeftHanded", ""},   // also the off face of the handedness switch
    {"RightHanded", ""},  // also the on face of the handedness switch
    {"Back", ""},
    {"ShowQuitYesNo", ""},
    {"Quit", ""},
    {"ViewControls", ""},  // also the title of the view-control menu
    {"UpdateViewControls", ""},
    {"CalibrateMenu", ""},
    {"CalibratePosition", ""},
    {"ResetCalibration", ""},
    {"Cancel", ""},
    {"Settings", ""},  // also the title of the settings menu
    {"Later", ""},
    {"Never", ""},
    {"SkipMenusAndContinue", ""},
    {"About", ""},
    {"Scores", ""},
    {"ShowFingerControlTutorial1", ""},
    {"ShowFingerControlTutorial2", ""},
    {"Tutorial", ""},
    {"WilburTheNovice", ""},  // the opponents: level choice and loading menu
    {"BjornTheMighty", ""},
    {"FitzroyTheSwift", ""},
    {"AlbertTheAccurate", ""},
    {"LeonardTheAble", ""},

    // Titles and texts of the game-flow menus.
    {"Fletchwin", ""},
    {"Pause", ""},
    {"Quit?", ""},
    {"LeftOrRight", ""},
    {"Score", ""},
    {"AskForReviewTitle", ""},
    {"AskForReviewMessage", ""},

    // Settings and view-control switches (on face / off face), calibration menus.
    {"VibrationOn", ""},
    {"VibrationOff", ""},
    {"SoundOn", ""},
    {"SoundOff", ""},
    {"MusicOn", ""},
    {"MusicOff", ""},
    {"AimTrailOn", ""},   // the aim trail switch, last on the settings menu
    {"AimTrailOff", ""},
    {"BatteryModeOn", ""},  // the battery switch (30 frames a second), after the aim trail
    {"BatteryModeOff", ""},
    {"tiltControl", ""},
    {"fingerControl", ""},
    {"sensitivityLow", ""},
    {"sensitivityHigh", ""},
    {"horizTiltReversed", ""},
    {"horizTiltNotReversed", ""},
    {"vertTiltReversed", ""},
    {"vertTiltNotReversed", ""},
    {"CalibrateInstructions", ""},
    {"Title", ""},  // the confirmation boards are made with it, then get their own text
    {"CalibrationConfirmed", ""},
    {"CalibrationResetConfirmed", ""},

    // Tutorial film, messages (title, text; the mouse's and finger aiming's wordings), tips and the
    // finger-control pages.
    {"HowToShoot", ""},
    {"HowToShoot_Mouse", ""},
    {"ShootTheDeer", ""},
    {"TryToHitTheDeerTarget", ""},
    {"TryToHitTheDeerTarget_Mouse", ""},
    {"YouHitIt!", ""},
    {"KeepShootingTheDeerUntilItFlapsBack", ""},
    {"WellDone!", ""},
    {"YouTookDownTheFirstTarget", ""},
    {"YouTookDownTheFirstTarget_Mouse", ""},
    {"YouTookDownTheFirstTarget_Finger", ""},
    {"Excellent!", ""},
    {"TiltTheDeviceUpAndToTheRight", ""},
    {"TiltTheDeviceUpAndToTheRight_Mouse", ""},
    {"TiltTheDeviceUpAndToTheRight_Finger", ""},
    {"Congrats!", ""},
    {"YouHaveCompletedTheTutorial", ""},
    {"KeepTargetUp", ""},
    {"FingerControlAlternative", ""},
    {"FingerControlTitle", ""},
    {"FingerControlTutorial1", ""},
    {"FingerControlTutorial2", ""},

    // Loading menus.
    {"Loading", ""},
};

inline constexpr std::array<std::string_view, 4> kTranslationLanguages = {"English", "German", "French", "Spanish"};

}  // namespace fw::test

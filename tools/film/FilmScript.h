#pragma once
// The film that teaches the bow, frame by frame: where the two fingers are on the phone's screen. One
// finger holds the bow, a second lands beside it, draws the string back towards the corner and lets
// go; the arrow flies and the bow finger lifts. The left-handed film is the mirror image.
//
// The film runs at ten frames a second over three sheets of 16 frames. The right-handed film shows the
// sheets "Shooting3", "Shooting2", "Shooting1" in that order, the left-handed one "ShootingL1",
// "ShootingL2", "ShootingL3", so frame 0 of the right-handed film is on "Shooting3".

#include <array>
#include <string>

#include "platform/Math.h"

namespace fw::film {

inline constexpr int kFramesPerSheet = 16;
inline constexpr int kSheets = 3;
inline constexpr int kFilmFrames = kFramesPerSheet * kSheets;
inline constexpr int kStepsPerFrame = 6;  // game frames of 1/60 s in one film frame of 0.1 s

// A finger on the game's screen: its place in fractions of the screen from the bottom-left.
struct FingerPose {
    bool down = false;
    Vector2 at{0, 0};
    bool operator==(const FingerPose&) const = default;
};

// Both fingers at one film frame.
struct FilmMoment {
    FingerPose bow;     // the first finger: holds the bow
    FingerPose string;  // the second: draws the string and lets go
};

// The script's key frames (film frames). Every sheet shows both fingers on the glass in some frame:
// the aim is held into the third sheet before the string finger lets go.
inline constexpr int kBowDownFrame = 2;
inline constexpr int kStringDownFrame = 6;
inline constexpr int kDrawFrames = 10;       // the string comes back over a second
inline constexpr int kReleaseFrame = 34;     // the string finger lifts: the shot
inline constexpr int kBowUpFrame = 44;

FilmMoment MomentAt(int frame, bool rightHanded);

// The sheet (asset name below "VideoTextures/") that holds film frame `frame`, and its cell there.
std::string SheetName(int sheet, bool rightHanded);  // sheet 0..2 in the order the film shows them
int SheetOfFrame(int frame);
int CellOfFrame(int frame);

}  // namespace fw::film

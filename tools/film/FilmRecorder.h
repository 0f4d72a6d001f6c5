#pragma once
// Films the shot in the game itself: a duel at Wilbur's meadow, drawn by the game's GL renderer into an
// offscreen window, with the two fingers of the film's script played as touches, one picture every
// tenth of a second. Everything runs on a fixed frame time from a fixed random seed, so the same build
// films the same frames.

#include <array>
#include <string>

#include "tools/art/Pictures.h"
#include "tools/film/FilmScript.h"

namespace fw::film {

struct Film {
    std::array<art::Picture, kSheets> sheets;  // in the order the film shows them
    int shots = 0;                             // arrows the player shot while filming
};

// False, with the reason in error, when the game cannot be drawn here or the shot did not fly. With
// fewer frames than the whole film (a quick check), only those are filmed and the shot is not asked for.
bool RecordFilm(bool rightHanded, Film& film, std::string& error, int frames = kFilmFrames);

}  // namespace fw::film

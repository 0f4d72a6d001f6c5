#pragma once
// Bird song for the ranges: chirps, whistled phrases, trills and a distant two-note call, scattered
// over a stretch of time at random places left and right, nearer or farther.

#include "Buffer.h"

namespace fw::audio {

// A stereo layer `seconds` long plus a ring-out; `density` is about the number of calls per ten seconds.
Buffer RenderBirds(int rate, double seconds, double density, unsigned seed);
// A soft meadow bed (a breath of air in the grass) for the bird song heard without music.
Buffer RenderMeadowBed(int rate, double seconds, unsigned seed);

}  // namespace fw::audio

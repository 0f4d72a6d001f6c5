#pragma once
// Whole-buffer steps shared by the generators: room, gain staging, edges and loop folding.

#include <cstddef>

#include "Buffer.h"

namespace fw::audio {

// Adds a little room. With loop set, the buffer is treated as one period of an endless signal: the
// room is run over it twice and the second pass kept, so its tail wraps into the start.
void ApplyRoom(Buffer& b, double wet, double size, double damping, bool loop);

// Largest absolute sample.
float Peak(const Buffer& b);
// Scales so that the largest sample sits at the given level (dBFS).
void NormalisePeak(Buffer& b, double peakDb);
// A memoryless soft knee above `knee`: no sample leaves ±ceiling. Memoryless, so it keeps a loop seamless.
void SoftLimit(Buffer& b, float knee, float ceiling);
// Short fades at the ends of a one-shot clip, so it starts and stops without a click.
void FadeEdges(Buffer& b, double inSeconds, double outSeconds);
// Cuts a one-shot's tail where it has fallen below `floorDb` under its peak, ending on a short fade.
void TrimTail(Buffer& b, double floorDb);
// Folds everything after `loopFrames` back onto the start (tails of notes that ring over the loop
// point continue at the beginning) and cuts the buffer to one period.
void FoldLoop(Buffer& b, std::size_t loopFrames);
// Makes a seamless loop of `loopFrames` from a longer render: the part after the loop point is
// cross-faded (equal power) into the first `fadeFrames`, so the end runs on into the start.
void CrossfadeLoop(Buffer& b, std::size_t loopFrames, std::size_t fadeFrames);
// The largest sample-to-sample step inside the clip, and the step from its last frame to its first.
float LargestStep(const Buffer& b);
float SeamStep(const Buffer& b);

}  // namespace fw::audio

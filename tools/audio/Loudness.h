#pragma once
// Integrated loudness in LUFS after the usual broadcast recipe: K-weighting (a +4 dB high shelf near
// 1.7 kHz and a 38 Hz high-pass), mean square per channel over 400 ms blocks with 75 % overlap, an
// absolute gate at -70 LUFS and a relative gate 10 LU below the mean of the blocks that passed it.
// A clip shorter than one block is measured as one block of its own length.

#include "Buffer.h"

namespace fw::audio {

double IntegratedLoudness(const Buffer& b);

}  // namespace fw::audio

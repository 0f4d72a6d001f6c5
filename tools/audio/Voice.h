#pragma once
// Finishing a spoken line from the speech synthesiser: trimmed, faded, levelled and encoded.

#include <string>

namespace fw::audio {

// Lines are levelled by loudness, so that the five voices and their lines sound equally loud; the
// loudest syllables are rounded off below -3 dBFS.
constexpr double kVoiceLufs = -18.0;
constexpr double kVoicePeakDb = -3.0;

void FinishVoice(const std::string& inWav, const std::string& outOgg);

}  // namespace fw::audio

#pragma once
// The band: a plucked string (Karplus-Strong), a flute, a soft drone, a frame drum, a shaker and a
// wood block. Each renders one note into a mono signal that the song mixes and pans.

#include <vector>

#include "Rng.h"
#include "Score.h"

namespace fw::audio {

class Instruments {
public:
    Instruments(int rate, std::uint64_t seed) : rate_(rate), rng_(seed) {}

    // One note of `voice`: held for `seconds`, then released; the result includes the ring-out.
    std::vector<float> Render(const ScoreVoice& voice, int midi, double seconds, double velocity);

private:
    std::vector<float> Pluck(const ScoreVoice& v, double freq, double seconds, double velocity);
    std::vector<float> Flute(const ScoreVoice& v, double freq, double seconds, double velocity);
    std::vector<float> Drone(const ScoreVoice& v, double freq, double seconds, double velocity);
    std::vector<float> Drum(const ScoreVoice& v, double velocity);
    std::vector<float> Shaker(const ScoreVoice& v, double velocity);
    std::vector<float> Block(const ScoreVoice& v, double velocity);

    int rate_;
    Rng rng_;
};

}  // namespace fw::audio

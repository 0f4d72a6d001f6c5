#pragma once
// A small room: four damped comb filters in parallel and two all-passes in series (Schroeder's
// layout). Short and dry by design: effects get "a little room", music a bit more.

#include <vector>

namespace fw::audio {

class Reverb {
public:
    // size scales the delay lengths (1 = a small wooden room, ~0.4 s tail); damping 0..1 dulls the tail;
    // spread offsets the delays so that two instances give a stereo pair.
    Reverb(int rate, double size, double damping, int spread = 0);
    float Process(float x);

private:
    struct Line {
        std::vector<float> data;
        std::size_t pos = 0;
        float feedback = 0;
        float lowState = 0;
    };
    std::vector<Line> combs_;
    std::vector<Line> allpasses_;
    float damping_;
};

}  // namespace fw::audio

/*
 * Adds a wooden room's echoes to a signal, one sample at a time. The input feeds the combs side by
 * side, and their average then runs through the all-passes in turn. The output holds no dry
 * signal, so the caller mixes that in. The lines keep their state between calls, so separate
 * channels need separate instances.
 */
#include "Reverb.h"

#include <cmath>

namespace fw::audio {

Reverb::Reverb(int rate, double size, double damping, int spread) : damping_(static_cast<float>(damping)) {
    // Mutually prime delays in milliseconds, so the echoes do not pile up into a tone.
    const double combMs[] = {29.7, 37.1, 41.1, 43.7};
    const double allpassMs[] = {5.0, 1.7};
    for (double ms : combMs) {
        Line l;
        l.data.assign(static_cast<std::size_t>(ms * size * rate / 1000.0) + static_cast<std::size_t>(spread) + 1, 0.0f);
        // Each comb decays by 60 dB in about 0.45 s × size.
        double rt = 0.45 * size;
        // Size cancels out here: the 29.7 ms comb gets about 0.63 and the 43.7 ms comb about 0.51
        // in any room.
        l.feedback = static_cast<float>(std::pow(10.0, -3.0 * (ms * size / 1000.0) / rt));
        combs_.push_back(std::move(l));
    }
    for (double ms : allpassMs) {
        Line l;
        l.data.assign(static_cast<std::size_t>(ms * rate / 1000.0) + static_cast<std::size_t>(spread / 3) + 1, 0.0f);
        l.feedback = 0.5f;
        allpasses_.push_back(std::move(l));
    }
}

float Reverb::Process(float x) {
    float sum = 0;
    for (Line& c : combs_) {
        float out = c.data[c.pos];
        c.lowState = out * (1 - damping_) + c.lowState * damping_;
        c.data[c.pos] = x + c.lowState * c.feedback;
        c.pos = (c.pos + 1) % c.data.size();
        sum += out;
    }
    float y = sum * 0.25f;
    for (Line& a : allpasses_) {
        float buf = a.data[a.pos];
        float out = -y + buf;
        a.data[a.pos] = y + buf * a.feedback;
        a.pos = (a.pos + 1) % a.data.size();
        y = out;
    }
    return y;
}

}  // namespace fw::audio

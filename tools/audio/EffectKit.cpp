/*
 * Synthesises and filters mono signals that the effect recipes layer together. Noise and Strike
 * make raw material, Resonate and the filters colour it, and MixInto adds the layers at their
 * times. The generator behind Noise is shared state, so the order of calls on one kit decides what
 * each of them draws.
 */
#include "EffectKit.h"

#include <cmath>
#include <numbers>

#include "Biquad.h"

namespace fw::audio {

double EffectKit::Env(double t, double attack, double decay) {
    if (t < 0) return 0;
    // The decay already runs during the attack, so the peak stays under 1: attack 0.01 and decay
    // 0.2 give about 0.71 at t = 0.01.
    double a = attack > 0 ? std::fmin(1.0, t / attack) : 1.0;
    return a * std::exp(-6.907755 * t / decay);  // ln(1000): -60 dB at t = decay
}

Signal EffectKit::Noise(double seconds, const std::function<double(double)>& env) {
    Signal s(FramesOf(seconds));
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = rng_.Noise() * static_cast<float>(env(static_cast<double>(i) / rate_));
    return s;
}

Signal EffectKit::Resonate(const Signal& exciter, const std::vector<Mode>& modes) const {
    double longest = 0;
    for (const Mode& m : modes) longest = std::fmax(longest, m.decay);
    // The output outlasts the exciter by the longest decay, so each mode has room to fall by 60
    // dB.
    Signal out(exciter.size() + FramesOf(longest), 0.0f);
    for (const Mode& m : modes) {
        // Modes close to half the sample rate are left out; at 44100 Hz the limit is 19845 Hz.
        if (m.freq >= rate_ * 0.45) continue;
        // The pole radius whose power reaches 0.001 after decay seconds: 0.14 s at 44100 Hz is
        // 6174 samples, so r is about 0.99888.
        double r = std::exp(-6.907755 / (m.decay * rate_));
        double w = 2.0 * std::numbers::pi * m.freq / rate_;
        double c1 = 2.0 * r * std::cos(w), c2 = -r * r;
        // Scale so that modes of any frequency and decay sound at their given level.
        double norm = m.level * (1.0 - r) * 4.0;
        double y1 = 0, y2 = 0;
        for (std::size_t i = 0; i < out.size(); ++i) {
            double x = i < exciter.size() ? exciter[i] : 0.0;
            double y = c1 * y1 + c2 * y2 + x * norm;
            y2 = y1;
            y1 = y;
            out[i] += static_cast<float>(y);
        }
    }
    return out;
}

Signal EffectKit::SweepBand(const Signal& in, const std::function<double(double)>& centre, double q) const {
    Signal out(in.size());
    Biquad f = Biquad::BandPass(rate_, centre(0), q);
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (i % 32 == 0) {
            // Re-design every 32 samples; the filter state carries over, so the sweep stays smooth.
            f.TakeCoefficients(Biquad::BandPass(rate_, centre(static_cast<double>(i) / rate_), q));
        }
        out[i] = f.Process(in[i]);
    }
    return out;
}

Signal EffectKit::LowPass(const Signal& in, double freq) const {
    Biquad a = Biquad::LowPass(rate_, freq), b = Biquad::LowPass(rate_, freq);
    Signal out(in.size());
    // Two equal sections in series double the slope of one.
    for (std::size_t i = 0; i < in.size(); ++i) out[i] = b.Process(a.Process(in[i]));
    return out;
}

Signal EffectKit::HighPass(const Signal& in, double freq) const {
    Biquad a = Biquad::HighPass(rate_, freq), b = Biquad::HighPass(rate_, freq);
    Signal out(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) out[i] = b.Process(a.Process(in[i]));
    return out;
}

Signal EffectKit::Tone(double seconds, const std::function<double(double)>& freq,
                       const std::function<double(double)>& env, double harmonics) const {
    Signal s(FramesOf(seconds));
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / rate_;
        // Summing the phase step by step keeps the wave continuous while freq(t) moves; sin(2πft)
        // with a changing f would sound at the wrong pitch.
        phase += 2.0 * std::numbers::pi * freq(t) / rate_;
        double v = std::sin(phase) + harmonics * (0.5 * std::sin(2 * phase) + 0.25 * std::sin(3 * phase));
        s[i] = static_cast<float>(v * env(t));
    }
    return s;
}

Signal EffectKit::Strike(double hardness, double seconds) {
    Signal s = Noise(seconds, [&](double t) { return 1.0 - t / seconds; });
    // Hardness sets the brightness: 0 cuts at 800 Hz, 0.8 at 8000 Hz and 1 at 9800 Hz.
    return LowPass(s, 800.0 + 9000.0 * hardness);
}

void EffectKit::MixInto(Signal& out, const Signal& in, double at, double gain) const {
    std::size_t start = FramesOf(at);
    // Growth is filled with silence, so a layer may start past the present end of the signal.
    if (out.size() < start + in.size()) out.resize(start + in.size(), 0.0f);
    for (std::size_t i = 0; i < in.size(); ++i) out[start + i] += static_cast<float>(in[i] * gain);
}

}  // namespace fw::audio

#include "Instruments.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Biquad.h"

namespace fw::audio {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

double MidiToHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

}  // namespace

std::vector<float> Instruments::Render(const ScoreVoice& v, int midi, double seconds, double velocity) {
    double f = MidiToHz(midi);
    if (v.kind == "pluck") return Pluck(v, f, seconds, velocity);
    if (v.kind == "flute") return Flute(v, f, seconds, velocity);
    if (v.kind == "drone") return Drone(v, f, seconds, velocity);
    if (v.kind == "drum") return Drum(v, velocity);
    if (v.kind == "shaker") return Shaker(v, velocity);
    return Block(v, velocity);
}

// Karplus-Strong: a burst of noise circulating in a delay line one period long, each pass averaged
// (which dulls it as a real string does) and slightly damped. After the note's length the string is
// touched: the damping grows so it dies within `release` seconds.
std::vector<float> Instruments::Pluck(const ScoreVoice& v, double freq, double seconds, double velocity) {
    double tone = v.Param("tone", 0.5), decay = v.Param("decay", 2.0), release = v.Param("release", 0.4);
    double period = rate_ / freq;
    auto delay = static_cast<std::size_t>(std::floor(period - 0.5));
    double frac = period - 0.5 - static_cast<double>(delay);
    double apC = (1.0 - frac) / (1.0 + frac);  // all-pass for the fractional part: in tune at any pitch
    std::vector<float> line(delay);
    // The pluck: noise, low-passed by the tone setting, with the pick's comb (plucked near the bridge).
    double lp = 0, alpha = 0.1 + 0.6 * tone;
    for (float& s : line) {
        lp += alpha * (rng_.Noise() - lp);
        s = static_cast<float>(lp);
    }
    std::size_t pick = std::max<std::size_t>(1, delay / 7);
    for (std::size_t i = line.size(); i-- > pick;) line[i] -= 0.8f * line[i - pick];
    double mean = 0;
    for (float s : line) mean += s;
    mean /= static_cast<double>(line.size());
    for (float& s : line) s = static_cast<float>(s - mean);

    double held = std::pow(0.001, 1.0 / (freq * decay));
    double touched = std::pow(0.001, 1.0 / (freq * release));
    auto total = static_cast<std::size_t>((seconds + release) * rate_);
    std::vector<float> out(total);
    std::size_t pos = 0;
    double prev = 0, apIn = 0, apOut = 0;
    auto holdFrames = static_cast<std::size_t>(seconds * rate_);
    for (std::size_t i = 0; i < total; ++i) {
        double x = line[pos];
        double g = i < holdFrames ? held : touched;
        double avg = g * (0.5 * (x + prev));
        prev = x;
        double y = apC * avg + apIn - apC * apOut;  // first-order all-pass
        apIn = avg;
        apOut = y;
        line[pos] = static_cast<float>(y);
        pos = (pos + 1) % line.size();
        out[i] = static_cast<float>(x * velocity * 0.6);
    }
    // A very short fade at the very end, so that a cut tail never clicks.
    for (std::size_t i = 0; i < std::min<std::size_t>(64, total); ++i) out[total - 1 - i] *= static_cast<float>(i) / 64.0f;
    return out;
}

// A flute: a soft fundamental with a little second and third harmonic, breath noise around the note,
// a chiff at the start and a vibrato that grows in after a quarter second.
std::vector<float> Instruments::Flute(const ScoreVoice& v, double freq, double seconds, double velocity) {
    double attack = v.Param("attack", 0.06), release = v.Param("release", 0.15), breath = v.Param("breath", 0.08);
    auto total = static_cast<std::size_t>((seconds + release) * rate_);
    std::vector<float> out(total);
    Biquad air = Biquad::BandPass(rate_, freq * 2.0, 1.5);
    double phase = 0, vibPhase = rng_.Range(0, kTwoPi);
    for (std::size_t i = 0; i < total; ++i) {
        double t = static_cast<double>(i) / rate_;
        double env = std::fmin(1.0, t / attack);
        if (t > seconds) env *= std::fmax(0.0, 1.0 - (t - seconds) / release);
        double vib = 0.004 * std::fmin(1.0, std::fmax(0.0, (t - 0.25) / 0.3)) * std::sin(vibPhase);
        vibPhase += kTwoPi * 5.2 / rate_;
        phase += kTwoPi * freq * (1.0 + vib) / rate_;
        double body = std::sin(phase) + 0.22 * std::sin(2 * phase) + 0.08 * std::sin(3 * phase);
        double chiff = std::exp(-t / 0.03) * 0.5;
        double noise = air.Process(rng_.Noise()) * (breath + chiff);
        out[i] = static_cast<float>((body * 0.5 + noise) * env * velocity);
    }
    return out;
}

// A drone: a few slowly beating partials that swell in and fade away (a bowed or reed-like bed).
std::vector<float> Instruments::Drone(const ScoreVoice& v, double freq, double seconds, double velocity) {
    double attack = v.Param("attack", 0.8), release = v.Param("release", 1.2);
    auto total = static_cast<std::size_t>((seconds + release) * rate_);
    std::vector<float> out(total);
    const double partials[][2] = {{1.0, 1.0}, {2.0, 0.35}, {3.0, 0.15}, {1.003, 0.6}};
    double phase[4] = {0, 0, 0, 0};
    for (std::size_t i = 0; i < total; ++i) {
        double t = static_cast<double>(i) / rate_;
        double env = 0.5 - 0.5 * std::cos(std::numbers::pi * std::fmin(1.0, t / attack));
        if (t > seconds) env *= 0.5 + 0.5 * std::cos(std::numbers::pi * std::fmin(1.0, (t - seconds) / release));
        double s = 0;
        for (int p = 0; p < 4; ++p) {
            phase[p] += kTwoPi * freq * partials[p][0] / rate_;
            s += std::sin(phase[p]) * partials[p][1];
        }
        out[i] = static_cast<float>(s * 0.3 * env * velocity);
    }
    return out;
}

// A frame drum: a pitch-dropping low sine for the skin and a short low-passed slap.
std::vector<float> Instruments::Drum(const ScoreVoice& v, double velocity) {
    double pitch = v.Param("pitch", 85), decay = v.Param("decay", 0.35);
    auto total = static_cast<std::size_t>((decay + 0.05) * rate_);
    std::vector<float> out(total);
    Biquad slap = Biquad::LowPass(rate_, 700);
    double phase = 0;
    for (std::size_t i = 0; i < total; ++i) {
        double t = static_cast<double>(i) / rate_;
        double f = pitch * (1.0 + 0.7 * std::exp(-t / 0.03));
        phase += kTwoPi * f / rate_;
        double skin = std::sin(phase) * std::exp(-6.9 * t / decay) * std::fmin(1.0, t / 0.002);
        double hit = slap.Process(rng_.Noise()) * std::exp(-t / 0.015);
        out[i] = static_cast<float>((skin * 0.8 + hit * 0.5) * velocity);
    }
    return out;
}

std::vector<float> Instruments::Shaker(const ScoreVoice& v, double velocity) {
    double length = v.Param("length", 0.08);
    auto total = static_cast<std::size_t>((length + 0.02) * rate_);
    std::vector<float> out(total);
    Biquad a = Biquad::HighPass(rate_, 5000), b = Biquad::HighPass(rate_, 5000);
    for (std::size_t i = 0; i < total; ++i) {
        double t = static_cast<double>(i) / rate_;
        double env = std::fmin(1.0, t / 0.012) * std::exp(-t / (length * 0.4));
        out[i] = static_cast<float>(b.Process(a.Process(rng_.Noise())) * env * velocity);
    }
    return out;
}

// A wood block: two damped modes struck by a click.
std::vector<float> Instruments::Block(const ScoreVoice& v, double velocity) {
    double pitch = v.Param("pitch", 1100);
    auto total = static_cast<std::size_t>(0.12 * rate_);
    std::vector<float> out(total);
    for (std::size_t i = 0; i < total; ++i) {
        double t = static_cast<double>(i) / rate_;
        double s = std::sin(kTwoPi * pitch * t) * std::exp(-t / 0.018) + 0.5 * std::sin(kTwoPi * pitch * 2.73 * t) * std::exp(-t / 0.01);
        out[i] = static_cast<float>(s * velocity * std::fmin(1.0, t / 0.0005));
    }
    return out;
}

}  // namespace fw::audio

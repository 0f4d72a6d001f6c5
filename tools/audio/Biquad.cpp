/*
 * Turns a sample rate, a frequency and a sharpness or gain into the coefficients that Process runs
 * on. Each shape gets its angle from Omega, fills a Raw and passes it through Normalised. The
 * results start with cleared state, so a running filter should take them over with
 * TakeCoefficients.
 */
#include "Biquad.h"

#include <cmath>
#include <numbers>

namespace fw::audio {
namespace {

struct Raw {
    double b0, b1, b2, a0, a1, a2;
};

// Process has no a0 term and assumes it is 1, hence the division of the other five by it.
Biquad Normalised(const Raw& r) {
    return Biquad::FromCoefficients(r.b0 / r.a0, r.b1 / r.a0, r.b2 / r.a0, r.a1 / r.a0, r.a2 / r.a0);
}

// Radians per sample: at a rate of 48000, 12000 Hz gives pi/2, and anything above 21600 Hz counts
// as 21600.
double Omega(double rate, double freq) {
    // Keep the centre below Nyquist so that a sweep cannot blow the filter up.
    double f = std::fmin(freq, rate * 0.45);
    return 2.0 * std::numbers::pi * f / rate;
}

}  // namespace

Biquad Biquad::FromCoefficients(double b0, double b1, double b2, double a1, double a2) {
    return Biquad(b0, b1, b2, a1, a2);
}

Biquad Biquad::LowPass(double rate, double freq, double q) {
    // A higher q makes alpha smaller and the response at the corner sharper; q must not be zero.
    double w = Omega(rate, freq), c = std::cos(w), alpha = std::sin(w) / (2 * q);
    return Normalised({(1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha});
}

Biquad Biquad::HighPass(double rate, double freq, double q) {
    double w = Omega(rate, freq), c = std::cos(w), alpha = std::sin(w) / (2 * q);
    return Normalised({(1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha});
}

Biquad Biquad::BandPass(double rate, double freq, double q) {
    double w = Omega(rate, freq), c = std::cos(w), alpha = std::sin(w) / (2 * q);
    // The outer terms cancel at zero frequency and at Nyquist, so both ends are silenced.
    return Normalised({alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha});
}

Biquad Biquad::Peak(double rate, double freq, double q, double gainDb) {
    // Divided by 40, not 20, because the factor acts twice: the centre gain is a squared. For 12
    // dB a is about 2 and the gain about 4; 0 dB leaves the signal unchanged.
    double a = std::pow(10.0, gainDb / 40.0);
    double w = Omega(rate, freq), c = std::cos(w), alpha = std::sin(w) / (2 * q);
    return Normalised({1 + alpha * a, -2 * c, 1 - alpha * a, 1 + alpha / a, -2 * c, 1 - alpha / a});
}

Biquad Biquad::HighShelf(double rate, double freq, double gainDb) {
    double a = std::pow(10.0, gainDb / 40.0);
    double w = Omega(rate, freq), c = std::cos(w), s = std::sin(w);
    // Evaluated left to right, so the last root multiplies: the result is sqrt(2a) * s.
    double beta = 2 * std::sqrt(a) * s / 2 * std::sqrt(2.0);  // shelf slope 1
    return Normalised({a * ((a + 1) + (a - 1) * c + beta), -2 * a * ((a - 1) + (a + 1) * c),
                       a * ((a + 1) + (a - 1) * c - beta), (a + 1) - (a - 1) * c + beta,
                       2 * ((a - 1) - (a + 1) * c), (a + 1) - (a - 1) * c - beta});
}

// Mirror of HighShelf: the gain of a squared applies at the bottom, and the top passes at 1.
Biquad Biquad::LowShelf(double rate, double freq, double gainDb) {
    double a = std::pow(10.0, gainDb / 40.0);
    double w = Omega(rate, freq), c = std::cos(w), s = std::sin(w);
    double beta = 2 * std::sqrt(a) * s / 2 * std::sqrt(2.0);
    return Normalised({a * ((a + 1) - (a - 1) * c + beta), 2 * a * ((a - 1) - (a + 1) * c),
                       a * ((a + 1) - (a - 1) * c - beta), (a + 1) + (a - 1) * c + beta,
                       -2 * ((a - 1) + (a + 1) * c), (a + 1) + (a - 1) * c - beta});
}

}  // namespace fw::audio

#pragma once
// One second-order filter section (the usual cookbook shapes), run sample by sample.

namespace fw::audio {

class Biquad {
public:
    static Biquad LowPass(double rate, double freq, double q = 0.7071);
    static Biquad HighPass(double rate, double freq, double q = 0.7071);
    static Biquad BandPass(double rate, double freq, double q);  // 0 dB at the centre
    static Biquad Peak(double rate, double freq, double q, double gainDb);
    static Biquad HighShelf(double rate, double freq, double gainDb);
    static Biquad LowShelf(double rate, double freq, double gainDb);
    static Biquad FromCoefficients(double b0, double b1, double b2, double a1, double a2);

    float Process(float x) {
        double y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return static_cast<float>(y);
    }
    void Reset() { z1_ = z2_ = 0.0; }
    // Takes another section's shape but keeps this one's state: a filter swept without clicks.
    void TakeCoefficients(const Biquad& o) {
        double z1 = z1_, z2 = z2_;
        *this = o;
        z1_ = z1;
        z2_ = z2;
    }

private:
    Biquad() = default;
    Biquad(double b0, double b1, double b2, double a1, double a2) : b0_(b0), b1_(b1), b2_(b2), a1_(a1), a2_(a2) {}

    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double z1_ = 0, z2_ = 0;
};

}  // namespace fw::audio

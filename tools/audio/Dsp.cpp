/*
 * Works on whole buffers in place: adds room, sets levels, shapes the edges and closes loops. The
 * functions share no state, so the caller's order decides the result. A loop is cut to one period
 * by FoldLoop or CrossfadeLoop before ApplyRoom runs with loop set, while a one-shot gets its room
 * first and is then trimmed.
 */
#include "Dsp.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Reverb.h"

namespace fw::audio {

void ApplyRoom(Buffer& b, double wet, double size, double damping, bool loop) {
    std::size_t frames = b.Frames();
    for (int ch = 0; ch < b.channels; ++ch) {
        Reverb room(b.rate, size, damping, ch * 23);
        std::vector<float> dry(frames);
        for (std::size_t i = 0; i < frames; ++i) dry[i] = b.At(i, ch);
        // The first pass discards its output and only charges the reverb, so the kept pass starts
        // with the tail of the period before it.
        if (loop) {
            for (std::size_t i = 0; i < frames; ++i) room.Process(dry[i]);
        }
        for (std::size_t i = 0; i < frames; ++i) {
            b.At(i, ch) = dry[i] * static_cast<float>(1.0 - wet * 0.5) + room.Process(dry[i]) * static_cast<float>(wet);
        }
    }
}

float Peak(const Buffer& b) {
    float p = 0;
    for (float s : b.samples) p = std::max(p, std::fabs(s));
    return p;
}

void NormalisePeak(Buffer& b, double peakDb) {
    float p = Peak(b);
    // A silent buffer has no peak to divide by and is left as it is.
    if (p <= 0) return;
    b.Scale(static_cast<float>(std::pow(10.0, peakDb / 20.0) / p));
}

void SoftLimit(Buffer& b, float knee, float ceiling) {
    float range = ceiling - knee;
    for (float& s : b.samples) {
        float a = std::fabs(s);
        if (a <= knee) continue;
        // tanh has slope 1 at zero, so the curve leaves the knee without a kink. With knee 0.8 and
        // ceiling 1.0, a sample of 1.0 gives over = 1 and comes out near 0.952.
        float over = (a - knee) / range;
        float shaped = knee + range * std::tanh(over);
        s = std::copysign(shaped, s);
    }
}

void FadeEdges(Buffer& b, double inSeconds, double outSeconds) {
    std::size_t frames = b.Frames();
    auto in = std::min(frames, static_cast<std::size_t>(inSeconds * b.rate));
    auto out = std::min(frames, static_cast<std::size_t>(outSeconds * b.rate));
    for (std::size_t i = 0; i < in; ++i) {
        float g = static_cast<float>(i) / static_cast<float>(in);
        for (int ch = 0; ch < b.channels; ++ch) b.At(i, ch) *= g;
    }
    for (std::size_t i = 0; i < out; ++i) {
        float g = static_cast<float>(i) / static_cast<float>(out);
        for (int ch = 0; ch < b.channels; ++ch) b.At(frames - 1 - i, ch) *= g;
    }
}

void TrimTail(Buffer& b, double floorDb) {
    float floor = Peak(b) * static_cast<float>(std::pow(10.0, floorDb / 20.0));
    std::size_t last = b.Frames();
    auto loud = [&](std::size_t i) {
        for (int ch = 0; ch < b.channels; ++ch) {
            if (std::fabs(b.At(i, ch)) > floor) return true;
        }
        return false;
    };
    while (last > 0 && !loud(last - 1)) --last;
    // Keeps 10 ms past the last loud frame, which is the stretch the closing fade covers, so the
    // loud part is not faded unless the buffer ends sooner.
    std::size_t keep = std::min(b.Frames(), last + static_cast<std::size_t>(0.01 * b.rate));
    b.samples.resize(keep * static_cast<std::size_t>(b.channels));
    FadeEdges(b, 0.0, 0.01);
}

void FoldLoop(Buffer& b, std::size_t loopFrames) {
    std::size_t frames = b.Frames();
    for (std::size_t i = loopFrames; i < frames; ++i) {
        // The modulo lets a tail longer than one period wrap repeatedly: with loopFrames 100,
        // frame 250 lands on frame 50.
        for (int ch = 0; ch < b.channels; ++ch) b.At(i % loopFrames, ch) += b.At(i, ch);
    }
    b.samples.resize(loopFrames * static_cast<std::size_t>(b.channels));
}

void CrossfadeLoop(Buffer& b, std::size_t loopFrames, std::size_t fadeFrames) {
    // The fade can't be longer than the material past the loop point; with none there, it shrinks
    // to nothing.
    fadeFrames = std::min(fadeFrames, b.Frames() - std::min(b.Frames(), loopFrames));
    for (std::size_t i = 0; i < fadeFrames; ++i) {
        // At the start the carried part dominates, so the loop's last frame is followed by its
        // natural successor.
        double x = (static_cast<double>(i) + 0.5) / static_cast<double>(fadeFrames) * 1.5707963267948966;
        auto keep = static_cast<float>(std::sin(x)), carry = static_cast<float>(std::cos(x));
        for (int ch = 0; ch < b.channels; ++ch) b.At(i, ch) = b.At(i, ch) * keep + b.At(loopFrames + i, ch) * carry;
    }
    b.samples.resize(loopFrames * static_cast<std::size_t>(b.channels));
}

float LargestStep(const Buffer& b) {
    float step = 0;
    for (std::size_t i = 1; i < b.Frames(); ++i) {
        for (int ch = 0; ch < b.channels; ++ch) step = std::max(step, std::fabs(b.At(i, ch) - b.At(i - 1, ch)));
    }
    return step;
}

float SeamStep(const Buffer& b) {
    float step = 0;
    if (b.Frames() < 2) return 0;
    for (int ch = 0; ch < b.channels; ++ch) step = std::max(step, std::fabs(b.At(0, ch) - b.At(b.Frames() - 1, ch)));
    return step;
}

}  // namespace fw::audio

#pragma once
// Times the physics world's steps: one probe system before the world and one after it; the second
// adds the time between them to a sum that the bench clears every frame.

#include <chrono>

#include "platform/Engine.h"

namespace fw::bench {

class PhysicsProbe final : public EngineSystem {
public:
    using Clock = std::chrono::steady_clock;

    PhysicsProbe(double& sumMicroseconds, Clock::time_point& opened, bool start)
        : sum_(sumMicroseconds), opened_(opened), start_(start) {}
    void FixedStep(Engine&, float) override {
        const auto now = Clock::now();
        if (start_) {
            opened_ = now;
        } else {
            sum_ += std::chrono::duration<double, std::micro>(now - opened_).count();
        }
    }

private:
    double& sum_;
    Clock::time_point& opened_;
    bool start_;
};

}  // namespace fw::bench

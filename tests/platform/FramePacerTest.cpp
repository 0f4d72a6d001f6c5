// The frame pacer's deadlines: one period apart while the frames keep up, whatever a sleep overshoots;
// afresh from the frame's start after a frame that ran long, after a pause, or at a new rate.
#include "platform/FramePacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace fw {
namespace {

using Clock = FramePacer::Clock;
using std::chrono::microseconds;

struct PaceCase {
    const char* what;
    int rate;
    std::vector<int> frameStarts;   // microseconds since the first frame began
    std::vector<int> deadlines;     // what the pacer answers for each, microseconds
};

class FramePacerTest : public ::testing::TestWithParam<PaceCase> {};

TEST_P(FramePacerTest, DeadlinesKeepTheBeat) {
    const PaceCase& c = GetParam();
    FramePacer pacer;
    const Clock::time_point zero = Clock::now();
    ASSERT_EQ(c.frameStarts.size(), c.deadlines.size());
    for (size_t i = 0; i < c.frameStarts.size(); ++i) {
        const Clock::time_point deadline = pacer.Deadline(zero + microseconds(c.frameStarts[i]), c.rate);
        EXPECT_NEAR(double(std::chrono::duration_cast<microseconds>(deadline - zero).count()), c.deadlines[i], 1.0)
            << c.what << ", frame " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pacing, FramePacerTest,
    ::testing::Values(
        // Woken exactly on time: 30 frames a second, 33,333 us apart.
        PaceCase{"on time", 30, {0, 33333, 66667, 100000}, {33333, 66667, 100000, 133333}},
        // Each sleep overshoots by 1.5 ms: the deadlines do not drift with it.
        PaceCase{"late wake-ups", 30, {0, 34833, 68167, 101500}, {33333, 66667, 100000, 133333}},
        // A frame that took 80 ms: the next deadline is one period after it began, not three short frames.
        PaceCase{"a long frame", 30, {0, 33333, 113333, 146667}, {33333, 66667, 146667, 180000}},
        // At 60 the periods halve.
        PaceCase{"sixty", 60, {0, 16667, 33333}, {16667, 33333, 50000}}));

TEST(FramePacerRateTest, ANewRateStartsAfreshFromTheFrame) {
    FramePacer pacer;
    const Clock::time_point zero = Clock::now();
    pacer.Deadline(zero, 60);
    const Clock::time_point next = pacer.Deadline(zero + microseconds(16667), 30);
    EXPECT_NEAR(double(std::chrono::duration_cast<microseconds>(next - zero).count()), 16667 + 33333, 1.0);
}

}  // namespace
}  // namespace fw

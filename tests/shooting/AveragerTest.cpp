/*
 * Checks the two sliding averages over vectors and plain numbers. Values go in one at a time, and
 * once the window given to the constructor is full the oldest makes room for the newest. An empty
 * window answers zero, whether it is new, cleared or of no length.
 */
#include <gtest/gtest.h>

#include "shooting/NumberAverager.h"
#include "shooting/VectorAverager.h"

namespace fw::shooting {
namespace {

TEST(VectorAverager, AveragesTheLastValuesOfItsWindow) {
    VectorAverager averager(2);
    EXPECT_EQ(averager.GetAverage(), Vector3(0, 0, 0));
    averager.AddVector({2, 0, 0});
    EXPECT_EQ(averager.GetAverage(), Vector3(2, 0, 0));
    averager.AddVector({0, 4, 0});
    EXPECT_EQ(averager.GetAverage(), Vector3(1, 2, 0));
    averager.AddVector({0, 0, 6});  // the first drops out
    EXPECT_EQ(averager.size(), 2);
    EXPECT_EQ(averager.GetAverage(), Vector3(0, 2, 3));
    averager.Clear();
    EXPECT_EQ(averager.size(), 0);
    EXPECT_EQ(averager.GetAverage(), Vector3(0, 0, 0));
    averager.AddVector({1, 1, 1});
    EXPECT_EQ(averager.GetAverage(), Vector3(1, 1, 1));
}

TEST(NumberAverager, SlidesItsWindowForMeanAndMinimum) {
    NumberAverager averager(3);
    EXPECT_EQ(averager.GetAverage(), 0.0f);
    EXPECT_EQ(averager.GetMinimum(), 0.0f);
    // The -1 leaves the window with the fifth value. The window is then 3, 7, 9, and the minimum
    // must rise from -1 to 3, which a minimum that is only ever lowered would miss.
    const float values[] = {5, -1, 3, 7, 9, 2};
    const float means[] = {5, 2, 7.0f / 3, 3, 19.0f / 3, 6};
    const float minima[] = {5, -1, -1, -1, 3, 2};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        averager.AddNumber(values[i]);
        EXPECT_EQ(averager.size(), std::min(i + 1, 3));
        EXPECT_FLOAT_EQ(averager.GetAverage(), means[i]);
        EXPECT_EQ(averager.GetMinimum(), minima[i]);
    }
    averager.Clear();
    EXPECT_EQ(averager.GetMinimum(), 0.0f);
}

TEST(NumberAverager, AWindowOfNothingHoldsNothing) {
    // A negative length is treated like zero: the added value is dropped, and the average is zero
    // instead of a division by an empty count.
    for (int length : {0, -3}) {
        NumberAverager numbers(length);
        numbers.AddNumber(4.0f);
        EXPECT_EQ(numbers.size(), 0);
        EXPECT_EQ(numbers.GetAverage(), 0.0f);
        VectorAverager vectors(length);
        vectors.AddVector({1, 2, 3});
        EXPECT_EQ(vectors.GetAverage(), Vector3(0, 0, 0));
    }
}

}  // namespace
}  // namespace fw::shooting

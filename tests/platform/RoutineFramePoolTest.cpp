// The memory of coroutine frames: freed frames reused by size, blocks added when one is full.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

#include "platform/RoutineFramePool.h"

namespace fw {
namespace {

TEST(RoutineFramePoolTest, AFreedFrameServesTheNextOfItsSize) {
    RoutineFramePool pool;
    void* first = pool.Allocate(100);
    void* other = pool.Allocate(300);
    pool.Release(first, 100);
    // Release must be given the size that was allocated, since size decides which later request
    // gets the frame back.
    EXPECT_EQ(pool.Allocate(120), first) << "100 and 120 bytes share a size class";
    EXPECT_NE(pool.Allocate(100), first) << "a frame in use is not handed out twice";
    pool.Release(other, 300);
    // 60 bytes would fit into the released 300-byte frame, but reuse stays within a class.
    EXPECT_NE(pool.Allocate(60), other) << "a smaller class does not take a bigger frame";
}

TEST(RoutineFramePoolTest, FramesBeyondTheFirstBlockKeepTheirContents) {
    RoutineFramePool pool;
    ASSERT_EQ(pool.blockCount(), 1u) << "the first block is made with the pool";
    constexpr size_t kBytes = 4000;
    constexpr int kFrames = 40;  // 40 frames of 4 KB: three blocks of 64 KB
    std::vector<unsigned char*> frames;
    for (int i = 0; i < kFrames; ++i) {
        auto* frame = static_cast<unsigned char*>(pool.Allocate(kBytes));
        // Each frame is filled with its own number, so a later frame that overlaps it would
        // overwrite bytes checked below.
        std::memset(frame, i, kBytes);
        frames.push_back(frame);
    }
    // A 64 KB block holds 16 frames of 4 KB, so 40 frames fill two blocks and half of a third.
    EXPECT_EQ(pool.blockCount(), 3u);
    for (int i = 0; i < kFrames; ++i) {
        EXPECT_EQ(frames[size_t(i)][0], i);
        EXPECT_EQ(frames[size_t(i)][kBytes - 1], i) << "frame " << i << " overlaps another";
    }
    for (unsigned char* frame : frames) pool.Release(frame, kBytes);
    // Asks for as many frames as were released, so the free ones suffice exactly.
    for (int i = 0; i < kFrames; ++i) pool.Allocate(kBytes);
    EXPECT_EQ(pool.blockCount(), 3u) << "freed frames are reused before a new block is cut";
}

TEST(RoutineFramePoolTest, FramesLargerThanTheLargestClassComeFromTheHeap) {
    RoutineFramePool pool;
    // One byte over the limit, the smallest request that no class can serve.
    void* big = pool.Allocate(RoutineFramePool::kLargestClass + 1);
    ASSERT_NE(big, nullptr);
    std::memset(big, 1, RoutineFramePool::kLargestClass + 1);
    // Still the block made with the pool: the large frame was not cut from a new one.
    EXPECT_EQ(pool.blockCount(), 1u);
    pool.Release(big, RoutineFramePool::kLargestClass + 1);  // the sanitizer build checks it goes back to the heap
}

}  // namespace
}  // namespace fw

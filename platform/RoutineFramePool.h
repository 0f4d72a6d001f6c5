#pragma once
// The memory of routines' coroutine frames. A frame comes from a free list of its size class, or is cut
// from the current block; a freed frame goes back to its list. So once the game has run a routine of a
// size, starting another of that size allocates nothing, and the first block (made with the pool, before
// any stage runs) holds a whole stage's routines. Frames larger than the largest class come from the heap.
// Routines run on the main thread only: the pool is not locked.

#include <cstddef>
#include <memory>
#include <vector>

namespace fw {

class RoutineFramePool {
public:
    static constexpr size_t kBlockBytes = 64 * 1024;
    static constexpr size_t kLargestClass = 4096;

    RoutineFramePool();
    RoutineFramePool(const RoutineFramePool&) = delete;
    RoutineFramePool& operator=(const RoutineFramePool&) = delete;

    void* Allocate(size_t bytes);
    // bytes: what was asked of Allocate.
    void Release(void* frame, size_t bytes) noexcept;
    size_t blockCount() const { return blocks_.size(); }

    // The pool every routine's frame comes from; made at the first routine and kept for the program's life.
    static RoutineFramePool& Shared();

private:
    static constexpr size_t kSmallestClass = 64;
    static constexpr size_t kClasses = 7;  // 64, 128, ... 4096 bytes
    static size_t ClassOf(size_t bytes);
    void AddBlock();

    struct FreeFrame {
        FreeFrame* next;
    };
    FreeFrame* free_[kClasses] = {};
    std::vector<std::unique_ptr<std::byte[]>> blocks_;
    std::byte* cursor_ = nullptr;  // the unused rest of the newest block
    size_t left_ = 0;
};

}  // namespace fw

/*
 * Hands out coroutine frames by size class, reusing released frames before cutting new ones from
 * the current block.
 */
#include "platform/RoutineFramePool.h"

#include <new>

namespace fw {

RoutineFramePool::RoutineFramePool() {
    blocks_.reserve(8);
    AddBlock();
}

RoutineFramePool& RoutineFramePool::Shared() {
    // Never destroyed: a routine may end while statics are torn down.
    static RoutineFramePool* pool = new RoutineFramePool();
    return *pool;
}

// Doubles from the smallest class until the request fits: 200 bytes passes 64 and 128, stops at
// 256 and gives index 2.
size_t RoutineFramePool::ClassOf(size_t bytes) {
    size_t index = 0;
    for (size_t size = kSmallestClass; size < bytes; size *= 2) ++index;
    return index;
}

void RoutineFramePool::AddBlock() {
    blocks_.push_back(std::make_unique<std::byte[]>(kBlockBytes));
    cursor_ = blocks_.back().get();
    left_ = kBlockBytes;
}

void* RoutineFramePool::Allocate(size_t bytes) {
    if (bytes > kLargestClass) return ::operator new(bytes);
    const size_t index = ClassOf(bytes);
    if (FreeFrame* frame = free_[index]) {
        free_[index] = frame->next;
        return frame;
    }
    const size_t size = kSmallestClass << index;
    if (left_ < size) AddBlock();  // the old block's rest is too small for this class: left unused
    void* frame = cursor_;
    cursor_ += size;
    left_ -= size;
    return frame;
}

void RoutineFramePool::Release(void* frame, size_t bytes) noexcept {
    if (!frame) return;
    if (bytes > kLargestClass) {
        ::operator delete(frame);
        return;
    }
    const size_t index = ClassOf(bytes);
    // The link to the next free frame is written into the released memory itself. Bytes must match
    // the allocation, or the frame joins the wrong class's list.
    free_[index] = new (frame) FreeFrame{free_[index]};
}

}  // namespace fw

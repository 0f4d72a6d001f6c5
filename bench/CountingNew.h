#pragma once
// Counts the allocations of the benchmark program that includes it (once, in its one source file):
// its global operator new is replaced by one that counts and calls malloc. While tracing is on, the
// call stack of each allocation is kept too (distinct stacks, counted), to say where they come from.

#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace fw::bench {
inline std::atomic<long> gAllocations{0};
inline long Allocations() { return gAllocations.load(std::memory_order_relaxed); }

// The stacks live in a fixed table so that recording one allocates nothing itself.
struct AllocationStack {
    void* frames[24];
    int depth;
    long count;
};
inline constexpr int kTracedStacks = 512;
inline AllocationStack gStacks[kTracedStacks];
inline std::atomic<bool> gTracing{false};
inline thread_local bool tInTrace = false;

inline AllocationStack gSavedStacks[kTracedStacks];

inline void TraceAllocations(bool on) { gTracing.store(on, std::memory_order_relaxed); }
// To drop what one frame recorded: save before it, restore after.
inline void SaveAllocationStacks() { std::copy(std::begin(gStacks), std::end(gStacks), gSavedStacks); }
inline void RestoreAllocationStacks() { std::copy(std::begin(gSavedStacks), std::end(gSavedStacks), gStacks); }

inline void RecordAllocation() {
    if (!gTracing.load(std::memory_order_relaxed) || tInTrace) return;
    tInTrace = true;
    AllocationStack s{};
    s.depth = backtrace(s.frames, 24);
    for (AllocationStack& slot : gStacks) {
        if (slot.count == 0) {
            slot = s;
            slot.count = 1;
            break;
        }
        if (slot.depth == s.depth && std::memcmp(slot.frames, s.frames, sizeof(void*) * std::size_t(s.depth)) == 0) {
            ++slot.count;
            break;
        }
    }
    tInTrace = false;
}

// Most frequent first; the frames as the executable's offsets, for addr2line -fCi -e <program>.
inline void PrintAllocationStacks(int most) {
    tInTrace = true;
    std::sort(std::begin(gStacks), std::end(gStacks),
              [](const AllocationStack& a, const AllocationStack& b) { return a.count > b.count; });
    for (int i = 0; i < most && i < kTracedStacks && gStacks[i].count > 0; ++i) {
        std::fprintf(stderr, "-- %ld allocations from:\n", gStacks[i].count);
        std::fflush(stderr);
        backtrace_symbols_fd(gStacks[i].frames + 1, gStacks[i].depth - 1, 2);
    }
    tInTrace = false;
}
}  // namespace fw::bench

// Replacing new and delete by malloc and free is sound; GCC cannot see that they pair up.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpragmas"
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    fw::bench::gAllocations.fetch_add(1, std::memory_order_relaxed);
    fw::bench::RecordAllocation();
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, std::align_val_t a) {
    fw::bench::gAllocations.fetch_add(1, std::memory_order_relaxed);
    fw::bench::RecordAllocation();
    const std::size_t align = std::max(std::size_t(a), sizeof(void*));
    if (void* p = std::aligned_alloc(align, (std::max<std::size_t>(n, 1) + align - 1) / align * align)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

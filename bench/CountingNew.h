#pragma once
// Counts the allocations of the benchmark program that includes it (once, in its one source file):
// its global operator new is replaced by one that counts and calls malloc.

#include <atomic>
#include <cstdlib>
#include <new>

namespace fw::bench {
inline std::atomic<long> gAllocations{0};
inline long Allocations() { return gAllocations.load(std::memory_order_relaxed); }
}  // namespace fw::bench

// Replacing new and delete by malloc and free is sound; GCC cannot see that they pair up.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpragmas"
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    fw::bench::gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

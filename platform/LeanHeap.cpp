#include "platform/LeanHeap.h"

#include <cstdlib>  // defines __GLIBC__ where it is the C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace fw {

void KeepHeapLean() {
#if defined(__GLIBC__)
    // Setting the threshold at all (here to its default) turns the learning off: blocks of 128 KB and
    // more are mapped on their own and unmapped when freed, and the heap shrinks past 128 KB of free top.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024);
#endif
}

}  // namespace fw

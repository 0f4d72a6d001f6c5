#include "platform/LeanHeap.h"

#include <cstdlib>  // defines __GLIBC__ where it is the C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace fw {

void KeepHeapLean() {
#if defined(__GLIBC__)
    // Setting the threshold at all turns the learning off: blocks of 1 MB and more are mapped on their
    // own and unmapped when freed, and the heap shrinks past 2 MB of free top. At the default 128 KB the
    // driver's buffers of every frame were mapped and unmapped each frame: some 30 system calls a frame.
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 2 * 1024 * 1024);
#endif
}

}  // namespace fw

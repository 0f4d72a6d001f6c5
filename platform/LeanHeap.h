#pragma once
// The C library's allocator gives freed memory back to the system promptly. By default it learns from
// each large block freed (a backdrop picture of 11 MB in the GL driver) to keep blocks up to that size
// on its own heap and to keep up to twice that of free heap before it shrinks: the driver's short-lived
// buffers of every frame then stay resident for good. Called once at the start of the program.

namespace fw {

void KeepHeapLean();

}  // namespace fw

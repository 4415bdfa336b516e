#include "engine/platform/Heap.hpp"

// Any C library header says which library this is.
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace glimmet::engine {

// glibc raises the size from which it maps a block on its own each time such a block is freed: once
// the first decoded picture of a start-up goes, every block below its size (sound buffers, files
// read whole, a dictionary's tables) is carved from the heaps instead, and the holes they leave
// when freed are never handed back. A fixed threshold keeps large blocks mapped, so that freeing
// one returns its pages. Other C libraries make this choice themselves.
void Heap::keepLargeBlocksMapped()
{
#if defined(__GLIBC__)
    constexpr int LARGE_BLOCK = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, LARGE_BLOCK);
#endif
}

// glibc gives back on its own only the free space at the top of a heap; many small blocks freed
// together below blocks still in use stay resident until trimmed.
void Heap::returnFreedPages()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace glimmet::engine

#include "core/platform/process_heap.h"

#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void configureProcessHeap()
{
#if defined(__GLIBC__)
    // The C library's ceiling for the mapping threshold on 64-bit systems: its own moving threshold
    // reaches it only once a block that large has been freed. The heap's top may keep as much free.
    constexpr int largeBlockBytes = 32 * 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, largeBlockBytes);
    mallopt(M_TRIM_THRESHOLD, largeBlockBytes);
#endif
}

#include "core/platform/process_heap.h"

#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void configureProcessHeap()
{
#if defined(__GLIBC__)
    // The C library's ceiling for its mapping threshold on 64-bit systems, where its own dynamic
    // threshold climbs only after a large block has been freed. As much may stay free at the top.
    constexpr int largeBlockBytes = 32 * 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, largeBlockBytes);
    mallopt(M_TRIM_THRESHOLD, largeBlockBytes);
#endif
}

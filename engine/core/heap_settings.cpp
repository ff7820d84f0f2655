#include "engine/core/heap_settings.h"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void KeepFreedHeapForReuse() {
#if defined(__GLIBC__)
  // Up to 256 MiB of free space at the heap's top stays there for the next
  // frame instead of going back to the system.
  mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
#endif
}

}  // namespace engine

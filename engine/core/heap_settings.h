// How the C library's heap hands memory back to the system. A software GL
// driver (llvmpipe) frees tens of megabytes of binned triangles after every
// frame and takes them again in the next; left to its defaults the heap gives
// them back each time, and every frame then pays thousands of page faults.
#pragma once

namespace engine {

// Keeps freed memory in the process for reuse (a no-op where the C library
// offers no such setting). Call once, early in main().
void KeepFreedHeapForReuse();

}  // namespace engine

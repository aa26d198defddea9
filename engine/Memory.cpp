#include "engine/Memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace engine {
namespace memory {

void prepareForWriting(void* data, size_t size) {
#ifdef MADV_POPULATE_WRITE
    static const uintptr_t kPage = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const uintptr_t start = (reinterpret_cast<uintptr_t>(data) + kPage - 1) & ~(kPage - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + size) & ~(kPage - 1);
    // A system without it says EINVAL; the pages then come one fault at a time, as always.
    if (end > start) (void)madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
#else
    (void)data;
    (void)size;
#endif
}

}  // namespace memory
}  // namespace engine

#pragma once
// Memory the caller is about to fill whole: its pages mapped in one call to the system rather
// than one fault at a time as they are first written (large tables read at once).
#include <cstddef>

namespace engine {
namespace memory {

// Asks the system to map the whole pages inside [data, data + size) for writing now, where it
// can; otherwise, or if it declines, the pages are mapped as they are written. The memory and
// its contents are left as they are.
void prepareForWriting(void* data, size_t size);

}  // namespace memory
}  // namespace engine

// Picture sizes read from PNG and JPEG headers.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/ImageHeader.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    engine::ImageHeader header;
    std::string error;
    if (engine::readImageHeader(data, size, header, error)) {
        // A picture that reads is never empty and never beyond the largest side a texture takes.
        if (header.width <= 0 || header.height <= 0 || header.width > 65536 || header.height > 65536) std::abort();
    }
    return 0;
}

#pragma once
// Reads a picture's pixel size from its header (PNG IHDR, JPEG start-of-frame marker). Nothing
// is decoded: a headless texture only needs its size.
#include <cstddef>
#include <string>

namespace engine {

struct ImageHeader {
    enum class Format { Unknown, Png, Jpeg };
    Format format = Format::Unknown;
    int width = 0;
    int height = 0;
};

// True and `out` filled when the bytes start with a well-formed PNG or JPEG header of a
// non-empty picture; false with a reason in `error` otherwise.
bool readImageHeader(const unsigned char* bytes, size_t length, ImageHeader& out,
                     std::string& error);

}  // namespace engine

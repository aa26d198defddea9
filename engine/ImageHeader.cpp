/*
 * Tells PNG from JPEG by the leading bytes and passes the buffer to the matching parser, which
 * checks the length before it reads. The output is reset on entry and filled only when a parser
 * succeeds, so after a failure it holds its defaults. The reason for a failure goes to the error
 * text.
 */
#include "engine/ImageHeader.h"

#include <cstdint>
#include <cstring>

namespace engine {
namespace {

uint32_t bigEndian32(const unsigned char* p) {
    // Each byte is widened before the shift, because a byte of 0x80 or more moved up by 24 would
    // not fit a signed int.
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

uint16_t bigEndian16(const unsigned char* p) { return uint16_t((p[0] << 8) | p[1]); }

// Sizes above this are surely a corrupt header, and would overflow later arithmetic.
constexpr uint32_t kMaxSide = 1u << 16;

bool readPng(const unsigned char* bytes, size_t length, ImageHeader& out, std::string& error) {
    // Signature (8), then the first chunk must be IHDR: length (4), type (4), width, height.
    if (length < 8 + 8 + 8) {
        error = "truncated PNG header";
        return false;
    }
    // The chunk's declared length must cover at least the two four-byte sides read below.
    if (std::memcmp(bytes + 12, "IHDR", 4) != 0 || bigEndian32(bytes + 8) < 8) {
        error = "PNG without IHDR chunk";
        return false;
    }
    uint32_t w = bigEndian32(bytes + 16);
    uint32_t h = bigEndian32(bytes + 20);
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) {
        error = "PNG with invalid size";
        return false;
    }
    out.format = ImageHeader::Format::Png;
    out.width = int(w);
    out.height = int(h);
    return true;
}

bool isStartOfFrame(unsigned char marker) {
    // C0..CF carry the frame size, except DHT (C4), JPG (C8) and DAC (CC).
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool readJpeg(const unsigned char* bytes, size_t length, ImageHeader& out, std::string& error) {
    size_t pos = 2;  // past SOI
    // At the top of each round pos must stand on the 0xFF of a marker. Running out of bytes leaves
    // the loop and ends in the truncated error.
    while (pos < length) {
        if (bytes[pos] != 0xFF) {
            error = "JPEG marker expected";
            return false;
        }
        while (pos < length && bytes[pos] == 0xFF) ++pos;  // fill bytes
        if (pos >= length) break;
        unsigned char marker = bytes[pos++];
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no payload
        // End of image, or start of the compressed data: the size has to come before either.
        if (marker == 0xD9 || marker == 0xDA) {
            error = "JPEG without frame header";
            return false;
        }
        if (pos + 2 > length) break;
        // The length counts its own two bytes. With pos at 4 and a length of 16, the next marker
        // is expected at 20.
        uint16_t segment = bigEndian16(bytes + pos);
        if (segment < 2) {
            error = "JPEG segment with invalid length";
            return false;
        }
        if (isStartOfFrame(marker)) {
            // length (2), precision (1), height (2), width (2)
            if (pos + 7 > length || segment < 7) break;
            uint16_t h = bigEndian16(bytes + pos + 3);
            uint16_t w = bigEndian16(bytes + pos + 5);
            // Two-byte sides cannot exceed 65535, which is below kMaxSide, so only zero needs
            // rejecting.
            if (w == 0 || h == 0) {
                error = "JPEG with invalid size";
                return false;
            }
            out.format = ImageHeader::Format::Jpeg;
            out.width = w;
            out.height = h;
            return true;
        }
        pos += segment;
    }
    error = "truncated JPEG header";
    return false;
}

}  // namespace

bool readImageHeader(const unsigned char* bytes, size_t length, ImageHeader& out,
                     std::string& error) {
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    out = ImageHeader{};
    if (bytes == nullptr || length == 0) {
        error = "empty image data";
        return false;
    }
    if (length >= 8 && std::memcmp(bytes, kPng, 8) == 0) return readPng(bytes, length, out, error);
    if (length >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) {
        return readJpeg(bytes, length, out, error);
    }
    error = "unknown image format";
    return false;
}

}  // namespace engine

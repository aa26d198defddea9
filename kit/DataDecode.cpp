/*
 * Reverses the tag-marked scrambling of a buffer in place and shortens the caller's length by the
 * tag; the plist variant reuses that step and terminates the content only if it got shorter.
 */
#include "kit/DataDecode.h"

#include <cstring>

namespace {
const char kTag[] = "dataencrypto";
const size_t kTagLength = sizeof(kTag) - 1;
}  // namespace

void xal_DataDecodeFun(const char* /*path*/, unsigned char* bytes, size_t* length, int key) {
    if (!bytes || !length) return;
    const size_t n = *length;
    // The size test must come first: below 12 bytes, n - kTagLength would wrap and the compare
    // would read outside the buffer.
    if (n < kTagLength || std::memcmp(bytes + n - kTagLength, kTag, kTagLength) != 0) return;
    const unsigned char mask = static_cast<unsigned char>(key & 0xFF);
    const size_t plain = n - kTagLength;
    for (size_t i = 0; i < plain; ++i) bytes[i] ^= mask;
    *length = plain;
}

void xal_DataDecodeFun_plist(const char* path, unsigned char* bytes, size_t* length, int key) {
    if (!bytes || !length) return;
    const size_t before = *length;
    xal_DataDecodeFun(path, bytes, length, key);
    if (*length < before) bytes[*length] = 0;
}

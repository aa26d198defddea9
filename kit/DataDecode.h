#pragma once
// Unscrambling of picture assets. A scrambled file is the plain file with every byte
// exclusive-or'ed with the low byte of the key, followed by the 12-byte tag "dataencrypto".
// Anything else passes through unchanged. May run on the image-loading thread: no state.
#include <cstddef>

void xal_DataDecodeFun(const char* path, unsigned char* bytes, size_t* length, int key);
// As above, and also writes a zero byte just after the shortened content (the buffer must
// hold at least one byte more than the new length, which a tagged buffer always does).
void xal_DataDecodeFun_plist(const char* path, unsigned char* bytes, size_t* length, int key);

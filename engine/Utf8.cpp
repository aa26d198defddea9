/*
 * Decodes a byte string in one forward pass where every step consumes either a whole well-formed
 * sequence or a single invalid byte, so malformed input still reaches the end.
 */
#include "engine/Utf8.h"

namespace engine {
namespace utf8 {

std::vector<Glyph> decode(const std::string& text) {
    std::vector<Glyph> out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        unsigned char lead = s[i];
        size_t extra = 0;
        uint32_t cp = 0;
        uint32_t minimum = 0;
        if (lead < 0x80) {
            out.push_back({lead, true});
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1;
            cp = lead & 0x1F;
            minimum = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2;
            cp = lead & 0x0F;
            minimum = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3;
            cp = lead & 0x07;
            minimum = 0x10000;
        } else {
            out.push_back({lead, false});
            ++i;
            continue;
        }
        // The last byte needed is s[i + extra]; a sequence cut off by the end of the text fails
        // here before the loop can read past it.
        bool ok = i + extra < n;
        for (size_t k = 1; ok && k <= extra; ++k) {
            unsigned char c = s[i + k];
            if ((c & 0xC0) != 0x80) {
                ok = false;
            } else {
                // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
                cp = (cp << 6) | (c & 0x3F);
            }
        }
        // Overlong forms, surrogates and values past U+10FFFF are not code points.
        if (ok && (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (!ok) {
            out.push_back({lead, false});
            // Skip the lead alone, so the bytes after it are tried as leads: E2 82 41 yields two
            // invalid glyphs, then a valid 'A'.
            ++i;
            continue;
        }
        out.push_back({cp, true});
        i += extra + 1;
    }
    return out;
}

}  // namespace utf8
}  // namespace engine

#pragma once
// Lenient UTF-8 decoding for labels: text that is not valid UTF-8 is still shown, each byte
// that does not start a well-formed sequence counting as one narrow glyph of its own.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
namespace utf8 {

struct Glyph {
    uint32_t codePoint = 0;  // the decoded code point, or the stray byte itself when !valid
    bool valid = true;
};

std::vector<Glyph> decode(const std::string& text);

// Code points >= U+1100 (Hangul Jamo, CJK and everything above) take a full em; the rest,
// and every invalid byte, half an em.
inline bool isWide(const Glyph& g) { return g.valid && g.codePoint >= 0x1100; }

}  // namespace utf8
}  // namespace engine

#include "state/StringUtils.h"

#include <cctype>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "engine/Log.h"
#include "engine/Utf8.h"

std::vector<std::string> split(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    if (separator.empty()) {
        // Searching for an empty separator would find it at every position and never advance.
        pieces.emplace_back(text);
        return pieces;
    }
    if (separator.size() == 1) {
        // Tables split their cells this way by the thousand: one pass, no copy of the text.
        const char c = separator[0];
        size_t count = 1;
        for (char t : text) count += t == c;
        pieces.reserve(count);
        size_t start = 0;
        for (size_t found = text.find(c); found != std::string_view::npos; found = text.find(c, start)) {
            pieces.emplace_back(text.substr(start, found - start));
            start = found + 1;
        }
        pieces.emplace_back(text.substr(start));
        return pieces;
    }
    // A longer separator may also match across the end of the text and the one added there.
    std::string walked(text);
    walked.append(separator.data(), separator.size());
    size_t start = 0;
    while (start < walked.size()) {
        const size_t found = walked.find(separator.data(), start, separator.size());
        if (found == std::string::npos) break;
        pieces.push_back(walked.substr(start, found - start));
        start = found + separator.size();
    }
    return pieces;
}

namespace textnum {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

size_t skipBlanks(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    return i;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The forms the in-place reading of toDouble leaves out (exponents, long mantissas, ".5"),
// through strtod on a copy.
double toDoubleByStrtod(std::string_view text) {
    // Only the plain decimal form counts: strtod alone would also take "inf", "nan" and hex.
    size_t i = skipBlanks(text);
    size_t j = i;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    const bool digitFirst = j < text.size() && isDigit(text[j]);
    const bool pointFirst = j + 1 < text.size() && text[j] == '.' && isDigit(text[j + 1]);
    if (!digitFirst && !pointFirst) return 0.0;
    if (digitFirst && text[j] == '0' && j + 1 < text.size() && (text[j + 1] == 'x' || text[j + 1] == 'X')) {
        return 0.0;
    }
    const std::string number(text.substr(i));
    errno = 0;
    char* end = nullptr;
    double value = std::strtod(number.c_str(), &end);
    if (end == number.c_str()) return 0.0;
    if (value > DBL_MAX) return DBL_MAX;
    if (value < -DBL_MAX) return -DBL_MAX;
    return value;
}

}  // namespace

int toInt(std::string_view text) {
    size_t i = skipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1) {
            value = static_cast<long long>(INT_MAX) + 1;
        }
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// Plain decimals of up to 15 significant digits and 22 decimals are exact as integer / power of
// ten (both exact doubles, one correctly rounded division), so they give strtod's result without
// a copy; anything else goes to strtod.
double toDouble(std::string_view text) {
    static const double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                     1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end && isBlank(*p)) ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    unsigned long long mantissa = 0;
    int digits = 0;
    int decimals = 0;
    bool any = false;
    while (p < end && isDigit(*p)) {
        if (mantissa != 0 || *p != '0') ++digits;
        mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
        any = true;
        ++p;
        if (digits > 15) return toDoubleByStrtod(text);
    }
    // "0x..." reads as 0.
    if (any && p < end && (*p == 'x' || *p == 'X')) return toDoubleByStrtod(text);
    if (p < end && *p == '.') {
        ++p;
        while (p < end && isDigit(*p)) {
            if (mantissa != 0 || *p != '0') ++digits;
            mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
            ++decimals;
            any = true;
            ++p;
            if (digits > 15 || decimals > 22) return toDoubleByStrtod(text);
        }
    }
    if (!any) return toDoubleByStrtod(text);
    if (p < end && (*p == 'e' || *p == 'E')) return toDoubleByStrtod(text);
    const double value = static_cast<double>(mantissa) / kPowers[decimals];
    return negative ? -value : value;
}

float toFloat(std::string_view text) { return narrowToFloat(toDouble(text)); }

int truncToInt(double value) {
    if (!(value == value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace textnum

bool isContainedRelativePath(std::string_view path) {
    if (path.empty() || path[0] == '/') return false;
    if (path.find('\\') != std::string_view::npos) return false;
    // Every "/"-separated segment must be a name: not empty, not "..".
    size_t start = 0;
    for (;;) {
        const size_t end = path.find('/', start);
        const size_t length = (end == std::string_view::npos ? path.size() : end) - start;
        if (length == 0 || (length == 2 && path.compare(start, 2, "..") == 0)) return false;
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

bool acceptTableFileName(const std::string& table, std::string_view path) {
    if (isContainedRelativePath(path)) return true;
    engine::log::warn("Tables", table + ": file name rejected: \"" + std::string(path) + "\"");
    return false;
}

bool isValidUtf8(const std::string& text) {
    for (const engine::utf8::Glyph& glyph : engine::utf8::decode(text)) {
        if (!glyph.valid) return false;
    }
    return true;
}

std::size_t codePointCount(const std::string& text) { return engine::utf8::decode(text).size(); }

namespace {

bool isControl(uint32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

bool isDirectionalFormatting(uint32_t c) { return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069); }

// Format characters that draw nothing of their own: the soft hyphen, zero-width spaces and
// joiners, direction marks, the word joiner and invisible operators, the byte-order mark,
// shorthand and musical format controls and the tag characters (which can carry hidden text).
// The zero-width non-joiner and joiner stay: they shape the letters and emoji beside them.
bool isInvisibleFormatting(uint32_t c) {
    return c == 0x00AD || c == 0x061C || c == 0x180E || c == 0x200B || c == 0x200E || c == 0x200F ||
           (c >= 0x2060 && c <= 0x2064) || (c >= 0x206A && c <= 0x206F) || c == 0xFEFF ||
           (c >= 0x1BCA0 && c <= 0x1BCA3) || (c >= 0x1D173 && c <= 0x1D17A) || c == 0xE0001 ||
           (c >= 0xE0020 && c <= 0xE007F);
}

// White space, and what a renderer ignores that textSafeToShow keeps (joiners, variation
// selectors, the Hangul fillers, unassigned ignorables): text of nothing else shows as blank.
bool drawsNothing(uint32_t c) {
    const bool space = c == 0x20 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 ||
                       c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
    const bool ignorable = c == 0x034F || c == 0x115F || c == 0x1160 || c == 0x17B4 || c == 0x17B5 ||
                           (c >= 0x180B && c <= 0x180F) || c == 0x200C || c == 0x200D || c == 0x2065 ||
                           c == 0x3164 || (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFFA0 ||
                           (c >= 0xFFF0 && c <= 0xFFF8) || (c >= 0xE0000 && c <= 0xE0FFF);
    return space || ignorable || isControl(c) || isDirectionalFormatting(c) || isInvisibleFormatting(c);
}

void appendUtf8(std::string& out, uint32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

}  // namespace

std::string textSafeToShow(const std::string& text, std::size_t maxCodePoints) {
    const uint32_t kReplacement = 0xFFFD;
    std::string out;
    std::size_t kept = 0;
    for (const engine::utf8::Glyph& glyph : engine::utf8::decode(text)) {
        if (kept >= maxCodePoints) break;
        if (glyph.valid && (isControl(glyph.codePoint) || isDirectionalFormatting(glyph.codePoint) ||
                            isInvisibleFormatting(glyph.codePoint))) {
            continue;
        }
        appendUtf8(out, glyph.valid ? glyph.codePoint : kReplacement);
        ++kept;
    }
    return out;
}

bool showsAsBlank(const std::string& text) {
    for (const engine::utf8::Glyph& glyph : engine::utf8::decode(text)) {
        // A stray byte is drawn as a replacement character.
        if (!glyph.valid || !drawsNothing(glyph.codePoint)) return false;
    }
    return true;
}

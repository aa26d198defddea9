#pragma once
// Text helpers shared by every table loader: splitting cells into lists, reading numbers the
// way the tables are written (the leading number of the text, 0 when there is none), and
// checking that a file name taken from a table stays below its root.
#include <cfloat>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Splits text at every occurrence of separator, keeping order: adjacent separators give an
// empty piece, a trailing separator a final empty piece, and an empty text one empty piece.
// An empty separator gives the whole text as one piece.
std::vector<std::string> split(std::string_view text, std::string_view separator);

// Calls f(piece) for each piece split would give at a one-character separator, as views into
// text: lists of numbers are read without a string a piece.
template <typename F>
void forEachPiece(std::string_view text, char separator, F f) {
    size_t start = 0;
    for (size_t found = text.find(separator); found != std::string_view::npos; found = text.find(separator, start)) {
        f(text.substr(start, found - start));
        start = found + 1;
    }
    f(text.substr(start));
}

namespace textnum {

// The decimal integer at the start of text (leading blanks, an optional sign, digits); 0 when
// text does not start with one. Values beyond the int range saturate. Read in place: the table
// loaders hand over cells inside the file's bytes.
int toInt(std::string_view text);

// The decimal number at the start of text ("12", "-0.5", "1e3", ".5"); 0 when text does not
// start with one. Values beyond the float range saturate. Plain decimals are read in place;
// only other forms are copied for strtod.
double toDouble(std::string_view text);
float toFloat(std::string_view text);

// A double narrowed to float, saturating at the float range. Inline: the chart loader narrows
// thousands of cells.
inline float narrowToFloat(double value) {
    if (value > FLT_MAX) return FLT_MAX;
    if (value < -FLT_MAX) return -FLT_MAX;
    return static_cast<float>(value);
}

// A float truncated toward zero, saturating at the int range.
int truncToInt(double value);

}  // namespace textnum

// True when path is a relative path whose segments are all real names: no "..", no leading
// "/", no backslash and no empty segment. Used for every file name read from a table, since
// the tables may be downloaded.
bool isContainedRelativePath(std::string_view path);

// isContainedRelativePath, logging a rejected name together with the table it came from.
bool acceptTableFileName(const std::string& table, std::string_view path);

// True when text is well-formed UTF-8 (no stray bytes, overlong forms or surrogates). Text
// the player types reaches the store and the leaderboard only when it is.
bool isValidUtf8(const std::string& text);
// Code points of text, each stray byte counting as one.
std::size_t codePointCount(const std::string& text);

// Text from elsewhere (another player's name) made safe to draw: each byte that is not part of
// well-formed UTF-8 becomes U+FFFD, control characters and the bidirectional embeddings,
// overrides and isolates (U+202A..U+202E, U+2066..U+2069) are dropped, so no text can reorder
// what is drawn after it, and so are the format characters that draw nothing (zero-width
// spaces, direction marks U+200E, U+200F and U+061C, the word joiner, the byte-order mark, tag
// characters; not the joiners U+200C and U+200D); at most maxCodePoints code points are kept.
std::string textSafeToShow(const std::string& text, std::size_t maxCodePoints);
// True when text (the empty text too) draws nothing: only white space, controls and
// characters a renderer ignores. A name that shows as nothing is no name.
bool showsAsBlank(const std::string& text);

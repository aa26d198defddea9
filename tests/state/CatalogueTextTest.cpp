// The cell helpers every table loader relies on: split, number reading, file-name checks.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <string>
#include <vector>

#include "state/StringUtils.h"

namespace {

using Pieces = std::vector<std::string>;

// Runs the cell helpers on tables of input and expected output, with no world or files behind
// them. Splitting keeps empty pieces, number reading turns unusable text into 0 and holds large
// values at the type's limits, and the path check judges a name by its text alone.
TEST(CatalogueText, SplitKeepsOrderAndEmptyPieces) {
    struct Case {
        std::string text, separator;
        Pieces expected;
    };
    const Case cases[] = {
        {"a_b_c", "_", {"a", "b", "c"}},
        {"a__b", "_", {"a", "", "b"}},
        {"a_b_", "_", {"a", "b", ""}},
        {"_a", "_", {"", "a"}},
        {"", "_", {""}},
        {"whole", ":", {"whole"}},
        {"x::y", "::", {"x", "y"}},
        // An empty separator must not loop: the whole text is one piece.
        {"a_b", "", {"a_b"}},
        {"", "", {""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(split(c.text, c.separator), c.expected) << "'" << c.text << "' at '" << c.separator << "'";
    }
}

TEST(CatalogueText, IntegersReadTheirLeadingNumberWithinBounds) {
    const std::pair<std::string, int> cases[] = {
        {"42", 42},     {"  -7x", -7},   {"+5", 5},          {"3.9", 3},
        {"abc", 0},     {"", 0},         {"-", 0},           {"2147483647", INT_MAX},
        {"99999999999999999999", INT_MAX}, {"-99999999999999999999", INT_MIN},
    };
    // Leading blanks are skipped and reading stops at the first character that does not fit, so "
    // -7x" gives -7. A bad cell and a written 0 look the same to the caller.
    for (const auto& c : cases) EXPECT_EQ(textnum::toInt(c.first), c.second) << c.first;
}

TEST(CatalogueText, DecimalsReadOnlyPlainNumbersWithinBounds) {
    const std::pair<std::string, float> cases[] = {
        {"1.5", 1.5f}, {"-0.25x", -0.25f}, {".5", 0.5f}, {"1e3", 1000.0f}, {"2.9_5", 2.9f},
        {"abc", 0.0f}, {"", 0.0f},         {"nan", 0.0f}, {"inf", 0.0f},   {"0x10", 0.0f},
        {"1e999", FLT_MAX}, {"-1e999", -FLT_MAX},
    };
    // "nan", "inf" and hexadecimal, which the C library's strtof accepts, must not get through:
    // "0x10" stops at the x and gives 0.
    for (const auto& c : cases) EXPECT_FLOAT_EQ(textnum::toFloat(c.first), c.second) << c.first;
    EXPECT_EQ(textnum::truncToInt(2.9), 2);
    EXPECT_EQ(textnum::truncToInt(-2.9), -2);
    // Converting an out-of-range double to int is undefined in C++, so the bounds must apply
    // before the cast.
    EXPECT_EQ(textnum::truncToInt(1e30), INT_MAX);
    EXPECT_EQ(textnum::truncToInt(-1e30), INT_MIN);
}

TEST(CatalogueText, FileNamesMustStayBelowTheirRoot) {
    for (const char* good : {"songs/a.png", "home/BF", "a", "dir/file.name.csv", "x/..y/z"}) {
        EXPECT_TRUE(isContainedRelativePath(good)) << good;
    }
    // A ".." piece is refused even where the path would resolve inside the root, as in "a/./../b".
    // "x/..y/z" passes above because its piece merely begins with dots.
    for (const char* bad : {"", "../a.png", "a/../../b", "..", "/etc/passwd", "a\\b", "a//b", "a/", "a/./../b"}) {
        EXPECT_FALSE(isContainedRelativePath(bad)) << bad;
    }
}

}  // namespace

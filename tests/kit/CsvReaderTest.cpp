/*
 * Holds the CSV reader to its table syntax, its row and column counts and its size bound. Each
 * test writes a small file under the writable root, opens it with a GCCsvHelper and reads fields
 * back by zero-based row and column. Expected values are either written out by hand or produced by
 * the slower csvref functions from the same input. The partial reads matter most for changes to
 * the reader: rows may be split now or later, and both ways must end in the same table.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "CsvReference.h"
#include "engine/testing/World.h"
#include "kit/GCCsvHelper.h"

namespace {

class CsvFile : public engine::testing::World {
protected:
    std::string write(const std::string& name, const std::string& content) {
        const std::string path = writableRoot() + name;
        // Binary mode keeps line ends and NUL bytes exactly as given. The temporary stream closes
        // at the end of this statement, so the file is complete before its path is handed on.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    // Reads as many columns as the widest row has, so a shorter row comes back padded with empty
    // strings. With a one-row file the result is exactly that row's fields.
    static std::vector<std::string> row(const GCCsvHelper& csv, int r) {
        std::vector<std::string> fields;
        for (int c = 0; c < csv.getColLength(); ++c) fields.push_back(csv.getData(r, c));
        return fields;
    }

    // Counts matching log lines, not matches within a line.
    int logCount(const std::string& fragment) const {
        int n = 0;
        for (const auto& line : logLines()) n += line.str().find(fragment) != std::string::npos;
        return n;
    }
};

struct LineCase {
    const char* line;
    std::vector<std::string> fields;
};

TEST_F(CsvFile, LinesSplitByTheTableSyntax) {
    // A closing quote ends its field just as a comma does, so a comma right after it opens
    // another, empty field: "a,b",c gives three fields. For the same reason a quoted field at the
    // end of the line is followed by an empty one, as is a trailing comma. A quote that is not the
    // first character of a field is plain text, and one carriage return at the line's end is
    // dropped.
    const std::vector<LineCase> cases = {
        {"a,b,c", {"a", "b", "c"}},
        {"a,,c", {"a", "", "c"}},
        {"a,b,", {"a", "b", ""}},
        {",a", {"", "a"}},
        {"\"a,b\",c", {"a,b", "", "c"}},
        {"x,\"abc\"", {"x", "abc", ""}},
        {"\"ab\"cd,e", {"ab", "cd", "e"}},
        {"\"\",x", {"", "", "x"}},
        {"\"abc", {"abc"}},
        {"a,b\r", {"a", "b"}},
        {"\r", {}},
        {"a\"b,c", {"a\"b", "c"}},
        {"\"a\"\"b\"", {"a", "b", ""}},  // no escaping: the doubled quote ends the field
    };
    for (const auto& c : cases) {
        // With and without a final line feed: the last field ends at the file's end too.
        for (const char* end : {"\n", ""}) {
            GCCsvHelper csv;
            ASSERT_TRUE(csv.openAndResolveFile(write("line.csv", std::string(c.line) + end)));
            // This holds for the lone carriage return too, which is a row although it has no
            // fields.
            ASSERT_EQ(csv.getRowLength(), 1) << "line: " << c.line;
            EXPECT_EQ(row(csv, 0), c.fields) << "line: " << c.line;
        }
    }
}

TEST_F(CsvFile, SkipsEmptyLinesButKeepsCarriageReturnLines) {
    GCCsvHelper csv;
    // Split at line feeds this is: empty, a, empty, b with a carriage return, a carriage return
    // alone, c. The two empty pieces are dropped, which leaves four rows.
    ASSERT_TRUE(csv.openAndResolveFile(write("t.csv", "\na\n\nb\r\n\r\nc")));
    ASSERT_EQ(csv.getRowLength(), 4);
    EXPECT_STREQ(csv.getData(0, 0), "a");
    EXPECT_STREQ(csv.getData(1, 0), "b");
    EXPECT_STREQ(csv.getData(2, 0), "");  // the carriage return alone: a row of no fields
    EXPECT_STREQ(csv.getData(3, 0), "c");
}

// Between them these hold text after a closing quote, unpaired quotes, NUL bytes, doubled carriage
// returns, a byte order mark, rows wider than the header and files with no final line feed. The
// second needs its explicit length of 12, or the string would stop at the first NUL.
const std::vector<std::string> kReferenceInputs = {
    "id,name\r\n1,\"a,b\"x,,\r\n\r\n\"open\r\n",
    std::string("a\0b,c\n\0,\"\0\"\n", 12),
    "\"\n\"\"\n,\n\r\r\n\"x\"\r",
    "\xEF\xBB\xBFh1,h2,h3\n1,2,3,4,5\n\n\n6",
};

// The split rows of csv against the reference's first rows, field by field.
void expectReferenceRows(const GCCsvHelper& csv, const csvref::Rows& expected) {
    // Goes by the rows split so far, so it serves partial reads as well. The column loop runs one
    // past the widest row to check that reading there gives an empty string.
    for (int r = 0; r < csv.getRowLength(); ++r) {
        EXPECT_EQ(csv.getFieldCount(r), static_cast<int>(expected[r].size())) << "row " << r;
        for (int c = 0; c <= csv.getColLength(); ++c) {
            // Fields are handed out as C strings: the reference's text up to its first NUL.
            const std::string want = c < static_cast<int>(expected[r].size()) ? expected[r][c].c_str() : "";
            EXPECT_EQ(csv.getData(r, c), want) << "row " << r << ", column " << c;
            EXPECT_EQ(csv.getCell(r, c), want) << "row " << r << ", column " << c;
        }
    }
}

TEST_F(CsvFile, MatchesTheReferenceReader) {
    for (const std::string& input : kReferenceInputs) {
        GCCsvHelper csv;
        ASSERT_TRUE(csv.openAndResolveFile(write("ref.csv", input)));
        const csvref::Rows expected = csvref::rowsOf(input);
        ASSERT_EQ(csv.getRowLength(), static_cast<int>(expected.size()));
        ASSERT_EQ(csv.getFileRowLength(), static_cast<int>(expected.size()));
        ASSERT_EQ(csv.getColLength(), csvref::columnsOf(expected));
        expectReferenceRows(csv, expected);
    }
}

TEST_F(CsvFile, OnlyTheRowsAskedForAreSplitAndTheRestCounted) {
    for (const std::string& input : kReferenceInputs) {
        const csvref::Rows expected = csvref::rowsOf(input);
        const int rows = static_cast<int>(expected.size());
        // Tries each possible stopping point, from no rows at all to the whole file, so four rows
        // mean five separate reads.
        for (int kept = 0; kept <= rows; ++kept) {
            SCOPED_TRACE("first " + std::to_string(kept) + " of " + std::to_string(rows) + " rows");
            GCCsvHelper csv;
            ASSERT_TRUE(csv.openAndResolveFile(write("ref.csv", input), kept));
            EXPECT_EQ(csv.getRowLength(), kept);
            EXPECT_EQ(csv.getFileRowLength(), rows);
            expectReferenceRows(csv, expected);
            // Splitting on from there gives the rows the whole read gives.
            EXPECT_FALSE(csv.splitThrough(rows));
            EXPECT_TRUE(rows == 0 || csv.splitThrough(rows - 1));
            EXPECT_EQ(csv.getRowLength(), rows);
            EXPECT_EQ(csv.getFileRowLength(), rows);
            EXPECT_EQ(csv.getColLength(), csvref::columnsOf(expected));
            expectReferenceRows(csv, expected);
        }
    }
    // A row left unsplit is not looked at: its broken quote logs nothing.
    clearLog();
    // The log was cleared first because the reference inputs above contain unpaired quotes of
    // their own. Here the open quote is in the third row and only two are split.
    GCCsvHelper csv;
    ASSERT_TRUE(csv.openAndResolveFile(write("q.csv", "id\n1\n\"open\n"), 2));
    EXPECT_EQ(csv.getFileRowLength(), 3);
    EXPECT_FALSE(logContains("no pair quote"));
}

TEST_F(CsvFile, AFileAboveTheBoundIsRefusedBeforeItIsRead) {
    struct Case {
        size_t size;
        bool read;
    };
    // The bound is inclusive: a file of exactly that size is still read, one byte more is refused.
    const Case cases[] = {
        {GCCsvHelper::kMaxTableBytes - 1, true},
        {GCCsvHelper::kMaxTableBytes, true},
        {GCCsvHelper::kMaxTableBytes + 1, false},
    };
    const std::string head = "id,name\n1,";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        clearLog();
        GCCsvHelper csv;
        // The head takes 10 bytes and the final line feed one, so the filler is sized to make the
        // file exactly c.size bytes. It all lands in row 1, column 1, where its length is checked
        // below.
        EXPECT_EQ(csv.openAndResolveFile(write("big.csv", head + std::string(c.size - head.size() - 1, 'x') + "\n")),
                  c.read);
        EXPECT_EQ(csv.getRowLength(), c.read ? 2 : 0);
        EXPECT_EQ(std::string(csv.getData(1, 1)).size(), c.read ? c.size - head.size() - 1 : 0u);
        // A refusal is logged once, with path and size, and leaves the helper with no rows.
        EXPECT_EQ(logCount("table refused: " + writableRoot() + "big.csv holds " + std::to_string(c.size) + " bytes"),
                  c.read ? 0 : 1);
    }
}

TEST_F(CsvFile, ReadsRowsAndWidestColumnCount) {
    GCCsvHelper csv;
    ASSERT_TRUE(csv.openAndResolveFile(write("t.csv", "id,name\r\n1,one,extra\r\n\r\n2\r\n")));
    EXPECT_EQ(csv.getRowLength(), 4);
    // The widest row decides, not the header, which has only two columns.
    EXPECT_EQ(csv.getColLength(), 3);
    EXPECT_STREQ(csv.getData(1, 2), "extra");
    EXPECT_STREQ(csv.getData(1, 1), "one");  // no carriage return reaches the last field
    EXPECT_EQ(csv.getData(2, 0), std::string());  // a blank Windows line is a row of 0 fields
    EXPECT_STREQ(csv.getData(3, 0), "2");
    EXPECT_STREQ(csv.getData(3, 1), "");  // past the end of a short row
    EXPECT_STREQ(csv.getData(9, 0), "");
    EXPECT_STREQ(csv.getData(0, 3), "");
}

TEST_F(CsvFile, FileOfLineFeedsHasNoRows) {
    GCCsvHelper csv;
    // Opening succeeds, so a table without rows is told apart from a file that could not be read
    // only by this result.
    EXPECT_TRUE(csv.openAndResolveFile(write("empty.csv", "\n\n\n")));
    EXPECT_EQ(csv.getRowLength(), 0);
    EXPECT_EQ(csv.getColLength(), 0);
}

TEST_F(CsvFile, ReopeningForgetsTheFirstFileAndAMissingFileFails) {
    GCCsvHelper csv;
    ASSERT_TRUE(csv.openAndResolveFile(write("a.csv", "a,b,c,d\n")));
    // Were anything kept from the first file, the column count would still be 4.
    ASSERT_TRUE(csv.openAndResolveFile(write("b.csv", "x\n")));
    EXPECT_EQ(csv.getRowLength(), 1);
    EXPECT_EQ(csv.getColLength(), 1);
    EXPECT_STREQ(csv.getData(0, 1), "");

    // A failed open also clears the helper; the row of b.csv must not remain readable.
    EXPECT_FALSE(csv.openAndResolveFile("data/no-such-table.csv"));
    EXPECT_EQ(csv.getRowLength(), 0);
    EXPECT_EQ(csv.getColLength(), 0);
}

TEST_F(CsvFile, ByteOrderMarkStaysInTheFirstField) {
    GCCsvHelper csv;
    // The mark is not stripped, so a comparison of this cell with plain "id" fails. When editing
    // the literal, note that a hex digit straight after \xBF would be taken into the escape.
    ASSERT_TRUE(csv.openAndResolveFile(write("bom.csv", "\xEF\xBB\xBFid,x\n")));
    EXPECT_STREQ(csv.getData(0, 0), "\xEF\xBB\xBFid");
}

TEST_F(CsvFile, UnpairedQuoteRunsToTheLineEndAndLogs) {
    GCCsvHelper csv;
    ASSERT_TRUE(csv.openAndResolveFile(write("q.csv", "a,\"bc\nd\n")));
    // The open quote takes the rest of its own line only, and the next line is read normally. The
    // logged start index 2 is the position of the quote in a,"bc.
    EXPECT_STREQ(csv.getData(0, 1), "bc");
    EXPECT_STREQ(csv.getData(1, 0), "d");
    EXPECT_TRUE(logContains(
        "resoleve the line error: no pair quote, line:a,\"bc, field:bc, start index:2"));
}

}  // namespace

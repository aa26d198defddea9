#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/testing/World.h"
#include "kit/GCCsvHelper.h"

namespace {

struct LineCase {
    const char* line;
    std::vector<std::string> fields;
};

TEST(CsvFieldSplit, FollowsTheTableSyntax) {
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
    GCCsvHelper csv;
    for (const auto& c : cases) {
        std::vector<std::string> fields;
        csv.fieldSplit(fields, c.line);
        EXPECT_EQ(fields, c.fields) << "line: " << c.line;
    }
}

TEST(CsvRowSplit, SkipsEmptyLinesButKeepsCarriageReturns) {
    GCCsvHelper csv;
    std::vector<std::string> lines;
    csv.rowSplit(lines, "\na\n\nb\r\n\r\nc", '\n');
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "b\r", "\r", "c"}));
}

class CsvFile : public engine::testing::World {
protected:
    std::string write(const std::string& name, const std::string& content) {
        const std::string path = writableRoot() + name;
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
};

TEST_F(CsvFile, ReadsRowsAndWidestColumnCount) {
    GCCsvHelper csv;
    ASSERT_TRUE(csv.openAndResolveFile(write("t.csv", "id,name\r\n1,one,extra\r\n\r\n2\r\n")));
    EXPECT_EQ(csv.getRowLength(), 4);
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
    EXPECT_TRUE(csv.openAndResolveFile(write("empty.csv", "\n\n\n")));
    EXPECT_EQ(csv.getRowLength(), 0);
    EXPECT_EQ(csv.getColLength(), 0);
}

TEST_F(CsvFile, ReopeningForgetsTheFirstFileAndAMissingFileFails) {
    GCCsvHelper csv;
    ASSERT_TRUE(csv.openAndResolveFile(write("a.csv", "a,b,c,d\n")));
    ASSERT_TRUE(csv.openAndResolveFile(write("b.csv", "x\n")));
    EXPECT_EQ(csv.getRowLength(), 1);
    EXPECT_EQ(csv.getColLength(), 1);
    EXPECT_STREQ(csv.getData(0, 1), "");

    EXPECT_FALSE(csv.openAndResolveFile("data/no-such-table.csv"));
    EXPECT_EQ(csv.getRowLength(), 0);
    EXPECT_EQ(csv.getColLength(), 0);
}

TEST_F(CsvFile, ByteOrderMarkStaysInTheFirstField) {
    GCCsvHelper csv;
    ASSERT_TRUE(csv.openAndResolveFile(write("bom.csv", "\xEF\xBB\xBFid,x\n")));
    EXPECT_STREQ(csv.getData(0, 0), "\xEF\xBB\xBFid");
}

TEST_F(CsvFile, UnpairedQuoteRunsToTheLineEndAndLogs) {
    GCCsvHelper csv;
    ASSERT_TRUE(csv.openAndResolveFile(write("q.csv", "a,\"bc\nd\n")));
    EXPECT_STREQ(csv.getData(0, 1), "bc");
    EXPECT_STREQ(csv.getData(1, 0), "d");
    EXPECT_TRUE(logContains(
        "resoleve the line error: no pair quote, line:a,\"bc, field:bc, start index:2"));
}

}  // namespace

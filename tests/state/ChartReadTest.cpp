// The chart loader reads its bytes in one pass of its own: every row and cell must come out
// as the table reader and the table loaders' number reading give them, on the awkward inputs
// the data files may hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChartReference.h"
#include "CoreGameDataWorld.h"
#include "state/models/BlockAttribute.h"

namespace {

class ChartReadTest : public GameDataWorld {};

TEST_F(ChartReadTest, RowsAreWhatTheTableReaderGives) {
    const char* const charts[] = {
        // numbers in every form a cell may hold
        "index,time,speed,track,singers,camera,length,bpm,movie,shake,scene,cameraSc\n"
        "0,2000,1.2,1,1,1,0,120,,,,\n"
        "1, 2250,0.1,-0,1_2,,3,128.75,0,1,2,0.95\n"
        "2,1e3,1.5E1,+3,_,0x1f,12abc,.5,5.,-0,007,1.\n"
        "3,12345678901234567890,0.30000000000000004,2147483648,1__2,-2147483649,abc,1.5e,nan,inf,0x,-.25\n"
        "4,0.000000000000000000000001,123456789012345.6,3,2_,4,5,99999999999999999999999999999999999999999,6,7,8,-0\n",
        // quotes, carriage returns, blank lines, short and long rows
        "header\r\n"
        "\r\n"
        "\n"
        "\"5\",\"1000\",1.2,2,0\r\n"
        "6,\"15,00\",1,1,\"0_1\n"
        "7\n"
        "8,3000,1.2,0,0,,0,,,,,,,extra,\"more\"\n"
        ",,,,,,,,,,,\n"
        "9,4000,1.2,3,0",
        // the edges of the plain forms read while scanning (in a chart without quotes): 9 and
        // 10 digits, 15 and 16 digits, long singer lists, a long singer code, extra columns, a
        // last line that ends in a digit with no line feed after it
        "header\r\n"
        "999999999,123456789012345,0.12345678901234,1,1_2_3_4_5,1234567890,2147483647,1.5,,,,\r\n"
        "1000000000,1234567890123456,1.234567890123456,2,12345678901_1,0000000001,99,000000000000001.5,,,,\n"
        "11,000000000000000,123456789.012345,3,0_0_0,,,12345678901234.5,,,,,12,x\n"
        "12,12.,5.0000000000,0,9_,,,,,,,\n"
        "13,-5,1.2,0,1_-2,,,,,,,1e2\n"
        "14,2500,1.25,1,1_2",
        // no header only
        "index,time",
        "",
    };
    int n = 0;
    for (const char* chart : charts) {
        SCOPED_TRACE(n);
        const std::string name = "read" + std::to_string(n++);
        writeWritable("resources/data/" + name + ".csv", chart);
        const std::vector<chartref::Row> expected = chartref::rowsOf(writableRoot() + "resources/data/" + name + ".csv");
        const std::vector<BlockAttribute*> rows = GameData::getInstance()->loadSong(name);
        ASSERT_EQ(rows.size(), expected.size());
        for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(chartref::difference(*rows[i], expected[i]), "") << "row " << i;
    }
}

// Every chart's rows stay as they were read while later charts are loaded beside them.
TEST_F(ChartReadTest, EarlierChartsStayAsMoreAreLoaded) {
    const int counts[] = {3, 600, 1, 300};
    std::vector<std::vector<BlockAttribute*>> charts;
    for (int count : counts) {
        std::string text = "header\n";
        for (int i = 0; i < count; ++i) {
            text += std::to_string(i) + "," + std::to_string(count * 1000 + i) + ",1.5,2,1_2_" + std::to_string(count) + "\n";
        }
        const std::string name = "kept" + std::to_string(count);
        writeWritable("resources/data/" + name + ".csv", text);
        charts.push_back(GameData::getInstance()->loadSong(name));
    }
    for (size_t c = 0; c < charts.size(); ++c) {
        ASSERT_EQ(charts[c].size(), static_cast<size_t>(counts[c]));
        for (int i = 0; i < counts[c]; ++i) {
            const BlockAttribute& row = *charts[c][static_cast<size_t>(i)];
            ASSERT_EQ(row.getBlockIndex(), i);
            ASSERT_FLOAT_EQ(row.getBlockTime(), static_cast<float>(counts[c] * 1000 + i) / 1000.0f);
            ASSERT_EQ(row.BlockSingers, (std::vector<int>{1, 2, counts[c]}));
        }
    }
}

}  // namespace

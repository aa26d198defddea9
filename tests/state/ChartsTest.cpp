// Song charts: row conversion, the downloaded copy, the cache.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CatalogueFixture.h"
#include "engine/FileUtils.h"
#include "kit/GCCsvHelper.h"
#include "state/models/BlockAttribute.h"

namespace {

// Adds nothing to CatalogueWorld; the type groups the chart tests under one name. Each test takes
// its GameData from load("charts"). From there getBlockAttributeMap answers from the cached list
// when it has one, while loadSong reads the file again, so a test that changes a file after the
// first request must go through loadSong to see the change.
class Charts : public CatalogueWorld {};

TEST_F(Charts, RowsConvertByColumnInFileOrder) {
    GameData* data = load("charts");
    const std::vector<BlockAttribute*> rows = data->getBlockAttributeMap("2001");
    // Must be an ASSERT: the checks below index up to rows[4], which a shorter list would not
    // have.
    ASSERT_EQ(rows.size(), 5u);

    const BlockAttribute* full = rows[0];
    EXPECT_EQ(full->getBlockIndex(), 0);
    EXPECT_FLOAT_EQ(full->getBlockTime(), 1.5f);
    EXPECT_FLOAT_EQ(full->getBlockSpeed(), 1.25f);
    EXPECT_EQ(full->getBlockTrack(), 2);
    EXPECT_EQ(full->BlockSingers, (std::vector<int>{1, 2}));
    EXPECT_EQ(full->getBlockMusthit(), 1);
    EXPECT_EQ(full->getBlockCamera(), 3);
    EXPECT_EQ(full->getBlockLength(), 4);
    EXPECT_FLOAT_EQ(full->getBlockBpm(), 120.5f);
    EXPECT_EQ(full->getBlockMovie(), 1);
    EXPECT_EQ(full->getBlockShake(), 2);
    EXPECT_EQ(full->getBlockScene(), 3);
    EXPECT_FLOAT_EQ(full->getBlockCameraSc(), 0.9f);
    EXPECT_EQ(full->getBlockGuideType(), 0);

    // Earlier and repeated times stay where the file has them.
    EXPECT_EQ(rows[1]->getBlockIndex(), 1);
    EXPECT_FLOAT_EQ(rows[1]->getBlockTime(), 0.5f);
    EXPECT_EQ(rows[2]->getBlockIndex(), 2);
    EXPECT_FLOAT_EQ(rows[2]->getBlockTime(), 0.5f);
    EXPECT_EQ(rows[2]->getBlockTrack(), 1);

    // Text reads as 0; cells a row lacks keep their defaults.
    const BlockAttribute* words = rows[3];
    EXPECT_FLOAT_EQ(words->getBlockTime(), 0.0f);
    EXPECT_FLOAT_EQ(words->getBlockSpeed(), 0.0f);
    // Text in the singer cell still yields one entry, 0, while the missing cell of the bare row
    // yields an empty list. Code looping over singers sees the two differently.
    EXPECT_EQ(words->BlockSingers, (std::vector<int>{0}));
    const BlockAttribute* bare = rows[4];
    EXPECT_EQ(bare->getBlockIndex(), 4);
    EXPECT_TRUE(bare->BlockSingers.empty());
    EXPECT_EQ(bare->getBlockMusthit(), 0);
    // Camera, movie, shake and scene default to -1, so an absent cell can be told from a written
    // 0. For must-hit, bpm and camera scale the default is 0 and the two look alike.
    EXPECT_EQ(bare->getBlockCamera(), -1);
    EXPECT_EQ(bare->getBlockMovie(), -1);
    EXPECT_EQ(bare->getBlockShake(), -1);
    EXPECT_EQ(bare->getBlockScene(), -1);
    EXPECT_FLOAT_EQ(bare->getBlockBpm(), 0.0f);
    EXPECT_FLOAT_EQ(bare->getBlockCameraSc(), 0.0f);
    EXPECT_TRUE(logContains("Cur Song Count = 5"));
}

TEST_F(Charts, RequestsShareTheCachedRows) {
    GameData* data = load("charts");
    // Held by value, so this list keeps the old pointers when the cache is replaced further down.
    std::vector<BlockAttribute*> first = data->getBlockAttributeMap("2001");
    first[0]->setBlockGuideType(1);
    const std::vector<BlockAttribute*> second = data->getBlockAttributeMap("2001");
    // Compares pointers, not row contents: both requests must hand out the very same objects, so a
    // change made through one is seen through the other.
    EXPECT_EQ(second, first);
    EXPECT_EQ(second[0]->getBlockGuideType(), 1);

    // loadSong reads the file again and replaces the cached list.
    const std::vector<BlockAttribute*> fresh = data->loadSong("2001");
    // Differing addresses prove new objects, and the old row is still read two lines below.
    // Replacing the cached list must therefore leave earlier rows alive.
    EXPECT_NE(fresh[0], first[0]);
    EXPECT_EQ(data->getBlockAttributeMap("2001"), fresh);
    EXPECT_EQ(first[0]->getBlockGuideType(), 1);

    data->setBlockAttributeMap("2001", {first[1]});
    EXPECT_EQ(data->getBlockAttributeMap("2001"), (std::vector<BlockAttribute*>{first[1]}));
}

TEST_F(Charts, EmptyOrMissingChartsGiveNoRows) {
    GameData* data = load("charts");
    EXPECT_TRUE(data->getBlockAttributeMap("2002").empty());
    EXPECT_TRUE(data->getBlockAttributeMap("9999").empty());
    EXPECT_TRUE(logContains("Cur Song Count = 0"));
}

TEST_F(Charts, TheDownloadedCopyWinsWhateverTheUpdateSwitch) {
    GameData* data = load("charts");
    ASSERT_FALSE(data->getIsHotUpdate());
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string folder = files->getWritablePath() + "resources/data/";
    ASSERT_TRUE(files->createDirectory(folder));
    // Written before the first request for 2001; a list already cached would hide the file.
    ASSERT_TRUE(files->writeStringToFile("index,time\n0,2500\n", folder + "2001.csv"));
    const std::vector<BlockAttribute*> rows = data->getBlockAttributeMap("2001");
    ASSERT_EQ(rows.size(), 1u);
    // The cell 2500 comes back as 2.5, so chart times are divided by 1000 on conversion.
    EXPECT_FLOAT_EQ(rows[0]->getBlockTime(), 2.5f);

    // A downloaded chart above the table bound is set aside and the built-in chart read.
    const std::string head = "index,time\n0,2500\n1,";
    // The head takes 20 bytes and the newline 1, so kMaxTableBytes - 20 nines make the file
    // exactly one byte too long.
    ASSERT_TRUE(files->writeStringToFile(head + std::string(GCCsvHelper::kMaxTableBytes + 1 - head.size() - 1, '9') + "\n",
                                         folder + "2001.csv"));
    EXPECT_EQ(data->loadSong("2001").size(), 5u);
    EXPECT_TRUE(logContains("downloaded table " + folder + "2001.csv holds " +
                            std::to_string(GCCsvHelper::kMaxTableBytes + 1) + " bytes"));
    EXPECT_FALSE(files->isReadable(folder + "2001.csv"));
}

TEST_F(Charts, AChartAboveTheRowBoundKeepsItsFirstRowsAndSaysSo) {
    GameData* data = load("charts");
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string folder = files->getWritablePath() + "resources/data/";
    ASSERT_TRUE(files->createDirectory(folder));
    const size_t bound = GameData::kMaxChartRows;
    // The bound itself must pass in silence; three rows more must be cut and logged.
    for (const size_t inFile : {bound, bound + 3}) {
        clearLog();
        std::string chart = "index\n";
        for (size_t i = 0; i < inFile; ++i) chart += std::to_string(i) + "\n";
        ASSERT_TRUE(files->writeStringToFile(chart, folder + "2001.csv"));
        const std::vector<BlockAttribute*> rows = data->loadSong("2001");
        ASSERT_EQ(rows.size(), bound) << inFile;
        // Each index equals its row's position, so a last index of bound - 1 shows that the head
        // of the file was kept, not its tail.
        EXPECT_EQ(rows.back()->getBlockIndex(), static_cast<int>(bound) - 1);
        EXPECT_EQ(logContains("2001.csv holds " + std::to_string(inFile) + " rows; a table keeps " +
                              std::to_string(bound)),
                  inFile > bound);
    }
}

}  // namespace

// Content updates and asset paths, with separate asset and writable roots: path resolution,
// the package table, version bookkeeping, the file lists and item completeness.
#include <string>
#include <vector>

#include "CoreGameDataWorld.h"
#include "engine/FileUtils.h"
#include "kit/GCCsvHelper.h"
#include "state/models/HotUpateListModel.h"

namespace {

using Paths = std::vector<std::string>;

// Rows in the tests follow this column order. A version cell may list several releases joined by
// '_', as in 1.0.5_1.0.6.
const char* const kTableHeader = "Index,Version,Path,AndroidV,IosV,Win32V\n";

// Keeps shipped assets and downloads under separate roots, so a returned path tells which copy was
// chosen. Most tests launch with updates on, install a package table through loadTable, and then
// ask GameData for versions or file lists. setNewVersion has to run after the table is loaded and
// before getNewVersion or getDownloadList, because it picks the target version from the loaded
// rows.
class ContentGameDataTest : public GameDataWorld {
protected:
    void SetUp() override {
        GameDataWorld::SetUp();
        setAssetRoot(std::string(RHYTHM_FIXTURES) + "/state/content");
        // Outside review mode, so the normal catalogue files are read.
        store()->setBoolForKey(std::string("GoogleSHVersionCode_") + kVersionName, false);
    }

    // A launch with content updates on.
    GameData* launchUpdating() {
        GameData* gd = relaunch();
        gd->setIsHotUpdate(true);
        return gd;
    }

    // Installs a downloaded package table and loads it.
    void loadTable(GameData* gd, const std::string& rows) {
        // Tests call this with updates on, since getRealPath resolves to downloaded files just in
        // that state. A second call replaces the earlier rows and does not add to them.
        writeWritable("resources/data/hotUpateList.csv", kTableHeader + rows);
        gd->addUpdateList();
    }

    // Takes a content path such as data/a.csv. getDownloadList, addNewCompleteHotUpdate and
    // checkHasHotUpdate use the form with "resources/" in front, so the two are not
    // interchangeable.
    std::string downloaded(const std::string& path) const { return writableRoot() + "resources/" + path; }

    // Counts log lines holding the fragment, so two hits within one line count once.
    int logCount(const std::string& fragment) const {
        int n = 0;
        for (const auto& line : logLines()) n += line.str().find(fragment) != std::string::npos;
        return n;
    }
};

TEST_F(ContentGameDataTest, RealPathResolution) {
    writeWritable("resources/home/BF_tex.png", "new");
    writeWritable("resources/data/only_downloaded.csv", "new");
    // Lies just above resources/, where "../outside.txt" would lead if it were simply appended.
    // The file has to exist, or the empty result would prove no more than that it is missing.
    writeWritable("outside.txt", "private");
    struct Case {
        bool updating;
        std::string path;
        std::string expected;
    };
    // The switch decides what a missing file gives: the path unchanged when off, an empty string
    // when on. With updates on, a file that was not downloaded still falls back to the asset, as
    // home/BF_ske.json does.
    const Case cases[] = {
        {true, "", ""},
        {false, "", ""},
        {false, "no/such/file.png", "no/such/file.png"},
        {false, "home/BF_tex.png", "home/BF_tex.png"},
        {true, "home/BF_tex.png", downloaded("home/BF_tex.png")},
        {true, "data/only_downloaded.csv", downloaded("data/only_downloaded.csv")},
        {true, "home/BF_ske.json", "home/BF_ske.json"},
        {true, "no/such/file.png", ""},
        {true, "../outside.txt", ""},
    };
    GameData* gd = relaunch();
    for (const Case& c : cases) {
        SCOPED_TRACE((c.updating ? "on: " : "off: ") + c.path);
        // Set for each case on the same GameData; the next getRealPath call must already follow
        // it.
        gd->setIsHotUpdate(c.updating);
        EXPECT_EQ(gd->getRealPath(c.path), c.expected);
    }
}

TEST_F(ContentGameDataTest, ADownloadedTableAboveTheBoundIsSetAsideForTheBuiltInOne) {
    GameData* gd = launchUpdating();
    struct Case {
        size_t size;
        bool used;
    };
    // The bound is inclusive: a table of exactly kMaxTableBytes is used, one byte more is not. The
    // smaller case runs first, while no file has been set aside.
    const Case cases[] = {{GCCsvHelper::kMaxTableBytes, true}, {GCCsvHelper::kMaxTableBytes + 1, false}};
    const std::string head = "index,id\n0,";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        clearLog();
        // The head has 11 bytes and the newline 1, so size - 12 sevens bring the file to exactly
        // the wanted size.
        writeWritable("resources/data/songlist.csv", head + std::string(c.size - head.size() - 1, '7') + "\n");
        // Resolving a path has a side effect here: an oversized table is renamed and logged before
        // the built-in path is returned.
        EXPECT_EQ(gd->getRealPath("data/songlist.csv"), c.used ? downloaded("data/songlist.csv") : "data/songlist.csv");
        // Set aside once: the next resolution finds the built-in table without a word.
        EXPECT_EQ(gd->getRealPath("data/songlist.csv"), c.used ? downloaded("data/songlist.csv") : "data/songlist.csv");
        // Checked after both resolutions, so a second message would make the count 2.
        EXPECT_EQ(logCount("downloaded table " + downloaded("data/songlist.csv") + " holds " + std::to_string(c.size)),
                  c.used ? 0 : 1);
        // getFileSize gives -1 when there is no such file. The full size under the new name shows
        // that the table was moved whole, not cut or deleted.
        EXPECT_EQ(engine::FileUtils::getInstance()->getFileSize(downloaded("data/songlist.csv.too-large")),
                  c.used ? -1 : static_cast<int64_t>(c.size));
    }
    // Only tables are bounded.
    writeWritable("resources/home/BF_tex.png", std::string(GCCsvHelper::kMaxTableBytes + 1, 'p'));
    EXPECT_EQ(gd->getRealPath("home/BF_tex.png"), downloaded("home/BF_tex.png"));
}

TEST_F(ContentGameDataTest, TableDownloadedEarlierIsUsedWhenUpdatesTurnOn) {
    // A launch with nothing new to fetch never reruns the start-up load, so the catalogue
    // must follow the switch by itself.
    std::string songs = engine::FileUtils::getInstance()->getStringFromFile("data/songlist.csv");
    // Extends the built-in table, so the header and the other songs stay the same and id 1010 is
    // the one difference between the two copies.
    songs += "5,1010,0,1,100,,0,0,0,0,60:70:80:90,new song,0_0,100,0,1,1,song/icon/1010.png,1,home/BF,,0_10,,\n";
    writeWritable("resources/data/songlist.csv", songs);

    GameData* gd = relaunch();
    EXPECT_EQ(gd->getSongByID(1010), nullptr);
    // The setter itself has to re-read the catalogue, in both directions; no launch or explicit
    // load comes between these checks.
    gd->setIsHotUpdate(true);
    EXPECT_NE(gd->getSongByID(1010), nullptr);
    gd->setIsHotUpdate(false);
    EXPECT_EQ(gd->getSongByID(1010), nullptr) << "back on the shipped table with updates off";
}

TEST_F(ContentGameDataTest, PackageTableColumnsAndRejectedPaths) {
    GameData* gd = launchUpdating();
    // The first two rows are kept. The other five are refused for a parent step, an absolute path,
    // a backslash, a doubled slash and an empty path. The second row shows that an empty index,
    // version or release list is no ground for refusal.
    loadTable(gd,
              "7,3,data/songlist.csv,1.0.5_1.0.6,2.0,\n"
              ",,home/x.png,,,\n"
              "8,3,../escape.csv,1.0.5,,\n"
              "9,3,/etc/passwd,1.0.5,,\n"
              "10,3,data\\evil.csv,1.0.5,,\n"
              "11,3,data//double.csv,1.0.5,,\n"
              "12,3,,1.0.5,,\n");
    ASSERT_EQ(gd->getHotUpateListModelCount(), 2);
    HotUpateListModel* table[] = {gd->getHotUpateListModelAt(0), gd->getHotUpateListModelAt(1)};
    EXPECT_EQ(table[0]->getHotUpateListModelIndex(), 7);
    EXPECT_EQ(table[0]->getHotUpateListModelVersion(), 3);
    EXPECT_EQ(table[0]->getHotUpateListModelPath(), "data/songlist.csv");
    EXPECT_EQ(table[0]->getHotUpateListModelAndroidV(), (Paths{"1.0.5", "1.0.6"}));
    EXPECT_EQ(table[0]->getHotUpateListModelIosV(), (Paths{"2.0"}));
    EXPECT_TRUE(table[0]->getHotUpateListModelWin32V().empty());
    // An empty index cell reads as 0.
    EXPECT_EQ(table[1]->getHotUpateListModelIndex(), 0);
    EXPECT_TRUE(table[1]->getHotUpateListModelAndroidV().empty());
    // In this build the applicable release list is the AndroidV column. A null model gives an
    // empty list, so callers need no check of their own.
    EXPECT_EQ(gd->getPackageUpdateList(table[0]), (Paths{"1.0.5", "1.0.6"}));
    EXPECT_TRUE(gd->getPackageUpdateList(nullptr).empty());

    int rejected = 0;
    for (const auto& line : logLines()) rejected += line.text.find("package table row") != std::string::npos;
    // One log line per refused row.
    EXPECT_EQ(rejected, 5);

    gd->setNewVersion();
    // The target version is 3, from the first row. The second row has no version and no release,
    // and so is not offered for download.
    EXPECT_EQ(gd->getDownloadList(1, 0), (Paths{"resources/data/songlist.csv"}));
}

TEST_F(ContentGameDataTest, PackageTableKeepsAtMost200Rows) {
    GameData* gd = launchUpdating();
    std::string rows;
    for (int i = 1; i <= 205; ++i) rows += std::to_string(i) + ",2,data/t" + std::to_string(i) + ".csv,1.0.5,,\n";
    loadTable(gd, rows);
    ASSERT_EQ(gd->getHotUpateListModelCount(), 200);
    // Position 199 holds index 200: the first 200 rows are kept in file order and 201 to 205
    // dropped.
    EXPECT_EQ(gd->getHotUpateListModelAt(199)->getHotUpateListModelIndex(), 200);
    EXPECT_EQ(logCount("data/hotUpateList.csv holds 205 rows; a table keeps 200, the rest are left out"), 1);

    clearLog();
    rows.clear();
    for (int i = 1; i <= 200; ++i) rows += std::to_string(i) + ",2,data/t" + std::to_string(i) + ".csv,1.0.5,,\n";
    loadTable(gd, rows);
    EXPECT_EQ(gd->getHotUpateListModelCount(), 200);
    EXPECT_EQ(logCount("a table keeps"), 0) << "a full table that is not cut says nothing";

    // A file without even a header empties the table; the 200 rows loaded before must not linger.
    writeWritable("resources/data/hotUpateList.csv", "");
    gd->addUpdateList();
    EXPECT_EQ(gd->getHotUpateListModelCount(), 0);
}

TEST_F(ContentGameDataTest, NewVersionIsTheFirstApplicablePackage) {
    GameData* gd = launchUpdating();
    loadTable(gd,
              "1,9,data/a.csv,0.9,,\n"
              "2,3,data/b.csv,1.0.5,,\n"
              "3,5,data/c.csv,1.0.5,,\n");
    gd->setNewVersion();
    // File order decides, not the highest number. Version 9 is skipped because its row names
    // release 0.9, version 3 is the first that applies, and the later 5 is not considered.
    EXPECT_EQ(gd->getNewVersion(), 3);
    // Asks whether some row of that version applies to this release, so 5 qualifies although the
    // target is 3.
    EXPECT_TRUE(gd->isThisNeedUpdate(5));
    EXPECT_FALSE(gd->isThisNeedUpdate(9)) << "not for this release";

    gd->setIsHotUpdate(false);
    // Turning updates off hides the version that was found; the loaded table yields nothing
    // either.
    EXPECT_EQ(gd->getNewVersion(), 0);
    EXPECT_FALSE(gd->isThisNeedUpdate(5));
    EXPECT_TRUE(gd->getHotUpateListModelByVersion(5).empty());
}

TEST_F(ContentGameDataTest, RecordingDownloadedPackages) {
    GameData* gd = launchUpdating();
    loadTable(gd,
              "7,2,data/a.csv,1.0.5,,\n"
              "12,3,data/a.csv,0.1,,\n"
              "13,3,data/b.csv,1.0.5,,\n");
    // Rows 7 and 12 share this path. Each call records one package id, joined by '_', in table
    // order. Row 12 is taken although its release is 0.1, so recording does not look at the
    // release.
    gd->addNewCompleteHotUpdate("resources/data/a.csv");
    EXPECT_EQ(gd->getHasCompleteUpdate(), "7");
    gd->addNewCompleteHotUpdate("resources/data/a.csv");
    EXPECT_EQ(gd->getHasCompleteUpdate(), "7_12") << "the next unrecorded package of that path";
    // Both packages of this path are recorded by now, so the call adds nothing. The next path is
    // in no row, and the last lacks the "resources/" prefix.
    gd->addNewCompleteHotUpdate("resources/data/a.csv");
    gd->addNewCompleteHotUpdate("resources/data/none.csv");
    gd->addNewCompleteHotUpdate("data/b.csv");
    EXPECT_EQ(gd->getHasCompleteUpdate(), "7_12");

    gd->setIsHotUpdate(false);
    gd->addNewCompleteHotUpdate("resources/data/b.csv");
    EXPECT_EQ(gd->getHasCompleteUpdate(), "7_12");
}

TEST_F(ContentGameDataTest, InstallingStopsAtTheFirstIncompleteVersion) {
    GameData* gd = launchUpdating();
    loadTable(gd,
              "1,5,data/e.csv,1.0.5,,\n"
              "2,2,data/b.csv,0.1,,\n"
              "3,3,data/c.csv,1.0.5,,\n"
              "4,3,data/c2.csv,1.0.5,,\n"
              "5,4,data/d.csv,1.0.5,,\n"
              "6,4,data/d2.csv,1.0.5,,\n");
    gd->setNewVersion();
    ASSERT_EQ(gd->getNewVersion(), 5);
    gd->setCurrentVersion(1);
    // Version 2 does not block, as its row is for another release. Version 3 has both packages, 3
    // and 4. Version 4 has 5 but lacks 6, so the walk stops at 3, even though package 1 of version
    // 5 is there.
    gd->setHasCompleteUpdate("3_4_5_1");
    gd->checkNowVersion();
    EXPECT_EQ(gd->getCurrentVersion(), 3);
    EXPECT_EQ(analyticsCalls("trackEventThinking_User").back(),
              (std::vector<std::string>{"hotupdate_version", "3", "int"}));

    // With package 6 recorded, version 4 is complete and version 5 follows in the same call.
    gd->setHasCompleteUpdate("3_4_5_1_6");
    gd->checkNowVersion();
    EXPECT_EQ(gd->getCurrentVersion(), 5);
}

TEST_F(ContentGameDataTest, StartUpFileLists) {
    GameData* gd = launchUpdating();
    loadTable(gd,
              "1,2,data/songlist.csv,1.0.5,,\n"
              "2,2,data/1003.csv,1.0.5,,\n"
              "3,2,song/icon/1003.png,1.0.5,,\n"
              "4,2,home/Block/block/right0_4.png,1.0.5,,\n"
              "5,2,shop/icon/hero_4.png,1.0.5,,\n"
              "6,2,home/Big_Pico_ske.json,1.0.5,,\n"
              "7,1,home/Big_Pico_tex.png,1.0.5,,\n"
              "8,1,home/Big_Pico/icon.png,0.1,,\n"
              "9,2,home/readme.txt,1.0.5,,\n"
              "10,2,data/noext,1.0.5,,\n"
              "11,3,data/tablist.csv,1.0.5,,\n");
    // The chart 1003.csv is left out while the song table and the song icon are in, so start-up
    // does not fetch every song's chart.
    EXPECT_EQ(gd->getFirstInHotUpateListModel(2), (Paths{"data/songlist.csv", "song/icon/1003.png"}));
    // Holds the first list plus block, shop and character art. Rows 7 and 8 show that lower
    // versions count and that the release is not checked here. The chart, the .txt file, the name
    // without extension and the version 3 row stay out.
    EXPECT_EQ(gd->getShopInHotUpateListModel(2),
              (Paths{"data/songlist.csv", "song/icon/1003.png", "home/Block/block/right0_4.png",
                     "shop/icon/hero_4.png", "home/Big_Pico_ske.json", "home/Big_Pico_tex.png",
                     "home/Big_Pico/icon.png"}));

    gd->setNewVersion();  // first applicable package: version 2
    // With 2 as first argument there is nothing to fetch, though an update is pending; with 1 the
    // seven files come back, prefixed with "resources/".
    EXPECT_TRUE(gd->getDownloadList(2, 0).empty());
    const Paths list = gd->getDownloadList(1, 0);
    ASSERT_EQ(list.size(), 7u);
    EXPECT_EQ(list.front(), "resources/data/songlist.csv");

    // The current version now equals the target, so nothing is left to download.
    gd->setCurrentVersion(2);
    EXPECT_TRUE(gd->getDownloadList(1, 0).empty());
}

TEST_F(ContentGameDataTest, SkippingAStartUpDownload) {
    GameData* gd = launchUpdating();
    loadTable(gd,
              "1,2,data/songlist.csv,1.0.5,,\n"
              "2,2,home/BF_tex.png,1.0.5,,\n"
              "3,2,home/missing.png,1.0.5,,\n"
              "4,3,home/missing.png,0.1,,\n");
    struct Case {
        const char* path;
        bool skip;
    };
    const Case before[] = {
        {"resources/data/songlist.csv", false},  // fetched again although the asset exists
        {"resources/home/BF_tex.png", true},     // the asset will do
        {"resources/home/missing.png", false},
        {"resources/not/in/table.png", false},
    };
    // True means the download may be skipped. A path that is in no row gives false, as does a
    // listed file that exists nowhere.
    for (const Case& c : before) EXPECT_EQ(gd->checkHasHotUpdate(c.path), c.skip) << c.path;

    gd->setHasCompleteUpdate("1_3_4");
    EXPECT_TRUE(gd->checkHasHotUpdate("resources/data/songlist.csv"));
    // The file is still absent, so the record of completed packages decides here, not a look at
    // the disk. Both rows naming this path, 3 and 4, are in the record.
    EXPECT_TRUE(gd->checkHasHotUpdate("resources/home/missing.png"));

    gd->setIsHotUpdate(false);
    // With updates off the answer is false even for a shipped asset that could be skipped a moment
    // ago.
    EXPECT_FALSE(gd->checkHasHotUpdate("resources/home/BF_tex.png"));
}

TEST_F(ContentGameDataTest, SongFileLists) {
    GameData* gd = launchUpdating();
    // The hero field home/BF expands to these five names: three with a suffix added, two inside
    // the folder of that name.
    const Paths heroFiles = {"home/BF_tex.png", "home/BF_tex.json", "home/BF_ske.json", "home/BF/bar.png",
                             "home/BF/icon.png"};
    Paths expected = {"data/1001.csv"};
    expected.insert(expected.end(), heroFiles.begin(), heroFiles.end());
    expected.push_back("stage/s1_bg.png");
    // Order matters in this comparison: the chart first, then the hero files, then the stage
    // image.
    EXPECT_EQ(gd->getSongInHotUpateListModel(1001), expected);

    EXPECT_EQ(gd->getSongInHotUpateListModel(1004), (Paths{"data/1004.csv", "stage/s1_bg.png"}))
        << "a hero field without '/' names no hero files";
    EXPECT_TRUE(gd->getSongInHotUpateListModel(4242).empty());

    // A hero field naming ".." leads nowhere outside the content root.
    for (const std::string& path : gd->getSongInHotUpateListModel(1005)) {
        // Song 1005 may still return a list, but no entry may step up a folder.
        EXPECT_EQ(path.find("/../"), std::string::npos) << path;
    }

    gd->setIsHotUpdate(false);
    EXPECT_TRUE(gd->getSongInHotUpateListModel(1001).empty());
}

TEST_F(ContentGameDataTest, ItemCompleteness) {
    GameData* gd = launchUpdating();
    struct Case {
        const char* id;
        int kind;
        const char* extra;
        bool present;
    };
    // The kind decides how the id is read: 3 takes a song id, 1 a hero path with its icon as the
    // extra, 2 the number that ends the block image names. Kind 1 fails without the extra or
    // without a folder in the path, and the unknown kind 7 counts as not present.
    const Case cases[] = {
        {"1001", 3, "", true},
        {"1002", 3, "", false},  // its hero files are not there yet
        {"1003", 3, "", false},  // a scene id without a scene record
        {"1004", 3, "", true},
        {"1005", 3, "", false},  // names outside the content root
        {"1006", 3, "", true},   // a special song's second id
        {"4242", 3, "", false},
        {"home/BF", 1, "home/BF/icon.png", true},
        {"home/BF", 1, "", false},
        {"BF", 1, "home/BF/icon.png", false},
        {"4", 2, "", false},
        {"1001", 7, "", false},
    };
    for (const Case& c : cases) EXPECT_EQ(gd->checkFileisDownloadAll(c.id, c.kind, c.extra), c.present) << c.id;

    // Supplies the chart and the five hero files that song 1002 lacked above.
    for (const char* name : {"home/Pico_tex.png", "home/Pico_tex.json", "home/Pico_ske.json", "home/Pico/bar.png",
                             "home/Pico/icon.png", "data/1002.csv"}) {
        writeWritable(std::string("resources/") + name, "x");
    }
    // Four directions times three numbers make the twelve images of set 4, from right0_4.png to
    // down2_4.png.
    for (const char* direction : {"right", "left", "up", "down"}) {
        for (int n = 0; n < 3; ++n) writeWritable("resources/home/Block/block/" + std::string(direction) +
                                                  std::to_string(n) + "_4.png", "x");
    }
    EXPECT_TRUE(gd->checkFileisDownloadAll("1002", 3, ""));
    EXPECT_TRUE(gd->checkFileisDownloadAll("4", 2, ""));

    // With updates off every named file counts as present.
    gd->setIsHotUpdate(false);
    EXPECT_TRUE(gd->checkFileisDownloadAll("9", 2, ""));
    // Song 1003 fails for want of a scene record, not of a file, so turning updates off does not
    // help it.
    EXPECT_FALSE(gd->checkFileisDownloadAll("1003", 3, ""));
}

}  // namespace

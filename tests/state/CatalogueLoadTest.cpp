// The song, mod, story, weekly-story, tab and top-song tables: columns, unlock keys, lookups.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "state/models/ModModel.h"
#include "state/models/NewStoryModel.h"
#include "state/models/ShopGFModel.h"
#include "state/models/ShopHeroModel.h"
#include "state/models/ShopNoteModel.h"
#include "state/models/SongModel.h"
#include "state/models/StoryModel.h"
#include "state/models/TabModel.h"
#include "CatalogueFixture.h"

using engine::testing::seedStore;

namespace {

using Ints = std::vector<int>;
using Floats = std::vector<float>;
using Texts = std::vector<std::string>;

// Loads small fixture tables and compares the records that GameData hands out with values known
// from those files. Most tests run in the same order: store unlock or result keys, load the
// folder, then read records, because the load is what merges stored keys into the table rows.
// Later tests change state through setters and check the loaded record, the store and
// InformationManager's counts together. Fixture folders other than "catalogue" cover oversized and
// absent tables, and the review flag switches some tables to other files.
class CatalogueLoad : public CatalogueWorld {};

TEST_F(CatalogueLoad, SongColumnsAreReadAsWritten) {
    GameData* data = load("catalogue");
    ASSERT_EQ(data->getSongCount(), 8);
    const SongModel* s = data->getSongByID(101);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getSongIndex(), 0);
    EXPECT_EQ(s->getSongCsvId(), 501);
    EXPECT_EQ(s->SongSceneIds, (Ints{1, 4}));
    EXPECT_EQ(s->getSongHp(), 12);
    EXPECT_EQ(s->SongHeroHpPaths, (Texts{"home/BF", "home/Aster"}));
    EXPECT_FLOAT_EQ(s->getSongDjTime(), 1.5f);
    EXPECT_FLOAT_EQ(s->getSongHpIconTime(), 2.25f);
    EXPECT_FLOAT_EQ(s->getSongHpTime(), 3.0f);
    EXPECT_EQ(s->getSongCombo(), 7);
    EXPECT_EQ(s->SongRatingThresholds, (Floats{60, 70, 80, 90}));
    EXPECT_EQ(s->getSongName(), "Alpha Song");
    EXPECT_EQ(s->getSongUnlockNum(), 300);
    EXPECT_EQ(s->getSongModUnlockNum(), 500);
    EXPECT_EQ(s->getSongDifficulty(), 2);
    EXPECT_EQ(s->getSongIsHot(), 0);
    EXPECT_EQ(s->getSongIsNew(), 1);
    EXPECT_EQ(s->getSongIcon(), "songs/a.png");
    EXPECT_EQ(s->getSongIsDownLoad(), 1);
    EXPECT_EQ(s->getSongHero(), "home/Aster");
    EXPECT_EQ(s->SongRelatedHeroes, (Texts{"home/Bryn", "home/Cole"}));
    EXPECT_EQ(s->SongPreviewWindow, (Floats{10, 25}));
    EXPECT_EQ(s->SongGalleryIds, (Ints{7, 8}));
    EXPECT_FLOAT_EQ(s->getSongDiscount(), 0.5f);
    // No result keys stored: never played.
    EXPECT_EQ(s->getSongRating(), -1);
    // Only the rating uses -1 for "no result"; a best score without a key is 0, so a score of 0
    // does not tell whether the song was played.
    EXPECT_EQ(s->getSongBestScore(), 0);
    EXPECT_FALSE(s->getSongComplete());
}

TEST_F(CatalogueLoad, SongUnlockKeysCombineWithColumn12) {
    seedStore([&] {
        store()->setIntegerForKey("mSongIsUnlock_102", 5);  // column 12 empty: never read
        store()->setIntegerForKey("mStoryUnlock_102", 1);
        store()->setIntegerForKey("mSongIsUnlock_104", 0);
        store()->setIntegerForKey("mSongModIsUnlock_104", 4);
        store()->setIntegerForKey("mStoryUnlock_104", 0);
        store()->setIntegerForKey("mStoryUnlock_101", 1);  // only a stored 0 opens a story song
    });
    GameData* data = load("catalogue");
    struct Case {
        int id, free, mod, story;
    };
    // Columns are id, free lock, mod lock and story lock, where 0 means open. Songs 103 and 108
    // have no keys, so their numbers come from the table alone. For 104 the stored 0, 4 and 0 are
    // taken over as they are. For 102 the stored 5 and 1 are ignored, which leaves 0, 0, 0. For
    // 101 the stored story value 1 leaves the lock at 1.
    const Case cases[] = {
        {101, 1, 0, 1}, {102, 0, 0, 0}, {103, 3, 1, 1}, {104, 0, 4, 0}, {108, 2, 1, 1},
    };
    for (const Case& c : cases) {
        const SongModel* s = data->getSongByID(c.id);
        ASSERT_NE(s, nullptr) << c.id;
        EXPECT_EQ(s->getSongIsUnlock(), c.free) << c.id;
        EXPECT_EQ(s->getSongModIsUnlock(), c.mod) << c.id;
        EXPECT_EQ(s->getSongStoryIsUnlock(), c.story) << c.id;
    }
}

TEST_F(CatalogueLoad, PricesScenesResultKeysAndShortRows) {
    store()->setIntegerForKey("mSongRating_105", 3);
    store()->setIntegerForKey("mSongStoryRating_105", 1);
    store()->setIntegerForKey("mSongModBestScore_105", 777);
    store()->setBoolForKey("mSongStoryComplete_105", true);
    store()->setFloatForKey("mSongBar_105", 88.5f);
    GameData* data = load("catalogue");

    const SongModel* coins = data->getSongByID(103);
    EXPECT_EQ(coins->getSongUnlockNum(), 300);
    EXPECT_EQ(coins->getSongModUnlockNum(), 200);
    EXPECT_EQ(coins->SongSceneIds, (Ints{2, 5}));

    const SongModel* shortRow = data->getSongByID(105);
    EXPECT_EQ(shortRow->getSongHp(), 10);
    EXPECT_EQ(shortRow->getSongName(), "");
    // A row that gives no lock reads as 0, the open value, so a short row yields an open song.
    // This is why 105 is counted among the open songs further down.
    EXPECT_EQ(shortRow->getSongIsUnlock(), 0);
    EXPECT_EQ(shortRow->getSongModUnlockNum(), 0);
    EXPECT_TRUE(shortRow->SongSceneIds.empty());
    // Result keys hang on the song id and not on the columns, so even a short row gets them. Each
    // mode has its own key: the free rating is 3 and the story rating 1, while the mod rating,
    // with no key, stays -1.
    EXPECT_EQ(shortRow->getSongRating(), 3);
    EXPECT_EQ(shortRow->getSongStoryRating(), 1);
    EXPECT_EQ(shortRow->getSongModRating(), -1);
    EXPECT_EQ(shortRow->getSongModBestScore(), 777);
    EXPECT_TRUE(shortRow->getSongStoryComplete());
    EXPECT_FLOAT_EQ(shortRow->getSongBar(), 88.5f);

    // Text where a number belongs reads as 0.
    const SongModel* words = data->getSongByID(106);
    EXPECT_EQ(words->getSongCsvId(), 0);
    // An unreadable list cell still gives one element, 0, where the short row's scene list is
    // empty. Code that walks scene ids can therefore meet an id of 0.
    EXPECT_EQ(words->SongSceneIds, (Ints{0}));
    EXPECT_EQ(words->getSongHp(), 0);
    EXPECT_FLOAT_EQ(words->getSongDjTime(), 0.0f);
    EXPECT_EQ(words->SongRatingThresholds, (Floats{0}));
    EXPECT_EQ(words->getSongIsUnlock(), 0);
    // Not everything falls to 0 here: the mod lock and mod price come out as 1 and 200, the same
    // as for song 103, whereas the short row has a mod price of 0.
    EXPECT_EQ(words->getSongModIsUnlock(), 1);
    EXPECT_EQ(words->getSongModUnlockNum(), 200);
    EXPECT_FLOAT_EQ(words->getSongDiscount(), 0.0f);
}

TEST_F(CatalogueLoad, FileNamesThatLeaveTheirRootAreDropped) {
    GameData* data = load("catalogue");
    const SongModel* s = data->getSongByID(107);
    EXPECT_EQ(s->getSongIcon(), "");
    EXPECT_EQ(s->getSongHero(), "");
    // A dropped name inside a list keeps its place as an empty string, so the entries around it do
    // not shift.
    EXPECT_EQ(s->SongHeroHpPaths, (Texts{"home/BF", ""}));
    // The refused text itself goes to the log, which lets whoever edits the tables find the cell.
    EXPECT_TRUE(logContains("../etc/passwd"));
    EXPECT_TRUE(logContains("/abs/hero"));
    // A hero without a folder is a name, not an escape.
    EXPECT_EQ(data->getSongByID(108)->getSongHero(), "Solo");
    // The same check applies in the mod, tab and weekly story tables. Only the offending field is
    // emptied; the row stays and can still be looked up.
    EXPECT_EQ(data->getModModelIndex(9)->getModPath(), "");
    EXPECT_EQ(data->getTabModelByName("Bad")->getTabIcon(), "");
    EXPECT_EQ(data->getNewStoryModel(3)->getNewStoryModelIcon_path(), "");
}

TEST_F(CatalogueLoad, SongLookupsAndTheBuiltInList) {
    // This key matches the id of the special song read at the end of the test, whose rating must
    // stay -1 in spite of it.
    store()->setIntegerForKey("mSongRating_201", 2);
    GameData* data = load("catalogue");
    EXPECT_EQ(data->getSongByID(999), nullptr);
    EXPECT_EQ(data->getNextSongByID(101)->getSongId(), 102);
    // Song 108 is the last row, so its successor wraps to the first. An unknown id also gives the
    // first song instead of nullptr; nullptr comes back when the table is empty, as the missing
    // tables test shows.
    EXPECT_EQ(data->getNextSongByID(108)->getSongId(), 101);
    EXPECT_EQ(data->getNextSongByID(999)->getSongId(), 101);
    EXPECT_EQ(data->getSongList()[1]->getSongId(), 102);
    // These groups do not follow the locks: 103 is still locked for coins and stands in the first
    // group. Song 101, whose getSongIsDownLoad() is 1, stands in the second, and the built-in list
    // equals the first.
    EXPECT_EQ(data->getHaveSongs(0), (Ints{102, 103, 105, 106, 107}));
    EXPECT_EQ(data->getHaveSongs(1), (Ints{101, 104, 108}));
    EXPECT_EQ(data->getBuiltInSongList(), (Ints{102, 103, 105, 106, 107}));

    // Special songs live apart: found by SongCsvId, without discount or result keys.
    EXPECT_EQ(data->getSongByID(201), nullptr);
    const SongModel* boss = data->getSpecialSongByID(101);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->getSongId(), 201);
    EXPECT_EQ(boss->getSongIsUnlock(), 1);
    EXPECT_FLOAT_EQ(boss->getSongDiscount(), 0.0f);
    EXPECT_EQ(boss->getSongRating(), -1);
    EXPECT_EQ(data->getSpecialSongByID(201), nullptr);
}

TEST_F(CatalogueLoad, TablesKeepAtMost200Rows) {
    GameData* data = load("many");
    // The song table's last row, past the 200 kept, opens a quote it never closes: a row that is
    // left out is never split, so it logs nothing.
    EXPECT_FALSE(logContains("no pair quote"));
    EXPECT_EQ(data->getSongCount(), 200);
    EXPECT_NE(data->getSongByID(1199), nullptr);
    EXPECT_EQ(data->getSongByID(1200), nullptr);
    // Two of the first 200 top-song rows name no song: the list reads on past them.
    ASSERT_EQ(data->getTopSongList().size(), 200u);
    // Index 10 holds 1011 and index 199 holds 1201. The distance between index and id grows from
    // 1001 to 1002 because a row without a song was passed over between them. The limit of 200
    // thus counts entries kept, not rows read.
    EXPECT_EQ(data->getTopSongList()[10], 1011);
    EXPECT_EQ(data->getTopSongList().back(), 1201);
    EXPECT_EQ(data->getSplashTipListModelCount(), 200);
    // One line for each table cut by a load, none for the tables this folder lacks.
    clearLog();
    // The reload starts from an empty log, so lines written by the first load cannot add to the
    // counts below.
    data->addOtherList();
    data->addSongList();
    const std::pair<const char*, int> cut[] = {
        {"data/songlist.csv", 205}, {"data/topsong.csv", 250}, {"data/splashtiplist.csv", 250}};
    for (const auto& table : cut) {
        int lines = 0;
        for (const auto& line : logLines()) {
            // The comparison is on the whole line and adds 1 for each match. The number in the
            // message is what the file holds, 205 or 250, not the 200 that are kept.
            lines += line.str() == std::string("catalogue: ") + table.first + " holds " + std::to_string(table.second) +
                                       " rows; a table keeps 200, the rest are left out";
        }
        EXPECT_EQ(lines, 1) << table.first;
    }
    int all = 0;
    // The looser search would also find a line about a fourth table. With one exact match for each
    // of the three tables above, a total of 3 leaves no room for another.
    for (const auto& line : logLines()) all += line.str().find("a table keeps") != std::string::npos;
    EXPECT_EQ(all, 3);
}

TEST_F(CatalogueLoad, ModsReadTheirColumnsAndUnlockByModIndex) {
    seedStore([&] {
        store()->setIntegerForKey("mModUnlock_3", 0);
        store()->setIntegerForKey("mModUnlock_0", 0);  // position 0, not the mod number: ignored
        store()->setIntegerForKey("mModUnlock_8", 1);
    });
    GameData* data = load("catalogue");
    ASSERT_EQ(data->getModModelCount(), 3);
    // getModModel() takes a position, getModModelIndex() the mod's own number: position 0 holds
    // mod 3 and position 1 holds mod 8. Unlock keys use the mod number.
    const ModModel* first = data->getModModel(0);
    EXPECT_EQ(first->getModIndex(), 3);
    EXPECT_EQ(first->getModName(), "First Mod");
    EXPECT_EQ(first->getModIcon(), 2);
    EXPECT_EQ(first->ModSongIds, (Ints{101, 102}));
    EXPECT_EQ(first->ModScenarioIds, (Ints{5, 6}));
    EXPECT_EQ(first->getModPath(), "home/Aster");
    EXPECT_FLOAT_EQ(first->getModSc(), 0.75f);
    EXPECT_FLOAT_EQ(first->getModPos().x, 10.0f);
    EXPECT_FLOAT_EQ(first->getModPos().y, -20.0f);
    EXPECT_EQ(first->getModUnlock(), 0);

    const ModModel* second = data->getModModelIndex(8);
    ASSERT_EQ(second, data->getModModel(1));
    EXPECT_FLOAT_EQ(second->getModSc(), 1.0f);
    EXPECT_FLOAT_EQ(second->getModPos().x, 0.0f);
    EXPECT_FLOAT_EQ(second->getModPos().y, 0.0f);
    // The stored 1 is not taken over, and the lock reads 2. The stored 0 did open mod 3 above.
    EXPECT_EQ(second->getModUnlock(), 2);
    EXPECT_TRUE(second->ModScenarioIds.empty());

    // Position 3 is one past the end of three rows. Positions outside the table give nullptr at
    // both ends, as does an unknown mod number.
    EXPECT_EQ(data->getModModel(3), nullptr);
    EXPECT_EQ(data->getModModel(-1), nullptr);
    EXPECT_EQ(data->getModModelIndex(4), nullptr);
}

TEST_F(CatalogueLoad, StoryRowsBuildTheirParallelLists) {
    GameData* data = load("catalogue");
    ASSERT_EQ(data->getStoryModelCount(), 2);
    const StoryModel* row = data->getStoryModel(0);
    EXPECT_EQ(row->getStoryIndex(), 7);
    EXPECT_EQ(row->StorySongIds, (Ints{10, 11, 12}));
    EXPECT_EQ(row->StoryUnlocks, (Ints{1, 1, 1}));
    // The lists match by position but are not padded to one length: this row has three songs, two
    // prices and one cover. Check a list's own size before indexing it with a song's position.
    EXPECT_EQ(row->StoryPrices, (Ints{0, 50}));
    EXPECT_EQ(row->StoryBottomPictures, (Texts{"b.png", "b2.png", "b3.png"}));
    EXPECT_EQ(row->StoryCoverPictures, (Texts{"c.png"}));
    EXPECT_EQ(row->getStoryDirection(), 0);
    EXPECT_EQ(row->StoryScenarioIds, (Ints{3, 4, 5}));

    // Column 4 holding 0 opens the first song and records it.
    const StoryModel* open = data->getStoryModel(1);
    EXPECT_EQ(open->StorySongIds, (Ints{20, 21}));
    EXPECT_EQ(open->StoryUnlocks, (Ints{0, 1}));
    EXPECT_TRUE(open->StoryBottomPictures.empty());
    EXPECT_EQ(open->getStoryDirection(), 1);
    // Loading can write to the store. The default of -1 tells a recorded 0 from a key that was
    // never written.
    EXPECT_EQ(store()->getIntegerForKey("mStoryUnlock_20", -1), 0);
}

TEST_F(CatalogueLoad, AStoredStoryUnlockOpensThatSongOnly) {
    seedStore([&] {
        store()->setIntegerForKey("mStoryUnlock_11", 0);
        store()->setIntegerForKey("mStoryUnlock_10", 2);
    });
    GameData* data = load("catalogue");
    // Song 11 is second in the row, so the second entry turns 0. The stored 2 for song 10 is not
    // copied; its entry stays 1.
    EXPECT_EQ(data->getStoryModel(0)->StoryUnlocks, (Ints{1, 0, 1}));
}

TEST_F(CatalogueLoad, StoryNavigationAndUnlocking) {
    GameData* data = load("catalogue");
    EXPECT_EQ(data->getStoryModelSongId(11), data->getStoryModel(0));
    EXPECT_EQ(data->getStoryModelSongId(999), nullptr);
    // Song 12 belongs to the first row, so the second row follows. Unlike getNextSongByID(), this
    // lookup does not wrap: a song of the last row gives nullptr, and so does an unknown one.
    EXPECT_EQ(data->getNextStoryModel(12), data->getStoryModel(1));
    EXPECT_EQ(data->getNextStoryModel(21), nullptr);
    EXPECT_EQ(data->getNextStoryModel(999), nullptr);

    // One call writes the key and updates the loaded row, so the change shows without a reload.
    seedStore([&] { data->setStoryModelUnlockForSongId(12); });
    EXPECT_EQ(store()->getIntegerForKey("mStoryUnlock_12", -1), 0);
    EXPECT_EQ(data->getStoryModel(0)->StoryUnlocks, (Ints{1, 1, 0}));

    ASSERT_EQ(data->getSongByID(101)->getSongStoryIsUnlock(), 1);
    const int openBefore = InformationManager::getInstance()->getHavaSongNum();
    // Song 101 is in neither story row but is in the song table. The same call opens its story
    // lock there and raises the count of open songs at once.
    seedStore([&] { data->setStoryModelUnlockForSongId(101); });
    EXPECT_EQ(data->getSongByID(101)->getSongStoryIsUnlock(), 0);
    EXPECT_EQ(InformationManager::getInstance()->getHavaSongNum(), openBefore + 1);
}

TEST_F(CatalogueLoad, WeeklyStoryLevels) {
    GameData* data = load("catalogue");
    ASSERT_EQ(data->getNewStoryModelCount(), 3);
    EXPECT_EQ(data->getWeekAll(), 2);
    const NewStoryModel* level = data->getNewStoryModel(1);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->getNewStoryModelWeekId(), 1);
    EXPECT_EQ(level->getNewStoryModelBarrierId(), 1);
    EXPECT_EQ(level->getNewStoryModelSongType(), 4);
    EXPECT_EQ(level->getNewStoryModelSongId(), 101);
    EXPECT_EQ(level->getNewStoryModelGoalGrade(), 2);
    EXPECT_EQ(level->getNewStoryModelRewardNum(), 50);
    EXPECT_EQ(level->getNewStoryModelNeedTicket(), 1);
    EXPECT_EQ(level->getNewStoryModelScenarioId(), 9);
    EXPECT_EQ(level->getNewStoryModelIcon_path(), "newstory/l1.png");

    EXPECT_EQ(data->getNewStoryWeekList(1).size(), 2u);
    EXPECT_TRUE(data->getNewStoryWeekList(3).empty());
    // The arguments are the week and the level's number within it. Week 1 has two levels, so (1,
    // 2) is found; week 2 has no second level.
    EXPECT_EQ(data->getNewStoryModelById(1, 2), data->getNewStoryModel(2));
    EXPECT_EQ(data->getNewStoryModelById(2, 2), nullptr);
    EXPECT_EQ(data->getNextNewStoryModelById(1, 1), nullptr);
}

TEST_F(CatalogueLoad, TabsAreFoundByExactName) {
    GameData* data = load("catalogue");
    const TabModel* tab = data->getTabModelByName("Aster");
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->getTabIndex(), 1);
    EXPECT_EQ(tab->getTabIcon(), "tab/aster.png");
    EXPECT_EQ(tab->TabWords, (Texts{"home/Aster", "home/Bryn"}));
    EXPECT_EQ(data->getTabModelByName("aster"), nullptr);
    EXPECT_EQ(data->getTabModel(2)->TabWords, (Texts{"Hard"}));
    EXPECT_EQ(data->getTabModel(3), nullptr);
}

TEST_F(CatalogueLoad, TopSongRotationFeaturesLockedSongsInTurn) {
    // The list is 103 (coins), 101 (diamonds), 102 (open).
    GameData* data = load("catalogue");
    ASSERT_EQ(data->getTopSongList(), (Ints{103, 101, 102}));
    EXPECT_EQ(data->getCurTopSongId(), -1);
    // Passing -1 asks for the next locked song after the current one, while another id is set as
    // given. With nothing chosen yet, the turn starts at the first entry.
    data->setCurTopSongId(-1);
    EXPECT_EQ(data->getCurTopSongId(), 103);
    data->setCurTopSongId(-1);
    EXPECT_EQ(data->getCurTopSongId(), 101);
    // 102 is open, so the turn passes on and wraps to the first entry.
    data->setCurTopSongId(-1);
    EXPECT_EQ(data->getCurTopSongId(), 103);
    EXPECT_EQ(store()->getIntegerForKey("mCurTopSongId", -1), 103);
    data->setCurTopSongId(101);
    EXPECT_EQ(data->getCurTopSongId(), 101);
}

TEST_F(CatalogueLoad, TopSongRotationWithEverySongOpenKeepsTheStoredKey) {
    seedStore([&] {
        store()->setIntegerForKey("mSongIsUnlock_103", 0);
        store()->setIntegerForKey("mSongIsUnlock_101", 0);
        store()->setIntegerForKey("mCurTopSongId", 7);
    });
    GameData* data = load("catalogue");
    EXPECT_EQ(data->getCurTopSongId(), 7);
    data->setCurTopSongId(-1);
    // With no locked song left the current id becomes -1, but the stored 7 is not overwritten, so
    // memory and store differ from here on.
    EXPECT_EQ(data->getCurTopSongId(), -1);
    EXPECT_EQ(store()->getIntegerForKey("mCurTopSongId", -1), 7);
}

TEST_F(CatalogueLoad, SongListPageIndexWraps) {
    GameData* data = load("catalogue");
    data->songTypeCount = 3;
    // The page count has to be set first, because wrapping depends on it: with 3 pages, -1 becomes
    // 2 and 3 becomes 0.
    data->setSongType(-1);
    EXPECT_EQ(data->getSongType(), 2);
    EXPECT_EQ(data->getSongType(), 2);
    data->setSongType(3);
    EXPECT_EQ(data->getSongType(), 0);
    data->setSongType(1);
    EXPECT_EQ(data->getSongType(), 1);
    // Without pages there is no last page to wrap to.
    data->songTypeCount = 0;
    data->setSongType(-1);
    EXPECT_EQ(data->getSongType(), 0);
}

TEST_F(CatalogueLoad, ReviewModeReadsTheIosTables) {
    GameData* data = load("catalogue", true);
    // The flag selects the files while the tables load, so load() sets it before calling the
    // loaders. The review rows carry ids of their own, such as 901 and 99, so a loader that read
    // the normal file would show here.
    ASSERT_EQ(data->getSongCount(), 1);
    EXPECT_EQ(data->getSongList()[0]->getSongId(), 901);
    EXPECT_EQ(data->getModModel(0)->getModIndex(), 99);
    EXPECT_EQ(data->getStoryModel(0)->getStoryIndex(), 70);
    EXPECT_EQ(data->getTabModel(0)->getTabName(), "Review");
    EXPECT_EQ(data->getShopHeroModel(0)->getShopHeroId(), 90);
    EXPECT_EQ(data->getShopGFModel(0)->getShopGFId(), 91);
    EXPECT_EQ(data->getTopSongList(), (Ints{901}));
    // One file serves both modes for these.
    EXPECT_EQ(data->getNewStoryModelCount(), 3);
    EXPECT_NE(data->getSpecialSongByID(101), nullptr);
    EXPECT_EQ(data->getShopNoteModel(0)->getShopNoteId(), 30);
}

TEST_F(CatalogueLoad, OpenSongsAreCountedAndReported) {
    GameData* data = load("catalogue");
    InformationManager* info = InformationManager::getInstance();
    EXPECT_EQ(info->getSongNum(), 8);
    // 102, 105, 106 and 107 are open; 105 has no name.
    EXPECT_EQ(info->getHavaSongNum(), 4);
    // Names are joined with ";" in table order. The nameless 105 leaves an empty piece between two
    // separators, so the text still splits into four pieces, matching the count.
    EXPECT_EQ(lastAnalytics("trackEventThinking_User", "Unlocksong_list"), "Bare Open;;Words;Unsafe");
    EXPECT_EQ(lastAnalytics("trackEventThinking_SuperProperties", "Unlocksong_Number"), "4");
    EXPECT_EQ(lastAnalytics("trackEventThinking_User", "hot_update"), data->getIsOpenList() ? "true" : "false");
}

TEST_F(CatalogueLoad, MissingTablesGiveAnEmptyCatalogue) {
    GameData* data = load("no-such-folder");
    EXPECT_EQ(data->getSongCount(), 0);
    EXPECT_EQ(data->getModModelCount(), 0);
    EXPECT_EQ(data->getStoryModelCount(), 0);
    EXPECT_EQ(data->getNewStoryModelCount(), 0);
    EXPECT_EQ(data->getTabModelCount(), 0);
    EXPECT_EQ(data->getWeekAll(), 0);
    EXPECT_EQ(data->getNextSongByID(1001), nullptr);
    EXPECT_TRUE(data->getBuiltInSongList().empty());
    data->setCurTopSongId(-1);
    EXPECT_EQ(data->getCurTopSongId(), -1);
    data->onCurUnlockSongNum();
    EXPECT_EQ(InformationManager::getInstance()->getHavaSongNum(), 0);
    // An empty text means the list was reported with no songs in it; lastAnalytics() would return
    // "-" had no such call been made.
    EXPECT_EQ(lastAnalytics("trackEventThinking_User", "Unlocksong_list"), "");
    EXPECT_EQ(lastAnalytics("trackEventThinking_SuperProperties", "Unlocksong_Number"), "0");
}

TEST_F(CatalogueLoad, ReloadingLeavesTheStoreAndEarlierRecordsAlone) {
    GameData* data = load("catalogue");
    SongModel* before = data->getSongByID(101);
    const int64_t writes = store()->getWriteCount();
    data->addOtherList();
    data->addSongList();
    // The first load already recorded mStoryUnlock_20, and the count was taken after it. The
    // reload must neither repeat that write nor add another.
    EXPECT_EQ(store()->getWriteCount(), writes);
    // A page holding a record across the reload still reads it.
    EXPECT_NE(data->getSongByID(101), before);
    EXPECT_EQ(before->getSongName(), "Alpha Song");
}

}  // namespace

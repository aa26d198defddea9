// The statistics store: the statistics string, per-song records, grade counts, the name.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cctype>
#include <string>

#include "StatsWorld.h"
#include "state/models/SongModel.h"
#include "stats/InformationAttribute.h"

namespace {

// Tests the statistics through their stored keys. A test writes keys through store(), start() then
// gives an InformationManager that loads them, and a second start() in the same test stands for
// the next launch on the same store.
class Statistics : public StatsWorld {};

TEST_F(Statistics, FirstStartWritesTheStringAndAName) {
    InformationManager* info = start();
    EXPECT_EQ(info->getSongNum(), 4);
    EXPECT_EQ(info->getHavaSongNum(), 3);
    // The default passed in is true, so false proves that the flag was really written.
    EXPECT_FALSE(store()->getBoolForKey("mRefreshSongRating", true));
    EXPECT_EQ(store()->getStringForKey("mInformationStr2", ""),
              "songnum:3_play:0_complete:0_rS+:0_rS:0_rA:0_rB:0_rC:0_wrS+:0_wrS:0_wrA:0_wrB:0_wrC:0_"
              "miss:0_good:0_perfect:0");
    const std::string name = info->getGameName();
    // Letters, then four or five digits.
    const size_t digits = name.find_first_of("0123456789");
    // The position serves as an iterator offset below, so a name without digits has to end the
    // test here.
    ASSERT_NE(digits, std::string::npos) << name;
    EXPECT_GT(digits, 0u) << name;
    // The cast matters: isalpha and isdigit are undefined for a negative char.
    EXPECT_TRUE(std::all_of(name.begin(), name.begin() + digits, [](char c) { return std::isalpha(static_cast<unsigned char>(c)); })) << name;
    EXPECT_TRUE(std::all_of(name.begin() + digits, name.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) << name;
    EXPECT_TRUE(name.size() - digits == 4 || name.size() - digits == 5) << name;
    EXPECT_EQ(store()->getStringForKey("mGameName", ""), name);
    EXPECT_EQ(info->getCurBannerNum(), 4);
    EXPECT_EQ(info->getCurPictureNum(), 14);
    EXPECT_EQ(info->getSortAchievementStr(), "Ownership");
    EXPECT_EQ(info->getSortGalleryStr(), "Ownership");

    // A stored name is kept by later starts.
    info = start();
    EXPECT_EQ(info->getGameName(), name);
}

TEST_F(Statistics, TheStatisticsStringRoundTrips) {
    InformationManager* info = start();
    // The sixteen fields take 11 to 26, all different, so two fields swapped in the string would
    // show.
    int value = 11;
    for (auto set : {&InformationManager::setHavaSongNum, &InformationManager::setPlaySongNum,
                     &InformationManager::setSongComplete, &InformationManager::setSongRating5,
                     &InformationManager::setSongRating4, &InformationManager::setSongRating3,
                     &InformationManager::setSongRating2, &InformationManager::setSongRating1,
                     &InformationManager::setSongWeekRating5, &InformationManager::setSongWeekRating4,
                     &InformationManager::setSongWeekRating3, &InformationManager::setSongWeekRating2,
                     &InformationManager::setSongWeekRating1, &InformationManager::setCurSongMisses,
                     &InformationManager::setCurSongGood, &InformationManager::setCurSongPerfect}) {
        (info->*set)(value++);
    }
    // Replaces the 23 from the loop to send a negative count through the string. The getter list
    // below leaves this field out for that reason.
    info->setSongWeekRating1(-3);
    info->onSave();
    const std::string saved = store()->getStringForKey("mInformationStr2", "");

    info = start();
    value = 11;
    // Must keep the order of the setters above, since value counts up in step with them.
    for (auto get : {&InformationManager::getHavaSongNum, &InformationManager::getPlaySongNum,
                     &InformationManager::getSongComplete, &InformationManager::getSongRating5,
                     &InformationManager::getSongRating4, &InformationManager::getSongRating3,
                     &InformationManager::getSongRating2, &InformationManager::getSongRating1,
                     &InformationManager::getSongWeekRating5, &InformationManager::getSongWeekRating4,
                     &InformationManager::getSongWeekRating3, &InformationManager::getSongWeekRating2}) {
        EXPECT_EQ((info->*get)(), value++);
    }
    EXPECT_EQ(info->getSongWeekRating1(), -3);
    EXPECT_EQ(info->getCurSongMisses(), 24);
    EXPECT_EQ(info->getCurSongGood(), 25);
    EXPECT_EQ(info->getCurSongPerfect(), 26);
    info->onSave();
    EXPECT_EQ(store()->getStringForKey("mInformationStr2", ""), saved);
}

TEST_F(Statistics, ParsingSkipsUnknownAndBrokenPieces) {
    // With the flag at false the start does not recount the grades, which would overwrite the
    // parsed rS+ and rB.
    store()->setBoolForKey("mRefreshSongRating", false);
    // Pieces are cut at "_" and read as name, colon, number. "x" is no number and "good" has no
    // colon, so both counts stay 0. "perfect:7:8" gives 7, and " -4z" passes over the space and
    // stops at the z, giving -4.
    store()->setStringForKey("mInformationStr2", "play:5_miss:x_rS+:2_bogus:9_good_perfect:7:8_rB: -4z");
    InformationManager* info = start();
    EXPECT_EQ(info->getPlaySongNum(), 5);
    EXPECT_EQ(info->getCurSongMisses(), 0);
    EXPECT_EQ(info->getSongRating5(), 2);
    EXPECT_EQ(info->getCurSongGood(), 0);
    EXPECT_EQ(info->getCurSongPerfect(), 7);
    EXPECT_EQ(info->getSongRating2(), -4);
    EXPECT_EQ(info->getHavaSongNum(), 3);  // left as the catalogue set it
}

TEST_F(Statistics, TheFirstStartWithAStringRecountsBestGradesOnce) {
    // A stored grade n counts under SongRating n + 1: the 4 of song 301 goes to SongRating5, the
    // story grade 3 of song 302 to SongRating4 and the 0 of song 304 to SongRating1. The recount
    // replaces the 7s of the string and leaves the plays alone.
    store()->setIntegerForKey("mSongRating_301", 4);
    store()->setIntegerForKey("mSongStoryRating_302", 3);
    store()->setIntegerForKey("mSongRating_303", 4);  // locked everywhere: not counted
    store()->setIntegerForKey("mSongRating_304", 0);
    store()->setStringForKey("mInformationStr2", "rS+:7_rS:7_rA:7_rB:7_rC:7_play:9");
    InformationManager* info = start();
    EXPECT_EQ(info->getSongRating5(), 1);
    EXPECT_EQ(info->getSongRating4(), 1);
    EXPECT_EQ(info->getSongRating3(), 0);
    EXPECT_EQ(info->getSongRating2(), 0);
    EXPECT_EQ(info->getSongRating1(), 1);
    EXPECT_EQ(info->getPlaySongNum(), 9);
    EXPECT_FALSE(store()->getBoolForKey("mRefreshSongRating", true));

    store()->setStringForKey("mInformationStr2", "rS+:7");
    // The flag is false by now, so the 7 stands although the stored grades would still give 1.
    info = start();
    EXPECT_EQ(info->getSongRating5(), 7);
}

TEST_F(Statistics, PerSongRecordsLoadOnceFromTheirString) {
    // The pieces are id, plays, completions, then the grades from the lowest up, the reverse of
    // the statistics string. The 12 is ignored, since the record takes the id it was asked for,
    // and the two grades missing at the end read as 0.
    store()->setStringForKey("mSongStr_301", "12_3_2_1_0_1");
    InformationManager* info = start();
    InformationAttribute* record = info->getSongVector(301);
    EXPECT_EQ(record->getSongId(), 301);
    EXPECT_EQ(record->getPlaySongNum(), 3);
    EXPECT_EQ(record->getSongComplete(), 2);
    EXPECT_EQ(record->getSongRating1(), 1);
    EXPECT_EQ(record->getSongRating2(), 0);
    EXPECT_EQ(record->getSongRating3(), 1);
    EXPECT_EQ(record->getSongRating4(), 0);
    EXPECT_EQ(record->getSongRating5(), 0);
    // The same pointer must come back, so a second request makes no second record.
    EXPECT_EQ(info->getSongVector(301), record);

    // An unknown id gets an empty record and not null.
    const InformationAttribute* unknown = info->getSongVector(999);
    EXPECT_EQ(unknown->getSongId(), 999);
    EXPECT_EQ(unknown->getPlaySongNum(), 0);
    EXPECT_EQ(unknown->getSongRating5(), 0);
}

TEST_F(Statistics, RecordingAResultMovesTheSongToItsNewBestGrade) {
    store()->setIntegerForKey("mSongRating_301", 1);
    InformationManager* info = start();
    ASSERT_EQ(info->getSongRating2(), 1);

    // The arguments are song, completed and grade. The old best, 1, leaves SongRating2 and the new
    // one, 3, enters SongRating4. In the song's string the play and the completion follow the id,
    // and grade 3 is the fourth of the five grade counts.
    info->setSongVector(301, true, 3);
    EXPECT_EQ(info->getSongRating2(), 0);
    EXPECT_EQ(info->getSongRating4(), 1);
    EXPECT_EQ(info->getSongWeekRating4(), 1);
    EXPECT_EQ(info->getSongComplete(), 1);
    EXPECT_EQ(store()->getStringForKey("mSongStr_301", ""), "301_1_1_0_0_0_1_0");

    // The results scene stores the new best before the next play.
    GameData::getInstance()->getSongByID(301)->setSongRating(3);
    // Repeating the best grade moves nothing in the totals, while the weekly count and the song's
    // own count for it rise to 2. The play was not completed, so completions stay at 1.
    info->setSongVector(301, false, 3);
    EXPECT_EQ(info->getSongRating4(), 1);
    EXPECT_EQ(info->getSongWeekRating4(), 2);
    EXPECT_EQ(store()->getStringForKey("mSongStr_301", ""), "301_2_1_0_0_0_2_0");

    // Grade -1 records a play without a grade: plays rise to 3 and the grade counts stay.
    info->setSongVector(301, false, -1);
    EXPECT_EQ(store()->getStringForKey("mSongStr_301", ""), "301_3_1_0_0_0_2_0");
    EXPECT_EQ(info->getSongWeekRating4(), 2);
}

// Counts stored at the int limit stay there when counted up or weighted into the score,
// instead of overflowing and wrapping the leaderboard score negative.
TEST_F(Statistics, CountersAtTheIntLimitSaturate) {
    const std::string max = "2147483647";
    store()->setBoolForKey("mRefreshSongRating", false);
    // 99999999999 is itself too large for an int, so the parser has to cope with it before any sum
    // is made.
    store()->setStringForKey("mInformationStr2", "complete:" + max + "_rS+:" + max + "_rS:" + max + "_rC:" + max +
                                                     "_wrS+:" + max + "_wrA:99999999999_wrC:" + max);
    store()->setStringForKey("mSongStr_301", "301_" + max + "_" + max + "_0_0_0_" + max + "_0");
    InformationManager* info = start();
    EXPECT_EQ(info->getScore(1), INT_MAX);
    EXPECT_EQ(info->getScore(2), INT_MAX);

    // The song's plays, completions and grade 3 count are all at the limit, so its string does not
    // change. The weekly count for grade 3 is not in the stored string and still goes from 0 to 1.
    info->setSongVector(301, true, 3);
    EXPECT_EQ(info->getSongComplete(), INT_MAX);
    EXPECT_EQ(info->getSongWeekRating4(), 1);
    EXPECT_EQ(store()->getStringForKey("mSongStr_301", ""), "301_" + max + "_" + max + "_0_0_0_" + max + "_0");
    info->setSongVector(301, false, 4);
    EXPECT_EQ(info->getSongRating5(), INT_MAX);
    EXPECT_EQ(info->getSongWeekRating5(), INT_MAX);
    EXPECT_EQ(info->getScore(1), INT_MAX);
}

TEST_F(Statistics, AnUnknownSongCountsFromGradeCAndRefreshSaveRepairs) {
    InformationManager* info = start();
    // An unknown song is taken to have grade 0 as its old best, though it was never counted there.
    // Recording grade 0 therefore moves nothing, while grade 2 takes one out of SongRating1 and
    // leaves -1.
    info->setSongVector(999, false, 0);
    EXPECT_EQ(info->getSongRating1(), 0);
    info->setSongVector(999, false, 2);
    EXPECT_EQ(info->getSongRating3(), 1);
    EXPECT_EQ(info->getSongRating1(), -1);
    // Counts again from the known songs, which removes both the -1 and the 1 that song 999 added.
    info->refreshSave();
    EXPECT_EQ(info->getSongRating1(), 0);
    EXPECT_EQ(info->getSongRating3(), 0);
}

TEST_F(Statistics, SongsAreCountedByTabAndGrade) {
    store()->setStringForKey("mSongStr_301", "301_2_1_0_0_0_0_1");
    store()->setStringForKey("mSongStr_302", "302_1_0_0_0_1_0_0");
    store()->setStringForKey("mSongStr_303", "303_1_1_0_0_0_0_1");
    store()->setStringForKey("mSongStr_304", "304_1_1_1_0_0_0_0");
    InformationManager* info = start();
    struct Case {
        const char* tab;
        int grade, expected;
    };
    // Grades 0 to 4 count songs whose best recorded grade is at least that, and 10 counts
    // completed songs. Without a tab, grade 2 finds 301 with grade 4 and 302 with grade 2, and 10
    // finds 301 and 304. Song 303 is completed too but is left out, as in the recount of best
    // grades.
    const Case cases[] = {
        {"", 10, 2},      {"", 0, 3},       {"", 2, 2},       {"", 4, 1},        {"", 5, 0},
        {"", -1, 0},      {"HardTab", 4, 1}, {"HardTab", 10, 1}, {"HardTab", 2, 2}, {"Heroes", 0, 3},
        {"Twice", 0, 4},  {"Empty", 0, 0},  {"NoSuchTab", 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(info->getInformationForSong(c.tab, c.grade), c.expected) << "'" << c.tab << "' " << c.grade;
    }
}

TEST_F(Statistics, ANameOrBannerChangeRefreshesTheLeaderboardOnlyForARankedPlayer) {
    store()->setIntegerForKey("mRankingLastPlaceScore", 5);
    store()->setIntegerForKey("mWeekRankingLastPlaceScore", 5);
    InformationManager* info = start();
    info->setRankList("all");
    info->setWeeklyRankList("week");
    // Both scores are still below the last places of 5, so the lists held here stay. The banner
    // and the name are stored all the same.
    info->setCurBannerNum(6);
    info->setGameName("Quiet");
    EXPECT_EQ(info->getRankList(), "all");
    EXPECT_EQ(info->getWeeklyRankList(), "week");
    EXPECT_EQ(store()->getIntegerForKey("mCurBannerNum", 0), 6);
    EXPECT_EQ(store()->getStringForKey("mGameName", ""), "Quiet");

    info->setSongWeekRating5(1);  // weekly score 10 reaches the weekly last place
    // A new picture leaves the lists alone even when the player is ranked.
    info->setCurPictureNum(15);
    EXPECT_EQ(info->getWeeklyRankList(), "week");
    EXPECT_EQ(store()->getIntegerForKey("mCurPictureNum", 0), 15);
    // Only a weekly count was raised, yet both lists are emptied: reaching one last place is
    // enough.
    info->setCurBannerNum(5);
    EXPECT_EQ(info->getRankList(), "");
    EXPECT_EQ(info->getWeeklyRankList(), "");

    // Filled again because the banner change emptied them; otherwise the check after the new name
    // would pass without testing it.
    info->setRankList("all");
    info->setWeeklyRankList("week");
    info->setGameName("Loud");
    EXPECT_EQ(info->getRankList(), "");
    EXPECT_EQ(info->getGameName(), "Loud");

    info->setSortAchievementStr("default");
    info->setSortGalleryStr("default");
    // No onSave comes before this start, so the setters themselves must have written the values.
    info = start();
    EXPECT_EQ(info->getCurBannerNum(), 5);
    EXPECT_EQ(info->getCurPictureNum(), 15);
    EXPECT_EQ(info->getSortAchievementStr(), "default");
    EXPECT_EQ(info->getSortGalleryStr(), "default");
}

}  // namespace

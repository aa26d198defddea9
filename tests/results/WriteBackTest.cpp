// What the results build stores for each mode: grades, raise-only writes, the bar, unlocks,
// achievements, the experience gate, the boss record, the grant and the analytics events.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ResultsWorld.h"
#include "state/models/SongModel.h"
#include "stats/AchievementModel.h"

using engine::testing::seedStore;

namespace {

// Adds nothing to ResultsWorld; the separate type only gives these tests a suite name of their
// own.
class WriteBackTest : public ResultsWorld {};

// One row of the table below, filled by position, so a field added anywhere but at the end shifts
// the rows' values. The coins are the whole balance and not the gain, hence the sums such as 100 +
// 50 in the rows.
struct Case {
    const char* name;
    Result result;
    std::function<void(engine::UserDefault*)> before;  // stored state of the earlier plays
    std::function<void(GameData*)> context;            // mode context after the launch
    std::map<std::string, int> ints;                   // expected stored ints
    std::map<std::string, bool> bools;                 // expected stored bools
    std::vector<std::string> absent;                   // keys that must stay unwritten
    int coins;                                         // balance after the build (from 100)
    int diamonds;
    int pendingExp;
    int passExp;
};

// Song 501 is the default because the expected keys in the tables end in _501; a row with another
// song has to name its own keys.
Result result(int mode, float bar, bool complete, int score, int song = 501) {
    Result r;
    r.mode = mode;
    r.bar = bar;
    r.complete = complete;
    r.score = score;
    r.song = song;
    return r;
}

void none(engine::UserDefault*) {}
void noContext(GameData*) {}

// Runs each row as a fresh game: seed the store, launch, set the mode's context, enter the results
// page, then compare store and balances. A row's absent list matters as much as its expected
// values, since it shows that one mode does not write into another mode's record.
TEST_F(WriteBackTest, EveryModeStoresWhatItsResultEarns) {
    // The song's record keys in free play, mod and story together. The boss, passed weekly and
    // daily rows list them as absent, because those modes must leave the song's own record alone.
    const std::vector<std::string> perSong = {"mSongRating_501", "mSongBestScore_501", "mSongComplete_501",
                                              "mSongModRating_501", "mSongModBestScore_501", "mSongStoryRating_501",
                                              "mSongStoryComplete_501"};
    // In the free play, mod and story rows the payout follows the grade. Bar 50 gives grade 0, 10
    // coins and no experience; 61 gives grade 1, 20 and 1; 85 gives grade 2, 30 and 2; 95 gives
    // grade 3, 50 and 3. The boss, weekly and daily rows pay differently, so their sums can't be
    // derived from these.
    const Case cases[] = {
        {"free play, first clear, S",
         result(0, 95, true, 900), none, noContext,
         {{"mSongRating_501", 3}, {"mSongBestScore_501", 900}, {"mGalleryModel_1", 0}},
         {{"mSongComplete_501", true}, {"mGalleryModelRed_1", true}, {"mAchievementModelTip_1", true},
          {"mAchievementModelTip_3", true}},
         {"mSongModRating_501", "mSongStoryRating_501", "mGalleryModel_2", "mShopHeroModel_7",
          "mAchievementModelTip_2"},
         100 + 50, 0, 3, 0},
        {"free play, worse second clear raises nothing",
         result(0, 70, true, 300),
         [](engine::UserDefault* s) {
             // The stored values lie above what this play brings (score 2000 against 300), so a
             // plain overwrite would show up in the expected values.
             s->setIntegerForKey("mSongRating_501", 4);
             s->setIntegerForKey("mSongBestScore_501", 2000);
             s->setFloatForKey("mSongBar_501", 99.0f);
             s->setBoolForKey("mSongComplete_501", true);
         },
         noContext,
         {{"mSongRating_501", 4}, {"mSongBestScore_501", 2000}},
         {{"mSongComplete_501", true}}, {}, 100 + 20, 0, 1, 0},
        {"free play, failed with a higher score still raises score and bar",
         result(0, 50, false, 700),
         [](engine::UserDefault* s) { s->setIntegerForKey("mSongBestScore_501", 100); }, noContext,
         {{"mSongRating_501", 0}, {"mSongBestScore_501", 700}}, {}, {"mSongComplete_501"}, 100 + 10, 0, 0, 0},
        {"free play, last song of the hero set unlocks the skin",
         result(0, 95, true, 900),
         [](engine::UserDefault* s) { s->setBoolForKey("mSongComplete_502", true); }, noContext,
         {{"mShopHeroModel_7", 0}}, {{"mSongComplete_501", true}}, {}, 100 + 50, 0, 3, 0},
        {"mod, completed: mod grade and score, next mod song unlocked",
         result(1, 85, true, 650), none, [](GameData* g) { g->setCurModModelIndex(0); },
         {{"mSongModRating_501", 2}, {"mSongModBestScore_501", 650}, {"mSongModIsUnlock_502", 0}}, {},
         {"mSongRating_501", "mSongBestScore_501", "mSongComplete_501", "mSongStoryRating_501"},
         100 + 30, 0, 2, 0},
        {"mod, failed: nothing unlocked",
         result(1, 85, false, 650), none, [](GameData* g) { g->setCurModModelIndex(0); },
         {{"mSongModRating_501", 2}}, {}, {"mSongModIsUnlock_502"}, 100 + 30, 0, 2, 0},
        {"story, completed",
         result(2, 61, true, 400), none, noContext,
         {{"mSongStoryRating_501", 1}}, {{"mSongStoryComplete_501", true}},
         {"mSongRating_501", "mSongModRating_501"}, 100 + 20, 0, 1, 0},
        {"boss challenge keeps its last score, raises its grade only, pays coins and experience",
         result(3, 92, true, 300),
         [](engine::UserDefault* s) {
             // Score and grade are both seeded higher than the new result, to show their different
             // rules: 5000 is replaced by 300, while grade 4 stays.
             s->setIntegerForKey("myChallengeScore", 5000);
             s->setIntegerForKey("myChallengeGrade", 4);
         },
         [](GameData* g) { g->setIsBossChallenge(true); },
         {{"myChallengeScore", 300}, {"myChallengeGrade", 4}}, {}, perSong, 100 + 100, 0, 0, 3},
        {"weekly level passed: level status, diamonds, experience",
         result(4, 95, true, 800), none, [](GameData* g) { g->setLastStoryChallengeIndex(0); },
         {{"week1Barrier1Status", 1}}, {}, perSong, 100, 15, 0, 3},
        {"weekly level below its goal grade: diamonds and experience only",
         result(4, 85, true, 800), none, [](GameData* g) { g->setLastStoryChallengeIndex(0); },
         {}, {}, {"week1Barrier1Status"}, 100, 10, 0, 2},
        {"daily challenge on a hard song: coins now, tripled experience pending and earned",
         result(5, 95, true, 800), none, noContext,
         {{"dailyChallengeSongEarn1", 9}, {"mPendingPassExp", 9}}, {}, perSong, 100 + 100, 0, 9, 0},
        {"daily challenge, grade C",
         result(5, 10, false, 10), none, noContext,
         {{"dailyChallengeSongEarn1", 0}}, {}, perSong, 100 + 10, 0, 0, 0},
    };
    // Seeding comes before launch(), so that the game starts with the earlier plays already
    // stored. The context can only follow it, as it needs the GameData that launch() returns.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wipeStore();
        c.before(store());
        GameData* data = launch();
        c.context(data);
        enter(c.result);

        // The defaults are chosen to fail. A key that was never written reads as -99, or as the
        // opposite of the expected bool, so an expected 0 or false can't pass by accident.
        for (const auto& kv : c.ints) EXPECT_EQ(store()->getIntegerForKey(kv.first, -99), kv.second) << kv.first;
        for (const auto& kv : c.bools) EXPECT_EQ(store()->getBoolForKey(kv.first, !kv.second), kv.second) << kv.first;
        // Read as a string so that a stored 0 or false also counts as written; an integer read
        // with default 0 would hide it.
        for (const std::string& k : c.absent) EXPECT_EQ(store()->getStringForKey(k, "unset"), "unset") << k;
        EXPECT_EQ(data->getCurMoney(), c.coins);
        EXPECT_EQ(data->getCurDiamond(), c.diamonds);
        EXPECT_EQ(static_cast<int>(data->pendingPassExp), c.pendingExp);
        EXPECT_EQ(data->getBattlePassExp(), c.passExp);
        // The bar is raised in every mode that has a song record, and never lowered.
        SongModel* song = c.result.mode == 3 ? data->getSpecialSongByID(c.result.song) : data->getSongByID(c.result.song);
        // Unlike the EXPECT checks, a failed ASSERT returns from the whole test, so the rows after
        // it don't run. It guards the pointer used next.
        ASSERT_NE(song, nullptr);
        EXPECT_GE(song->getSongBar(), c.result.bar);
        releaseScene();
    }
}

// The first launch has the gate closed and the second has it open. The store is not wiped in
// between, so the 4 pending points have to come through both.
TEST_F(WriteBackTest, ExperienceGateAndPendingExperienceAddUp) {
    launch(false);
    seedStore([&] { gd()->pendingPassExp = 4; });
    GameOver* scene = enter(result(0, 95, true, 900));
    EXPECT_EQ(scene->expReward, 0) << "no experience before the song list was ever shown";
    EXPECT_EQ(static_cast<int>(gd()->pendingPassExp), 4) << "what was pending stays";
    releaseScene();

    launch(true);
    enter(result(0, 95, true, 900));
    // The same song pays again: 3 for bar 95, then 5 for bar 100. With the 4 from before, 12 are
    // expected.
    enter(result(0, 100, true, 900));
    // Read from the GameData that relaunch() returns, so the total has to come from the store.
    EXPECT_EQ(static_cast<int>(relaunch()->pendingPassExp), 4 + 3 + 5) << "kept in the store across a restart";
}

TEST_F(WriteBackTest, GalleryAndAchievementsAreHandledOnceAndTotalsGrow) {
    launch();
    InformationManager* info = InformationManager::getInstance();
    // Later counts are compared with this starting value, so the test does not depend on how many
    // entries were complete before.
    const int completeBefore = info->getGalleryCompleteNum();
    GameOver* scene = enter(result(0, 50, false, 100));
    EXPECT_EQ(info->getGalleryCompleteNum(), completeBefore + 1) << "entry 1 unlocked, entry 2 was open, 9 has no record";
    // One play adds 40 perfects; the second play below brings the total to 80, which shows that it
    // adds up and is not replaced.
    EXPECT_EQ(info->getCurSongPerfect(), 40);
    EXPECT_EQ(info->getCurSongMisses(), 3);
    // Has to be an ASSERT, since the next line reads element 0.
    ASSERT_EQ(scene->newAchievements.size(), 1u);
    EXPECT_EQ(scene->newAchievements[0]->getId(), 1);
    int galleryEvents = 0;
    for (const auto& args : analyticsCalls("trackEventThinking_String"))
        if (!args.empty() && args[0] == "gallery_unlock") ++galleryEvents;
    EXPECT_EQ(galleryEvents, 1);

    // A second page without a new launch, so what was handled in the first is still remembered.
    GameOver* again = enter(result(0, 50, false, 100));
    EXPECT_EQ(info->getGalleryCompleteNum(), completeBefore + 1) << "the song's entries are handled once a run";
    EXPECT_TRUE(again->newAchievements.empty()) << "a tipped achievement is not counted again";
    EXPECT_EQ(info->getCurSongPerfect(), 80);
}

// The event goes out through two analytics methods with different layouts, one with names and
// values joined by semicolons, the other with values only. Names and values match by position, so
// both strings must change together.
TEST_F(WriteBackTest, AnalyticsCarryTheJoinedValues) {
    launch();
    gd()->setIsReplay(true);
    gd()->setPlayGameModStr("freeplay");
    enter(result(0, 95, true, 900));
    // Stays empty when no call matches, and the size check below then fails before an element is
    // read.
    std::vector<std::string> overpage;
    for (const auto& args : analyticsCalls("trackEventThinking_String"))
        if (args.size() == 3 && args[0] == "enter_overpage") overpage = args;
    ASSERT_EQ(overpage.size(), 3u);
    EXPECT_EQ(overpage[1], "songname;is_finish;score_level;game_mode;is_pass;placement");
    EXPECT_EQ(overpage[2], "Alpha;true;S;freeplay;false;settlement");
    std::vector<std::string> three;
    for (const auto& args : analyticsCalls("trackEvent3"))
        if (args.size() == 3 && args[0] == "enter_overpage") three = args;
    ASSERT_EQ(three.size(), 3u);
    EXPECT_EQ(three[2], "Alpha;S;true;true;freeplay");
    EXPECT_FALSE(gd()->getIsReplay()) << "the replay flag is reported once";
}

// Results that can't be graded normally must still build a page, pay once, log the reason and
// reach the exits.
TEST_F(WriteBackTest, BadResultsStillBuildAndPayWhatIsKnown) {
    struct Bad {
        const char* name;
        Result result;
        int grade;
        int coins;
        const char* log;
    };
    // Song 999 gets grade 0 in spite of bar 100, as it has no record to grade by. The bar of 1e9
    // pays like 100, those below 0 and not a number like 0. NaN is false in every ordered
    // comparison, so a test for below 0 or above 100 alone would miss it.
    const Bad cases[] = {
        {"song id no table has", result(0, 100, true, 5000, 999), 0, 100 + 10, "no song record for song 999"},
        {"bar below 0", result(0, -20, false, 0), 0, 100 + 10, "outside 0..100"},
        {"bar far above 100", result(0, 1e9f, true, 100), 4, 100 + 100, "outside 0..100"},
        {"bar not a number", result(0, std::nanf(""), false, 0), 0, 100 + 10, "outside 0..100"},
        {"thresholds not ascending and five of them", result(0, 85, true, 10, 504), 3, 100 + 50,
         "no four ascending grade thresholds"},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.name);
        wipeStore();
        // Three rows look for the same log text, so a line left by the row before would let the
        // next one pass.
        clearLog();
        launch();
        GameOver* scene = enter(c.result);
        EXPECT_EQ(scene->gradeNum, c.grade);
        // Checked before and after the animations run: the pay belongs to the build, and playing
        // the stamps must not add to it.
        EXPECT_EQ(gd()->getCurMoney(), c.coins) << "the stamps of the grade, once";
        EXPECT_TRUE(logContains(c.log));
        runToEnd();
        EXPECT_EQ(gd()->getCurMoney(), c.coins) << "the animations pay nothing more";
        EXPECT_EQ(scene->shownGrade, ResultRewards::gradeLetter(c.grade));
        EXPECT_GE(scene->exitsReached, 1) << "the page reaches its exits";
        releaseScene();
    }
    EXPECT_EQ(store()->getStringForKey("mSongRating_999", "unset"), "unset");
}

}  // namespace

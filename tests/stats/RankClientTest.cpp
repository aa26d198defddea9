// The leaderboard client against the loopback leaderboard server: request bodies, the time
// request, lists and places, markers, the black list, the score and the week change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RankWorld.h"
#include "engine/Clock.h"
#include "engine/HttpRequest.h"
#include "engine/HttpResponse.h"
#include "engine/testing/StoreFaults.h"
#include "state/GameData.h"

using engine::testing::seedStore;

namespace {

using servers::RankEntry;
using servers::RankTestServer;

// The tests see the client's work from three sides: its getters, the keys it leaves in the store
// and the requests the loopback server recorded. A rule about what survives a restart is checked
// on the store or after a second start(), since a getter alone could answer from memory.
class RankClient : public RankWorld {
protected:
    // A started store with a known name, picture and banner, and S+ 2, S 1, A 3, B 0, C 4
    // (score 38) in both lists.
    InformationManager* startPlayer() {
        InformationManager* info = start();
        // Picture 14 and banner 4 go into a submission as the extraData "14_4", and the first
        // three grade counts as the scoreInfo "2_1_3". The request body test spells these out, so
        // a change here has to be made there too.
        info->setGameName("Tempo0042");
        info->setCurPictureNum(14);
        info->setCurBannerNum(4);
        setGrades(info, 2, 1, 3, 0, 4);
        setWeekGrades(info, 2, 1, 3, 0, 4);
        return info;
    }

    // Compares the whole target, query part included, and keeps the order in which the server
    // recorded the requests, so a test can check a complete vector of bodies. A target nobody
    // asked for gives an empty vector.
    std::vector<std::string> bodiesTo(const std::string& target) const {
        std::vector<std::string> bodies;
        for (const servers::RecordedRequest& r : server.requests()) {
            if (r.target == target) bodies.push_back(r.body);
        }
        return bodies;
    }

    // Rows are numbered from 1 in argument order: others({100, 50}) gives "other-1" with 100 and
    // "other-2" with 50. Counts, picture and banner are the same in each row, so only the scores
    // decide where the player lands.
    static std::vector<RankEntry> others(std::initializer_list<long long> scores) {
        std::vector<RankEntry> rows;
        int n = 0;
        for (long long score : scores) {
            ++n;
            rows.push_back(RankEntry{"other-" + std::to_string(n), "Other " + std::to_string(n), score, "1_2_3", "15_5"});
        }
        return rows;
    }
};

TEST_F(RankClient, RequestBodiesHoldSortedStringMembersAndLeaveEmptyOnesOut) {
    // Written before the start, so the client already is in week 5 when it builds the weekly body,
    // which must carry "weekIndex":"5".
    store()->setIntegerForKey("mRankWeekIndex", 5);
    InformationManager* info = startPlayer();
    setWeekGrades(info, 1, 0, 0, 0, 2);

    info->onSubmitdatagetrank(1);
    info->onSubmitdatagetrank(2);
    info->onGetRankList(1);
    info->onGetRankList(2);
    // 7 is neither of the two list types. The request still goes out, but its body holds the key
    // alone, without a type member.
    info->onGetRankList(7);
    info->onGetWeeklyListTime();
    // Five notifications for six requests: the two submissions and the three list requests each
    // post one, the time reply posts none. The sixth request is therefore awaited by the server's
    // own count.
    ASSERT_TRUE(untilNotified(5));
    ASSERT_TRUE(framesUntil([&] { return server.requests().size() == 6; }));

    const std::string key = std::string("\"key\":\"") + kKey + "\"";
    // Both bodies come from one player with different results: the all-time score is 38, the
    // weekly one 10 x 1 + 1 x 2 = 12. Numbers travel as quoted strings, scoreInfo holds the S+, S
    // and A counts only, and weekIndex appears in the weekly body alone.
    EXPECT_EQ(bodiesTo("/submitdatagetrank?param=?"),
              (std::vector<std::string>{
                  "{\"extraData\":\"14_4\"," + key + ",\"name\":\"Tempo0042\",\"score\":\"38\",\"scoreInfo\":\"2_1_3\","
                  "\"type\":\"1\",\"uid\":\"device-7\"}",
                  "{\"extraData\":\"14_4\"," + key + ",\"name\":\"Tempo0042\",\"score\":\"12\",\"scoreInfo\":\"1_0_0\","
                  "\"type\":\"2\",\"uid\":\"device-7\",\"weekIndex\":\"5\"}"}));
    EXPECT_EQ(bodiesTo("/getallrank?param=?"),
              (std::vector<std::string>{"{" + key + ",\"type\":\"1\"}", "{" + key + ",\"type\":\"2\"}", "{" + key + "}"}));
    EXPECT_EQ(bodiesTo("/getTime?param=?"), (std::vector<std::string>{"{" + key + "}"}));
    for (const servers::RecordedRequest& r : server.requests()) EXPECT_EQ(r.method, "POST");
}

TEST_F(RankClient, WithoutADeviceIdTheSubmissionHasNoUidAndNegativeCountsGoAsZero) {
    setDeviceId("");
    InformationManager* info = startPlayer();
    // S+ -2, S 1 and A -1 have to leave as "0_1_0". The getters checked below give 0 as well, so a
    // negative count shows up neither on the wire nor in the game.
    setGrades(info, -2, 1, -1, 0, 0);
    info->onSubmitdatagetrank(1);
    ASSERT_TRUE(untilNotified(1));
    const std::vector<std::string> bodies = bodiesTo("/submitdatagetrank?param=?");
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0].find("\"uid\""), std::string::npos) << bodies[0];
    EXPECT_NE(bodies[0].find("\"scoreInfo\":\"0_1_0\""), std::string::npos) << bodies[0];
    EXPECT_EQ(info->getSongRating5(), 0);
    EXPECT_EQ(info->getSongRating3(), 0);
    // The id asked of the platform is kept once there is one.
    setDeviceId("late-id");
    // No id was kept while the platform had none, so this call asks again and stores the answer.
    // From then on the kept id wins: the setter called with "other" changes nothing.
    EXPECT_EQ(info->getThinkingDeviceId(), "late-id");
    EXPECT_EQ(store()->getStringForKey("mThinkingDeviceId", ""), "late-id");
    info->setThinkingDeviceId("other");
    EXPECT_EQ(info->getThinkingDeviceId(), "late-id");
}

TEST_F(RankClient, TheTimeIsAskedAtEveryStartOnceTheLeaderboardWasOpened) {
    server.setTime(1772625600);
    server.setWeekIndex(3);
    InformationManager* info = start();
    // A few frames give a request sent by start() the time to reach the server, so that the empty
    // list means something.
    advanceFrames(5);
    EXPECT_TRUE(server.requests().empty());

    // Set twice on purpose: the second call finds the flag already set and sends no further time
    // request, hence the single request counted below.
    info->setOpenRankWeek(true);
    info->setOpenRankWeek(true);
    ASSERT_TRUE(framesUntil([&] { return info->getRankWeekIndex() == 3; }));
    EXPECT_EQ(info->getRankTime(), 1772625600);
    EXPECT_TRUE(store()->getBoolForKey("mOpenRankWeek", false));
    EXPECT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(rankNotified, 0);  // the time reply posts nothing

    server.setWeekIndex(4);
    info = start();
    // The server's time is not carried over a restart, while the opened flag is. That flag makes
    // this second start ask again without another setOpenRankWeek() call.
    EXPECT_EQ(info->getRankTime(), 0);
    ASSERT_TRUE(framesUntil([&] { return info->getRankWeekIndex() == 4; }));
    EXPECT_EQ(server.requests().size(), 2u);
    EXPECT_EQ(server.requests()[1].target, "/getTime?param=?");
}

TEST_F(RankClient, ListsFillWithPlacesAndLastPlaceScores) {
    struct Case {
        const char* label;
        std::vector<RankEntry> rows;
        int limit;
        int splus;  // the player's all-time S+ count; score 10 each
        int place;
        int lastScore;
    };
    // The player scores 10 x 3 = 30, except in the last case. Against 100, 50 and 10 that is place
    // 3, against 29 and 5 place 1. With a limit of 3 the rows 100, 90 and 80 fill the list, so the
    // place is -1 and the last score 80. With score 0 the own row is listed and is the last one,
    // yet it gives no place.
    const std::vector<Case> cases = {
        {"third of four", others({100, 50, 10}), 100, 3, 3, 10},
        {"first", others({29, 5}), 100, 3, 1, 5},
        {"cut off the list", others({100, 90, 80}), 3, 3, -1, 80},
        {"listed with score 0", others({100}), 100, 0, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        server.setRows(1, c.rows);
        server.setListLimit(c.limit);
        InformationManager* info = start();
        setGrades(info, c.splus, 0, 0, 0, 0);
        // Read just before the submission, so the wait is for this case's reply whatever earlier
        // cases have counted.
        const int before = rankNotified;
        info->onSubmitdatagetrank(1);
        ASSERT_TRUE(untilNotified(before + 1));
        EXPECT_EQ(info->getRanking(), c.place);
        EXPECT_EQ(store()->getIntegerForKey("mRanking", 0), c.place);
        EXPECT_EQ(info->getRankingLastPlaceScore(), c.lastScore);
        EXPECT_EQ(store()->getIntegerForKey("mRankingLastPlaceScore", 0), c.lastScore);
        // The getter returns the marker: the name of the list while that list is current, an empty
        // string when it has to be submitted. Only the submitted type's marker is filled.
        EXPECT_EQ(info->getRankList(), "mRankList");
        EXPECT_EQ(info->getWeeklyRankList(), "");
        EXPECT_EQ(info->getCurRanking(), 1);
        // Rows in place order, each with its place.
        const auto& rows = info->getAllTimeRankModels();
        ASSERT_FALSE(rows.empty());
        for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i]->getRRanking(), static_cast<int>(i) + 1);
        EXPECT_EQ(rows.back()->getRScore(), c.lastScore);
    }
    // The server's rows carry name, counts, picture and banner.
    const RankModel* first = InformationManager::getInstance()->getAllTimeRankModels()[0].get();
    // These are the rows of the last case, whose one rival is "other-1". Its "1_2_3" splits into
    // S+ 1, S 2 and A 3, its "15_5" into picture 15 and banner 5.
    EXPECT_EQ(first->getRUid(), "other-1");
    EXPECT_EQ(first->getRName(), "Other 1");
    EXPECT_EQ(first->getRRating5(), 1);
    EXPECT_EQ(first->getRRating4(), 2);
    EXPECT_EQ(first->getRRating3(), 3);
    EXPECT_EQ(first->getRIcon(), 15);
    EXPECT_EQ(first->getRBanner(), 5);
}

TEST_F(RankClient, ANeverReceivedPlaceIsZeroAndAWeeklyListSetsOnlyTheWeeklyPlace) {
    // The stored week equals the server's, so the weekly reply brings no week change. Otherwise
    // the client would first set the player's weekly results to 0, and the own row would not count
    // as a place.
    store()->setIntegerForKey("mRankWeekIndex", server.weekIndex());
    InformationManager* info = startPlayer();
    EXPECT_EQ(info->getRanking(), 0);
    EXPECT_EQ(info->getWeekRanking(), 0);
    server.setRows(2, others({500}));
    info->onSubmitdatagetrank(2);
    ASSERT_TRUE(untilNotified(1));
    // The player's 38 stands below the rival's 500: second of two rows, and the own score is also
    // the last place's score.
    EXPECT_EQ(info->getWeekRanking(), 2);
    EXPECT_EQ(info->getWeekRankingLastPlaceScore(), 38);
    EXPECT_EQ(info->getRanking(), 0);
    EXPECT_EQ(info->getCurRanking(), 2);
    EXPECT_EQ(info->getWeeklyRankList(), "mWeeklyRankList");
    EXPECT_EQ(info->getRankList(), "");
    EXPECT_EQ(info->getWeeklyRankModels().size(), 2u);
    EXPECT_TRUE(info->getAllTimeRankModels().empty());
}

TEST_F(RankClient, ANewBestOfTheRunEmptiesTheMarker) {
    InformationManager* info = startPlayer();
    EXPECT_EQ(info->getScore(1), 38);  // 10 x 2 + 5 x 1 + 3 x 3 + 2 x 0 + 1 x 4
    // 2 x 3 + 1 x 1 = 7. A type that is neither 1 nor 2, such as the 3 asked next, has the score
    // 0.
    setGrades(info, 0, 0, 0, 3, 1);
    EXPECT_EQ(info->getScore(1), 7);
    EXPECT_EQ(info->getScore(3), 0);

    info = startPlayer();
    info->onSubmitdatagetrank(1);
    ASSERT_TRUE(untilNotified(1));
    ASSERT_EQ(info->getRankList(), "mRankList");
    // getScore() does more than add up: it also compares the result with the best of the run and
    // empties the marker when that is beaten. The equal score and the lower one (37) come before
    // the new best (48), since an emptied marker would make those two checks meaningless.
    info->getScore(1);
    EXPECT_EQ(info->getRankList(), "mRankList");  // same score
    setGrades(info, 2, 1, 3, 0, 3);
    info->getScore(1);
    EXPECT_EQ(info->getRankList(), "mRankList");  // lower
    setGrades(info, 3, 1, 3, 0, 4);
    info->getScore(1);
    EXPECT_EQ(info->getRankList(), "");  // a new best: submitted again at the next visit
}

TEST_F(RankClient, AChangedNameOrBannerEmptiesTheMarkersOnlyWhileThePlayerPlaces) {
    InformationManager* info = startPlayer();
    // Submits both lists and waits for both replies, then makes sure both markers are filled.
    // Without that, a later check for an empty marker could pass although nothing had emptied it.
    auto fillBoth = [&] {
        const int before = rankNotified;
        info->onSubmitdatagetrank(1);
        info->onSubmitdatagetrank(2);
        ASSERT_TRUE(untilNotified(before + 2));
        ASSERT_EQ(info->getRankList(), "mRankList");
        ASSERT_EQ(info->getWeeklyRankList(), "mWeeklyRankList");
    };
    server.setRows(1, others({100, 50}));
    server.setRows(2, others({100, 50}));
    fillBoth();
    // With rivals at 100 and 50 the player's 38 is third in both lists. Even so a new picture
    // alone leaves the markers filled; the name and the banner do not.
    info->setCurPictureNum(3);
    EXPECT_EQ(info->getRankList(), "mRankList");
    info->setGameName("Riff0001");
    EXPECT_EQ(info->getRankList(), "");
    EXPECT_EQ(info->getWeeklyRankList(), "");

    fillBoth();
    info->setCurBannerNum(2);
    EXPECT_EQ(info->getRankList(), "");
    EXPECT_EQ(info->getWeeklyRankList(), "");

    // Below the last place of both lists, the lists stay current.
    server.setListLimit(2);
    // With two rows allowed, the rivals' 100 and 50 fill each list and the player's 38 is cut off.
    // The lists do not show the player, so a new name or banner makes neither of them out of date.
    fillBoth();
    ASSERT_EQ(info->getRanking(), -1);
    ASSERT_EQ(info->getRankingLastPlaceScore(), 50);
    info->setGameName("Echo0002");
    info->setCurBannerNum(5);
    EXPECT_EQ(info->getRankList(), "mRankList");
    EXPECT_EQ(info->getWeeklyRankList(), "mWeeklyRankList");
}

TEST_F(RankClient, TheBlackListFollowsTheServersLastAcceptedAnswer) {
    InformationManager* info = startPlayer();
    server.setBlackListed(kPlayerId);
    server.setRows(1, others({100}));
    info->onSubmitdatagetrank(1);
    ASSERT_TRUE(untilNotified(1));
    EXPECT_TRUE(info->getBlackList());
    EXPECT_TRUE(store()->getBoolForKey("mBlackList", false));
    EXPECT_EQ(info->getAllTimeRankModels().size(), 2u);  // still listed

    info->onSetRankList("{\"serverCode\":5,\"type\":1}");
    EXPECT_TRUE(info->getBlackList());  // a refusal says nothing about it
    // An accepted answer (serverCode 1) without a black list entry clears the flag, in memory and
    // in the store. The code 5 above is a refusal and leaves the flag as it was.
    info->onSetRankList("{\"serverCode\":1,\"type\":1,\"list\":[]}");
    EXPECT_FALSE(info->getBlackList());
    EXPECT_FALSE(store()->getBoolForKey("mBlackList", true));
}

TEST_F(RankClient, AWeekChangeTurnsLastWeeksPlaceIntoCoinsOnce) {
    struct Case {
        // The last week's place as stored before the change. The cases stand on both edges of each
        // reward band: 1 to 10 gives 1000, 11 to 30 gives 600, 31 to 50 gives 500, 51 to 80 gives
        // 400.
        int place;
        int reward;
        // The expected mLastWeekRanking. Place 81 earns nothing but is still recorded, while 0 and
        // -1 are no places and leave the seeded 3.
        int lastWeek;
    };
    // A reward of 7 stands for one already waiting; places outside 1..80 leave it as it is.
    const Case cases[] = {{1, 1000, 1},   {10, 1000, 10}, {11, 600, 11}, {30, 600, 30}, {31, 500, 31},
                          {50, 500, 50},  {51, 400, 51},  {80, 400, 80}, {81, 0, 81},   {0, 0, 3},
                          {-1, 0, 3}};
    int week = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        // Steps by 2 because each case moves on to week + 1: the first goes from 102 to 103, the
        // next from 104 to 105. The client remembers the latest week it has seen, so a repeated
        // number would not count as new.
        week += 2;
        seedStore([&] {
            store()->setIntegerForKey("mRankWeekIndex", week);
            store()->setIntegerForKey("mWeekRanking", c.place);
            store()->setIntegerForKey("mLastWeekRanking", 3);
            store()->setIntegerForKey("mWeekRankingReward", 7);
            store()->setIntegerForKey("mWeekRankingLastPlaceScore", 44);
        });
        InformationManager* info = start();
        setWeekGrades(info, 1, 2, 3, 4, 5);

        EXPECT_TRUE(info->setRankWeekIndex(week + 1));
        // The new reward is added to the one waiting: place 11 gives 7 + 600 = 607.
        EXPECT_EQ(info->getWeekRankingReward(), 7 + c.reward);
        EXPECT_EQ(store()->getIntegerForKey("mWeekRankingReward", 0), 7 + c.reward);
        EXPECT_EQ(store()->getIntegerForKey("mLastWeekRanking", 0), c.lastWeek);
        // The default of 9 differs from the expected 0, so a key that was never written fails the
        // check.
        EXPECT_EQ(store()->getIntegerForKey("mWeekRanking", 9), 0);
        EXPECT_EQ(store()->getIntegerForKey("mWeekRankingLastPlaceScore", 9), 0);
        EXPECT_EQ(store()->getIntegerForKey("mRankWeekIndex", 0), week + 1);
        EXPECT_EQ(info->getScore(2), 0);
        EXPECT_NE(store()->getStringForKey("mInformationStr2", "").find("wrS+:0_wrS:0_wrA:0_wrB:0_wrC:0"), std::string::npos);

        // The same week again changes nothing.
        setWeekGrades(info, 1, 0, 0, 0, 0);
        EXPECT_TRUE(info->setRankWeekIndex(week + 1));
        // The results set after the change are still there: repeating the week number neither
        // empties them nor pays again.
        EXPECT_EQ(info->getScore(2), 10);
        EXPECT_EQ(info->getWeekRankingReward(), 7 + c.reward);
    }
}

TEST_F(RankClient, AWeekChangeTheStoreRefusesWaitsWithItsReplyAndPaysOnceWhenSaved) {
    store()->setIntegerForKey("mRankWeekIndex", 3);
    store()->setIntegerForKey("mWeekRanking", 5);
    InformationManager* info = start();
    setWeekGrades(info, 1, 0, 0, 0, 0);
    info->onSave();
    const std::string reply = R"({"serverCode":1,"type":2,"weekIndex":4,"list":[{"uid":"x","n":"Xan","score":50}]})";

    // Counted from the commits made so far, so the refused one is the save of the week change. The
    // results were saved before, which leaves only the reply's changes at stake.
    engine::testing::StoreFaults::failCommits(store()->getCommitCount(), 1);
    info->onSetRankList(reply);
    // Nothing of the new week: not the week, not its reward, not its list.
    EXPECT_EQ(info->getRankWeekIndex(), 3);
    EXPECT_EQ(info->getWeekRanking(), 5);
    EXPECT_EQ(info->getWeekRankingReward(), 0);
    EXPECT_EQ(info->getScore(2), 10);
    EXPECT_TRUE(info->getWeeklyRankModels().empty());
    EXPECT_EQ(store()->getIntegerForKey("mRankWeekIndex", 0), 3);
    EXPECT_EQ(store()->getIntegerForKey("mWeekRankingReward", 0), 0);
    EXPECT_EQ(GameData::getInstance()->getSaveFailedCount(), 1);

    // The same reply once the store saves ends the week and pays place 5 once.
    for (int i = 0; i < 2; ++i) {
        // The first pass ends week 3 and pays, the second finds week 4 already taken and only
        // reads the list again. Had the refused attempt kept week 4 in memory, place 5 would never
        // be paid.
        info->onSetRankList(reply);
        EXPECT_EQ(info->getRankWeekIndex(), 4);
        EXPECT_EQ(info->getWeekRankingReward(), 1000);
        EXPECT_EQ(store()->getIntegerForKey("mWeekRankingReward", 0), 1000);
        EXPECT_EQ(info->getLastWeekRanking(), 5);
        EXPECT_EQ(info->getWeeklyRankModels().size(), 1u);
    }
}

TEST_F(RankClient, AnOlderWeekIsTakenWithoutAReward) {
    store()->setIntegerForKey("mRankWeekIndex", 5);
    store()->setIntegerForKey("mWeekRanking", 7);
    InformationManager* info = start();
    setWeekGrades(info, 1, 0, 0, 0, 0);
    info->onSave();
    // The log is emptied here, so the message checked below can only come from the step back to
    // week 4.
    clearLog();

    EXPECT_TRUE(info->setRankWeekIndex(4));
    EXPECT_EQ(info->getRankWeekIndex(), 4);
    EXPECT_EQ(store()->getIntegerForKey("mRankWeekIndex", 0), 4);
    EXPECT_EQ(info->getWeekRankingReward(), 0);
    EXPECT_EQ(info->getWeekRanking(), 7);
    EXPECT_EQ(info->getScore(2), 10);  // the week's results stay
    EXPECT_TRUE(logContains("week 4 is not after week 5"));

    // Back to the week already seen, also after a restart: still not a new week, so the same
    // place is not paid twice.
    info = start();
    // 5 is higher than the current week 4, so comparing with the current week alone would pay
    // place 7 now and again for week 6. The latest week seen is what counts, and it outlives the
    // restart.
    EXPECT_TRUE(info->setRankWeekIndex(5));
    EXPECT_EQ(info->getWeekRankingReward(), 0);
    EXPECT_EQ(info->getScore(2), 10);
    // The week after it is.
    EXPECT_TRUE(info->setRankWeekIndex(6));
    EXPECT_EQ(info->getWeekRankingReward(), 1000);
    EXPECT_EQ(info->getLastWeekRanking(), 7);
    EXPECT_EQ(info->getScore(2), 0);
}

TEST_F(RankClient, TheServersNewWeekEndsTheOldOneBeforeItsListIsRead) {
    server.setWeekIndex(8);
    server.setRows(2, others({100}));
    InformationManager* info = startPlayer();
    // The first week number ever received starts a week: what was gathered before is dropped.
    info->setOpenRankWeek(true);
    ASSERT_TRUE(framesUntil([&] { return info->getRankWeekIndex() == 8; }));
    EXPECT_EQ(info->getScore(2), 0);
    EXPECT_EQ(info->getWeekRankingReward(), 0);
    // Set only after the first week number has arrived, because that one drops the results
    // gathered before it. With 38 against 100 the player then takes place 2 of week 8.
    setWeekGrades(info, 2, 1, 3, 0, 4);
    info->onSubmitdatagetrank(2);
    ASSERT_TRUE(untilNotified(1));
    ASSERT_EQ(info->getWeekRanking(), 2);

    server.advanceWeek();
    server.setRows(2, others({100, 90, 80}));
    // Sent with the results of week 8 and answered with week 9. The client first closes week 8,
    // paying 1000 for place 2 and clearing the results, and only then reads the list, so place 2
    // is not overwritten before it is paid.
    info->onSubmitdatagetrank(2);
    ASSERT_TRUE(untilNotified(2));
    EXPECT_EQ(info->getRankWeekIndex(), 9);
    EXPECT_EQ(info->getWeekRankingReward(), 1000);
    EXPECT_EQ(info->getLastWeekRanking(), 2);
    // The new week's list still holds what was submitted, but the player's own results of the
    // new week are 0, so the own row does not count as a place.
    EXPECT_EQ(info->getScore(2), 0);
    // The three rivals and the row the server still keeps for the player.
    EXPECT_EQ(info->getWeeklyRankModels().size(), 4u);
    EXPECT_EQ(info->getWeekRanking(), -1);
}

TEST_F(RankClient, TheWeekLabelRunsFromMondayToSunday) {
    InformationManager* info = start();
    // The world's clock stands on Sunday 2026-03-01: a Sunday ends its own week.
    EXPECT_EQ(info->getWeekDateStr(), "2026.02.23-2026.03.01");
    info->setRankTime(1772625600);  // Wednesday 2026-03-04
    EXPECT_EQ(info->getWeekDateStr(), "2026.03.02-2026.03.08");
    // A time given as a JSON number is not the server's time; the week number still counts.
    info->setRankTime(0);
    // Handed straight to the callback instead of going through the server, so the test controls
    // the JSON types of the members. The time is 0 beforehand, which shows that the number was not
    // taken, and the label falls back to the clock.
    auto* request = new engine::HttpRequest();
    auto* response = new engine::HttpResponse(request);
    response->setSucceed(true);
    const std::string body = "{\"time\":1772625600,\"weekIndex\":2}";
    response->setResponseData(std::vector<char>(body.begin(), body.end()));
    info->onHttpRequestCompleted(nullptr, response);
    // Both objects were made with new, so the test gives up its own references once the callback
    // is done.
    response->release();
    request->release();
    EXPECT_EQ(info->getRankTime(), 0);
    EXPECT_EQ(info->getRankWeekIndex(), 2);
    EXPECT_EQ(info->getWeekDateStr(), "2026.02.23-2026.03.01");
    // Local dates: Sunday noon in UTC is already Monday in a zone 13 hours east.
    engine::clock::setZoneOffsetSeconds(13 * 3600);
    EXPECT_EQ(info->getWeekDateStr(), "2026.03.02-2026.03.08");
}

}  // namespace

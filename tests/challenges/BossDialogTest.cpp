// The ranking page: rows by place, the per-frame growth and countdown, the rank-up after a
// play, the best play folded in when the page is built, and the play button's chances.
#include "BossWorld.h"
#include "challenges/BossDialog.h"
#include "engine/FileUtils.h"
#include "engine/ScrollView.h"
#include "engine/testing/StoreFaults.h"
#include "home/HomeScene.h"
#include "engine/UserDefault.h"

using engine::testing::seedStore;

namespace {

// Drives the page through taps, frames and clock moves, and reads the result from node paths, so
// renaming a node in the page breaks these tests. Stored values are compared beside the labels to
// show that both follow the same change.
class BossDialogTest : public BossWorld {
protected:
    void SetUp() override {
        BossWorld::SetUp();
        // Belongs to the stored state that a launch replaces, so tests that launch again set it
        // once more before they open the page.
        gd()->setIsFirstOpenNightMare(true);
    }

    BossDialog* open(int mode) { return openBossPage(mode); }

    // The chance is owed until the song enters play: a kill before that gives it back at the
    // next launch, once; a song that entered play keeps it spent.
    void spendAChanceThenRelaunchTwice(bool entered) {
        // The song's download is held back, so the play stays between the spent chance and its
        // entry until the test decides.
        holdDownloads({"/data/1003.mp3"});
        startAgo(1, 10);
        open(BossDialog::kChooseMode);
        tap(findNode("mBossLayer/mBossLayer/testItem"));
        advanceSeconds(0.3f);
        ASSERT_EQ(gd()->getMyChallengeCnt(), 0);
        // The debt is recorded by the time the chance is gone. Without it a relaunch could not
        // tell that a chance has to be given back.
        ASSERT_EQ(gd()->getOwedPlay().bossChances, 1);
        if (entered) {
            // Entering play settles the debt, so the relaunches below find nothing to return.
            EXPECT_TRUE(gd()->onOwedPlayEntered(1003));
        }
        // Reopening the store and dropping GameData stands for a killed app: what was not
        // committed is lost. The second round would catch a debt paid twice, as a count of 2.
        for (int launch = 0; launch < 2; ++launch) {
            engine::UserDefault::getInstance()->reopen();
            GameData::resetForTests();
            EXPECT_EQ(gd()->getMyChallengeCnt(), entered ? 0 : 1) << "launch " << launch;
        }
        EXPECT_FALSE(gd()->getOwedPlay().any());
    }

    // The ranking view inside the page. It is null once the page has turned into the cool-down
    // view, even though the page itself is still there.
    engine::Node* mask() const { return findNode("mBossLayer/mBossLayer"); }
    // Rows count from the bottom: with five entries row r holds place 5 - r. Returns null when
    // there is no such row.
    engine::Node* row(int r) const {
        return findNode("mBossLayer/mBossLayer/mStoryScrollView/mBossModelNode/rankItem" + std::to_string(r));
    }
    // A missing row gives a text that matches no expected value, so the test reports a mismatch
    // instead of going through a null pointer.
    std::string rowText(int r, const char* child) const { return row(r) ? text(row(r)->getChildByName(child)) : "<no row>"; }
    std::string countdown() const { return text(findNode("mBossLayer/mBossLayer/mBossTitleCountDownBg/mBossCountDownTitle")); }
    std::vector<std::string> order(BossDialog* page) const {
        std::vector<std::string> ids;
        for (const auto& entry : page->getRankList()) ids.push_back(entry.id);
        return ids;
    }
};

TEST_F(BossDialogTest, AFreshStartListsTheBotsThenThePlayer) {
    startAgo(1, 0);
    BossDialog* page = open(BossDialog::kStartedMode);
    EXPECT_EQ(order(page), (std::vector<std::string>{"0", "1", "2", "3", "my"}));
    // Counts down to the end of the 1200 s window, not to the stored end of the cool-down. Seconds
    // are padded to two characters, hence the two spaces before the 0.
    EXPECT_EQ(countdown(), "ENDS IN:20m  0s");
    // Row 0 is the bottom: the player, place 5; the top row is place 1.
    EXPECT_TRUE(row(0)->getChildByName("mSelectSp")->isVisible());
    EXPECT_FALSE(row(4)->getChildByName("mSelectSp")->isVisible());
    EXPECT_EQ(rowText(4, "diamondLabel"), "200");
    EXPECT_EQ(rowText(0, "diamondLabel"), "80");
    EXPECT_EQ(rowText(0, "mPos"), "5");
    EXPECT_EQ(rowText(4, "challengeName"), gd()->getChallengeBotName(0));
    EXPECT_EQ(text(findNode("mBossLayer/mBossLayer/challengeCntBg/challengeCntTitle")), "Left Chance (1/1)");
    EXPECT_EQ(analytics("trackEventThinking"), std::vector<std::string>{"enter_nightmare"});
}

TEST_F(BossDialogTest, BotsGrowEveryFrameInsideTheWindow) {
    startAgo(1, 150);
    // A already has its first raise. B's may or may not come by chance while the page is open at
    // 150 s, so nothing is checked until 201 s, when it is certain.
    gd()->setChallengeBotScore(0, 1800);
    gd()->setChallengeBotAddScoreCnt(0, 1);
    BossDialog* page = open(BossDialog::kChooseMode);
    moveClock(51);  // A's phase 1 is over; the rest are overdue too
    advanceFrames(1);
    EXPECT_EQ(rowText(4, "challengeScore"), "1800");
    EXPECT_EQ(rowText(3, "challengeScore"), "500");
    moveClock(200);  // 401 s: the second phases are overdue
    advanceFrames(1);
    EXPECT_EQ(rowText(4, "challengeScore"), "3000");
    EXPECT_EQ(rowText(3, "challengeScore"), "1000");
    // The list, the labels and the store must show the same score after one frame.
    EXPECT_EQ(page->getRankList().front().score, 3000);
    EXPECT_EQ(gd()->getChallengeBotScore(0), 3000);
}

TEST_F(BossDialogTest, TheWindowsEndTurnsThePageIntoTheCoolDownView) {
    startAgo(1, 1199);
    open(BossDialog::kChooseMode);
    EXPECT_EQ(countdown(), "ENDS IN:0m  1s");
    // From 1199 to 1201 s: the window still holds at 1200 s, so a step of one second would not
    // close it.
    moveClock(2);
    advanceFrames(1);
    EXPECT_EQ(mask(), nullptr);
    EXPECT_NE(findNode("mBossLayer/mBossFirstLayer/mBossFirstLayer"), nullptr);
    EXPECT_NE(findNode("mBossLayer/mBossGetRewardDialog"), nullptr);
    advanceFrames(3);  // the step keeps running and finds nothing to do
    EXPECT_NE(findNode("mBossLayer"), nullptr);

    // The developer panel's reset: T = 0 closes the page.
    startAgo(1, 0);
    open(BossDialog::kChooseMode);
    // An end of 0 means that no challenge was started, so there is no cool-down view to fall back
    // on and the page removes itself.
    gd()->setBossChallengeLastTime(0);
    advanceFrames(1);
    EXPECT_EQ(findNode("mBossLayer"), nullptr);
}

TEST_F(BossDialogTest, RankUpMovesThePlayerAndThePassedRows) {
    // Still inside the window, but with both raises counted no bot can grow, and the scores set
    // here stay put while frames run.
    startAgo(1, 1000);  // every bot has both raises counted
    const int scores[] = {5000, 4000, 3000, 2000};
    for (int k = 0; k < 4; ++k) {
        gd()->setChallengeBotScore(k, scores[k]);
        gd()->setChallengeBotAddScoreCnt(k, 2);
    }
    gd()->setMyLastChallengeScore(100);
    BossDialog* page = open(BossDialog::kChooseMode);
    ASSERT_EQ(order(page).back(), "my");
    // Set after the page is built. Set earlier, it would be folded in while building and there
    // would be no climb to animate.
    gd()->setMyChallengeScore(4500);  // a play, then the way home
    page->doRankUpAnim();
    // The new best and the new order are stored at once; the animation only shows them. 4500 falls
    // between 5000 and 4000, which takes the player from place 5 to place 2, row 3.
    EXPECT_EQ(gd()->getMyLastChallengeScore(), 4500);
    EXPECT_EQ(order(page), (std::vector<std::string>{"0", "my", "1", "2", "3"}));
    EXPECT_TRUE(page->isAnimating());
    // The rows of places 2, 3 and 4 move down and take the marks of places 3, 4 and 5.
    EXPECT_NE(row(3)->getChildByName("mSelectSp"), nullptr);
    EXPECT_TRUE(row(3)->getChildByName("mSelectSp")->isVisible());
    EXPECT_EQ(rowText(0, "mPos"), "5");
    EXPECT_EQ(rowText(0, "diamondLabel"), "80");
    EXPECT_EQ(rowText(1, "mPos"), "4");
    EXPECT_EQ(rowText(1, "diamondLabel"), "80");
    EXPECT_EQ(rowText(2, "diamondLabel"), "100");
    EXPECT_EQ(rowText(3, "diamondLabel"), "150");
    // The animation ends somewhere between 0.3 and 0.45 s after the call.
    advanceSeconds(0.3f);
    EXPECT_TRUE(page->isAnimating());
    advanceSeconds(0.15f);
    EXPECT_FALSE(page->isAnimating());
    EXPECT_EQ(rowText(3, "challengeScore"), "4500");
    // The moved row must come to rest on the position of its new index, or later moves would start
    // from a wrong height.
    EXPECT_FLOAT_EQ(row(3)->getPositionY(), page->getRowPitch() * 3 + 100);

    // A weaker play changes nothing.
    gd()->setMyChallengeScore(200);
    page->doRankUpAnim();
    EXPECT_EQ(gd()->getMyLastChallengeScore(), 4500);
    EXPECT_FALSE(page->isAnimating());
}

TEST_F(BossDialogTest, ThePlayLeftOnTheResultsScreenIsFoldedInOnTheNextVisit) {
    startAgo(1, 1000);
    // At 1000 s both raises would be overdue. Left uncounted, they would lift bot 0 to 3000, above
    // the player's 1200.
    for (int k = 0; k < 4; ++k) gd()->setChallengeBotAddScoreCnt(k, 2);
    gd()->setChallengeBotScore(0, 900);
    gd()->setMyChallengeScore(1200);  // stored by the results scene; the app was then closed
    launch("basic");
    gd()->setIsFirstOpenNightMare(true);
    BossDialog* page = open(BossDialog::kChooseMode);
    // The last score was never brought up to date before the app closed, so building the page has
    // to do it from the stored score.
    EXPECT_EQ(gd()->getMyLastChallengeScore(), 1200);
    EXPECT_EQ(order(page).front(), "my");
}

TEST_F(BossDialogTest, PlayUsesTheChanceWhenThePlayStarts) {
    // Keeps the play waiting for its download, so the page is still there when its labels are read
    // after the chance is spent.
    holdDownloads({"/data/1003.mp3"});
    startAgo(1, 10);
    open(BossDialog::kChooseMode);
    tap(findNode("mBossLayer/mBossLayer/testItem"));
    // The tap chooses mode, boss flag and song at once, while the chance goes with the later
    // request for the play scene.
    advanceFrames(2);
    EXPECT_EQ(gd()->getMyChallengeCnt(), 1) << "not before the play scene is asked for";
    EXPECT_EQ(gd()->getCurModel(), 3);
    EXPECT_TRUE(gd()->getIsBossChallenge());
    EXPECT_EQ(gd()->getCurSong(), 1003);
    advanceSeconds(0.3f);
    EXPECT_EQ(gd()->getMyChallengeCnt(), 0);
    EXPECT_TRUE(logContains("go to game scene: song 1003, mode 3"));
    EXPECT_EQ(analytics("trackEventThinking_String").back(),
              "click_start_song|songname;enter_type;game_mode;placement|Copper Skyline;normal;freeplay;nightmare");
    // An update in place writes a small c in "chance"; a newly built page writes a capital one.
    EXPECT_EQ(text(findNode("mBossLayer/mBossLayer/challengeCntBg/challengeCntTitle")), "Left chance (0/1)");
    // With no chance left, the button shows the video image in place of its title.
    EXPECT_EQ(findNode("mBossLayer/mBossLayer/testItem/challengeAdImg")->getOpacity(), 255);
    EXPECT_EQ(findNode("mBossLayer/mBossLayer/testItem/challengeBtnTitle")->getOpacity(), 0);
}

TEST_F(BossDialogTest, AChanceSpentOnAPlayKilledBeforeItStartedComesBackOnce) { spendAChanceThenRelaunchTwice(false); }

TEST_F(BossDialogTest, AChanceSpentOnAPlayThatStartedStaysSpent) { spendAChanceThenRelaunchTwice(true); }

TEST_F(BossDialogTest, APlayWhoseEntryIsNotSavedDoesNotStartAndGivesItsChanceBack) {
    // The song's files are there: the download screen passes them at once.
    const std::string audio = writableRoot() + "data/1003.mp3";
    engine::FileUtils::getInstance()->createDirectory(writableRoot() + "data");
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile("ID3", audio));
    startAgo(1, 10);
    open(BossDialog::kChooseMode);
    tap(findNode("mBossLayer/mBossLayer/testItem"));
    // The save after the chance is spent, the song's entry into play, is refused.
    engine::UserDefault* store = engine::UserDefault::getInstance();
    // Lets one commit through, the one that spends the chance, and refuses exactly the next. The
    // save that gives the chance back can then succeed.
    engine::testing::StoreFaults::failCommits(store->getCommitCount() + 1, 1);
    ASSERT_TRUE(framesUntil([this] { return logContains("into play was not saved"); }));
    advanceSeconds(0.5f);
    EXPECT_NE(dynamic_cast<HomeScene*>(runningScene()), nullptr);
    EXPECT_NE(dynamic_cast<BossDialog*>(findNode("mBossLayer")), nullptr) << "back on the page it was started from";
    EXPECT_EQ(gd()->getSaveFailedCount(), 1);
    EXPECT_EQ(gd()->getMyChallengeCnt(), 1);
    EXPECT_FALSE(gd()->getOwedPlay().any());
    // The capital C is the text of a newly built page, so the count was read from the store after
    // the chance had come back.
    EXPECT_EQ(text(findNode("mBossLayer/mBossLayer/challengeCntBg/challengeCntTitle")), "Left Chance (1/1)");
}

TEST_F(BossDialogTest, AChanceGivenBackShowsOnThePage) {
    // No content server: the song's files fail at once, and the page stays.
    startAgo(1, 10);
    open(BossDialog::kChooseMode);
    tap(findNode("mBossLayer/mBossLayer/testItem"));
    ASSERT_TRUE(framesUntil([this] { return logContains("the boss play did not start"); }));
    EXPECT_EQ(gd()->getMyChallengeCnt(), 1);
    // The small c shows that the open page was updated in place. The image and title below must
    // swap back as well, or the button would still ask for a video.
    EXPECT_EQ(text(findNode("mBossLayer/mBossLayer/challengeCntBg/challengeCntTitle")), "Left chance (1/1)");
    EXPECT_EQ(findNode("mBossLayer/mBossLayer/testItem/challengeAdImg")->getOpacity(), 0);
    EXPECT_EQ(findNode("mBossLayer/mBossLayer/testItem/challengeBtnTitle")->getOpacity(), 255);
}

TEST_F(BossDialogTest, WithoutAChanceAVideoPaysForAPlay) {
    startAgo(1, 10);
    seedStore([&] { gd()->setMyChallengeCnt(0); });
    const struct {
        int result;
        bool plays;
    } cases[] = {{4, false}, {3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        // An empty scene removes the page of the round before, and clearing the log keeps an
        // earlier play from satisfying the check below.
        runScene(engine::Scene::create());
        clearLog();
        BossDialog* page = open(BossDialog::kChooseMode);
        tap(findNode("mBossLayer/mBossLayer/testItem"));
        advanceFrames(2);
        // After the tap the page polls for the video's result. Either result has to end the
        // polling, or a later one could start a play by itself.
        ASSERT_TRUE(page->isScheduled("updateVideoCallback"));
        gd()->setVideoCallbackNum(c.result, false);
        advanceSeconds(1.0f);
        EXPECT_EQ(logContains("go to game scene"), c.plays);
        EXPECT_EQ(gd()->getMyChallengeCnt(), 0) << "a video's play uses no chance";
        EXPECT_FALSE(page->isScheduled("updateVideoCallback"));
    }
    // The enter type is "ad" here, where a play paid with a chance reports "normal".
    EXPECT_EQ(analytics("trackEventThinking_String").back(),
              "click_start_song|songname;enter_type;game_mode;placement|Copper Skyline;ad;freeplay;nightmare");
}

TEST_F(BossDialogTest, NoPlayOnceTheWindowIsClosed) {
    // 100 s past the window. The page still opens with the ranking, so the play button itself has
    // to refuse, and without taking the chance.
    startAgo(1, 1300);
    BossChallenge::applyCycle(now());  // the home scene's check closed it
    open(BossDialog::kChooseMode);
    ASSERT_NE(mask(), nullptr) << "the ranking stays until it is closed";
    tap(findNode("mBossLayer/mBossLayer/testItem"));
    advanceSeconds(0.5f);
    EXPECT_EQ(gd()->getMyChallengeCnt(), 1);
    EXPECT_FALSE(logContains("go to game scene"));
}

TEST_F(BossDialogTest, ABossWithoutBotsRanksThePlayerAlone) {
    launch("odd");
    gd()->setIsFirstOpenNightMare(true);
    startAgo(1, 10);
    // Changed after a valid start for boss 1, because a start for boss 2 would be refused for want
    // of a song.
    gd()->setMyChallengeBossType(2);  // no bots and no song for boss 2 in this table
    BossDialog* page = open(BossDialog::kChooseMode);
    EXPECT_EQ(order(page), std::vector<std::string>{"my"});
    EXPECT_NE(row(0), nullptr);
    tap(findNode("mBossLayer/mBossLayer/testItem"));
    advanceSeconds(0.5f);
    EXPECT_FALSE(logContains("go to game scene"));
    // The missing song is noticed before the chance is spent, so there is nothing to give back.
    EXPECT_EQ(gd()->getMyChallengeCnt(), 1);
}

}  // namespace

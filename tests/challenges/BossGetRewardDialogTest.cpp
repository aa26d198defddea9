// The result page: standings like the ranking page's, the diamonds of the place paid once by
// either button and only in the cool-down, the card's grade and a podium of what there is.
#include <climits>

#include "BossWorld.h"
#include "challenges/BossGetRewardDialog.h"
#include "engine/Director.h"

using engine::testing::seedStore;

namespace {

class BossGetRewardDialogTest : public BossWorld {
protected:
    // A finished challenge of boss b with bot scores, the player's ranking score and grade,
    // in its cool-down.
    void finish(int boss, const std::vector<int>& bots, int player, int grade = 0) {
        startAgo(boss, 1300);
        BossChallenge::applyCycle(now());
        for (size_t k = 0; k < bots.size(); ++k) gd()->setChallengeBotScore(static_cast<int>(k), bots[k]);
        gd()->setMyLastChallengeScore(player);
        gd()->setMyChallengeScore(player);
        gd()->setMyChallengeGrade(grade);
        gd()->setIsFirstOpenNightMare(true);
    }

    BossGetRewardDialog* open(int boss) {
        while (runningScene()->getChildByName("mBossLayer")) runningScene()->removeChildByName("mBossLayer");
        engine::Node* host = engine::Node::create();
        runningScene()->addChild(host, 251, "mBossLayer");
        BossGetRewardDialog* page = BossGetRewardDialog::create();
        host->addChild(page, 9999, "mBossGetRewardDialog");
        page->initView(boss);
        return page;
    }

    engine::Node* mask() const { return findNode("mBossLayer/mBossGetRewardDialog/mBossGetRewardLayer"); }
    bool shown() const { return findNode("mBossLayer/mBossGetRewardDialog") != nullptr; }
};

TEST_F(BossGetRewardDialogTest, PlacesAndDiamonds) {
    struct Case {
        const char* name;
        std::vector<int> bots;
        int player;
        int place, diamonds;
    };
    const Case cases[] = {
        {"first", {10, 20, 30, 40}, 50, 1, 200},
        {"tied with second: below it", {90, 50, 10, 0}, 50, 3, 100},
        {"fourth", {90, 80, 70, 0}, 60, 4, 80},
        {"last of five", {90, 80, 70, 60}, 0, 5, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        finish(1, c.bots, c.player);
        BossGetRewardDialog* page = open(1);
        EXPECT_EQ(page->getPlace(), c.place);
        EXPECT_EQ(page->getRewardDiamonds(), c.diamonds);
        EXPECT_EQ(text(mask()->getChildByName("mBossGetRewardRank")), "RANK:" + std::to_string(c.place));
    }
    EXPECT_EQ(analytics("trackEventThinking_String").back(), "finish_nightmare|ranking|5");
}

TEST_F(BossGetRewardDialogTest, EitherButtonPaysOnceAndSetsTheFlagFirst) {
    for (const char* button : {"mBossGetRewardBtn", "mBossGetRewardDi/mBossGetRewardClose"}) {
        SCOPED_TRACE(button);
        finish(1, {10, 20, 30, 40}, 50);
        seedStore([&] { gd()->setCurDiamond(7); });
        open(1);
        engine::Node* first = findNode(mask(), button);
        ASSERT_NE(first, nullptr);
        tap(first);
        advanceFrames(2);
        EXPECT_EQ(gd()->getCurDiamond(), 207);
        EXPECT_TRUE(gd()->getMyChallengeHasGetReward());
        EXPECT_FALSE(shown());
        // A second page of the same challenge (opened twice, or its other button) pays nothing.
        open(1);
        tap(findNode(mask(), "mBossGetRewardBtn"));
        advanceFrames(2);
        EXPECT_EQ(gd()->getCurDiamond(), 207);
        EXPECT_FALSE(shown());
    }
}

TEST_F(BossGetRewardDialogTest, DiamondsStopAtTheIntLimit) {
    finish(1, {10, 20, 30, 40}, 50);
    seedStore([&] { gd()->setCurDiamond(INT_MAX - 150); });
    open(1);
    tap(findNode(mask(), "mBossGetRewardBtn"));
    advanceFrames(2);
    EXPECT_EQ(gd()->getCurDiamond(), INT_MAX);
    EXPECT_TRUE(gd()->getMyChallengeHasGetReward());
}

TEST_F(BossGetRewardDialogTest, NothingPaidWhileTheCurtainIsUpOrOutsideTheCoolDown) {
    finish(1, {10, 20, 30, 40}, 50);
    open(1);
    gd()->onSwitchScene(false, true, 999, 0.1f);
    tap(findNode(mask(), "mBossGetRewardBtn"));
    advanceFrames(2);
    EXPECT_TRUE(shown());
    EXPECT_EQ(gd()->getCurDiamond(), 0);
    advanceSeconds(0.5f);

    // The cool-down ended while the page stood open.
    engine::clock::setFixed(static_cast<double>(gd()->getBossChallengeLastTime()));
    tap(findNode(mask(), "mBossGetRewardBtn"));
    advanceFrames(2);
    EXPECT_EQ(gd()->getCurDiamond(), 0);
    EXPECT_FALSE(gd()->getMyChallengeHasGetReward());
    EXPECT_EQ(logCount("only paid in the cool-down"), 1);
}

TEST_F(BossGetRewardDialogTest, CardAndPodium) {
    InformationManager::getInstance()->setGameName("Ada");
    finish(1, {10, 20, 30, 40}, 50, 4);
    open(1);
    EXPECT_EQ(text(mask()->getChildByName("mBossGetRewardLevel")), "LEVEL:S+");
    EXPECT_EQ(text(mask()->getChildByName("mBossGetRewardScore")), "SCORE:50");
    engine::Node* panel = mask()->getChildByName("mBossGetRewardDi");
    EXPECT_EQ(text(panel->getChildByName("mPodiumName1")), "Ada");
    EXPECT_EQ(text(panel->getChildByName("mPodiumName2")), gd()->getChallengeBotName(3));

    // Boss 2 has a single bot: the podium shows two places and reads nothing past the list.
    finish(2, {500}, 0, 0);
    open(2);
    panel = mask()->getChildByName("mBossGetRewardDi");
    EXPECT_EQ(text(mask()->getChildByName("mBossGetRewardLevel")), "LEVEL:C");
    EXPECT_NE(panel->getChildByName("mPodiumName2"), nullptr);
    EXPECT_EQ(panel->getChildByName("mPodiumName3"), nullptr);
}

TEST_F(BossGetRewardDialogTest, ALatestPlayTheRankingNeverSawCounts) {
    // The app was left on the results screen: the play is stored, the rank-up never ran.
    finish(1, {10, 20, 30, 40}, 0);
    gd()->setMyChallengeScore(45);
    BossGetRewardDialog* page = open(1);
    EXPECT_EQ(page->getPlace(), 1);
    EXPECT_EQ(gd()->getMyLastChallengeScore(), 45);
}

TEST_F(BossGetRewardDialogTest, NoBossBuildsNothing) {
    BossGetRewardDialog* page = open(0);
    EXPECT_TRUE(page->getChildren().empty());
    EXPECT_EQ(page->getPlace(), 0);
}

}  // namespace

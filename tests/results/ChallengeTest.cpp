// The challenge modes: the grant is credited when the result is built, and the page only
// shows it after its count-up; the reveal arrangement and the settling.
#include <gtest/gtest.h>

#include <string>

#include "ResultsWorld.h"

namespace {

// Enters the results page with hand-made challenge results and checks the balances after the
// build, after the show, or after an early exit. Every test starts from a fresh launch with 100
// coins, so an expected purse is 100 plus the grant. The build pays and the later animation merely
// displays the amounts; a credit made in the animation would appear as a second payment, or be
// lost when the page is left early.
class ChallengeTest : public ResultsWorld {
protected:
    void SetUp() override {
        ResultsWorld::SetUp();
        launch();
    }

    Result challenge(int mode, float bar, int song = 501) {
        Result r;
        r.mode = mode;
        r.bar = bar;
        r.song = song;
        return r;
    }

    // Joins the three labels with single spaces, as in "+100 +0 +9" for coins, diamonds and pass
    // experience. Labels under hidden icons are read as well.
    std::string amounts(GameOver* scene) const {
        return text(scene, "winNumImgIcon1/winNumImgLabel1") + " " + text(scene, "winNumImgIcon2/winNumImgLabel2") +
               " " + text(scene, "winNumImgIcon3/winNumImgLabel3");
    }
};

TEST_F(ChallengeTest, TheGrantIsPaidAtTheBuildAndShownAfterTheCountUp) {
    GameOver* scene = enter(challenge(5, 95));  // "S" on a hard song
    EXPECT_EQ(gd()->getCurMoney(), 200);
    // The daily challenge leaves its experience pending, while the weekly level raises the pass
    // experience itself.
    EXPECT_EQ(static_cast<int>(gd()->pendingPassExp), 9);
    EXPECT_EQ(text(scene, "mUserBg/mMoneyBtn/mLabel"), "100") << "the counter waits for the fly-in";
    EXPECT_FALSE(findNode(scene, "winNumImgIcon2")->isVisible()) << "the daily challenge pays no diamonds";
    runToEnd();
    EXPECT_EQ(amounts(scene), "+100 +0 +9");
    EXPECT_EQ(gd()->getCurMoney(), 200) << "showing pays nothing more";
    EXPECT_EQ(static_cast<int>(gd()->pendingPassExp), 9);
    EXPECT_EQ(text(scene, "mUserBg/mMoneyBtn/mLabel"), "200");
}

TEST_F(ChallengeTest, LeavingBeforeTheGrantLosesNothing) {
    gd()->setLastStoryChallengeIndex(0);
    GameOver* scene = enter(challenge(4, 95));  // passes the level's goal "S"
    ASSERT_NE(findNode(scene, "giveUpBtn"), nullptr);
    EXPECT_EQ(findNode(scene, "giveUpBtn")->getOpacity(), 0) << "transparent, yet tappable from the build on";
    // The page is gone before its show ends and five more seconds pass, so nothing scheduled on it
    // can account for the balances read below.
    releaseScene();
    advanceSeconds(5);
    EXPECT_EQ(gd()->getCurDiamond(), 15);
    EXPECT_EQ(gd()->getWeekBarrierStatus(1, 1), 1);
    EXPECT_EQ(gd()->getBattlePassExp(), 3);
    EXPECT_EQ(gd()->getCurMoney(), 100);
}

TEST_F(ChallengeTest, GrantsByMode) {
    struct Case {
        const char* name;
        Result result;
        bool boss;
        const char* labels;
        // Balances after the show, not grants: coins include the 100 of the launch, so the boss's
        // +150 reads 250.
        int coins;
        int diamonds;
        int passExp;
        bool icons[3];
    };
    const Case cases[] = {
        {"boss S+", challenge(3, 100), true, "+150 +0 +5", 250, 0, 5, {true, false, true}},
        {"weekly level A below its goal S", challenge(4, 85), false, "+0 +10 +2", 100, 10, 2, {false, true, true}},
        {"daily C", challenge(5, 10), false, "+10 +0 +0", 110, 0, 0, {true, false, false}},
        {"mode 3 without the boss flag pays nothing", challenge(3, 100), false, "+400 +20 +30", 100, 0, 0,
         {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Wiped and launched per case, or the coins of one would add to the next.
        wipeStore();
        launch();
        gd()->setIsBossChallenge(c.boss);
        gd()->setLastStoryChallengeIndex(0);
        GameOver* scene = enter(c.result);
        for (int i = 0; i < 3; ++i) {
            engine::Node* icon = findNode(scene, "winNumImgIcon" + std::to_string(i + 1));
            ASSERT_NE(icon, nullptr);
            EXPECT_EQ(icon->isVisible(), c.icons[i]) << i;
        }
        runToEnd();
        EXPECT_EQ(amounts(scene), c.labels);
        EXPECT_EQ(gd()->getCurMoney(), c.coins);
        EXPECT_EQ(gd()->getCurDiamond(), c.diamonds);
        EXPECT_EQ(gd()->getBattlePassExp(), c.passExp);
        // The weekly case plays level index 0 with a bar of 85, under its goal, and must leave the
        // level unpassed.
        EXPECT_EQ(gd()->getWeekBarrierStatus(1, 1), 0);
    }
}

TEST_F(ChallengeTest, ArrangementFadesInAndMovesHome) {
    GameOver* scene = enter(challenge(5, 95));
    for (const char* name : {"mSongTitle", "labelKuang1", "mDragon", "giveUpBtn"})
        EXPECT_EQ(findNode(scene, name)->getOpacity(), 0) << name;
    EXPECT_FLOAT_EQ(findNode(scene, "labelKuang1/labelPercent")->getScaleX(), 2.0f);
    EXPECT_FALSE(findNode(scene, "nextBtn")->isVisible());
    EXPECT_EQ(text(scene, "giveUpBtn/giveUpBtnLabel"), "close");
    runToEnd();
    for (const char* name : {"mSongTitle", "labelKuang1", "mDragon", "giveUpBtn"})
        EXPECT_EQ(findNode(scene, name)->getOpacity(), 255) << name;
    // The moving nodes must come to rest exactly on the positions the page holds for them.
    EXPECT_EQ(findNode(scene, "labelKuang1/labelKuangImg")->getPosition(), scene->scoreBoxPos);
    EXPECT_EQ(findNode(scene, "winNumImgIcon1")->getPosition(), scene->coinIconPos);
    EXPECT_EQ(text(scene, "labelKuang1/labelPercent"), "95%");
    EXPECT_TRUE(findNode(scene, "mUserBg")->isVisible());
}

TEST_F(ChallengeTest, AMissingLayoutNodeStopsTheShowNotThePay) {
    GameOver* scene = enter(challenge(5, 95));
    // Taken away after the build, so the payment is already made when the show finds the layout
    // incomplete.
    scene->removeChildByName("mWeekName1");
    runToEnd();
    EXPECT_TRUE(logContains("challenge layout incomplete"));
    EXPECT_EQ(gd()->getCurMoney(), 200) << "paid once, by the build";
    EXPECT_EQ(static_cast<int>(gd()->pendingPassExp), 9);
}

}  // namespace

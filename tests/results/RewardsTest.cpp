// Gold stamps, the video doubling and the status text of mod and story results.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "ResultsWorld.h"
#include "engine/testing/StoreFaults.h"
#include "kit/MySprite.h"

using engine::testing::seedStore;

namespace {

// Checks what a finished song pays on the results scene, how the coin counter shows it and what
// the mod and story status text says. Entering the scene stores the reward at once; stamps and
// flying coins then only bring the counter up to the stored balance. Tests therefore compare two
// values: the balance in GameData right after enter, and the label after frames have run. The
// video doubling is a second payment, started by a tap and settled when a callback number arrives
// through GameData.
class RewardsTest : public ResultsWorld {
protected:
    void SetUp() override {
        ResultsWorld::SetUp();
        launch();
    }

    std::string coinCounter(GameOver* scene) const { return text(scene, "mUserBg/mMoneyBtn/mLabel"); }

    // Runs to the stamp step (count-up, settling, 0.2 s).
    void runToStamps(GameOver* scene) {
        // Stops on the first frame that has a videoBtn node, visible or not. After 720 frames it
        // gives up silently, so callers assert that the node exists before using it.
        for (int frame = 0; frame < 60 * 12 && !findNode(scene, "videoBtn"); ++frame) advanceFrames(1);
    }
};

TEST_F(RewardsTest, StampsArePaidByTheBuildAndCountedInAsTheyLand) {
    Result r;
    r.bar = 85;  // "A": three stamps of 10
    GameOver* scene = enter(r);
    EXPECT_EQ(gd()->getCurMoney(), 130) << "paid before any animation";
    EXPECT_EQ(coinCounter(scene), "100");
    runToStamps(scene);
    ASSERT_NE(findNode(scene, "videoBtn"), nullptr);
    EXPECT_FALSE(findNode(scene, "videoBtn")->isVisible()) << "only S and S+ can be doubled in free play";
    EXPECT_GE(scene->exitsReached, 1) << "the song list follows at once";
    std::vector<std::string> shown;
    // Records the counter only when it changes, so the list holds each step once and in order. A
    // jump straight from 100 to 130 would fail, as would a first stamp landing before the first
    // sampled frame.
    for (int frame = 0; frame < 60; ++frame) {
        advanceFrames(1);
        if (shown.empty() || shown.back() != coinCounter(scene)) shown.push_back(coinCounter(scene));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"100", "110", "120", "130"}));
    EXPECT_EQ(gd()->getCurMoney(), 130);
}

TEST_F(RewardsTest, TheVideoDoublesTheCoinRewardOnce) {
    Result r;
    r.bar = 100;  // "S+": stamps 10+10+10+20+50, video 2 x 150
    GameOver* scene = enter(r);
    EXPECT_EQ(gd()->getCurMoney(), 200);
    runToStamps(scene);
    auto* button = dynamic_cast<MySprite*>(findNode(scene, "videoBtn"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisible());
    // The label shows the single amount, 150, while the payment below adds twice that: 200 + 300 =
    // 500.
    EXPECT_EQ(text(button, "videoBtnAmount"), "150");
    advanceSeconds(0.5f);
    EXPECT_GE(scene->exitsReached, 1);

    scene->onVideoBtnCallback(button);
    EXPECT_TRUE(scene->isScheduled("updateVideoCallback"));
    scene->onVideoBtnCallback(button);  // the gate is closed: nothing more is asked
    // Stands in for the video's answer. The scheduled updateVideoCallback picks the number up
    // while the frames below run; 3 leads to payment here.
    gd()->setVideoCallbackNum(3, false);
    advanceSeconds(0.6f);
    EXPECT_EQ(gd()->getCurMoney(), 200 + 300);
    EXPECT_FALSE(scene->isScheduled("updateVideoCallback"));

    // A second tap and a late reward pay nothing more.
    scene->onVideoBtnCallback(button);
    gd()->setVideoCallbackNum(3, false);
    advanceSeconds(3.0f);
    EXPECT_EQ(gd()->getCurMoney(), 500);
    EXPECT_FALSE(button->isVisible()) << "hidden once the coins have flown in";
    EXPECT_EQ(coinCounter(scene), "500");
}

TEST_F(RewardsTest, AResultTheStoreRefusesShowsThePlayButPaysFliesAndDoublesNothing) {
    Result r;
    r.bar = 100;  // "S+": 100 coins of stamps and a doubling offer, when saved
    // Read before enter, because entering the scene is what records the play.
    const int plays = InformationManager::getInstance()->getPlaySongNum();
    // Must be armed before enter: the reward is written there, and a later failure would find the
    // 100 coins already paid.
    engine::testing::StoreFaults::failCommits(store()->getCommitCount(), -1);
    GameOver* scene = enter(r);
    EXPECT_FALSE(scene->writeBackSaved);
    EXPECT_EQ(gd()->getCurMoney(), 100);
    // The default equals the starting balance, so the check holds whether the key was never
    // written or still holds 100.
    EXPECT_EQ(store()->getIntegerForKey("mCurMoney", 100), 100);
    EXPECT_EQ(InformationManager::getInstance()->getPlaySongNum(), plays);
    EXPECT_GE(gd()->getSaveFailedCount(), 1);
    runToStamps(scene);
    ASSERT_NE(findNode(scene, "videoBtn"), nullptr);
    EXPECT_FALSE(findNode(scene, "videoBtn")->isVisible());
    // Looks at every frame, so a coin that flew in and was taken back later would be caught too.
    for (int frame = 0; frame < 60; ++frame) {
        advanceFrames(1);
        ASSERT_EQ(coinCounter(scene), "100");
    }
    EXPECT_EQ(gd()->getCurMoney(), 100);
}

TEST_F(RewardsTest, CreditsStopAtTheIntLimit) {
    struct Case {
        const char* name;
        Result result;
        // Member pointers let one loop body check both coins and diamonds.
        int (GameData::*balance)() const;
        void (GameData::*setBalance)(int);
    };
    const Case cases[] = {
        {"stamp coins", Result{0, 501, 100.0f}, &GameData::getCurMoney, &GameData::setCurMoney},
        {"boss coins", Result{3, 501, 100.0f}, &GameData::getCurMoney, &GameData::setCurMoney},
        {"weekly level diamonds", Result{4, 501, 100.0f}, &GameData::getCurDiamond, &GameData::setCurDiamond},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The store is emptied before launch, so the new GameData starts from no saved state and
        // no case inherits the balance of the one before.
        wipeStore();
        launch();
        seedStore([&] {
            gd()->setIsBossChallenge(c.result.mode == 3);
            gd()->setLastStoryChallengeIndex(0);
            (gd()->*c.setBalance)(INT_MAX - 1);
        });
        enter(c.result);
        // The seed leaves room for exactly one more, so any larger reward has to be cut to INT_MAX
        // instead of wrapping to a negative balance.
        EXPECT_EQ((gd()->*c.balance)(), INT_MAX);
    }

    // The doubled coins too, on a balance already at the limit.
    wipeStore();
    launch();
    seedStore([&] { gd()->setCurMoney(INT_MAX); });
    GameOver* scene = enter(Result{0, 501, 100.0f});
    runToStamps(scene);
    scene->onVideoBtnCallback(findNode(scene, "videoBtn"));
    gd()->setVideoCallbackNum(3, false);
    advanceSeconds(0.6f);
    // The balance cannot move from INT_MAX, so this flag is the only proof that the payment step
    // ran at all.
    EXPECT_TRUE(scene->videoRewardPaid);
    EXPECT_EQ(gd()->getCurMoney(), INT_MAX);
    EXPECT_EQ(store()->getIntegerForKey("mCurMoney", 0), INT_MAX);
}

TEST_F(RewardsTest, AFailedVideoPaysNothingAndCanBeTriedAgain) {
    Result r;
    r.bar = 100;
    GameOver* scene = enter(r);
    runToStamps(scene);
    MySprite* button = dynamic_cast<MySprite*>(findNode(scene, "videoBtn"));
    ASSERT_NE(button, nullptr);
    scene->onVideoBtnCallback(button);
    gd()->setVideoCallbackNum(4, false);
    advanceSeconds(0.6f);
    // The 100 starting coins plus 100 from the stamps: the failed video leaves the stamp reward
    // alone.
    EXPECT_EQ(gd()->getCurMoney(), 200);
    EXPECT_FALSE(scene->isScheduled("updateVideoCallback"));
    EXPECT_TRUE(button->isVisible());
    // The answer has been consumed, so a second attempt does not meet the old 4.
    EXPECT_EQ(gd()->getVideoCallbackNum(), -1);
    scene->onVideoBtnCallback(button);
    EXPECT_TRUE(scene->isScheduled("updateVideoCallback")) << "the gate reopened";
}

TEST_F(RewardsTest, ModAndStoryResultsNameTheNextSong) {
    struct Case {
        const char* name;
        int mode;
        int song;
        bool complete;
        int cover;
        int index;
        const char* text;
        // Stays 0 in the mod rows even when the text names a next song; only story results that
        // passed fill it.
        int nextSongId;
    };
    const Case cases[] = {
        {"story, middle song", 2, 502, true, 0, 0, "Next Song: Gamma", 503},
        {"story, first song goes to the next story", 2, 501, true, 0, 0, "Next Song: Broken", 504},
        {"story, failed", 2, 502, false, 0, 0, "Didn't pass. Try Again!", 0},
        {"mod, last song goes to the next mod", 1, 503, true, 0, 2, "Next Song: Broken", 0},
        {"mod, last song of the last mod", 1, 504, true, 1, 0, "~~~~~OVER~~~~~", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cover and index are set before enter, since the scene is created there. The store is not
        // wiped between rows, so each row sets both again.
        gd()->setCurCoverNum(c.cover);
        gd()->setCurModModelIndex(c.index);
        Result r;
        r.mode = c.mode;
        r.song = c.song;
        r.complete = c.complete;
        GameOver* scene = enter(r);
        runToEnd();
        EXPECT_EQ(text(scene, "mStatusText"), c.text);
        EXPECT_EQ(scene->nextSongId, c.nextSongId);
        EXPECT_EQ(scene->exitsReached, 2) << "the exit row follows";
        ASSERT_NE(findNode(scene, "videoBtn"), nullptr);
        EXPECT_TRUE(findNode(scene, "videoBtn")->isVisible()) << "mod and story results can always be doubled";
    }
}

}  // namespace

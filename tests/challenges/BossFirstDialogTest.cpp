// The chooser: the selection and its song preview, the first visit's rules page, the start
// with the chosen boss, and the cool-down view's countdown that closes the boss page.
#include "BossWorld.h"
#include "challenges/BossDialog.h"
#include "challenges/BossFirstDialog.h"
#include "engine/FileUtils.h"

using engine::testing::seedStore;

namespace {

// The tests open the real boss page through BossWorld and reach its pieces by node path, so a
// renamed or moved node shows up as a null here.
class BossFirstDialogTest : public BossWorld {
protected:
    BossDialog* open(int mode) { return openBossPage(mode); }
    // Null when the node is absent and also when it is not a BossFirstDialog, so a null check on
    // the result covers both.
    BossFirstDialog* chooser() const { return findNode("mBossLayer/mBossFirstLayer") ? dynamic_cast<BossFirstDialog*>(findNode("mBossLayer/mBossFirstLayer")) : nullptr; }
    // The name mBossFirstLayer occurs twice in the path: the outer node is the chooser itself, the
    // inner one its child that holds the title and the panel.
    engine::Node* background() const { return findNode("mBossLayer/mBossFirstLayer/mBossFirstLayer/mBossFirstDi"); }
    engine::Node* rules() const { return runningScene()->getChildByName("mBossRuleDialog"); }
    // Writes the preview audio of a song where a finished download leaves it.
    void havePreviewFile(int songId) {
        // The path is joined without a slash, so writableRoot() has to end in one; song 2003 lands
        // in data/2003.mp3.
        const std::string dir = writableRoot() + "data";
        engine::FileUtils::getInstance()->createDirectory(dir);
        engine::FileUtils::getInstance()->writeStringToFile("mp3", dir + "/" + std::to_string(songId) + ".mp3");
    }
};

TEST_F(BossFirstDialogTest, AFirstChooserSelectsBossOneAndPlaysItsSong) {
    // Has to come before the page opens: the chooser starts on boss 1 at once, and this test runs
    // no content server to fetch song 2003 from.
    havePreviewFile(2003);
    open(BossDialog::kChooseMode);
    ASSERT_NE(chooser(), nullptr);
    EXPECT_EQ(chooser()->getChosenBoss(), 1);
    const engine::Size s = background()->getContentSize();
    EXPECT_EQ(background()->getChildByName("mBossFirstChooseArrow")->getPosition(),
              engine::Vec2(0.2f * s.width + 65, s.height - 600));
    EXPECT_EQ(gd()->getCurShiTingId(), 2003);
    EXPECT_EQ(text(findNode("mBossLayer/mBossFirstLayer/mBossFirstLayer/mBossFirstTitle")), "choose an enemy to fight !");
    // The first visit ever opens the rules page, once.
    EXPECT_NE(rules(), nullptr);
    // True means the first visit is over, whatever the name suggests. Other tests set it
    // beforehand to keep the rules page away.
    EXPECT_TRUE(gd()->getIsFirstOpenNightMare());
    // The rules page hangs on the scene, not under mBossLayer, so reopening the boss page would
    // leave the old one standing and the null check below would find it.
    runningScene()->removeChildByName("mBossRuleDialog");
    open(BossDialog::kChooseMode);
    EXPECT_EQ(rules(), nullptr);
}

TEST_F(BossFirstDialogTest, ChoosingBossTwoDownloadsItsSongThenOkStartsWithIt) {
    // Set up before the choice, because without a server the download fails at once and its state
    // could not be read below. The target starts with two slashes since configServer already ends
    // in one.
    holdDownloads({"//data/2004.mp3"});
    gd()->setIsFirstOpenNightMare(true);
    havePreviewFile(2003);
    open(BossDialog::kChooseMode);
    chooser()->chooseOneBoss(2);
    const engine::Size s = background()->getContentSize();
    EXPECT_EQ(background()->getChildByName("mBossFirstChooseLight")->getPosition(),
              engine::Vec2(0.8f * s.width - 35, s.height - 900));
    EXPECT_EQ(chooser()->getChosenBoss(), 2);
    // No file of boss 2's song yet: its download starts and the preview waits for it.
    EXPECT_EQ(gd()->getShiTingId(2004), 22);
    EXPECT_EQ(gd()->getShowDownLoadSongId(), 2004);
    chooser()->chooseOneBoss(2);  // the same boss again changes nothing
    EXPECT_EQ(gd()->getShiTingId(2004), 22);

    tap(findNode("mBossLayer/mBossFirstLayer/mBossFirstLayer/mBossFirstDi/mBossFirstFightBtn"));
    advanceFrames(2);
    EXPECT_EQ(gd()->getMyChallengeBossType(), 2);
    EXPECT_TRUE(gd()->getIsBossChallengeOpen());
    // Starting the challenge also ends the preview, leaving no current song.
    EXPECT_EQ(gd()->getCurShiTingId(), -1);
    EXPECT_NE(findNode("mBossLayer/mBossLayer/mStoryScrollView"), nullptr) << "the ranking page follows";
    EXPECT_EQ(findNode("mBossLayer/mBossFirstLayer/mBossFirstLayer"), nullptr);
}

TEST_F(BossFirstDialogTest, OkStartsNothingWhileAChallengeRuns) {
    gd()->setIsFirstOpenNightMare(true);
    // The 10 seconds matter: a second start now would move the end time, while one made at the
    // same second could leave it unchanged and go unnoticed.
    startAgo(1, 10);
    const int end = gd()->getBossChallengeLastTime();
    gd()->setMyChallengeBossType(0);  // a chooser left open from before the start
    open(BossDialog::kChooseMode);
    gd()->setMyChallengeBossType(1);
    tap(findNode("mBossLayer/mBossFirstLayer/mBossFirstLayer/mBossFirstDi/mBossFirstFightBtn"));
    advanceFrames(2);
    EXPECT_EQ(gd()->getBossChallengeLastTime(), end);
}

TEST_F(BossFirstDialogTest, CoolDownCountdownIsCappedAndClosesThePage) {
    seedStore([&] {
        gd()->setIsFirstOpenNightMare(true);
        gd()->setMyChallengeHasGetReward(true);
        gd()->setMyChallengeBossType(1);
        // 30000 s is 1200 s more than the 28800 s (8 h) cap; opening the page writes the capped
        // end back, which the title then shows as 8h 0m.
        gd()->setBossChallengeLastTime(static_cast<int>(now() + 30000));
    });
    open(BossDialog::kCoolDownMode);
    EXPECT_EQ(findNode("mBossLayer/mBossGetRewardDialog"), nullptr) << "the reward was taken";
    EXPECT_EQ(gd()->getBossChallengeLastTime(), now() + 28800);
    EXPECT_EQ(text(findNode("mBossLayer/mBossFirstLayer/mBossFirstLayer/mBossFirstTitle")), "BEGINS IN:8h  0m");
    EXPECT_NE(findNode("mBossLayer/mBossFirstLayer/mBossFirstLayer/mBossFirstDi/mBossFirstTip"), nullptr);
    // Lands exactly on the stored end time, so zero seconds left already counts as over and one
    // frame is enough to remove the page.
    moveClock(28800);
    advanceFrames(1);
    EXPECT_EQ(findNode("mBossLayer"), nullptr);
}

}  // namespace

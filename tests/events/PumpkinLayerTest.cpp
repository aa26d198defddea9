// The pumpkin event page: panel states and claims in table order, the pop-up's PLAY and USE,
// the free pumpkin once a day, the track drawn from the stored counts with its drag and snap,
// and the close.
#include <string>

#include "EventsWorld.h"
#include "engine/Clock.h"
#include "events/PumpkinLayer.h"

using engine::testing::seedStore;

namespace {

class PumpkinLayerTest : public EventsWorld {
protected:
    PumpkinLayer* open() {
        scene->removeChildByName("mPumpkinLayer");
        PumpkinLayer* page = PumpkinLayer::create();
        page->setName("mPumpkinLayer");
        scene->addChild(page, 9999);
        page->initView();
        advanceSeconds(0.2f);
        return page;
    }
    static std::string body(const std::string& rest) { return "mPumpkinLayer/mActivityBoxes/" + rest; }
    static std::string panel(const std::string& rest) { return body("mRewardPanel/" + rest); }
    static std::string corner(const std::string& rest) { return body("mFreeCorner/" + rest); }
    static std::string track(const std::string& rest) { return body("clipNode/mPumpkinsTypeNode/mBarNode/" + rest); }
    void tapAndSettle(const std::string& path, float seconds = 0.1f) {
        ASSERT_NE(findNode(path), nullptr) << path;
        tap(findNode(path));
        advanceSeconds(seconds);
    }
    void setCounts(int collected, int claimed) {
        seedStore([&] {
            gd()->setPumpkinNum(collected);
            gd()->setPumpkinRewardNum(claimed);
        });
    }
};

TEST_F(PumpkinLayerTest, RewardsAreClaimedInOrderAndEachOnce) {
    int* reloads = countPosts("onReloadData");
    const int coins = gd()->getCurMoney();
    setCounts(25, 0);
    PumpkinLayer* page = open();
    EXPECT_EQ(page->getReachedCount(), 2);
    EXPECT_EQ(page->getPanelState(), pumpkin::PanelState::Reward);
    EXPECT_EQ(labelText(panel("mPanelWord")), "Reward");
    EXPECT_EQ(labelText(panel("signInRewardNum")), "+50");

    // Row 0: coins, credited at once, no pop-up.
    tapAndSettle(panel("mRewardBtn"));
    EXPECT_EQ(gd()->getCurMoney(), coins + 50);
    EXPECT_EQ(gd()->getPumpkinRewardNum(), 1);
    EXPECT_EQ(findNode("mPumpkinLayer/mRewardLayer"), nullptr);
    // Row 1: the song, with its pop-up.
    EXPECT_EQ(labelText(panel("mPanelName")), "Two");
    tapAndSettle(panel("mRewardBtn"));
    EXPECT_EQ(gd()->getPumpkinRewardNum(), 2);
    EXPECT_EQ(storedInt("mSongIsUnlock_102"), 0);
    EXPECT_EQ(*reloads, 1);
    EXPECT_EQ(labelText("mPumpkinLayer/mRewardLayer/mRewardPanel/mRewardTitle"), "New Song");
    EXPECT_EQ(labelText("mPumpkinLayer/mRewardLayer/mRewardPanel/mGetBtn/mRewardButtonText"), "PLAY");

    // Nothing more is reached: a claim from code pays nothing, the panel offers the progress.
    page->onRewardCallback();
    EXPECT_EQ(gd()->getPumpkinRewardNum(), 2);
    EXPECT_EQ(gd()->getCurMoney(), coins + 50);
    EXPECT_TRUE(logContains("no reached reward is waiting"));
    EXPECT_EQ(page->getPanelState(), pumpkin::PanelState::Next);
    EXPECT_EQ(labelText(panel("mRewardBtn/mProgressLabel")), "5 / 25");

    // PLAY starts the song in free play behind the curtain, a quarter second later.
    tapAndSettle("mPumpkinLayer/mRewardLayer/mRewardPanel/mGetBtn", 0.1f);
    EXPECT_EQ(findNode("mPumpkinLayer/mRewardLayer"), nullptr);
    EXPECT_EQ(gd()->getCurSong(), 102);
    EXPECT_EQ(gd()->getCurModel(), 0);
    EXPECT_FALSE(logContains("go to game scene"));
    advanceSeconds(0.3f);
    EXPECT_TRUE(logContains("go to game scene: song 102, mode 0"));
}

TEST_F(PumpkinLayerTest, SkinRewardIsPutOnByUseAndNotByTheBackdrop) {
    setCounts(45, 2);
    open();
    tapAndSettle(panel("mRewardBtn"));
    EXPECT_EQ(storedInt("mShopNoteModel_31"), 0);
    EXPECT_EQ(labelText("mPumpkinLayer/mRewardLayer/mRewardPanel/mRewardTitle"), "New Skin");
    const int note = gd()->getCurUseNote();
    tap(engine::Vec2(30, 30));
    advanceSeconds(0.1f);
    EXPECT_EQ(findNode("mPumpkinLayer/mRewardLayer"), nullptr);
    EXPECT_EQ(gd()->getCurUseNote(), note);
    EXPECT_EQ(labelText(panel("mPanelWord")), "End");
    EXPECT_FALSE(shown(panel("mRewardBtn"))) << "the end has no button";
}

TEST_F(PumpkinLayerTest, NextShowsTheTipAndWritesNothing) {
    setCounts(4, 0);
    open();
    EXPECT_EQ(labelText(panel("mPanelWord")), "Next");
    EXPECT_EQ(labelText(panel("mRewardBtn/mProgressLabel")), "4 / 10");
    tapAndSettle(panel("mRewardBtn"));
    EXPECT_EQ(labelText("mPumpkinLayer/mNotEnoughTip"), "Don't have enough pumpkin");
    advanceSeconds(1.0f);
    EXPECT_EQ(findNode("mPumpkinLayer/mNotEnoughTip"), nullptr);
    EXPECT_EQ(gd()->getPumpkinRewardNum(), 0);
    EXPECT_EQ(gd()->getPumpkinNum(), 4);
}

TEST_F(PumpkinLayerTest, FreePumpkinOnceADayThenTheCornerCloses) {
    int* badges = countPosts("onPumpkinCallBack");
    int* closes = countPosts("addPumpkinNode");
    setCounts(9, 0);
    gd()->setGetPumpkinNum(1);
    open();
    tapAndSettle(corner("mPumpkinNumSp"));
    EXPECT_EQ(gd()->getPumpkinNum(), 10);
    EXPECT_EQ(gd()->getGetPumpkinNum(), 0);
    EXPECT_EQ(*badges, 1);
    EXPECT_NE(findNode("mPumpkinLayer/mMcSp"), nullptr) << "taps are blocked during the flight";
    advanceSeconds(0.5f);
    EXPECT_EQ(findNode("mPumpkinLayer/mMcSp"), nullptr);
    EXPECT_EQ(labelText(corner("mBubble/mBubbleText")), "Get more Pumpkins by finishing any song!");
    EXPECT_EQ(findNode(corner("mPumpkinNumSp")), nullptr);
    EXPECT_EQ(labelText(panel("mPanelWord")), "Reward") << "the free pumpkin reached row 0";

    // The next game day brings one more.
    seedStore([&] { gd()->setCurGameDay(gd()->getCurGameDay() + 1); });
    EXPECT_EQ(gd()->getGetPumpkinNum(), 1);

    tapAndSettle(corner("mOkBtn"));
    EXPECT_EQ(*closes, 1);
    EXPECT_EQ(scene->getChildByName("mPumpkinLayer"), nullptr);
}

TEST_F(PumpkinLayerTest, DaysLeftComeFromTheLocalDate) {
    // 2026-10-28 is day 300 of the year (0 on 1 January); the zone moves it a day on.
    engine::clock::setFixed(1793145600.0 - 3600);
    engine::clock::setZoneOffsetSeconds(2 * 3600);
    open();
    EXPECT_EQ(labelText(body("mDaysLeft")), "10 days left");
}

TEST_F(PumpkinLayerTest, TrackScrollsToTheRowBeingFilledAndSnapsBack) {
    setCounts(15, 1);
    PumpkinLayer* page = open();
    EXPECT_FLOAT_EQ(page->getViewWidth(), 600);
    EXPECT_FLOAT_EQ(page->getTrackEndX(), 1440);
    EXPECT_FLOAT_EQ(findNode(track("mSegment1/mFill"))->getContentSize().width, 200);
    EXPECT_FLOAT_EQ(findNode(track("mBarNodeDian"))->getPosition().x, 640);
    // Row 1 scrolled to 60 from the left edge lies inside the bounds.
    engine::Node* barNode = findNode("mPumpkinLayer/mActivityBoxes/clipNode/mPumpkinsTypeNode/mBarNode");
    ASSERT_NE(barNode, nullptr);
    EXPECT_FLOAT_EQ(barNode->getPosition().x, -380);
    EXPECT_EQ(labelText(panel("mRewardBtn/mProgressLabel")), "5 / 10");

    // A quick drag of 160 moves two steps (500) and the snap brings the end back to the edge.
    engine::Node* background = findNode("mPumpkinLayer/mActivityBoxes/clipNode/mPumpkinsTypeNode");
    const engine::Vec2 start = centreOf(background);
    press(start);
    advanceFrames(1);
    moveTo(start + engine::Vec2(-80, 0));
    advanceFrames(1);
    moveTo(start + engine::Vec2(-160, 0));
    advanceFrames(1);
    release();
    EXPECT_FLOAT_EQ(barNode->getPosition().x, -540);
    advanceSeconds(0.5f);
    EXPECT_FLOAT_EQ(barNode->getPosition().x, 600 - 1440) << "the end meets the visible width";

    // Pulled right of the start, it goes back to 0.
    barNode->setPositionX(72);
    page->onEndPos(background, false);
    advanceSeconds(0.2f);
    EXPECT_FLOAT_EQ(barNode->getPosition().x, 0);
}

TEST_F(PumpkinLayerTest, EqualThresholdsAndUnknownItemsPayOnlyWhatExists) {
    useCatalogue("short");
    const int coins = gd()->getCurMoney();
    setCounts(10, 0);
    PumpkinLayer* page = open();
    EXPECT_EQ(page->getReachedCount(), 2);
    // Row 0 names a hero skin the catalogue lacks: nothing is unlocked or put on.
    const int hero = gd()->getCurUseHero();
    tapAndSettle(panel("mRewardBtn"));
    EXPECT_EQ(gd()->getPumpkinRewardNum(), 1);
    EXPECT_TRUE(logContains("which the catalogue does not know"));
    tapAndSettle("mPumpkinLayer/mRewardLayer/mRewardPanel/mGetBtn");
    EXPECT_EQ(gd()->getCurUseHero(), hero);
    // Row 1 shares row 0's threshold: its span is nothing, the claim still pays its coins.
    tapAndSettle(panel("mRewardBtn"));
    EXPECT_EQ(gd()->getCurMoney(), coins + 30);
    EXPECT_EQ(labelText(panel("mPanelWord")), "End");
}

}  // namespace

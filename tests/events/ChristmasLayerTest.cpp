// The Christmas event: days left, the midnight countdown in local time, the track's fill, the
// task rows and their claims (flag first, then the stockings), the reward steps claimed in
// order, the +10 stockings video, and the promotion pop-up.
#include <string>
#include <vector>

#include "EventsWorld.h"
#include "engine/Clock.h"
#include "events/ChristmasLayer.h"
#include "events/ChristmasProgress.h"

using engine::testing::seedStore;

namespace {

TEST(ChristmasProgress, DaysLeftFillAndCountedTexts) {
    // Years since 1900 and the day of the year (0 on 1 January).
    const int days[][3] = {{122, 334, 30}, {122, 364, 1}, {120, 365, 1}, {122, 300, 30}, {123, 334, 1}, {130, 10, 1}};
    for (const auto& d : days) EXPECT_EQ(christmas::daysLeft(d[0], d[1]), d[2]) << d[0] << "/" << d[1];

    const std::vector<int> steps = {100, 150, 200};
    struct Fill {
        int stockings;
        float percent;
    };
    const Fill fills[] = {
        {0, 0}, {50, 35.0f / 695 * 100}, {100, 70.0f / 695 * 100}, {125, 97.5f / 695 * 100}, {400, 40}, {2000, 200},
    };
    for (const Fill& f : fills) EXPECT_NEAR(christmas::fillPercent(f.stockings, steps), f.percent, 1e-3) << f.stockings;
    EXPECT_NEAR(christmas::fillPercent(50, steps), 5.04f, 0.01f);
    EXPECT_FLOAT_EQ(christmas::fillPercent(300, {}), 30);
    // Two ends of one number: the stretch shows full instead of dividing by nothing.
    EXPECT_NEAR(christmas::fillPercent(50, {50, 50}), 70.0f / 695 * 100, 1e-3);
    EXPECT_NEAR(christmas::fillPercent(0, {0}), 70.0f / 695 * 100, 1e-3);

    EXPECT_EQ(christmas::fillCount("Watch %d videos", 3), "Watch 3 videos");
    EXPECT_EQ(christmas::fillCount("%s %n %d", 2), "%s %n 2") << "only the count is filled";
    EXPECT_EQ(christmas::fillCount("no count", 2), "no count");
}

class ChristmasLayerTest : public EventsWorld {
protected:
    ChristmasLayer* openPage() {
        removeLayer();
        ChristmasLayer* layer = ChristmasLayer::create();
        layer->setName("mChristmasLayer");
        scene->addChild(layer, 9999);
        layer->initView();
        advanceFrames(1);
        return layer;
    }
    void removeLayer() { scene->removeChildByName("mChristmasLayer"); }
    static std::string page(const std::string& rest) { return "mChristmasLayer/mActivityBoxes/" + rest; }
    engine::Node* taskRow(int k) const {
        engine::Node* all = findNode(page("mAllTaskNode"));
        if (!all || k >= static_cast<int>(all->getChildrenCount())) return nullptr;
        return all->getChildren().at(static_cast<size_t>(k));
    }
    static std::string textOf(engine::Node* node) {
        auto* label = dynamic_cast<engine::Label*>(node);
        return label ? label->getString() : "<none>";
    }
    engine::Node* bar() const { return findNode(page("mRewardBar")); }
    void tapAndSettle(engine::Node* node, float seconds = 0.1f) {
        ASSERT_NE(node, nullptr);
        tap(node);
        advanceSeconds(seconds);
    }
};

TEST_F(ChristmasLayerTest, CountdownToLocalMidnightStopsAtZero) {
    // 23:59:58 local time, two hours east of UTC.
    engine::clock::setZoneOffsetSeconds(2 * 3600);
    engine::clock::setFixed(1798761598.0 - 2 * 3600);
    openPage();
    EXPECT_EQ(labelText(page("titleTime")), "(00:00:01)");
    advanceSeconds(1.0f);
    EXPECT_EQ(labelText(page("titleTime")), "(00:00:00)");
    advanceSeconds(2.0f);
    EXPECT_EQ(labelText(page("titleTime")), "(00:00:00)");
}

TEST_F(ChristmasLayerTest, TasksPayOnceWhenCompleteAndFlagFirst) {
    int* dots = countPosts("addChristmasBtnRed");
    gd()->setTaskAdNum(1);
    gd()->setTaskSongNum(7);
    ChristmasLayer* layer = openPage();
    // Row 0 (ad, 1 of 1): claim; row 1 (songs, 7 of 3): claim, shown as 3 / 3; row 2: go.
    EXPECT_EQ(textOf(findNode(taskRow(1), "mTaskProgress/mTaskProgressLabel")), "3 / 3");
    EXPECT_NE(findNode(taskRow(0), "mTaskBtn/mBtnRedTip"), nullptr);
    EXPECT_EQ(findNode(taskRow(2), "mTaskBtn/mBtnRedTip"), nullptr);
    EXPECT_EQ(textOf(findNode(taskRow(2), "mTaskProgress/mTaskProgressLabel")), "0 / 1");

    const int before = *dots;
    tapAndSettle(findNode(taskRow(1), "mTaskBtn"));
    EXPECT_TRUE(gd()->getTaskListCompleteForIndex(1));
    EXPECT_EQ(gd()->getChristmasStockings(), 10);
    EXPECT_GT(*dots, before);
    EXPECT_FALSE(findNode(taskRow(1), "mTaskBtn/mBtnRedTip")->isVisible());
    // The balance moves only when the stockings land.
    EXPECT_EQ(labelText(page("mChristmasStockingsTip/mChristmasStockingsLabel")), "0");
    advanceSeconds(3.0f);
    EXPECT_EQ(labelText(page("mChristmasStockingsTip/mChristmasStockingsLabel")), "10");

    // The same task again, and a task still in progress, pay nothing.
    TaskModel* songs = gd()->getTaskModel(1);
    layer->onTaskClaim(songs, nullptr);
    layer->onTaskClaim(gd()->getTaskModel(2), nullptr);
    EXPECT_EQ(gd()->getChristmasStockings(), 10);
    // A rebuilt row shows the stamp, disabled.
    layer->addAllTaskNode();
    EXPECT_EQ(findNode(taskRow(1), "mTaskBtn/mTaskBtnLabel"), nullptr);
    EXPECT_FALSE(dynamic_cast<MySprite*>(findNode(taskRow(1), "mTaskBtn"))->isEnabled());

    // "go" closes the whole layer.
    tapAndSettle(findNode(taskRow(2), "mTaskBtn"));
    EXPECT_EQ(scene->getChildByName("mChristmasLayer"), nullptr);
}

TEST_F(ChristmasLayerTest, BadTasksShowWhatTheyCanAndPayNothing) {
    useCatalogue("short");
    gd()->setTaskLoginNum(1);
    ChristmasLayer* layer = openPage();
    // A type the page does not know never completes.
    EXPECT_EQ(textOf(findNode(taskRow(1), "mTaskProgress/mTaskProgressLabel")), "0 / 1");
    // A task whose index has no claim flag pays nothing, even when complete.
    layer->onTaskClaim(gd()->getTaskModel(3), nullptr);
    EXPECT_EQ(gd()->getChristmasStockings(), 0);
    EXPECT_TRUE(logContains("task index 7 has no claim flag"));
}

TEST_F(ChristmasLayerTest, StepsAreClaimedInOrder) {
    const int coins = gd()->getCurMoney();
    seedStore([&] { gd()->setChristmasStockings(160); });
    ChristmasLayer* layer = openPage();
    EXPECT_NEAR(layer->getFillPercent(), (125 + 0.2f * 55) / 695 * 100, 1e-3);
    EXPECT_NE(findNode(bar(), "mRewardBtn/mBoySpRedTip"), nullptr);
    // Only the first claimable step sparkles.
    int sparkles = 0;
    for (engine::Node* marker : bar()->getChildren()) sparkles += findNode(marker, "mRewardBox/mSparkle") != nullptr;
    EXPECT_EQ(sparkles, 1);
    EXPECT_NE(findNode(bar()->getChildren().at(2), "mRewardBox/mSparkle"), nullptr) << "after the frame's fill and cap";
    // A locked step from code pays nothing.
    layer->onRewardCallback(2);
    EXPECT_EQ(gd()->getUserChristmasStockings(), 0);

    tapAndSettle(findNode(bar(), "mRewardBtn"));
    EXPECT_EQ(gd()->getUserChristmasStockings(), 100);
    EXPECT_EQ(gd()->getCurMoney(), coins + 100);
    EXPECT_EQ(findNode("mChristmasLayer/mRewardLayer"), nullptr) << "coins get no pop-up";
    // Step 0 again pays nothing; the button is now for step 1, the song.
    layer->onRewardCallback(0);
    EXPECT_EQ(gd()->getCurMoney(), coins + 100);
    tapAndSettle(findNode(bar(), "mRewardBtn"));
    EXPECT_EQ(gd()->getUserChristmasStockings(), 150);
    EXPECT_EQ(storedInt("mSongIsUnlock_102"), 0);
    EXPECT_EQ(labelText("mChristmasLayer/mRewardLayer/mRewardPanel/mRewardTitle"), "New Song");
    tapAndSettle(findNode("mChristmasLayer/mRewardLayer/mRewardPanel/mGetBtn"), 0.4f);
    EXPECT_TRUE(logContains("go to game scene: song 102, mode 0"));
    // Nothing is claimable: the video button.
    EXPECT_NE(findNode(bar(), "mRewardBtn/mRewardAdTip"), nullptr);
}

TEST_F(ChristmasLayerTest, VideoBonusPaysTenStockingsOnce) {
    ChristmasLayer* layer = openPage();
    ASSERT_NE(findNode(bar(), "mRewardBtn/mRewardAdTip"), nullptr);
    tapAndSettle(findNode(bar(), "mRewardBtn"));
    advanceSeconds(0.6f);
    EXPECT_EQ(gd()->getChristmasStockings(), 0) << "still waiting for the video";
    gd()->setVideoCallbackNum(3, false);
    advanceSeconds(0.6f);
    EXPECT_EQ(gd()->getChristmasStockings(), 10);
    advanceSeconds(2.0f);
    EXPECT_EQ(gd()->getChristmasStockings(), 10);

    // A closed video pays nothing.
    layer->onClickRewardBtn();
    gd()->setVideoCallbackNum(4, false);
    advanceSeconds(0.6f);
    EXPECT_EQ(gd()->getChristmasStockings(), 10);
}

TEST_F(ChristmasLayerTest, EqualStepNumbersShowFullAndPayInOrder) {
    useCatalogue("short");
    seedStore([&] { gd()->setChristmasStockings(50); });
    ChristmasLayer* layer = openPage();
    EXPECT_NEAR(layer->getFillPercent(), 70.0f / 695 * 100, 1e-3);
    const int coins = gd()->getCurMoney();
    tapAndSettle(findNode(bar(), "mRewardBtn"));
    EXPECT_EQ(gd()->getCurMoney(), coins + 10);
    // The second step of the same number counts as claimed with the first.
    EXPECT_NE(findNode(bar(), "mRewardBtn/mRewardAdTip"), nullptr);
}

TEST_F(ChristmasLayerTest, PromotionClosesTheLayerOrOnlyItself) {
    ChristmasLayer* layer = ChristmasLayer::create();
    layer->setName("mChristmasLayer");
    scene->addChild(layer, 9999);
    layer->onChristmasDialog(false);
    advanceSeconds(0.4f);
    tapAndSettle(findNode("mChristmasLayer/mChristmasDialogBg/mCloseBtn"));
    EXPECT_EQ(scene->getChildByName("mChristmasLayer"), nullptr);

    layer = openPage();
    tapAndSettle(findNode(page("mInfoBtn")), 0.4f);
    ASSERT_NE(findNode("mChristmasLayer/mChristmasDialogBg"), nullptr);
    tapAndSettle(findNode("mChristmasLayer/mChristmasDialogBg/mGoBtn"));
    EXPECT_EQ(findNode("mChristmasLayer/mChristmasDialogBg"), nullptr);
    EXPECT_NE(scene->getChildByName("mChristmasLayer"), nullptr) << "the page stays";
}

}  // namespace

// The pumpkin counter on the results page: the target row and pair from the stored counts,
// the fill and the published landing point, the full look, the rebuild on "addPumpkinNode"
// and the tap that opens the event page.
#include <string>

#include "EventsWorld.h"
#include "engine/Scale9Sprite.h"
#include "events/PumpkinNode.h"

using engine::testing::seedStore;

namespace {

// Each test seeds the stored counts, builds a counter with open() and reads the result back
// through node paths, so the counts have to be in place before open() runs.
class PumpkinNodeTest : public EventsWorld {
protected:
    PumpkinNode* open() {
        PumpkinNode* counter = PumpkinNode::create();
        counter->setName("mPumpkinNode");
        counter->setPosition(360, 800);
        // Position and parent are set before initView, so the world coordinates compared later
        // already apply while the view is built.
        scene->addChild(counter, 1);
        counter->initView();
        return counter;
    }
    // The name appears twice because the counter holds a child of the same name, and the view
    // hangs under that child.
    static std::string path(const std::string& rest) { return "mPumpkinNode/mPumpkinNode/" + rest; }
};

TEST_F(PumpkinNodeTest, ShowsTheWayToTheNextReward) {
    struct Case {
        int collected, claimed;
        const char* label;
        float fill;
        bool full, box;
    };
    // Label and fill count from the last claimed threshold, not from zero. With 12 collected and
    // one row claimed, 12 - 10 = 2 of a span of 10, so the fill is 530 * 2 / 10 = 106. With none
    // claimed, 12 is capped to 10/10. The last case has every row claimed, so there is no box left
    // to show.
    const Case cases[] = {
        {4, 0, "4/10", 212, false, true},
        {12, 0, "10/10", 530, true, true},
        {12, 1, "2/10", 106, false, true},
        {50, 3, "5/5", 530, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Lookups go by name, so the previous case's counter must be gone first.
        scene->removeChildByName("mPumpkinNode");
        seedStore([&] {
            gd()->setPumpkinNum(c.collected);
            gd()->setPumpkinRewardNum(c.claimed);
        });
        open();
        EXPECT_EQ(labelText(path("mNextNum/mNextNumLabel")), c.label);
        auto* label = findNode(path("mNextNum/mNextNumLabel"));
        EXPECT_EQ(label->getColor().b, c.full ? 90 : 244);
        EXPECT_FLOAT_EQ(findNode(path("mStartDot/mBar/mFill"))->getContentSize().width, c.fill);
        engine::Node* start = findNode(path("mStartDot"));
        const engine::Size s = start->getContentSize();
        const engine::Vec2 centre = start->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2));
        // The landing point is the fill's tip in world space: the start dot's centre plus the fill
        // width.
        EXPECT_FLOAT_EQ(gd()->getPumpkinRewardPos().x, centre.x + c.fill);
        EXPECT_EQ(shown(path("mStartDot/mProgressDot")), !c.full);
        EXPECT_EQ(findNode(path("mStartDot/mBar/mEndDot/mRewardBox")) != nullptr, c.box);
        EXPECT_EQ(findNode(path("mStartDot/mBar/mEndDot/mRewardBox/mBoySpRedTip")) != nullptr, c.full && c.box);
    }
    // Row 0's box carries its coins.
    seedStore([&] {
        gd()->setPumpkinNum(4);
        gd()->setPumpkinRewardNum(0);
    });
    scene->removeChildByName("mPumpkinNode");
    open();
    EXPECT_EQ(labelText(path("mStartDot/mBar/mEndDot/mRewardBox/mRewardNum")), "+50");
}

TEST_F(PumpkinNodeTest, RebuildsOnTheEventPagesCloseAndOpensThePage) {
    seedStore([&] { gd()->setPumpkinNum(4); });
    PumpkinNode* counter = open();
    // The open counter gets the new count through the notification, not through open().
    seedStore([&] { gd()->setPumpkinNum(12); });
    engine::NotificationCenter::getInstance()->postNotification("addPumpkinNode");
    EXPECT_EQ(counter->getChildrenCount(), 1u) << "rebuilt, not added twice";
    EXPECT_EQ(labelText(path("mNextNum/mNextNumLabel")), "10/10");

    tap(findNode("mPumpkinNode/mPumpkinNode"));
    advanceSeconds(0.1f);
    EXPECT_NE(scene->getChildByName("mPumpkinLayer"), nullptr);
}

TEST_F(PumpkinNodeTest, EqualThresholdsShowAFullBar) {
    useCatalogue("short");
    seedStore([&] {
        gd()->setPumpkinNum(12);
        gd()->setPumpkinRewardNum(1);
    });
    open();
    // The claimed row and the next share a threshold, so the span is 0 and the 12 collected are
    // capped to it. The bar shows full, with no division by the empty span.
    EXPECT_EQ(labelText(path("mNextNum/mNextNumLabel")), "0/0");
    EXPECT_FLOAT_EQ(findNode(path("mStartDot/mBar/mFill"))->getContentSize().width, 530);
}

}  // namespace

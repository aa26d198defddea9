// The fill bar: the four directions on its two timers, and the fill animations.
#include "engine/Actions.h"
#include "engine/ProgressTimer.h"
#include "kit/xalUIProgressBar.h"
#include "tests/kit/KitWorld.h"

namespace {

using Bar = xalUIProgressBar;

class ProgressBarTest : public KitWorld {};

// Nothing but create has been called here, so the checks below also pin the defaults: fill from
// the left, and a background timer at 100 that shows whole behind the bar.
TEST_F(ProgressBarTest, MadeOfABarTimerOverAFullBackground) {
    Bar* bar = Bar::create("bar.png", "bar_bg.png");
    ASSERT_NE(bar->getProgressTimer(), nullptr);
    ASSERT_NE(bar->getProgressBgTimer(), nullptr);
    EXPECT_EQ(bar->getContentSize(), engine::Size(210, 24));
    EXPECT_EQ(bar->getProgressTimer()->getType(), engine::ProgressTimer::Type::BAR);
    EXPECT_EQ(bar->getProgressTimer()->getLocalZOrder(), 1);
    EXPECT_EQ(bar->getProgressBgTimer()->getLocalZOrder(), 0);
    EXPECT_FLOAT_EQ(bar->getProgressBgTimer()->getPercentage(), 100);
    EXPECT_EQ(bar->getDirection(), Bar::kFromLeft);
    // The midpoint is the edge that stays put and the change rate is the axis that follows the
    // percentage. (0, 0) with (1, 0) keeps the left edge and lets the width grow.
    EXPECT_EQ(bar->getProgressTimer()->getMidpoint(), engine::Vec2(0, 0));
    EXPECT_EQ(bar->getProgressTimer()->getBarChangeRate(), engine::Vec2(1, 0));
}

TEST_F(ProgressBarTest, FourDirections) {
    struct Case {
        Bar::eProgressDirection direction;
        engine::Vec2 midpoint;
        engine::Vec2 rate;
    };
    const Case cases[] = {
        {Bar::kFromLeft, {0, 0}, {1, 0}},
        {Bar::kFromRight, {1, 0}, {1, 0}},
        {Bar::kFromTop, {0, 1}, {0, 1}},
        {Bar::kFromBottom, {0, 0}, {0, 1}},
    };
    Bar* bar = Bar::create("bar.png", "bar_bg.png");
    // Set once before the loop, so the 25 checked after each change of direction shows that
    // turning the bar leaves its fill alone.
    bar->setPercentage(25);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.direction);
        bar->setDirection(c.direction);
        EXPECT_EQ(bar->getDirection(), c.direction);
        for (engine::ProgressTimer* timer : {bar->getProgressTimer(), bar->getProgressBgTimer()}) {
            EXPECT_EQ(timer->getMidpoint(), c.midpoint);
            EXPECT_EQ(timer->getBarChangeRate(), c.rate);
        }
        EXPECT_FLOAT_EQ(bar->getPercentage(), 25);
        EXPECT_FLOAT_EQ(bar->getProgressBgTimer()->getPercentage(), 100);
    }
    // A new bar picture keeps the chosen direction.
    bar->setProgress("bar_bg.png");
    // The loop ended on kFromBottom, whose rate (0, 1) differs from the default (1, 0), so a
    // direction reset by the new picture would show up here.
    EXPECT_EQ(bar->getProgressTimer()->getMidpoint(), engine::Vec2(0, 0));
    EXPECT_EQ(bar->getProgressTimer()->getBarChangeRate(), engine::Vec2(0, 1));
    EXPECT_FLOAT_EQ(bar->getPercentage(), 25);
}

TEST_F(ProgressBarTest, WithoutBarPictureNothingMoves) {
    Bar* bar = Bar::create(nullptr, "bar_bg.png");
    scene->addChild(bar);
    EXPECT_EQ(bar->getProgressTimer(), nullptr);
    // With no bar timer the call is dropped whole: the direction is not even remembered, and the
    // getter still gives the default.
    bar->setDirection(Bar::kFromBottom);
    EXPECT_EQ(bar->getDirection(), Bar::kFromLeft);
    bar->setPercentage(50);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 0);
    bar->animToVal(1.0f, 80, nullptr);
    advanceSeconds(1.0f);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 0);

    Bar* bare = Bar::create(nullptr, nullptr);
    EXPECT_EQ(bare->getProgressBgTimer(), nullptr);
    EXPECT_EQ(bare->getContentSize(), engine::Size::ZERO);
}

TEST_F(ProgressBarTest, AnchorGoesToTheTimers) {
    Bar* bar = Bar::create("bar.png", "bar_bg.png");
    const engine::Vec2 own = bar->getAnchorPoint();
    bar->setAnchorPoint(engine::Vec2(0, 0.5f));
    // The bar's own anchor must stay as it was, so moving the anchor shifts the two pictures
    // inside the node and not the node itself.
    EXPECT_EQ(bar->getAnchorPoint(), own);
    EXPECT_EQ(bar->getProgressTimer()->getAnchorPoint(), engine::Vec2(0, 0.5f));
    EXPECT_EQ(bar->getProgressBgTimer()->getAnchorPoint(), engine::Vec2(0, 0.5f));
}

TEST_F(ProgressBarTest, FillAnimations) {
    Bar* bar = Bar::create("bar.png", "bar_bg.png");
    scene->addChild(bar);
    bar->setPercentage(20);
    int done = 0;
    engine::Node* doneTarget = nullptr;
    bar->animToVal(0.5f, 60, engine::CallFuncN::create([&](engine::Node* target) {
        ++done;
        doneTarget = target;
    }));
    advanceSeconds(0.25f);
    // Halfway through 0.5 s from 20 to 60 the value is 20 + 40 / 2 = 40; the tolerance absorbs the
    // frame steps.
    EXPECT_NEAR(bar->getPercentage(), 40, 1.0);
    advanceSeconds(0.3f);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 60);
    EXPECT_EQ(done, 1);
    // The animation runs on the bar timer, so a CallFuncN receives that timer and not the
    // xalUIProgressBar.
    EXPECT_EQ(doneTarget, bar->getProgressTimer());

    // A new animation stops the running one; the delayed one starts from the value at the call.
    bar->animFromValToVal(1.0f, 0, 100, engine::CallFunc::create([&done] { done += 10; }));
    advanceSeconds(0.5f);
    // The 0 to 100 run is near 50 now. The new one waits 0.5 s and then takes 0.5 s down to 0.
    bar->animDelayTimeToVal(0.5f, 0.5f, 0, nullptr);
    const float atCall = bar->getPercentage();
    advanceSeconds(0.5f);
    // Still about the value at the call: the wait has just ended, and 2 points allow for a first
    // frame of movement.
    EXPECT_NEAR(bar->getPercentage(), atCall, 2.0);
    advanceSeconds(0.6f);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 0);
    // A callback of the stopped run would have made this 11.
    EXPECT_EQ(done, 1) << "the stopped animation's callback never runs";
}

}  // namespace

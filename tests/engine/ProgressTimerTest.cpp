/*
 * Checks a timer node that shows a share of a sprite: its defaults, the clamping of its
 * percentage, and the action that moves the percentage over time. The expected values in the
 * action test follow from frames of 1/60 s, so the frame counts and the percentages must be
 * changed together.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/ProgressTimer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/testing/World.h"

using engine::ProgressFromTo;
using engine::ProgressTimer;
using engine::Vec2;

namespace {

class ProgressTimerTest : public engine::testing::World {
protected:
    void SetUp() override {
        World::SetUp();
        setAssetRoot(std::string(RHYTHM_FIXTURES) + "/engine/visual");
    }
};

TEST_F(ProgressTimerTest, StateAndPercentageClamp) {
    EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);
    ProgressTimer* timer = ProgressTimer::create(engine::Sprite::create("wide.png"));
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->getType(), ProgressTimer::Type::RADIAL);
    EXPECT_EQ(timer->getPercentage(), 0.0f);
    EXPECT_EQ(timer->getMidpoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(timer->getBarChangeRate(), Vec2(1, 1));
    // The size comes from the wrapped sprite's picture.
    EXPECT_EQ(timer->getContentSize(), engine::Size(37, 21));

    struct Case {
        // NaN needs its own row: it compares false with both bounds, so a clamp built on plain
        // comparisons could let it through. It has to become 0.
        float in;
        float out;
    } cases[] = {{42.5f, 42.5f}, {-5, 0}, {150, 100}, {100, 100},
                 {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const Case& c : cases) {
        timer->setPercentage(c.in);
        EXPECT_EQ(timer->getPercentage(), c.out) << c.in;
    }

    timer->setType(ProgressTimer::Type::BAR);
    timer->setMidpoint(Vec2(1, 0.5f));
    timer->setBarChangeRate(Vec2(1, 0));
    timer->setReverseDirection(true);
    timer->setPercentage(50);
    EXPECT_EQ(timer->getMidpoint(), Vec2(1, 0.5f));
    EXPECT_EQ(timer->getBarChangeRate(), Vec2(1, 0));
    EXPECT_TRUE(timer->isReverseDirection());
    EXPECT_EQ(timer->describe(), "bar 50% file wide.png");
}

TEST_F(ProgressTimerTest, ProgressFromToRunsOverFrames) {
    auto* scene = engine::Scene::create();
    runScene(scene);
    ProgressTimer* ring = ProgressTimer::create(engine::Sprite::create("wide.png"));
    ASSERT_NE(ring, nullptr);
    scene->addChild(ring);
    ring->runAction(ProgressFromTo::create(5.0f, 100, 0));

    advanceFrames(1);
    // One frame is 1/60 s of a 5 s run from 100 to 0, which gives about 99.67.
    EXPECT_NEAR(ring->getPercentage(), 100 - 100 * (1.0f / 60) / 5, 0.01);
    advanceFrames(149);  // 2.5 s
    EXPECT_NEAR(ring->getPercentage(), 50, 0.01);
    float before = ring->getPercentage();
    advanceFrames(30);
    // Thirty frames are 0.5 s, a tenth of the run, so ten points.
    EXPECT_NEAR(ring->getPercentage(), before - 10, 0.01);
    advanceFrames(120);  // 5 s in all
    // The frames add up to 300. The end value is compared exactly, without the tolerance used on
    // the way.
    EXPECT_EQ(ring->getPercentage(), 0.0f);
    EXPECT_EQ(ring->getNumberOfRunningActions(), 0u);

    // Out-of-range ends stay clamped along the way.
    ring->runAction(ProgressFromTo::create(1.0f, -50, 150));
    // After 0.1 s the unclamped value would be -50 + 200 * 0.1 = -30, so the timer shows 0.
    advanceFrames(6);
    EXPECT_EQ(ring->getPercentage(), 0.0f);
    // Sixty-six frames in all, past the end of the 1 s action, where the raw 150 is held at 100.
    advanceFrames(60);
    EXPECT_EQ(ring->getPercentage(), 100.0f);
}

}  // namespace

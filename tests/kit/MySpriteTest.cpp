// The button driven through real touches on the engine: which presses it refuses, what a press
// shows, when a press is cancelled and when the click runs.
#include <functional>
#include <string>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "kit/MySprite.h"
#include "tests/kit/KitWorld.h"

namespace {

// btn.png is 80 x 40; the button stands at the window centre.
const engine::Vec2 kCentre(360, 640);

// Counts what a button reports (began, ended, clicks) and how many touches pass it by. A press
// that the button claims leaves touchesBehind alone; one it refuses raises it by one.
class MySpriteTest : public KitWorld {
protected:
    void SetUp() override {
        KitWorld::SetUp();
        // A swallowing catcher behind everything: it gets a touch only when no button in
        // front of it claimed one.
        auto* behind = engine::Node::create();
        scene->addChild(behind, -10);
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++touchesBehind;
            return true;
        };
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
            listener, behind);
    }

    // The button takes the same position under any parent. The parents used here are new nodes at
    // the origin, so it stays at the window centre in world space.
    MySprite* makeButton(EClickEffect effect, engine::Node* parent = nullptr) {
        MySprite* button = xal_CreateMySprite("btn.png", [this](engine::Ref*) { ++clicks; }, effect);
        button->setBeganCallback([this](engine::Ref*) { ++began; });
        button->setEndCallback([this](engine::Ref*) { ++ended; });
        button->setPosition(kCentre);
        (parent ? parent : scene)->addChild(button);
        return button;
    }

    // All buttons of a test share these counters, so the tests that loop over cases set those they
    // check back to zero.
    int clicks = 0;
    int began = 0;
    int ended = 0;
    int touchesBehind = 0;
};

// One reason for refusing a press: arrange runs when the button is already on stage, and the tap
// then lands at the given point.
struct RefusalCase {
    const char* rule;
    std::function<void(MySprite*, engine::Node* parent, engine::Node* grandParent)> arrange;
    engine::Vec2 at;
};

TEST_F(MySpriteTest, RefusedPressesAreNotClaimedAndNeverClick) {
    // The last case taps 41 points to the right. The button is 80 wide, so its area ends 40 from
    // the centre.
    const RefusalCase cases[] = {
        {"parent hidden", [](MySprite*, engine::Node* p, engine::Node*) { p->setVisible(false); }, kCentre},
        {"higher ancestor hidden",
         [](MySprite*, engine::Node*, engine::Node* g) { g->setVisible(false); }, kCentre},
        {"disabled", [](MySprite* b, engine::Node*, engine::Node*) { b->setEnabled(false); }, kCentre},
        {"no click callback",
         [](MySprite* b, engine::Node*, engine::Node*) { b->setCallback(nullptr); }, kCentre},
        {"only once and clicked before",
         [](MySprite* b, engine::Node*, engine::Node*) {
             // The count set by hand takes the place of an earlier click: the rule looks at the
             // count, so no real click is needed.
             b->setIsOnlyOnceClick(true);
             b->setCallbackActiveTimes(1);
         },
         kCentre},
        {"outside the touch area", [](MySprite*, engine::Node*, engine::Node*) {}, kCentre + engine::Vec2(41, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        auto* grandParent = engine::Node::create();
        auto* parent = engine::Node::create();
        scene->addChild(grandParent);
        grandParent->addChild(parent);
        MySprite* button = makeButton(kClickEffectScale, parent);
        c.arrange(button, parent, grandParent);
        clicks = began = touchesBehind = 0;

        tap(c.at);
        // A click comes with a delay after the release, so some frames must pass before its
        // absence means anything.
        advanceFrames(5);

        EXPECT_EQ(touchesBehind, 1) << "the press must not be claimed";
        EXPECT_EQ(began, 0);
        EXPECT_EQ(clicks, 0);
        EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
        // Takes the button along, which would otherwise stand in the way of the next case's tap.
        grandParent->removeFromParent();
    }
}

TEST_F(MySpriteTest, PressStillRestoringIsRefused) {
    MySprite* button = makeButton(kClickEffectScale);
    tap(kCentre);
    // The 0.01 s restore of the first press has not run yet.
    tap(kCentre);
    // The second press was refused and fell through to the catcher.
    EXPECT_EQ(touchesBehind, 1);
    EXPECT_EQ(began, 1);

    // One frame is longer than the 0.01 s wait, so restore and click are both done after it.
    advanceFrames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->isPressing());
    tap(kCentre);
    advanceFrames(1);
    EXPECT_EQ(clicks, 2);
    // Two of the three taps count; the refused one leaves no trace.
    EXPECT_EQ(button->getCallbackActiveTimes(), 2);
}

TEST_F(MySpriteTest, ClickRunsOneHundredthOfASecondAfterTheRelease) {
    MySprite* button = makeButton(kClickEffectScale);
    // A scale other than 1 shows that the effect multiplies the button's own scale: 2.0 shrinks to
    // 1.9 and returns to 2.0, not to 1.0.
    button->setScale(2.0f);
    press(kCentre);
    EXPECT_EQ(began, 1);
    advanceSeconds(0.05f);
    EXPECT_NEAR(button->getScaleX(), 2.0f * 0.95f, 1e-4);
    EXPECT_NEAR(button->getScaleY(), 2.0f * 0.95f, 1e-4);
    advanceSeconds(1.0f);  // holding longer changes nothing
    EXPECT_EQ(clicks, 0);

    release();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(clicks, 0) << "the click waits 0.01 s";
    // The count goes up at the release, before the click callback has run.
    EXPECT_EQ(button->getCallbackActiveTimes(), 1);
    advanceFrames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(button->getScaleX(), 2.0f, 1e-4);
    // The click is a single event and does not repeat on later frames.
    advanceFrames(10);
    EXPECT_EQ(clicks, 1);
}

TEST_F(MySpriteTest, PressEffects) {
    struct Case {
        EClickEffect effect;
        float pressedScale;
        engine::Color3B pressedColor;
        bool clickAtRelease;
    };
    // Grey is the one effect that clicks within the release itself. The others, even the one that
    // changes nothing on screen, wait for the restore.
    const Case cases[] = {
        {kClickEffectNone, 1.0f, engine::Color3B::WHITE, false},
        {kClickEffectGrey, 1.0f, engine::Color3B::GRAY, true},
        {kClickEffectScale, 0.95f, engine::Color3B::WHITE, false},
        {kClickEffectScale2, 0.95f, engine::Color3B::WHITE, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.effect);
        MySprite* button = makeButton(c.effect);
        clicks = 0;
        press(kCentre);
        advanceSeconds(0.1f);
        EXPECT_NEAR(button->getScale(), c.pressedScale, 1e-4);
        EXPECT_EQ(button->getColor(), c.pressedColor);
        release();
        EXPECT_EQ(clicks, c.clickAtRelease ? 1 : 0);
        advanceFrames(1);
        // For grey this also shows that the next frame adds no second click.
        EXPECT_EQ(clicks, 1);
        EXPECT_NEAR(button->getScale(), 1.0f, 1e-4);
        EXPECT_EQ(button->getColor(), engine::Color3B::WHITE);
        button->removeFromParent();
    }
}

TEST_F(MySpriteTest, DragCancelsOnlyNonSwallowingButtonsAlongTheWatchedAxis) {
    struct Case {
        const char* what;
        bool swallow;
        bool watchVertical;
        engine::Vec2 drag;
        bool clicks;
    };
    // The limit along the watched axis is 10 points inclusive: 10 keeps the press and 10.5 cancels
    // it. Half the button is 40 by 20, so a drag of 15 points stays inside the area and one of 41
    // leaves it. Leaving cancels any button, while distance alone cancels just those that do not
    // swallow.
    const Case cases[] = {
        {"list button, 10 points vertically", false, true, {0, 10}, true},
        {"list button, 10.5 points vertically", false, true, {0, 10.5f}, false},
        {"list button, across the watched axis inside the area", false, true, {30, 0}, true},
        {"horizontal list button, 10.5 points horizontally", false, false, {10.5f, 0}, false},
        {"horizontal list button, 15 points vertically", false, false, {0, 15}, true},
        {"swallowing button, 15 points", true, true, {0, 15}, true},
        {"swallowing button, out of the area", true, true, {41, 0}, false},
        {"list button, out of the area across the axis", false, true, {41, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MySprite* button = makeButton(kClickEffectScale);
        button->setIsSwallowTouch(c.swallow);
        button->setIsSwallowVertical(c.watchVertical);
        clicks = ended = 0;

        press(kCentre);
        moveTo(kCentre + c.drag);
        // Coming back does not revive a cancelled press.
        moveTo(kCentre);
        release();
        advanceFrames(2);

        // A cancelled press reports its end once: the release that follows does not report it
        // again.
        EXPECT_EQ(ended, 1);
        EXPECT_EQ(clicks, c.clicks ? 1 : 0);
        EXPECT_NEAR(button->getScale(), 1.0f, 1e-4);
        button->removeFromParent();
    }
}

// Half the height is 20, so lifting 30 points from the centre is outside. The release has to check
// the area itself, since no move event has cancelled the press before.
TEST_F(MySpriteTest, ReleaseOutsideTheAreaEndsWithoutClick) {
    MySprite* button = makeButton(kClickEffectScale);
    press(kCentre);
    // The finger lifts at another place without a move event in between.
    engine::Director::getInstance()->getEventDispatcher()->dispatchTouchEnded(
        0, kCentre + engine::Vec2(0, 30));
    advanceFrames(2);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(clicks, 0);
    // A press that ends without a click is not counted, so it does not use up an only-once button.
    EXPECT_EQ(button->getCallbackActiveTimes(), 0);
}

TEST_F(MySpriteTest, EngineCancelRestoresAtOnce) {
    MySprite* button = makeButton(kClickEffectScale);
    press(kCentre);
    advanceFrames(2);
    cancelTouch();
    // Checked without a frame in between: a cancel has no click to wait for, so it skips the 0.01
    // s that a release takes.
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
    EXPECT_FALSE(button->isPressing());
    advanceFrames(2);
    EXPECT_EQ(clicks, 0);
    // The cancelled press leaves the button ready for the next one.
    tap(kCentre);
    advanceFrames(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(MySpriteTest, OnlyOnceClickTakesOneClickUntilTheCountIsReset) {
    MySprite* button = makeButton(kClickEffectScale);
    button->setIsOnlyOnceClick(true);
    for (int i = 0; i < 3; ++i) {
        tap(kCentre);
        advanceFrames(2);
    }
    EXPECT_EQ(clicks, 1);
    // The first of the three taps is claimed; the other two pass through to the catcher.
    EXPECT_EQ(touchesBehind, 2);

    // Clearing the count allows exactly one more click: of the next two taps the first runs and
    // the second is refused.
    button->setCallbackActiveTimes(0);
    tap(kCentre);
    advanceFrames(2);
    tap(kCentre);
    advanceFrames(2);
    EXPECT_EQ(clicks, 2);
}

TEST_F(MySpriteTest, VisibilityDrivesEnabled) {
    MySprite* button = makeButton(kClickEffectScale);
    button->setVisible(false);
    // Hiding a button disables it as well, and showing it below enables it again, without a call
    // to setEnabled.
    EXPECT_FALSE(button->isEnabled());
    tap(kCentre);
    advanceFrames(2);
    EXPECT_EQ(clicks, 0);
    button->activate();
    EXPECT_EQ(clicks, 0) << "a disabled button runs no click, not even from code";

    button->setVisible(true);
    EXPECT_TRUE(button->isEnabled());
    tap(kCentre);
    advanceFrames(2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(MySpriteTest, MissingPictureGivesInvisibleButtonThatStillClicks) {
    for (const std::string name : {"no/such/picture.png", ""}) {
        SCOPED_TRACE(name);
        clicks = 0;
        // Built directly and not by makeButton, because the picture name varies here.
        MySprite* button = xal_CreateMySprite(name, [this](engine::Ref*) { ++clicks; }, kClickEffectScale);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getName(), name);
        EXPECT_EQ(button->getTexture(), nullptr);
        // Without a texture the size falls back to 100 by 100, and the touch area with it.
        EXPECT_EQ(button->getContentSize(), engine::Size(100, 100));
        EXPECT_EQ(button->getTouchAreaSize(), engine::Size(100, 100));
        button->setPosition(kCentre);
        scene->addChild(button);
        // Lies inside the 50-point half size of the fallback area but outside the 40 by 20 of the
        // usual picture.
        tap(kCentre + engine::Vec2(45, 45));
        advanceFrames(1);
        EXPECT_EQ(clicks, 1);
        button->removeFromParent();
    }
}

TEST_F(MySpriteTest, TouchAreaScaleGrowsAroundTheCentre) {
    MySprite* button = makeButton(kClickEffectScale);
    // Outside the plain half size of 40 by 20, inside the doubled 80 by 40. The downward offset
    // matters: an area grown from the lower left corner would still end 20 below the centre and
    // miss this point.
    const engine::Vec2 justOutside = kCentre + engine::Vec2(60, -30);
    tap(justOutside);
    advanceFrames(1);
    EXPECT_EQ(clicks, 0);

    button->setTouchAreaSizeScale(2.0f);
    EXPECT_EQ(button->getTouchAreaSize(), engine::Size(160, 80));
    tap(justOutside);
    advanceFrames(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(MySpriteTest, LeavingTheStageDropsAWaitingClick) {
    // Keeps the button alive after removeFromParent, which drops the scene's hold on it.
    engine::RefPtr<MySprite> button(makeButton(kClickEffectScale));
    tap(kCentre);
    // No frame has passed since the tap, so the click is still waiting when the button leaves.
    button->removeFromParent();
    advanceFrames(5);
    EXPECT_EQ(clicks, 0);

    // Back on stage it listens again, its interrupted restore ended.
    scene->addChild(button.get());
    // Had the press state outlived the removal, the button would go on refusing presses as one
    // still being restored.
    EXPECT_FALSE(button->isPressing());
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
    advanceFrames(1);
    tap(kCentre);
    advanceFrames(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(MySpriteTest, CalledBeginClicksDuringThePress) {
    MySprite* button = makeButton(kClickEffectScale);
    button->setCalledBegin(true);
    press(kCentre);
    advanceFrames(2);
    // The click belongs to the press effect but not to its start: two frames are too early,
    // another 0.05 s is enough, with the finger still down.
    EXPECT_EQ(clicks, 0);
    advanceSeconds(0.05f);
    EXPECT_EQ(clicks, 1);
    release();
    advanceFrames(2);
    // The release adds no second click.
    EXPECT_EQ(clicks, 1);
    // Clicks run this way are not counted, unlike those that come from a release.
    EXPECT_EQ(button->getCallbackActiveTimes(), 0);
}

TEST_F(MySpriteTest, ClickMayRemoveItsOwnButton) {
    MySprite* button = xal_CreateMySprite(
        "btn.png",
        [this](engine::Ref* sender) {
            ++clicks;
            // The sender is the button itself, so the callback needs no captured pointer to it.
            static_cast<MySprite*>(sender)->removeFromParent();
        },
        kClickEffectGrey);
    button->setPosition(kCentre);
    scene->addChild(button);
    // Grey clicks within the release, so the button leaves the stage while its own touch is still
    // being handled. Its code must not depend on the scene keeping it alive after the callback.
    tap(kCentre);
    advanceFrames(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(scene->getChildrenCount(), 1u);  // the catcher only
}

}  // namespace

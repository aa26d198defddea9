/*
 * Checks where a scroll view's content stands after set offsets, animations and drags, and that
 * its delegate hears of the moves. The offset is the container's position, with y pointing up: 0
 * shows the bottom of the content, and view height less content height shows its top. Touches are
 * given in stage points and take effect at once, while animations and the bounce need frames to
 * pass. The fixture's view scrolls vertically and bounces unless a test turns that off.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Actions.h"
#include "engine/Easing.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/testing/World.h"

using namespace engine;

namespace {

// Keeps the offset the view reports at each call, so tests can count the calls as well as check
// the last one.
struct RecordingDelegate : ScrollViewDelegate {
    void scrollViewDidScroll(ScrollView* view) override { offsets.push_back(view->getContentOffset()); }
    std::vector<Vec2> offsets;
};

// A 300 x 200 view at (50, 100) onto 1000 points of vertical content.
class ScrollViewTest : public engine::testing::World {
protected:
    void SetUp() override {
        World::SetUp();
        scene = Scene::create();
        runScene(scene);
        view = ScrollView::create(Size(300, 200));
        view->setDirection(ScrollView::Direction::VERTICAL);
        view->setContentSize(Size(300, 1000));
        view->setPosition(50, 100);
        view->setDelegate(&delegate);
        scene->addChild(view);
    }

    // The offset that shows the top of the content, -800. It is the lower end of the range, with 0
    // as the upper end.
    static constexpr float kTop = 200.0f - 1000.0f;
    Scene* scene = nullptr;
    ScrollView* view = nullptr;
    // A member and not a local of SetUp, because the view is given its address.
    RecordingDelegate delegate;
};

TEST_F(ScrollViewTest, OpensAtTheTopAndKnowsItsRange) {
    EXPECT_EQ(view->getContentOffset(), Vec2(0, kTop));
    EXPECT_EQ(view->getContainer()->getPosition(), view->getContentOffset());
    EXPECT_EQ(view->minContainerOffset(), Vec2(0, kTop));
    EXPECT_EQ(view->maxContainerOffset(), Vec2(0, 0));

    view->setContentOffset(Vec2(0, 0));  // the bottom of the content
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    // The range now reaches down to -1000. A view that had not been moved would be expected at the
    // top, but this one was set to 0 and keeps it.
    view->setContentSize(Size(300, 1200));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0)) << "a chosen offset stays";

    // Content lower than the view: one offset, its top at the view's top.
    ScrollView* small = ScrollView::create(Size(300, 200));
    small->setContentSize(Size(300, 50));
    // 200 - 50 = 150: the content is lifted until its top meets the view's top, and both ends of
    // the range meet there.
    EXPECT_EQ(small->getContentOffset(), Vec2(0, 150));
    EXPECT_EQ(small->minContainerOffset(), Vec2(0, 150));
    EXPECT_EQ(small->maxContainerOffset(), Vec2(0, 150));
}

TEST_F(ScrollViewTest, SetOffsetsAtOnceOrAnimatedTellTheDelegate) {
    view->setContentOffset(Vec2(0, -300), false);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -300));
    // Exactly one call also shows that sizing and placing the view in SetUp told the delegate
    // nothing.
    ASSERT_EQ(delegate.offsets.size(), 1u);
    EXPECT_EQ(delegate.offsets.back(), Vec2(0, -300));

    view->setContentOffset(Vec2(0, -100), true);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -300)) << "an animated offset starts moving next frame";
    // Two frames more than the duration, so that the late start and rounding cannot leave the move
    // unfinished.
    advanceSeconds(ScrollView::kAnimatedOffsetDuration + 1.0f / 30);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -100));
    EXPECT_GT(delegate.offsets.size(), 3u) << "every frame of the move is told";
    EXPECT_EQ(delegate.offsets.back(), Vec2(0, -100));

    view->setContentOffsetInDuration(Vec2(0, -500), 0.5f);
    advanceSeconds(0.25f);
    float midway = view->getContentOffset().y;
    // Only the bounds are checked halfway, so the test does not depend on the easing of the move.
    EXPECT_LT(midway, -100.0f);
    EXPECT_GT(midway, -500.0f);
    advanceSeconds(0.3f);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -500));

    // An animation built by the caller, run on the container.
    view->runOffsetAnimation(EaseCubicOut::create(MoveTo::create(0.7f, Vec2(0, -250))));
    advanceSeconds(0.75f);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -250));
    EXPECT_EQ(delegate.offsets.back(), Vec2(0, -250));
}

TEST_F(ScrollViewTest, DragMovesAlongTheDirectionAfterTheThreshold) {
    const Vec2 start(200, 150);  // inside the view (x 50..350, y 100..300)
    press(start);
    // Two points short of the threshold along the scrolling direction, so the touch is not yet a
    // drag and nothing moves.
    moveTo(start + Vec2(3, ScrollView::kDragThreshold - 2));
    EXPECT_FALSE(view->isDragging());
    EXPECT_EQ(view->getContentOffset(), Vec2(0, kTop));

    // The full 60 points count, with no threshold taken off, and the 40 sideways are dropped: -800
    // + 60 = -740.
    moveTo(start + Vec2(40, 60));
    EXPECT_TRUE(view->isDragging());
    EXPECT_EQ(view->getContentOffset(), Vec2(0, kTop + 60)) << "vertical only, following the finger";
    moveTo(start + Vec2(0, 100));
    // Moves are measured from where the touch began: 100 in total, not 60 + 100.
    EXPECT_EQ(view->getContentOffset(), Vec2(0, kTop + 100));
    EXPECT_EQ(delegate.offsets.back(), Vec2(0, kTop + 100));
    release();
    EXPECT_FALSE(view->isDragging());
    advanceFrames(20);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, kTop + 100)) << "in range: no bounce back";

    // A touch that begins outside the view is not the view's.
    press(Vec2(20, 150));
    moveTo(Vec2(20, 300));
    EXPECT_FALSE(view->isDragging());
    release();
    EXPECT_EQ(view->getContentOffset(), Vec2(0, kTop + 100));
}

TEST_F(ScrollViewTest, PastTheEndsBounceBackOrClampWithBounceOff) {
    const Vec2 start(200, 250);
    // Pulling the top of the list further down.
    press(start);
    // The finger goes down 120 points and the content follows to -920, past its lower end of -800.
    moveTo(start - Vec2(0, 120));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, kTop - 120));
    release();
    advanceSeconds(ScrollView::kAnimatedOffsetDuration + 1.0f / 30);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, kTop));

    view->setBounceable(false);
    press(start);
    // The same pull with bounce off stops at the end of the range during the drag itself, not only
    // on release.
    moveTo(start - Vec2(0, 120));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, kTop));
    release();
    view->setContentOffset(Vec2(0, 400));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0)) << "a set offset is kept in range too";
}

TEST_F(ScrollViewTest, DoesNotSwallowItsTouches) {
    // A button behind the view still hears a touch the view claims.
    Node* behind = Node::create();
    // The lower order puts the node beneath the view, so the view meets the touch first.
    scene->addChild(behind, -1);
    int began = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    // Counts the touch and claims it too, since the count is above 0. Had the view swallowed the
    // touch, the count would stay 0.
    listener->onTouchBegan = [&](Touch*, Event*) { return ++began > 0; };
    scene->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, behind);
    tap(Vec2(200, 150));
    EXPECT_EQ(began, 1);
}

}  // namespace

/*
 * Runs timers through the Director's main loop and checks how often, when and in what order their
 * callbacks fire. Most tests arm a callback on the fixture's node, advance by frames of 1/60 s and
 * compare a counter; a few pass mainLoop a longer frame to force several runs at once. Callbacks
 * mostly write to locals of the test by reference, so frames must run while those locals live. The
 * later tests turn to lifetime: who keeps a target or a captured object alive, and when it is let
 * go.
 */
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "tests/engine/StageWorld.h"

using namespace engine;

namespace {

class SchedulerTest : public NodeOnStageWorld {};

// The interval is 2.25 frames long, so the time left over after a run must carry into the next. A
// timer that started from zero at each run would fire only every third frame, 90 times instead of
// 120.
TEST_F(SchedulerTest, IntervalTimerCatchesUpWithoutDrift) {
    // 0.0375 s at 60 fps: 4.5 s must give exactly 120 runs, each given the interval.
    int runs = 0;
    bool allGotInterval = true;
    node->schedule([&](float dt) {
        ++runs;
        // Exact comparison is right here: the callback is given the interval itself, not the time
        // gathered since its last run.
        allGotInterval = allGotInterval && dt == 0.0375f;
    }, 0.0375f, "beat");
    advanceFrames(270);
    EXPECT_EQ(runs, 120);
    EXPECT_TRUE(allGotInterval);
}

TEST_F(SchedulerTest, LargeFrameRunsTheTimerAsOftenAsItCovers) {
    int runs = 0;
    node->schedule([&](float) { ++runs; }, 0.1f, "t");
    // One frame of 0.35 s covers three whole intervals and leaves 0.05 s over.
    Director::getInstance()->mainLoop(0.35f);
    EXPECT_EQ(runs, 3);
    Director::getInstance()->mainLoop(0.05f);  // remainder 0.05 + 0.05 reaches 0.1
    EXPECT_EQ(runs, 4);
}

TEST_F(SchedulerTest, FirstRunComesOneIntervalAfterArming) {
    int runs = 0;
    node->schedule([&](float) { ++runs; }, 0.5f, "t");
    // 0.5 s is 30 frames, so the timer is still one frame short here.
    advanceFrames(29);
    EXPECT_EQ(runs, 0);
    advanceFrames(1);
    EXPECT_EQ(runs, 1);
}

TEST_F(SchedulerTest, TimerArmedDuringAFrameStartsCountingAtTheNextFrame) {
    // Armed at scene entry, which happens inside a frame: that frame's time came before it.
    struct Arming : Scene {
        int runs = 0;
        void onEnter() override {
            Scene::onEnter();
            scheduleOnce([this](float) { ++runs; }, 0.5f, "once");
        }
    };
    auto* arming = new Arming();
    arming->init();
    arming->autorelease();
    Director::getInstance()->replaceScene(arming);
    // The entry frame must not count towards the 0.5 s. The run is therefore due on the 30th frame
    // after it, not the 29th.
    advanceFrames(1);  // entry
    advanceFrames(29);
    EXPECT_EQ(arming->runs, 0);
    advanceFrames(1);
    EXPECT_EQ(arming->runs, 1);
}

TEST_F(SchedulerTest, PerFrameCallbackGetsTheFrameTime) {
    std::vector<float> seen;
    // Without an interval the callback runs once a frame and gets that frame's own time, however
    // long it is; the 0.25 s frame gives one run, not several.
    node->schedule([&](float dt) { seen.push_back(dt); }, "frame");
    advanceFrames(2);
    Director::getInstance()->mainLoop(0.25f);
    EXPECT_EQ(seen, (std::vector<float>{kFrame, kFrame, 0.25f}));
}

TEST_F(SchedulerTest, RepeatWithDelay) {
    // Runs at the delay, then `repeat` more times one interval apart.
    struct Case {
        float interval;
        unsigned repeat;
        float delay;
        // Frames advanced after arming. With interval 0.5 and delay 1.0 the runs fall on frames
        // 60, 90 and 120.
        int frames;
        int expected;
    };
    const Case cases[] = {
        {0.5f, 2, 1.0f, 59, 0},   // before the delay
        {0.5f, 2, 1.0f, 60, 1},   // at the delay
        {0.5f, 2, 1.0f, 90, 2},
        {0.5f, 2, 1.0f, 300, 3},  // 1 + repeat, then done
        {0.25f, 0, 0.0f, 300, 1}, // repeat 0: once
    };
    for (const Case& c : cases) {
        int runs = 0;
        node->schedule([&](float) { ++runs; }, c.interval, c.repeat, c.delay, "r");
        advanceFrames(c.frames);
        EXPECT_EQ(runs, c.expected) << "interval " << c.interval << " repeat " << c.repeat << " frames " << c.frames;
        // The callback refers to this pass's counter, so it must be gone before the pass ends. The
        // first three cases still have runs to come here; in the last two the key has already
        // finished, and cancelling it does no harm.
        node->unschedule("r");
    }
}

TEST_F(SchedulerTest, CallbacksFireInArmingOrderAndEqualOneShotsKeepIt) {
    std::vector<std::string> order;
    node->scheduleOnce([&](float) { order.push_back("a"); }, 0.5f, "a");
    node->schedule([&](float) { order.push_back("every"); }, "every");
    node->scheduleOnce([&](float) { order.push_back("b"); }, 0.5f, "b");
    Node* other = Node::create();
    scene->addChild(other);
    // Reuses the key "a" on another node. Keys belong to their target, so this neither replaces
    // nor disturbs the first timer.
    other->scheduleOnce([&](float) { order.push_back("c"); }, 0.5f, "a");
    advanceFrames(30);
    node->unschedule("every");
    ASSERT_GE(order.size(), 4u);
    // "every" also ran on the 29 frames before, so only the last four entries show the order
    // within frame 30.
    EXPECT_EQ(std::vector<std::string>(order.end() - 4, order.end()),
              (std::vector<std::string>{"a", "every", "b", "c"}));
    EXPECT_FALSE(node->isScheduled("a"));
}

TEST_F(SchedulerTest, ArmedDuringAPassWaitsForTheNextFrame) {
    int inner = 0;
    // A delay of zero means the next frame, not at once. If a timer armed inside a pass could run
    // in that same pass, callbacks that re-arm themselves would never let the frame end.
    node->scheduleOnce([&](float) {
        node->scheduleOnce([&](float) { ++inner; }, 0.0f, "inner");
    }, 0.0f, "outer");
    advanceFrames(1);
    EXPECT_EQ(inner, 0);
    advanceFrames(1);
    EXPECT_EQ(inner, 1);
}

TEST_F(SchedulerTest, RearmingAKeyReplacesIt) {
    std::vector<std::string> runs;
    node->schedule([&](float) { runs.push_back("old"); }, 0.1f, "k");
    node->schedule([&](float) { runs.push_back("new"); }, 0.1f, "k");
    // Six frames make 0.1 s, one interval; an "old" entry would show that both timers were live.
    advanceFrames(6);
    EXPECT_EQ(runs, (std::vector<std::string>{"new"}));
}

TEST_F(SchedulerTest, RearmingFromInsideItsOwnCallbackSurvivesTheOldTimersRetirement) {
    int first = 0;
    int second = 0;
    node->scheduleOnce([&](float) {
        ++first;
        // Arms the key while its first timer is still running. When that timer retires after the
        // call, it must remove only itself and not the new timer that now holds the key.
        node->scheduleOnce([&](float) { ++second; }, 0.5f, "k");
    }, 0.5f, "k");
    advanceFrames(30);
    EXPECT_EQ(first, 1);
    EXPECT_TRUE(node->isScheduled("k"));
    advanceFrames(30);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(node->isScheduled("k"));
}

TEST_F(SchedulerTest, CancellingItselfStopsAtOnceEvenMidCatchUp) {
    int runs = 0;
    node->schedule([&](float) {
        // Cancels in the second of ten due runs, so the catch-up loop has to check for
        // cancellation after each run.
        if (++runs == 2) node->unschedule("t");
    }, 0.1f, "t");
    Director::getInstance()->mainLoop(1.0f);  // would cover ten runs
    EXPECT_EQ(runs, 2);
    advanceFrames(60);
    EXPECT_EQ(runs, 2);
}

TEST_F(SchedulerTest, CancelByKeySelectorOrTarget) {
    struct Ticker : Node {
        int ticks = 0;
        void tick(float) { ++ticks; }
    };
    auto* ticker = new Ticker();
    ticker->autorelease();
    scene->addChild(ticker);
    int keyed = 0;
    // An interval of zero runs the selector every frame.
    ticker->schedule(ENGINE_SCHEDULE_SELECTOR(Ticker::tick), 0.0f);
    ticker->schedule([&](float) { ++keyed; }, "keyed");
    EXPECT_TRUE(ticker->isScheduled(ENGINE_SCHEDULE_SELECTOR(Ticker::tick)));
    advanceFrames(1);
    ticker->unschedule(ENGINE_SCHEDULE_SELECTOR(Ticker::tick));
    advanceFrames(1);
    // The selector ran only in the first frame and the keyed callback in both, so cancelling one
    // leaves the other alone.
    EXPECT_EQ(ticker->ticks, 1);
    EXPECT_EQ(keyed, 2);
    // Armed again so that the target has two timers to lose in a single call.
    ticker->schedule(ENGINE_SCHEDULE_SELECTOR(Ticker::tick), 0.0f);
    ticker->unscheduleAllCallbacks();
    advanceFrames(1);
    EXPECT_EQ(ticker->ticks, 1);
    EXPECT_EQ(keyed, 2);
    EXPECT_FALSE(ticker->isScheduled("keyed"));
}

TEST_F(SchedulerTest, PausedTargetsDoNotTickNorGatherTime) {
    int runs = 0;
    node->schedule([&](float) { ++runs; }, 0.5f, "t");
    advanceFrames(20);
    node->pause();
    advanceFrames(100);
    EXPECT_EQ(runs, 0);
    node->resume();
    // The 20 frames before the pause still count: with these 9 the timer stands at 29 of its 30,
    // and the 100 paused frames added nothing.
    advanceFrames(9);
    EXPECT_EQ(runs, 0);
    advanceFrames(1);
    EXPECT_EQ(runs, 1);
}

TEST_F(SchedulerTest, OffStageNodeWaitsUntilItEnters) {
    // The node has no parent yet, so this reference keeps it alive over the first frames.
    RefPtr<Node> loose(Node::create());
    int runs = 0;
    loose->schedule([&](float) { ++runs; }, "t");
    advanceFrames(3);
    EXPECT_EQ(runs, 0);
    scene->addChild(loose.get());
    advanceFrames(3);
    // Three runs, not six: frames passed off stage are not made up for on entry.
    EXPECT_EQ(runs, 3);
}

TEST_F(SchedulerTest, PlainRefTargetIsKeptAliveThroughItsCallbackAndDetachedWhenDestroyed) {
    struct Holder : Ref {};
    auto* holder = new Holder();  // one reference, owned by the test until the callback
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    int runs = 0;
    scheduler->schedule([&](float) {
        ++runs;
        // The scheduler must hold a reference of its own during the call, or the target would be
        // destroyed under its running callback.
        holder->release();  // drops the last outside reference mid-callback
    }, holder, 0.0f, 0, 0.0f, false, "once");
    advanceFrames(2);
    EXPECT_EQ(runs, 1);

    auto* doomed = new Holder();
    scheduler->schedule([&](float) { ++runs; }, doomed, 0.0f, false, "every");
    // An armed timer does not keep its target alive between calls. The timer has to go with the
    // target, so the counter stays at 1.
    doomed->release();  // destroyed with its timer still armed
    advanceFrames(2);
    EXPECT_EQ(runs, 1);
}

TEST_F(SchedulerTest, ManyTargetsFireInArmingOrderThroughCancelsAndRearms) {
    std::vector<int> fired;
    std::vector<Node*> nodes;
    for (int i = 0; i < 40; ++i) {
        nodes.push_back(Node::create());
        scene->addChild(nodes.back());
        nodes.back()->schedule([&fired, i](float) { fired.push_back(i); }, "t");
    }
    // Most of them go, so retired timers are swept between frames.
    for (int i = 0; i < 40; ++i) {
        // Leaves nodes 0, 4, 8 and so on up to 36 armed, ten of the forty.
        if (i % 4 != 0) nodes[i]->unscheduleAllCallbacks();
    }
    // Node 0 was still armed, yet replacing its timer gives up its place at the front. Node 5,
    // cancelled above, lines up behind it.
    nodes[0]->schedule([&fired](float) { fired.push_back(100); }, "t");  // re-armed: goes last
    nodes[5]->schedule([&fired](float) { fired.push_back(5); }, "t");
    advanceFrames(1);
    EXPECT_EQ(fired, (std::vector<int>{4, 8, 12, 16, 20, 24, 28, 32, 36, 100, 5}));
    EXPECT_TRUE(nodes[5]->isScheduled("t"));
    EXPECT_FALSE(nodes[6]->isScheduled("t"));
}

TEST_F(SchedulerTest, CancelledCallbackIsDestroyedAtOnceOrAtTheEndOfItsPass) {
    // Raises its flag when the last reference goes, which tells when a callback holding one was
    // destroyed.
    struct Held : Ref {
        explicit Held(bool* gone) : gone(gone) {}
        ~Held() override { *gone = true; }
        bool* gone;
    };
    bool firstGone = false;
    RefPtr<Held> first(new Held(&firstGone));
    // Gives up the reference that came with new, leaving the RefPtr and the callback's copy as the
    // owners.
    first->release();
    node->schedule([first](float) {}, "first");
    first.reset();
    node->unschedule("first");
    // No frame has run since the cancel, so the callback was destroyed inside unschedule.
    EXPECT_TRUE(firstGone);

    bool selfGone = false;
    // Starts out true so that the check below also fails if the callback never runs.
    bool goneDuringItsCall = true;
    RefPtr<Held> self(new Held(&selfGone));
    self->release();
    node->schedule([this, self, &selfGone, &goneDuringItsCall](float) {
        // Destroying the callback here would take away its captures while the next line still
        // reads through them. It must outlive its own call and go when the pass ends.
        node->unschedule("self");
        goneDuringItsCall = selfGone;
    }, "self");
    self.reset();
    advanceFrames(1);
    EXPECT_FALSE(goneDuringItsCall);
    EXPECT_TRUE(selfGone);
}

}  // namespace

// The reward fly-in: how many copies fly, how often each callback runs, and when.
#include <set>
#include <utility>
#include <vector>

#include "engine/Random.h"
#include "kit/CollectRewardDialog.h"
#include "kit/MySprite.h"
#include "tests/kit/KitWorld.h"

namespace {

// Runs one effect at a time in the kit's scene and counts its callbacks. The counters and the copy
// count belong to the fixture, so a test that calls start() in a loop must zero the counters
// before each pass.
class CollectRewardDialogTest : public KitWorld {
protected:
    // The test keeps its own reference, so the node can be read after it removed itself.
    void start(float delay = 0.0f, bool mask = true) {
        dialog.reset(CollectRewardDialog::create());
        // Delay, mask and callbacks are set before initView(), which creates the copies and starts
        // their timing.
        dialog->setDelayTimes(delay);
        dialog->setHasBgMarsk(mask);
        dialog->setProcessCallback([this](engine::Node* node) {
            EXPECT_EQ(node, dialog.get());
            EXPECT_EQ(finishes, 0) << "every process call comes before the finish call";
            ++processes;
        });
        dialog->setFinishCallback([this](engine::Node* node) {
            EXPECT_EQ(node, dialog.get());
            ++finishes;
        });
        scene->addChild(dialog.get());
        dialog->initView("icon.png");
        // Each child is one flying copy, so the number drawn inside initView() can be read from
        // the child count.
        copies = static_cast<int>(dialog->getChildrenCount());
    }

    // Seconds from initView to the last arrival.
    float lastArrival(float delay) const { return 0.07f * (copies - 1) + delay + 0.93f; }

    engine::RefPtr<CollectRewardDialog> dialog;
    int copies = 0;
    int processes = 0;
    int finishes = 0;
};

TEST_F(CollectRewardDialogTest, StartsAtItsDefaultPoints) {
    auto* fresh = CollectRewardDialog::create();
    EXPECT_EQ(fresh->getInitPos(), engine::Vec2(360, 640 - 250));
    EXPECT_EQ(fresh->getEndPos(), engine::Vec2(360, 640 - 560));
    EXPECT_TRUE(fresh->getHasBgMarsk());
    EXPECT_FLOAT_EQ(fresh->getDelayTimes(), 0);
}

TEST_F(CollectRewardDialogTest, EachCopyButTheLastRunsTheProcessCallback) {
    std::set<int> counts;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        // The copy count is drawn during start(), so the seed has to be set first. Twelve seeds
        // are enough to meet all three counts.
        engine::random::seed(seed);
        processes = finishes = 0;
        start();
        counts.insert(copies);
        ASSERT_GE(copies, 6);
        ASSERT_LE(copies, 8);

        // Copies start 0.07 s apart and each takes 0.93 s. With eight copies and no delay the last
        // arrives at 0.07 * 7 + 0.93 = 1.42 s, so the checks fall at 1.37 s and 1.47 s, on either
        // side of the finish.
        advanceSeconds(lastArrival(0) - 0.05f);
        EXPECT_EQ(processes, copies - 1);
        EXPECT_EQ(finishes, 0);
        EXPECT_EQ(dialog->getParent(), scene);
        advanceSeconds(0.1f);
        EXPECT_EQ(processes, copies - 1);
        EXPECT_EQ(finishes, 1);
        EXPECT_EQ(dialog->getParent(), nullptr) << "the node removes itself";
        advanceFrames(1);
    }
    EXPECT_EQ(counts, (std::set<int>{6, 7, 8})) << "the draw decides between six and eight copies";
}

// The draws of the effect, replayed on the same seed: the copy count, then per copy its
// offset and the two flicker times. A copy holds at start + 1.05 x offset (burst plus drift)
// for 0.03 s before its flight.
TEST_F(CollectRewardDialogTest, SeededDrawsDecideCountAndSpots) {
    // The order matters, because a draw is an index into this list. Nine entries for at most eight
    // copies means the list never runs empty.
    const engine::Vec2 kOffsets[] = {{-140, 100}, {-144, -32}, {-110, -120}, {30, -150}, {144, -86},
                                     {150, 32},   {116, 138},  {30, 156},    {-40, 136}};
    for (std::uint32_t seed : {3u, 7u, 11u, 2026u}) {
        SCOPED_TRACE(seed);
        engine::random::seed(seed);
        const int expectedCopies = 6 + engine::random::range(0, 2147483647) % 3;
        std::vector<engine::Vec2> left(std::begin(kOffsets), std::end(kOffsets));
        std::vector<engine::Vec2> holds;
        // This sits between two replayed draws, so the replay holds only as long as create() draws
        // nothing itself.
        const engine::Vec2 initPos = CollectRewardDialog::create()->getInitPos();
        for (int i = 0; i < expectedCopies; ++i) {
            // The index is taken modulo what is left, and the chosen entry is erased, so no two
            // copies share a spot. A draw of 20 picks index 2 of nine, (-110, -120); another 20
            // picks index 4 of the remaining eight, (150, 32).
            const size_t pick = static_cast<size_t>(engine::random::range(0, 2147483647)) % left.size();
            // For the offset (-140, 100) and the start (360, 390) the hold point is (213, 495).
            holds.push_back(initPos + left[pick] * 1.05f);
            left.erase(left.begin() + static_cast<long>(pick));
            // The flicker times are not checked, but skipping these two draws would shift every
            // later pick.
            engine::random::range(4, 7);
            engine::random::range(4, 7);
        }

        // Back to the same seed, so the dialog now makes the draws just replayed.
        engine::random::seed(seed);
        processes = finishes = 0;
        start();
        ASSERT_EQ(copies, expectedCopies);
        // References of the test's own keep the copies readable whatever happens to the dialog
        // during the loop.
        std::vector<engine::RefPtr<engine::Node>> flying;
        for (engine::Node* copy : dialog->getChildren()) flying.emplace_back(copy);
        std::vector<bool> held(holds.size(), false);
        // Positions are compared after every single frame, since a hold of 0.03 s would be missed
        // by larger steps. The loop ends once the dialog has removed itself; 120 frames is only
        // the cap.
        for (int frame = 0; frame < 120 && dialog->getParent(); ++frame) {
            advanceFrames(1);
            for (size_t i = 0; i < flying.size(); ++i) {
                if (flying[i]->getPosition().distance(holds[i]) < 0.01f) held[i] = true;
            }
        }
        EXPECT_EQ(held, std::vector<bool>(holds.size(), true));
        EXPECT_EQ(processes, expectedCopies - 1);
        EXPECT_EQ(finishes, 1);
        advanceFrames(1);
    }
}

TEST_F(CollectRewardDialogTest, CopiesBurstToDistinctSpots) {
    start();
    // The last copy is now 0.3 s into its run and, with eight copies, the first is at 0.79 s, so
    // all have left the start and none has reached the end.
    advanceSeconds(0.07f * (copies - 1) + 0.3f);
    std::set<std::pair<float, float>> spots;
    for (engine::Node* copy : dialog->getChildren()) {
        EXPECT_NE(copy->getPosition(), dialog->getInitPos());
        spots.insert({copy->getPositionX(), copy->getPositionY()});
    }
    EXPECT_EQ(spots.size(), static_cast<size_t>(copies));
    // This makes 0.95 s since the last copy started, just past its arrival. The dialog has left
    // the scene by then but still holds its children.
    advanceSeconds(0.65f);
    for (engine::Node* copy : dialog->getChildren()) EXPECT_EQ(copy->getPosition(), dialog->getEndPos());
}

TEST_F(CollectRewardDialogTest, DelayHoldsTheFirstCopy) {
    start(0.5f);
    // The first child is the first to start, so it alone shows the bare delay: hidden at the start
    // point at 0.45 s, moving and visible at 0.55 s.
    engine::Node* first = dialog->getChildren().front();
    advanceSeconds(0.45f);
    EXPECT_EQ(first->getPosition(), dialog->getInitPos());
    EXPECT_EQ(first->getOpacity(), 0);
    advanceSeconds(0.1f);
    EXPECT_NE(first->getPosition(), dialog->getInitPos());
    EXPECT_GT(first->getOpacity(), 0);
    // The 0.55 s already spent is taken off, and 0.05 s added to land just after the last arrival.
    advanceSeconds(lastArrival(0.5f) - 0.55f + 0.05f);
    EXPECT_EQ(finishes, 1);
}

TEST_F(CollectRewardDialogTest, RunsWithoutCallbacks) {
    auto* bare = CollectRewardDialog::create();
    // The dialog removes itself at the end, so this reference is what allows its parent to be read
    // afterwards. It must get there with no callback set and a picture that does not exist.
    engine::RefPtr<CollectRewardDialog> keep(bare);
    scene->addChild(bare);
    bare->initView("no/such/icon.png");
    advanceSeconds(2.0f);
    EXPECT_EQ(bare->getParent(), nullptr);
}

TEST_F(CollectRewardDialogTest, RemovedEarlyRunsNoCallback) {
    start();
    // The earliest arrival is at 0.93 s, so no callback is due yet, and removal must cancel those
    // still pending.
    advanceSeconds(0.5f);
    dialog->removeFromParent();
    advanceSeconds(2.0f);
    EXPECT_EQ(processes, 0);
    EXPECT_EQ(finishes, 0);
}

TEST_F(CollectRewardDialogTest, MaskBlocksTapsOnlyWhenSet) {
    for (bool mask : {true, false}) {
        SCOPED_TRACE(mask);
        processes = finishes = 0;
        int clicks = 0;
        // The button is added before the dialog and so lies beneath it. Its handler writes to a
        // local of this pass, which is why the button is removed before the pass ends.
        MySprite* button = xal_CreateMySprite("btn.png", [&clicks](engine::Ref*) { ++clicks; }, 0);
        button->setPosition(360, 640);
        scene->addChild(button);
        start(0.0f, mask);
        tap(engine::Vec2(360, 640));
        advanceFrames(1);
        EXPECT_EQ(clicks, mask ? 0 : 1);
        advanceSeconds(2.0f);
        // After the effect nothing blocks any more.
        tap(engine::Vec2(360, 640));
        advanceFrames(1);
        EXPECT_EQ(clicks, mask ? 1 : 2);
        button->removeFromParent();
    }
}

}  // namespace

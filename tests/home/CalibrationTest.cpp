// The timing offset calibration: what opening shows and plays, the -10 / +10 steps and their
// limits, where the target sits for an offset, when the block meets it in each 2 s cycle, and
// what done puts back.
#include <string>

#include "SettingsWorld.h"
#include "engine/Label.h"

namespace {

// Helpers shared by the calibration tests. Nodes are looked up by path on each call, so a layer
// that has closed reads as null and the helpers keep no pointers from one opening to the next.
class CalibrationTest : public SettingsWorld {
protected:
    // Gets to the layer the way a player does: the settings dialog, a scroll to row 6, then a tap
    // on it. Returns the dialog, which holds the layer beneath it.
    SettingDialog* openCalibration() {
        SettingDialog* dialog = openSettings();
        scrollTo(6);
        tapAndSettle(row(6));
        return dialog;
    }
    engine::Node* layer() const { return findNode("mSetLayer/mSetLayer/mCheckLayerNode"); }
    engine::Node* part(const std::string& name) const { return findNode(layer(), name); }
    std::string label() const {
        auto* l = dynamic_cast<engine::Label*>(part("mCurCheckTimeLabel"));
        return l ? l->getString() : "<none>";
    }
    // Counts over the whole log, so callers compare two readings. The operation name is tested
    // first, which keeps args.at(0) away from calls of other kinds.
    int musicStarts() const {
        int n = 0;
        for (const auto& call : audioLog()) n += call.op == "playBackgroundMusic" && call.args.at(0) == "setting/adjust.mp3";
        return n;
    }
    // Seconds from the current test-sound start until the block is hidden by the hit.
    float secondsToHit() {
        // Counted from the call, not from the sound itself, so call it in the frame where a cycle
        // starts and while the block is visible. A block already hidden would report a hit after
        // one frame; -1 means none within 200 frames.
        engine::Node* block = part("mMoveBlock");
        for (int frame = 1; frame <= 200; ++frame) {
            advanceFrames(1);
            if (!block->isVisible()) return frame * kFrame;
        }
        return -1;
    }
};

TEST_F(CalibrationTest, OpeningHidesThePanelMutesAndStartsTheTestSound) {
    gd()->setCheckTime(-30);
    openCalibration();
    ASSERT_NE(layer(), nullptr);
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_FLOAT_EQ(panel()->getScale(), 0);
    EXPECT_EQ(label(), "-30 ms") << "a space at opening";
    ASSERT_GE(audioLog().size(), 2u);
    int muted = -1;
    int started = -1;
    // Keeps the last match of each kind, so the order checked below is that of the latest mute and
    // the latest start.
    for (size_t i = 0; i < audioLog().size(); ++i) {
        const auto& call = audioLog()[i];
        if (call.op == "setBackgroundMusicVolume" && call.args.at(0) == "0") muted = static_cast<int>(i);
        if (call.op == "playBackgroundMusic") started = static_cast<int>(i);
    }
    EXPECT_GE(muted, 0);
    EXPECT_GT(started, muted);
    EXPECT_EQ(audioLog()[started].args, (std::vector<std::string>{"setting/adjust.mp3", "false"}));
    EXPECT_EQ(audioLog()[started + 1].str(), "setBackgroundMusicVolume(0.8)") << "the music volume x 1";
}

TEST_F(CalibrationTest, StepsOfTenStayWithinTheLimitsAndMoveTheTargetAtOnce) {
    SettingDialog* dialog = openCalibration();
    engine::Node* target = part("mEndBlock");
    engine::Node* block = part("mMoveBlock");
    ASSERT_NE(target, nullptr);
    ASSERT_NE(block, nullptr);
    // Block at 0.7 H, target at 0.43 H + 70, 1.28 s apart; the lead time is 0.2 s.
    const float start = 0.7f * 1280;
    const float unshifted = 0.43f * 1280 + 70;
    // (896 - 620.4) / 1.28, about 215.3 units per second downwards.
    const float speed = (start - unshifted) / 1.28f;
    // A later offset lowers the target by the distance fallen in that time: offset 0 gives about
    // 577.3, 10 gives 575.2, and -200 cancels the lead time and gives 620.4.
    const auto targetFor = [&](int offset) { return unshifted - speed * (offset / 1000.0f + 0.2f); };
    EXPECT_NEAR(target->getPositionY(), targetFor(0), 1e-3);

    advanceSeconds(0.5f);
    const float falling = block->getPositionY();
    tapAndSettle(part("mRightBtn"));
    EXPECT_EQ(gd()->getCheckTime(), 10);
    EXPECT_EQ(store()->getIntegerForKey("mCheckTime", 0), 10);
    EXPECT_EQ(label(), "10ms") << "no space after a step";
    EXPECT_NEAR(target->getPositionY(), targetFor(10), 1e-3) << "moved while the block falls";
    EXPECT_LT(block->getPositionY(), falling) << "the fall goes on";

    // From 10, 21 taps reach -200; the other nine must change nothing.
    for (int i = 0; i < 30; ++i) tapAndSettle(part("mLeftBtn"));
    EXPECT_EQ(gd()->getCheckTime(), -200);
    EXPECT_EQ(label(), "-200ms");
    EXPECT_NEAR(target->getPositionY(), targetFor(-200), 1e-3);
    EXPECT_NEAR(dialog->getCheckTargetHeight(), targetFor(-200), 1e-3);
    // 40 taps cover -200 to 200, and five more press against the upper limit.
    for (int i = 0; i < 45; ++i) tapAndSettle(part("mRightBtn"));
    EXPECT_EQ(gd()->getCheckTime(), 200);
    EXPECT_NEAR(target->getPositionY(), targetFor(200), 1e-3);
    EXPECT_EQ(relaunch()->getCheckTime(), 200);
}

TEST_F(CalibrationTest, TheBlockMeetsTheTargetLeadTimePlusOffsetAfterEachStart) {
    struct Case {
        int offset;
        float seconds;
    };
    // The expected time is 1.28 + 0.2 + offset / 1000, so -70 gives 1.41 s.
    for (const Case& c : {Case{0, 1.48f}, Case{200, 1.68f}, Case{-200, 1.28f}, Case{-70, 1.41f}}) {
        SCOPED_TRACE(c.offset);
        // The previous case's dialog has to go first, or lookups by name could find its nodes.
        scene->removeChildByName("mSetLayer");
        gd()->setCheckTime(c.offset);
        openCalibration();
        // The tap lands a frame or two after the layer opened.
        const float first = secondsToHit();
        EXPECT_NEAR(first, c.seconds, 3 * kFrame);
        engine::Node* block = part("mMoveBlock");
        const float hiddenAt = block->getPositionY();
        const int starts = musicStarts();
        // Stops about four frames short of the 2 s reset, which leaves room for the frames lost
        // before the first measurement began.
        advanceSeconds(2.0f - first - 4 * kFrame);
        EXPECT_FALSE(block->isVisible()) << "keeps falling, hidden, until the reset";
        EXPECT_LT(block->getPositionY(), hiddenAt);
        // From here on each cycle is whole: a reset, a restart of the sound, a hit.
        while (block->isVisible() == false) advanceFrames(1);
        // Stepping one frame at a time ends on the frame that shows the block again, so the next
        // measurement starts with the cycle and needs only one frame of tolerance.
        EXPECT_EQ(musicStarts(), starts + 1);
        EXPECT_NEAR(secondsToHit(), c.seconds, kFrame + 1e-4);
        // Visibility is sampled once a frame, so the block may already be slightly past the
        // target; 4 units are about 0.019 s of fall.
        EXPECT_NEAR(block->getPositionY(), part("mEndBlock")->getPositionY(), 4.0f);
    }
}

TEST_F(CalibrationTest, DoneRestoresThePanelAndLeavesTheMusicStopped) {
    gd()->setBgmVolume(0.6f);
    SettingDialog* dialog = openCalibration();
    advanceSeconds(0.7f);
    engine::Node* done = nullptr;
    // The button's name contains slashes, which findNode paths use as separators, so the children
    // are compared directly.
    for (engine::Node* child : layer()->getChildren()) {
        if (child->getName() == "setting/szjz_bt_2.png") done = child;
    }
    ASSERT_NE(done, nullptr);
    tapAndSettle(done);
    EXPECT_EQ(layer(), nullptr);
    EXPECT_TRUE(panel()->isVisible());
    EXPECT_FLOAT_EQ(panel()->getScale(), 1);
    const auto& log = audioLog();
    // Also keeps the unsigned size() - 2 below from wrapping round.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2].op, "stopBackgroundMusic");
    EXPECT_EQ(log.back().str(), "setBackgroundMusicVolume(0.6)");
    const size_t calls = log.size();
    // Longer than one 2 s cycle, so an update still running would have restarted the sound by now.
    advanceSeconds(3);
    EXPECT_EQ(audioLog().size(), calls) << "the test sound does not come back, nor the menu music";

    // Opening again starts from the stored offset; closing the dialog stops the update.
    scrollTo(6);
    tapAndSettle(row(6));
    ASSERT_NE(layer(), nullptr);
    EXPECT_EQ(label(), "0 ms");
    scene->removeChild(dialog);
    const size_t afterClose = audioLog().size();
    // Again more than a full cycle, this time with the layer removed along with its dialog and
    // without done being tapped.
    advanceSeconds(2.5f);
    EXPECT_EQ(audioLog().size(), afterClose);
}

}  // namespace

// The timing offset set in the calibration moves the due time of every note in play by the
// same amount: the same taps are judged that many milliseconds early.
#include <vector>

#include "play/PlayWorld.h"
#include "home/SettingDialog.h"
#include "kit/MySprite.h"

namespace {

class OffsetInPlayTest : public PlayWorld {};

TEST_F(OffsetInPlayTest, TheCalibratedOffsetShiftsEveryNoteAlike) {
    for (int steps : {0, 15, -15}) {
        SCOPED_TRACE(steps);
        gd->setCheckTime(0);
        // Calibrate through the dialog's buttons, as a player does.
        runScene(engine::Scene::create());
        SettingDialog* dialog = SettingDialog::create();
        dialog->setName("mSetLayer");
        runningScene()->addChild(dialog, 9999);
        dialog->initView("homepage");
        dialog->onCheckLayer();
        engine::Node* layer = findNode(dialog, "mSetLayer/mCheckLayerNode");
        ASSERT_NE(layer, nullptr);
        auto* button = dynamic_cast<MySprite*>(layer->getChildByName(steps > 0 ? "mRightBtn" : "mLeftBtn"));
        ASSERT_NE(button, nullptr);
        for (int i = 0; i < (steps > 0 ? steps : -steps); ++i) button->activate();
        const int offset = gd->getCheckTime();
        EXPECT_EQ(offset, steps * 10);

        // Notes at 2, 3.5 and 5 s of chart time on three lanes, tapped where they are due
        // without an offset (chart time + the 0.2 s lead time).
        setChart(kSong, {{2.0f, 0}, {3.5f, 2}, {5.0f, 3}, {9.0f, 1}});
        ASSERT_TRUE(enter());
        recordJudgements();
        struct Tap {
            float clock;
            int lane;
        };
        for (const Tap& t : {Tap{2.2f, 0}, Tap{3.7f, 2}, Tap{5.2f, 3}}) {
            runUntilClock(t.clock);
            tapLane(t.lane);
        }
        runUntilClock(5.6f);
        ASSERT_EQ(judgements.size(), 3u);
        for (const auto& j : judgements) {
            EXPECT_FALSE(j.automatic);
            // Judged within half a frame of the tap's true place.
            EXPECT_NEAR(j.offsetMs, -static_cast<float>(offset), kFrame * 500.0f + 0.01f) << "lane " << j.lane;
        }
    }
}

}  // namespace

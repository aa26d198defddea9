// Key and judgement visuals: press highlight and beam while a key is held, the flash, splash
// and light of a hit, the judgement stamp with the combo number and the timing offset, and the
// beat pulses.
#include "engine/Label.h"
#include "PlayWorld.h"

namespace {

class VisualsTest : public PlayWorld {
protected:
    int countStamps() const {
        int n = 0;
        for (engine::Node* child : scene->getChildren()) n += child->getLocalZOrder() == 99 && child->getName().empty();
        return n;
    }
};

TEST_F(VisualsTest, HoldingAKeyLightsItsBeamUntilRelease) {
    setChart(kSong, {{30.0f, 0}});
    ASSERT_TRUE(enter());
    pressLane(2);
    engine::Node* beam = scene->getChildByName("mKeysOrbital_2");
    ASSERT_TRUE(beam);
    EXPECT_EQ(beam->getOpacity(), 255);
    steps(30);
    EXPECT_EQ(beam->getOpacity(), 255) << "fully lit while held";
    release();
    EXPECT_FALSE(scene->getChildByName("mKey_2")->getChildByName("onKeysTouchAction")->isVisible());
    steps(9);
    EXPECT_GT(beam->getOpacity(), 0);
    steps(10);
    EXPECT_EQ(beam->getOpacity(), 0) << "faded in 0.3 s";
}

TEST_F(VisualsTest, AHitShowsFlashStampComboAndOffset) {
    setChart(kSong, {{2.0f, 1}, {2.3f, 1}});
    ASSERT_TRUE(enter());
    runUntilClock(2.2f - 0.05f);
    tapLane(1);
    engine::Node* key = scene->getChildByName("mKey_1");
    ASSERT_TRUE(key->getChildByName("onKeysHitAction"));
    EXPECT_TRUE(key->getChildByName("onKeysHitAction")->isVisible());
    EXPECT_TRUE(scene->getChildByName("mKeysLightAction_1"));
    auto* offset = dynamic_cast<engine::Label*>(scene->getChildByName("differenceTimeLabel"));
    ASSERT_TRUE(offset);
    const std::string early = offset->getString();
    EXPECT_EQ(early.front(), '-') << early;
    EXPECT_EQ(early.substr(early.size() - 2), "ms");
    EXPECT_EQ(countStamps(), 2) << "the stamp and the combo number";

    runUntilClock(2.5f);
    tapLane(1);
    int offsets = 0;
    for (engine::Node* child : scene->getChildren()) offsets += child->getName() == "differenceTimeLabel";
    EXPECT_EQ(offsets, 1) << "only the later offset label remains";
    EXPECT_EQ(countStamps(), 4) << "each hit has its own stamp and number";
    steps(60);
    EXPECT_EQ(countStamps(), 0);
    EXPECT_FALSE(scene->getChildByName("differenceTimeLabel"));
}

TEST_F(VisualsTest, TheBarPulsesEveryFourBeatsAndTheIconsEveryTwo) {
    setChart(kSong, {{30.0f, 0}});
    ASSERT_TRUE(enter());
    runUntilClock(3.0f);  // past the song's own pulse start times
    scene->bpm = 120.0f;
    scene->onHpAction();
    scene->onHpIconAction();
    engine::Node* bar = scene->getChildByName("mHpDi");
    engine::Node* icon = bar->getChildByName("mHpBf");
    const float rest = bar->getPositionY();
    // At 120 bpm a bar pulse lasts 4 s: up 80 points in 0.05 s, back in 1 s, then a wait.
    steps(3);
    EXPECT_GT(bar->getPositionY(), rest + 70);
    steps(60);
    EXPECT_NEAR(bar->getPositionY(), rest, 0.5f);
    steps(240 - 63 + 3);
    EXPECT_GT(bar->getPositionY(), rest + 70) << "the next pulse";
    // The icons: 0.05 s to 0.8 and back down in 0.15 s, every second.
    scene->onHpIconAction();
    steps(3);
    EXPECT_NEAR(icon->getScale(), 0.8f, 0.01f);
    steps(60);
    EXPECT_NEAR(icon->getScale(), 0.8f, 0.01f);
}

}  // namespace

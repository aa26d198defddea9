// The scene-switch curtain: it blocks every button while a switch runs and lifts on time; the
// full-window flash.
#include <string>

#include "CurrencyServicesWorld.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "kit/MySprite.h"

// Lays switch curtains over a scene holding one tappable button, then reads the outcome from the
// node tree, GameData's switch flag and the button's tap count. Game time moves when a test
// advances frames, 60 to the second, so the quarter-second slide is 15 frames. A tap through the
// helper spends one of those frames itself, and the frame counts in the tests include it. The
// flash test steps time the same way over a picture on its own host node.
class CurtainTest : public ServicesWorld {
protected:
    void SetUp() override {
        ServicesWorld::SetUp();
        button = xal_CreateMySprite("mask_b.png", [this](engine::Ref*) { ++taps; }, kClickEffectNone);
        button->setPosition(200, 300);
        scene->addChild(button, 10);
    }

    // A tap on the test button, with the frame that runs its click.
    int tapButton() {
        // The result is the difference from the count before the tap, so earlier taps in the same
        // test do not matter.
        const int before = taps;
        tap(button);
        advanceFrames(1);
        return taps - before;
    }

    int curtains() const {
        int n = 0;
        // Only direct children of the running scene count; the comparison adds 1 for a match and 0
        // otherwise.
        for (engine::Node* child : runningScene()->getChildren()) n += child->getName() == "mSwitchMc";
        return n;
    }

    MySprite* button = nullptr;
    int taps = 0;
};

TEST_F(CurtainTest, AnimatedCurtainBlocksTapsForAQuarterSecond) {
    for (bool reverse : {false, true}) {
        SCOPED_TRACE(reverse ? "opening" : "closing");
        gd()->onSwitchScene(reverse, true, 999, 5.0f);
        engine::Node* curtain = findNode("mSwitchMc");
        ASSERT_NE(curtain, nullptr);
        EXPECT_EQ(curtain->getLocalZOrder(), 100);
        EXPECT_EQ(curtain->getOpacity(), 0);
        EXPECT_TRUE(gd()->onIsSwitchScene());
        auto* picture = dynamic_cast<engine::Sprite*>(curtain->getChildren().front());
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->getResourceName(), "mask_b.png");
        // Both scales come to 10.5: the 72 x 128 picture is stretched to the window plus 5
        // percent.
        EXPECT_FLOAT_EQ(picture->getScaleX(), 720 * 1.05f / 72);
        EXPECT_FLOAT_EQ(picture->getScaleY(), 1280 * 1.05f / 128);
        EXPECT_EQ(picture->isFlippedY(), reverse);
        // Closing starts one window above and ends covering the screen; opening starts there.
        const float covering = curtain->getContentSize().height / 2;
        EXPECT_FLOAT_EQ(picture->getPositionY(), reverse ? covering : covering + 1280);

        EXPECT_EQ(tapButton(), 0);
        advanceFrames(12);
        // 13 of the 15 frames of the slide have run (within a frame).
        const float slid = covering + (reverse ? 0.0f : 1280.0f) - picture->getPositionY();
        // Both directions slide down by 1280, so the distance is start minus current position:
        // 1280 x 13 / 15 is about 1109, give or take one frame's 85.
        EXPECT_NEAR(slid, 1280.0f * 13 / 15, 1280.0f / 15);
        EXPECT_EQ(tapButton(), 0) << "still blocked just before the end";
        // The blocked tap above ran frame 14, so these two pass the end at frame 15. A curtain
        // that obeyed the 5 s argument would still be up.
        advanceFrames(2);
        EXPECT_FALSE(gd()->onIsSwitchScene()) << "the delay argument is not used when animated";
        EXPECT_EQ(tapButton(), 1);
    }
}

TEST_F(CurtainTest, PlainCurtainBlocksForItsDelayAndShowsNothing) {
    gd()->onSwitchScene(false, false, 99, 0.1f);
    ASSERT_NE(findNode("mSwitchMc"), nullptr);
    EXPECT_EQ(findNode("mSwitchMc")->getChildrenCount(), 0u);
    EXPECT_EQ(tapButton(), 0);
    advanceFrames(6);
    EXPECT_FALSE(gd()->onIsSwitchScene());
    EXPECT_EQ(tapButton(), 1);
}

TEST_F(CurtainTest, ASecondCurtainReplacesTheFirst) {
    gd()->onSwitchScene(false, true, 999, 0.0f);
    advanceSeconds(0.15f);
    // The first curtain has about 0.1 s left here. If its timer survived the replacement, it would
    // lift the block well before the 0.3 s check below.
    gd()->onSwitchScene(false, false, 99, 0.5f);
    EXPECT_EQ(curtains(), 1);
    advanceSeconds(0.3f);
    EXPECT_TRUE(gd()->onIsSwitchScene()) << "the new curtain keeps its own time";
    EXPECT_EQ(tapButton(), 0);
    advanceSeconds(0.25f);
    EXPECT_EQ(curtains(), 0);
    EXPECT_EQ(tapButton(), 1);
}

TEST_F(CurtainTest, CurtainGoesWithItsScene) {
    gd()->onSwitchScene(false, true, 999, 0.0f);
    engine::Scene* next = engine::Scene::create();
    engine::Director::getInstance()->replaceScene(next);
    // The replacement takes effect on the next frame, so the new scene is checked after one.
    advanceFrames(1);
    EXPECT_EQ(runningScene(), next);
    EXPECT_FALSE(gd()->onIsSwitchScene());
}

TEST_F(CurtainTest, FlashFadesInAndOutThenGoes) {
    engine::Node* host = engine::Node::create();
    scene->addChild(host);
    gd()->onSplashScreen(host, 0.1f, 0.2f, 0.3f, "mask9_w.png");
    ASSERT_EQ(host->getChildrenCount(), 1u);
    engine::Node* flash = host->getChildren().front();
    EXPECT_EQ(flash->getLocalZOrder(), 1000);
    EXPECT_EQ(flash->getContentSize(), engine::Size(720, 1280));
    EXPECT_EQ(flash->getPosition(), engine::Vec2(360, 640));
    EXPECT_EQ(flash->getOpacity(), 0);
    // The times act as wait, fade in and fade out: the fade in runs from 0.1 to 0.3 s and the fade
    // out to 0.6 s. The checks at 0.2 and 0.45 s fall midway in each, and the one at 0.65 s after
    // the end.
    advanceSeconds(0.2f);
    EXPECT_GT(flash->getOpacity(), 0) << "fading in";
    EXPECT_LT(flash->getOpacity(), 255);
    advanceSeconds(0.25f);
    EXPECT_GT(flash->getOpacity(), 0) << "fading out";
    EXPECT_LT(flash->getOpacity(), 255);
    advanceSeconds(0.2f);
    EXPECT_EQ(host->getChildrenCount(), 0u);

    gd()->onSplashScreen(host, 0.0f, 0.1f, 0.1f, "no_such_picture.png");
    EXPECT_EQ(host->getChildrenCount(), 0u);
    EXPECT_TRUE(logContains("flash picture missing"));
}

// The not-enough-diamonds pop-up: the road its OK button takes per mode, its one instance,
// and that it changes nothing but the go-to-shop flag.
#include "ShopWorld.h"
#include "engine/Director.h"
#include "home/HomeScene.h"
#include "kit/MySprite.h"
#include "shop/ShopDiamondTipDialog.h"

namespace {

// Shows the pop-up in its different modes, presses its buttons and reads the outcome from three
// places: the posted notifications, the go-to-shop flag and the running scene. The helpers look
// the panel and buttons up anew on each call, so they give null once the pop-up has closed, and no
// pointer is kept across a press. Notification counters are set up before the press they are to
// observe.
class DiamondTipTest : public ShopWorld {
protected:
    engine::Node* panel() const { return findNode("ShopDiamondTipDialog/mAchievementRewardGetLayer/mAchievementBottom"); }
    MySprite* ok() const { return panel() ? dynamic_cast<MySprite*>(panel()->getChildByName("mBuyMoneyBtn")) : nullptr; }
    // The second button is found by elimination: the first MySprite child of the panel that is not
    // mBuyMoneyBtn. Another sprite button placed before it would be taken for CANCEL.
    MySprite* cancel() const {
        if (!panel()) return nullptr;
        for (engine::Node* child : panel()->getChildren()) {
            auto* button = dynamic_cast<MySprite*>(child);
            if (button && button != ok()) return button;
        }
        return nullptr;
    }
    // The assertion leaves only this helper; the test itself goes on after a missing button.
    void press(MySprite* button) {
        ASSERT_NE(button, nullptr);
        tap(button);
        advanceFrames(2);
    }
    bool shown() const {
        return engine::Director::getInstance()->getRunningScene()->getChildByName("ShopDiamondTipDialog") != nullptr;
    }
};

TEST_F(DiamondTipTest, ShowsTheTipAndItsButtons) {
    ShopDiamondTipDialog::show(1);
    EXPECT_TRUE(hasText(panel(), "TIP"));
    EXPECT_TRUE(hasText(panel(), "You don't have enough diamonds.\nGo to purchase?"));
    EXPECT_TRUE(hasText(ok(), "OK"));
    EXPECT_TRUE(hasText(cancel(), "CANCEL"));
    // A second show while the first is still open, even in another mode, must not stack a second
    // pop-up.
    ShopDiamondTipDialog::show(3);
    int count = 0;
    for (engine::Node* child : scene->getChildren()) count += child->getName() == "ShopDiamondTipDialog";
    EXPECT_EQ(count, 1);
}

TEST_F(DiamondTipTest, OkInsideTheShopJumpsToTheDiamondSection) {
    int* jumps = countPosts("jumpToGem");
    int* shopTab = countPosts("addShopLayer");
    ShopDiamondTipDialog::show(1);
    press(ok());
    EXPECT_EQ(*jumps, 1);
    EXPECT_EQ(*shopTab, 0);
    EXPECT_FALSE(gd()->getCurGotoShop());
    EXPECT_FALSE(shown());
}

TEST_F(DiamondTipTest, OkOnAHomePageOpensTheShopTabForAnyOtherMode) {
    int* shopTab = countPosts("addShopLayer");
    for (int mode : {3, 0, 4}) {
        // The flag is cleared for each mode, so a value left by the previous round cannot satisfy
        // the check.
        gd()->setCurGotoShop(false);
        ShopDiamondTipDialog::show(mode);
        press(ok());
        EXPECT_TRUE(gd()->getCurGotoShop()) << mode;
        EXPECT_FALSE(shown());
    }
    EXPECT_EQ(*shopTab, 3);
}

TEST_F(DiamondTipTest, OkOnTheResultsSongListBuildsAHomeSceneAfterTheCurtain) {
    const int diamonds = gd()->getCurDiamond();
    gd()->setFirstGame(false);
    ShopDiamondTipDialog::show(2);
    press(ok());
    EXPECT_FALSE(shown());
    EXPECT_TRUE(gd()->onIsSwitchScene());
    // The pop-up closes at once, but the old scene stays in front until the curtain has run, so
    // the scene is checked both before and after the 0.3 seconds.
    EXPECT_EQ(runningScene(), scene);
    advanceSeconds(0.3f);
    EXPECT_NE(dynamic_cast<HomeScene*>(runningScene()), nullptr);
    // The new home scene took the flag and opened its shop tab.
    advanceSeconds(0.1f);
    EXPECT_FALSE(gd()->getCurGotoShop());
    EXPECT_NE(findNode("mShopLayer"), nullptr);
    EXPECT_EQ(gd()->getCurDiamond(), diamonds);
}

TEST_F(DiamondTipTest, CancelOnlyCloses) {
    int* jumps = countPosts("jumpToGem");
    int* shopTab = countPosts("addShopLayer");
    ShopDiamondTipDialog::show(3);
    press(cancel());
    EXPECT_FALSE(shown());
    EXPECT_FALSE(gd()->getCurGotoShop());
    EXPECT_EQ(*jumps + *shopTab, 0);
}

// With the curtain up neither button may act: the pop-up stays and the flag stays unset.
TEST_F(DiamondTipTest, TapsDuringASceneSwitchAreIgnored) {
    ShopDiamondTipDialog::show(3);
    curtainUp();
    ok()->activate();
    cancel()->activate();
    EXPECT_TRUE(shown());
    EXPECT_FALSE(gd()->getCurGotoShop());
}

}  // namespace

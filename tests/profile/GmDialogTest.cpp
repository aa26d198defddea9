// The developer panel exists only in developer builds; the test build is one.
#if RHYTHM_DEVELOPER
#include <string>

#include "ProfileWorld.h"
#include "kit/MySprite.h"
#include "profile/GmDialog.h"

using engine::testing::seedStore;

namespace {

// Opens the developer panel through the button on the currency bar and works its buttons by node
// name. Captions are read back from the same tree, while balances, flags and wait times are
// checked in gd(), so a test sees both what the panel shows and what it changed. openPanel() has
// to come before press() and caption(), as their paths start at the panel.
class GmDialogTest : public ProfileWorld {
protected:
    // As a tap on the currency bar's unseen developer button does.
    GmDialog* openPanel() {
        addBar();
        auto* button = dynamic_cast<MySprite*>(findNode("mUserBg/mGmBtn"));
        if (!button) return nullptr;
        tap(button);
        advanceFrames(2);
        return dynamic_cast<GmDialog*>(findNode(GmDialog::kNodeName));
    }

    void press(const std::string& name) {
        // Activates the button directly and not through a touch, so it works whatever lies on top.
        // The name must be that of an existing child of the panel, since the result of the cast is
        // used unchecked.
        dynamic_cast<MySprite*>(findNode(std::string(GmDialog::kNodeName) + "/" + name))->activate();
    }
    std::string caption(const std::string& path) const { return labelText(std::string(GmDialog::kNodeName) + "/" + path); }
};

TEST_F(GmDialogTest, TheBarsUnseenButtonOpensThePanelAboveEverything) {
    GmDialog* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getLocalZOrder(), GmDialog::kZOrder);
    EXPECT_EQ(clicks(), 1);
    // The panel covers the bar; opened again from code, it replaces itself (the old one is
    // held here so that its address is not reused by the new one).
    engine::RefPtr<GmDialog> old(panel);
    // The counterpart of a second opening: the old panel must leave the scene, so that the bar and
    // one panel make two children.
    dynamic_cast<MySprite*>(findNode("mUserBg/mGmBtn"))->activate();
    EXPECT_NE(findNode(GmDialog::kNodeName), nullptr);
    EXPECT_NE(findNode(GmDialog::kNodeName), old.get());
    EXPECT_EQ(old->getParent(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 2u) << "the bar and one panel";
}

TEST_F(GmDialogTest, AmountButtonsSetTheBalancesAndRewriteTheTitles) {
    // A balance other than zero is set before the panel opens, to show that the title starts from
    // the real amount.
    seedStore([&] { gd()->setCurMoney(250); });
    ASSERT_NE(openPanel(), nullptr);
    EXPECT_EQ(caption("gmTitle1"), "[GM]Increase Money,current:250");
    // From 250 the first press leads to 0 and the second to 1, so the result does not depend on
    // the earlier balance.
    press("gmBtn1_4");  // =0
    press("gmBtn1_1");  // +1
    EXPECT_EQ(gd()->getCurMoney(), 1);
    EXPECT_EQ(caption("gmTitle1"), "[GM]Increase Money,current:1");
    EXPECT_EQ(counterText("mMoneyBtn"), "1") << "the scene's bar follows";

    press("gmBtn2_2");
    press("gmBtn2_3");
    EXPECT_EQ(gd()->getCurDiamond(), 120);
    EXPECT_EQ(caption("gmTitle2"), "[GM]Increase Diamond,current:120");

    EXPECT_EQ(findNode("mGmLayer/gmBtn3_3"), nullptr) << "the ticket row has no third button";
    // The button that sets zero keeps index 4 in this row too, although index 3 is left out.
    EXPECT_EQ(caption("gmBtn3_4/gmBtnLabel4"), "=0");
    press("gmBtn3_2");
    EXPECT_EQ(gd()->getCurrentTicket(), 100);
    EXPECT_EQ(caption("gmTitle3"), "[GM]Increase Ticket,current:100");
}

TEST_F(GmDialogTest, SwitchesFlipTheFlagsAndReopenTheWaits) {
    ASSERT_NE(openPanel(), nullptr);
    EXPECT_EQ(caption("autoBtn/autoLabel"), "auto open:false");
    press("autoBtn");
    EXPECT_TRUE(gd()->devAutoPlay);
    EXPECT_EQ(caption("autoBtn/autoLabel"), "auto open:true");
    press("autoBtn");
    EXPECT_EQ(caption("autoBtn/autoLabel"), "auto open:false");
    press("autoPassBtn");
    EXPECT_EQ(caption("autoPassBtn/autoPassLabel"), "S+ open:true");

    // Values that differ from the reset state are written first, so that the three presses below
    // have something to change.
    seedStore([&] {
        gd()->setBossChallengeLastTime(12345);
        gd()->setDailyChallengeStartTime(6789);
        gd()->setNewSignInState(false);
    });
    press("openBossBtn");
    press("openDailyBtn");
    press("signBtn");
    EXPECT_EQ(gd()->getBossChallengeLastTime(), 0);
    EXPECT_EQ(gd()->getDailyChallengeStartTime(), 0);
    EXPECT_TRUE(gd()->getNewSignInState());

    // The flags live in memory only.
    relaunch();
    EXPECT_FALSE(gd()->devAutoPlay);
    EXPECT_FALSE(gd()->devAutoPass);
}

TEST_F(GmDialogTest, OnlyTheBackButtonWaitsForTheCurtain) {
    ASSERT_NE(openPanel(), nullptr);
    // The curtain is started with 0.5 s, and the wait of 0.6 s below goes just past it.
    gd()->onSwitchScene(false, false, 99, 0.5f);
    press("gmBtn1_2");
    EXPECT_EQ(gd()->getCurMoney(), 200) << "amounts act under the curtain";
    press("backItem");
    EXPECT_NE(findNode(GmDialog::kNodeName), nullptr);
    advanceSeconds(0.6f);
    press("backItem");
    EXPECT_EQ(findNode(GmDialog::kNodeName), nullptr);
    // Counts both presses of the back button: the one under the curtain closes nothing and plays
    // no sound.
    EXPECT_EQ(effectsPlayed("Sound/close.mp3"), 1);
}

}  // namespace
#endif

// The daily gift calendar: its fixed days, the coins of a coin day credited at once, the skin
// days' pop-up and its USE, and that only today's open cell pays and only once.
#include <string>

#include "EventsWorld.h"
#include "events/SignInDialog.h"
#include "state/models/ShopNoteModel.h"

using engine::testing::seedStore;

namespace {

class SignInDialogTest : public EventsWorld {
protected:
    SignInDialog* open() {
        scene->removeChildByName("mDailyGift");
        auto* calendar = new SignInDialog();
        calendar->init();
        calendar->autorelease();
        calendar->setName("mDailyGift");
        calendar->setFinishCallback([this]() { ++finished; });
        scene->addChild(calendar, 9999);
        advanceSeconds(0.25f);
        return calendar;
    }
    static std::string cell(int i) { return "mDailyGift/bg1/signInSp" + std::to_string(i); }
    void setProgress(int claimed, bool waiting) {
        seedStore([&] {
            gd()->setCurSignInDay(claimed);
            gd()->setSignInState(waiting);
        });
    }
    void tapAndSettle(const std::string& path) {
        ASSERT_NE(findNode(path), nullptr) << path;
        tap(findNode(path));
        advanceSeconds(0.15f);
    }
    bool claimable(int i) const { return shown(cell(i) + "/mGetBtn"); }
    bool claimed(int i) const { return shown(cell(i) + "/mCompleteSp") && opacity(cell(i)) == 127; }
    int finished = 0;
};

TEST_F(SignInDialogTest, CoinDayPaysOnceAndTheNextDayOpensTomorrow) {
    const int coins = gd()->getCurMoney();
    setProgress(0, true);
    SignInDialog* calendar = open();
    EXPECT_TRUE(claimable(0));
    EXPECT_EQ(labelText(cell(0) + "/signInRewardNum"), "+20");
    EXPECT_FALSE(shown(cell(2) + "/signInRewardNum")) << "a skin day shows no coins";
    EXPECT_FALSE(claimable(1));

    // A later day from code pays nothing.
    calendar->onClaim(1);
    EXPECT_EQ(gd()->getCurSignInDay(), 0);
    tapAndSettle(cell(0) + "/mGetBtn");
    EXPECT_EQ(gd()->getCurMoney(), coins + 20);
    EXPECT_EQ(gd()->getCurSignInDay(), 1);
    EXPECT_FALSE(gd()->getSignInState());
    EXPECT_TRUE(claimed(0));
    calendar->onClaim(0);
    calendar->onClaim(1);
    EXPECT_EQ(gd()->getCurMoney(), coins + 20);
    EXPECT_EQ(gd()->getCurSignInDay(), 1);

    seedStore([&] { gd()->setCurGameDay(gd()->getCurGameDay() + 1); });
    open();
    EXPECT_TRUE(claimed(0));
    EXPECT_TRUE(claimable(1));
    tapAndSettle(cell(1) + "/mGetBtn");
    EXPECT_EQ(gd()->getCurMoney(), coins + 60);
}

TEST_F(SignInDialogTest, SkinDaysUnlockAndUseEquipsWhileTheBackdropOnlyCloses) {
    // Day 3: note skin 14, closed from the pop-up's backdrop without putting it on.
    setProgress(2, true);
    open();
    tapAndSettle(cell(2) + "/mGetBtn");
    EXPECT_EQ(storedInt("mShopNoteModel_14"), 0);
    EXPECT_EQ(gd()->getShopNoteModelById(14)->getShopNoteUnlock(), 0);
    ASSERT_NE(findNode("mDailyGift/mRewardLayer"), nullptr);
    const int note = gd()->getCurUseNote();
    tap(engine::Vec2(40, 40));
    advanceFrames(2);
    EXPECT_EQ(scene->getChildByName("mDailyGift"), nullptr);
    EXPECT_EQ(gd()->getCurUseNote(), note);
    EXPECT_EQ(finished, 1);

    // Day 7: hero skin 21, put on by USE, which also closes the calendar once.
    int* skins = countPosts("initAction");
    setProgress(6, true);
    open();
    tapAndSettle(cell(6) + "/mGetBtn");
    EXPECT_EQ(storedInt("mShopHeroModel_21"), 0);
    tapAndSettle("mDailyGift/mRewardLayer/mRewardPanel/mUseBtn");
    EXPECT_EQ(gd()->getCurUseHero(), 21);
    EXPECT_EQ(*skins, 1);
    EXPECT_EQ(scene->getChildByName("mDailyGift"), nullptr);
    EXPECT_EQ(finished, 2);

    // Seven claimed: every day claimed, none open, and the reset no longer re-arms.
    gd()->setCurGameDay(gd()->getCurGameDay() + 1);
    EXPECT_FALSE(gd()->getSignInState());
    open();
    for (int i = 0; i < 7; ++i) {
        EXPECT_TRUE(claimed(i)) << i;
        EXPECT_FALSE(claimable(i)) << i;
    }
}

}  // namespace

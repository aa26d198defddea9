// The seven-day sign-in calendar: the look of each day from the stored progress, what each
// reward code pays, that only today's open cell pays and only once, the daily re-arming, and
// the close.
#include <string>
#include <vector>

#include "EventsWorld.h"
#include "events/SevenSignInDialog.h"
#include "shop/ShopRewardDialog.h"
#include "state/models/ShopHeroModel.h"
#include "stats/PictureModel.h"

using engine::testing::seedStore;

namespace {

class SevenSignInDialogTest : public EventsWorld {
protected:
    SevenSignInDialog* open() {
        scene->removeChildByName("mSignInDialog");
        scene->removeChildByName("GetShopRewardDialog");
        auto* calendar = new SevenSignInDialog();
        calendar->init();
        calendar->autorelease();
        calendar->setName("mSignInDialog");
        scene->addChild(calendar, 9999);
        // The panel grows in from nothing; its buttons take taps once it stands.
        advanceSeconds(0.25f);
        return calendar;
    }
    static std::string cell(int i) { return "mSignInDialog/bg1/signInSp" + std::to_string(i); }
    static std::string claimButton(int i) { return cell(i) + "/mGetBtn"; }
    // 'L' later, 'O' open, 'C' claimed, from what the cell shows.
    std::string looks(int cells = 7) const {
        std::string out;
        for (int i = 0; i < cells; ++i) {
            const bool stamp = shown(cell(i) + "/mCompleteSp");
            const bool claim = shown(claimButton(i));
            if (claim && !stamp && shown(cell(i) + "/mSelectBox") && shown(cell(i) + "/dayLabelEnableOutline")) {
                out += 'O';
            } else if (stamp && !claim && opacity(cell(i)) == 127 && opacity(cell(i) + "/dayLabel") == 127 &&
                       opacity(cell(i) + "/signInRewardSp") == 127 && !shown(cell(i) + "/signInRewardNum")) {
                out += 'C';
            } else if (!stamp && !claim && !shown(cell(i) + "/mSelectBox") && shown(cell(i) + "/dayLabel")) {
                out += 'L';
            } else {
                out += '?';
            }
        }
        return out;
    }
    void setProgress(int claimed, bool waiting) {
        seedStore([&] {
            gd()->setNewCurSignInDay(claimed);
            gd()->setNewSignInState(waiting);
        });
    }
    void claimToday(int i) {
        tap(findNode(claimButton(i)));
        advanceSeconds(0.15f);
    }
};

TEST_F(SevenSignInDialogTest, DaysShowTheStoredProgress) {
    struct Case {
        int claimed;
        bool waiting;
        const char* looks;
    };
    const Case cases[] = {
        {0, true, "OLLLLLL"},  {1, false, "CLLLLLL"}, {1, true, "COLLLLL"},  {0, false, "CLLLLLL"},
        {6, true, "CCCCCCO"},  {7, false, "CCCCCCC"}, {7, true, "CCCCCCC"},
        // A stored day outside 0..7 is read as the nearest end.
        {12, true, "CCCCCCC"}, {-3, true, "OLLLLLL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.claimed) + (c.waiting ? " waiting" : " taken"));
        setProgress(c.claimed, c.waiting);
        open();
        EXPECT_EQ(looks(), c.looks);
    }
    EXPECT_TRUE(logContains("mNewCurSignInDay holds 12; read as 7"));
    // Only a coin reward shows its amount; the diamond day's label is hidden.
    setProgress(0, true);
    open();
    EXPECT_TRUE(shown(cell(0) + "/signInRewardNum"));
    EXPECT_EQ(labelText(cell(0) + "/signInRewardNum"), "+100");
    EXPECT_FALSE(shown(cell(1) + "/signInRewardNum"));
}

TEST_F(SevenSignInDialogTest, EachRewardCodePaysAndAnnounces) {
    int* money = countPosts("doMoneyAction");
    int* diamonds = countPosts("doDiamondAction");
    int* skins = countPosts("initAction");
    int* songs = countPosts("initLevelItemsFromOther");
    int* names = countPosts("onInputName");
    gd()->pendingCoins = 7;
    const int coins = gd()->getCurMoney();

    setProgress(0, true);
    open();
    claimToday(0);
    EXPECT_EQ(gd()->pendingCoins, 107) << "coins still waiting are kept";
    EXPECT_EQ(storedInt("mCurMoney"), coins + 100) << "credited with the claim";
    EXPECT_EQ(*money, 1);
    EXPECT_EQ(scene->getChildByName("GetShopRewardDialog"), nullptr) << "coins get no pop-up";
    EXPECT_EQ(gd()->getNewCurSignInDay(), 1);
    EXPECT_FALSE(gd()->getNewSignInState());
    EXPECT_EQ(looks(), "CLLLLLL");
    EXPECT_EQ(findNode(cell(0) + "/mCompleteSp")->getScale(), 1.0f) << "the stamp has landed";

    struct Case {
        int day;
        const char* key;
        int* posts;
        bool popUp;
    };
    const Case cases[] = {
        {1, nullptr, diamonds, false},
        {2, "mShopHeroModel_11", skins, true},
        {3, "mShopNoteModel_31", nullptr, true},
        {4, "mShopGFModel_21", skins, true},
        {5, "mSongIsUnlock_102", songs, true},
        {6, nullptr, names, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("day " + std::to_string(c.day + 1));
        seedStore([&] { gd()->setCurGameDay(gd()->getCurGameDay() + 1); });
        const int before = c.posts ? *c.posts : 0;
        open();
        claimToday(c.day);
        EXPECT_EQ(gd()->getNewCurSignInDay(), c.day + 1);
        if (c.key) {
            EXPECT_EQ(storedInt(c.key), 0);
        }
        if (c.posts) {
            EXPECT_EQ(*c.posts, before + 1);
        }
        EXPECT_EQ(scene->getChildByName("GetShopRewardDialog") != nullptr, c.popUp);
    }
    EXPECT_EQ(gd()->pendingDiamonds, 5);
    EXPECT_EQ(gd()->getCurUseHero(), 11);
    EXPECT_EQ(gd()->getCurUseNote(), 31);
    EXPECT_EQ(gd()->getCurUseGF(), 21);
    EXPECT_EQ(gd()->getShopHeroModelById(11)->getShopHeroUnlock(), 0);
    EXPECT_TRUE(store()->getBoolForKey("mPictureModel_15", false));
    EXPECT_EQ(InformationManager::getInstance()->getCurPictureNum(), 15);
    ASSERT_NE(InformationManager::getInstance()->getPictureModelById(15), nullptr);
    EXPECT_EQ(InformationManager::getInstance()->getPictureModelById(15)->getIsUnlock(), 0);
    EXPECT_EQ(*skins, 2) << "a note skin posts no initAction";

    // Seven claimed: the reset no longer re-arms and nothing is open.
    gd()->setCurGameDay(gd()->getCurGameDay() + 1);
    EXPECT_FALSE(gd()->getNewSignInState());
    open();
    EXPECT_EQ(looks(), "CCCCCCC");
}

TEST_F(SevenSignInDialogTest, OnlyTodaysOpenCellPaysAndOnlyOnce) {
    int* money = countPosts("doMoneyAction");
    setProgress(0, true);
    SevenSignInDialog* calendar = open();
    // Claims from code for a later day and a tap on its hidden button pay nothing.
    calendar->onClaim(3);
    tap(findNode(claimButton(1)));
    advanceFrames(2);
    EXPECT_EQ(gd()->getNewCurSignInDay(), 0);
    EXPECT_TRUE(logContains("day 4 cannot be claimed now"));
    calendar = open();

    claimToday(0);
    // The same cell again, from its now hidden button (the tap falls through to the backdrop,
    // which starts the close) or from code, and the next cell on the same game day: the day
    // stays at 1 and the coins come once.
    tap(findNode(claimButton(0)));
    advanceFrames(1);
    EXPECT_TRUE(calendar->isClosing());
    calendar->onClaim(0);
    calendar->onClaim(1);
    EXPECT_EQ(gd()->getNewCurSignInDay(), 1);
    EXPECT_EQ(gd()->pendingCoins, 100);
    EXPECT_EQ(*money, 1);

    // A second calendar open on the same day finds nothing to claim.
    SevenSignInDialog* again = open();
    again->onClaim(0);
    again->onClaim(1);
    EXPECT_EQ(gd()->getNewCurSignInDay(), 1);
    EXPECT_EQ(looks(), "CLLLLLL");
    // The next game day opens day 2.
    seedStore([&] { gd()->setCurGameDay(gd()->getCurGameDay() + 1); });
    open();
    EXPECT_EQ(looks(), "COLLLLL");
}

TEST_F(SevenSignInDialogTest, ShortTableShowsItsDaysAndPaysWhatItCan) {
    useCatalogue("short");
    int* names = countPosts("onInputName");
    setProgress(0, true);
    SevenSignInDialog* calendar = open();
    EXPECT_EQ(calendar->getCellCount(), 3);
    EXPECT_EQ(looks(3), "OLL");
    EXPECT_EQ(findNode(cell(3)), nullptr);
    EXPECT_TRUE(logContains("the sign-in table has 3 of 7 days"));

    claimToday(0);
    EXPECT_TRUE(store()->getBoolForKey("mBannerModel_5", false));
    EXPECT_EQ(InformationManager::getInstance()->getCurBannerNum(), 5);
    EXPECT_EQ(*names, 1);

    // An unknown code counts the day and pays nothing.
    seedStore([&] { gd()->setCurGameDay(gd()->getCurGameDay() + 1); });
    open();
    claimToday(1);
    EXPECT_EQ(gd()->getNewCurSignInDay(), 2);
    EXPECT_EQ(gd()->pendingCoins, 0);
    EXPECT_TRUE(logContains("unknown reward code 9"));

    // An unknown hero skin: its key is written, but no other skin is unlocked or put on.
    seedStore([&] { gd()->setCurGameDay(gd()->getCurGameDay() + 1); });
    const int hero = gd()->getCurUseHero();
    open();
    claimToday(2);
    EXPECT_EQ(storedInt("mShopHeroModel_999"), 0);
    EXPECT_EQ(gd()->getCurUseHero(), hero);
    EXPECT_TRUE(logContains("which the catalogue does not know"));

    // Past the table's end nothing is open and nothing pays.
    seedStore([&] { gd()->setCurGameDay(gd()->getCurGameDay() + 1); });
    calendar = open();
    calendar->onClaim(3);
    EXPECT_EQ(gd()->getNewCurSignInDay(), 3);
}

TEST_F(SevenSignInDialogTest, ClosesOnceAndLeavesAfterItsAnimation) {
    int finished = 0;
    SevenSignInDialog* calendar = open();
    calendar->setFinishCallback([&finished]() { ++finished; });
    tap(findNode("mSignInDialog/bg1"));
    advanceFrames(2);
    EXPECT_EQ(finished, 0) << "a tap on the panel does not reach the backdrop";
    tap(findNode("mSignInDialog/bg1/mCloseBtn"));
    advanceFrames(1);
    calendar->onExitBtn();
    EXPECT_EQ(finished, 1);
    EXPECT_NE(scene->getChildByName("mSignInDialog"), nullptr) << "still closing";
    advanceSeconds(0.2f);
    EXPECT_EQ(scene->getChildByName("mSignInDialog"), nullptr);
    EXPECT_EQ(finished, 1);
}

}  // namespace

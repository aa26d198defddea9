// The battle pass: claims that pay once and only for reached levels, the bonus levels beyond
// the table, buying a level, the level-up step and what the page shows of it.
//
// The fixture's table has five levels: 1 (100 coins; a song and a hero skin), 2 (5 diamonds;
// a banner), 3 (a need and a price of 0), 4 (a free type that is not a number; a note skin and
// an id that is not a number), 5 (10 coins; a picture).
#include <string>

#include "BossWorld.h"
#include "challenges/BattlePassDialog.h"
#include "challenges/PassBattleRuleDialog.h"
#include "engine/Director.h"
#include "engine/NotificationCenter.h"
#include "engine/ScrollView.h"
#include "kit/MySprite.h"
#include "shop/ShopDiamondTipDialog.h"
#include "shop/ShopRewardDialog.h"
#include "state/models/ShopHeroModel.h"
#include "state/models/SongModel.h"
#include "stats/BannerModel.h"

using engine::testing::seedStore;

namespace {

class BattlePassTest : public BossWorld {
protected:
    void SetUp() override {
        BossWorld::SetUp();
        launch("pass");
        gd()->setIsGoogleSH(false);  // not the review catalogue
        gd()->addOtherList();
        gd()->addSongList();
        ASSERT_EQ(gd()->getBattlePassModelCount(), 5);
        gd()->setIsFirstOpenPassPort(true);
        engine::NotificationCenter::getInstance()->addObserver(
            runningScene(), [this](engine::Ref*) { ++intros; }, "refreshBattlePassIntro", nullptr);
    }
    void TearDown() override {
        engine::NotificationCenter::getInstance()->removeAllObservers(runningScene());
        BossWorld::TearDown();
    }

    BattlePassDialog* open(int level, int mics = 0, int skip = 6) {
        seedStore([&] {
            gd()->setBattlePassLevel(level);
            gd()->setBattlePassExp(mics);
            gd()->setBattlePassSkipLevel(skip);
        });
        return BattlePassDialog::show();
    }
    static engine::UserDefault* store() { return engine::UserDefault::getInstance(); }
    ShopRewardDialog* popUp() const {
        return runningScene()->getChildByName<ShopRewardDialog*>(ShopRewardDialog::kNodeName);
    }
    MySprite* button(const std::string& path) const {
        return dynamic_cast<MySprite*>(findNode("mBattlePassLayer/mBattlePassLayer/mBattlePassScrollView/mBattlePassModelNode/" + path));
    }
    std::string bar(const char* name) const {
        return text(findNode(std::string("mBattlePassLayer/mBattlePassLayer/mBattlePassMidBg/") + name));
    }

    int intros = 0;
};

TEST_F(BattlePassTest, EachTrackOfAReachedLevelPaysOnce) {
    BattlePassDialog* page = open(3);
    const int coins = gd()->getCurMoney();
    const int diamonds = gd()->getCurDiamond();

    page->onClaimFreeReward(1, 0);
    page->onClaimFreeReward(1, 0);
    page->onClaimFreeReward(5, 4);  // ahead of the level
    page->onClaimFreeReward(0, 0);  // a level that does not exist
    EXPECT_EQ(gd()->getCurMoney(), coins + 100);
    EXPECT_EQ(popUp(), nullptr) << "coins show no pop-up";
    EXPECT_TRUE(gd()->getIsBattlePassRewardGet(1, "free"));
    EXPECT_FALSE(gd()->getIsBattlePassRewardGet(5, "free"));
    EXPECT_EQ(intros, 1);

    // Two premium rewards on one tap and one flag; the hero's pop-up replaces the song's.
    page->onClaimPremiumReward(1, 0);
    page->onClaimPremiumReward(1, 0);
    EXPECT_TRUE(gd()->getIsBattlePassRewardGet(1, "pre"));
    EXPECT_EQ(store()->getIntegerForKey("mSongIsUnlock_1003", -1), 0);
    EXPECT_EQ(gd()->getSongByID(1003)->getSongIsUnlock(), 0);
    EXPECT_EQ(store()->getIntegerForKey("mShopHeroModel_1", -1), 0);
    EXPECT_EQ(gd()->getShopHeroModelById(1)->getShopHeroUnlock(), 0);
    ASSERT_NE(popUp(), nullptr);
    int popUps = 0;
    for (engine::Node* child : runningScene()->getChildren()) popUps += child->getName() == ShopRewardDialog::kNodeName;
    EXPECT_EQ(popUps, 1);
    EXPECT_EQ(intros, 2);

    page->onClaimFreeReward(2, 1);
    EXPECT_EQ(gd()->getCurDiamond(), diamonds + 5);
    int claimEvents = 0;
    for (const std::string& call : analytics("trackEventThinking_String")) {
        claimEvents += call.rfind("claim_battepass_reward|reward_type;battle_level|", 0) == 0;
    }
    EXPECT_EQ(claimEvents, 3);
}

TEST_F(BattlePassTest, GrantedItemsWriteTheirKeysAndOnlyTheirOwnRecords) {
    BattlePassDialog* page = open(1);
    ShopHeroModel* first = gd()->getShopHeroModelById(0);
    const int firstUnlock = first->getShopHeroUnlock();
    struct Case {
        int code;
        int id;
        const char* key;
    };
    const Case cases[] = {{2, 99, "mShopHeroModel_99"}, {4, 1, "mShopNoteModel_1"}, {5, 7, "mShopGFModel_7"},
                          {3, 4242, "mSongIsUnlock_4242"}};
    for (const Case& c : cases) {
        page->onGrantReward(c.code, c.id);
        EXPECT_EQ(store()->getIntegerForKey(c.key, -1), 0) << c.key;
        ASSERT_NE(popUp(), nullptr) << "a reward without a record still shows its pop-up";
    }
    // The hero lookup falls back to the first skin; that skin is not given away.
    EXPECT_EQ(first->getShopHeroUnlock(), firstUnlock);

    page->onGrantReward(6, 15);
    page->onGrantReward(7, 5);
    EXPECT_TRUE(store()->getBoolForKey("mPictureModel_15", false));
    EXPECT_TRUE(store()->getBoolForKey("mBannerModel_5", false));
    EXPECT_EQ(InformationManager::getInstance()->getBannerModelById(5)->getIsUnlock(), 0);

    const int coins = gd()->getCurMoney();
    page->onGrantReward(8, 100);
    page->onGrantReward(-1, 100);
    EXPECT_EQ(gd()->getCurMoney(), coins);
}

TEST_F(BattlePassTest, EntriesThatAreNotNumbersAreSkippedAndLogged) {
    BattlePassDialog* page = open(4);
    const int coins = gd()->getCurMoney();
    page->onClaimFreeReward(4, 3);
    EXPECT_EQ(gd()->getCurMoney(), coins);
    EXPECT_TRUE(gd()->getIsBattlePassRewardGet(4, "free"));
    page->onClaimPremiumReward(4, 3);
    EXPECT_EQ(store()->getIntegerForKey("mShopNoteModel_1", -1), 0);
    EXPECT_EQ(logCount("is not a code and a number"), 2);
}

TEST_F(BattlePassTest, BonusLevelsPayOncePerLevelBeyondTheTable) {
    BattlePassDialog* page = open(8, 0, 6);
    const int diamonds = gd()->getCurDiamond();
    for (int i = 0; i < 4; ++i) page->onClaimBonusReward();
    EXPECT_EQ(gd()->getCurDiamond(), diamonds + 3 * BattlePassDialog::kBonusDiamonds);
    EXPECT_EQ(gd()->getBattlePassSkipLevel(), 9);
    for (int level = 6; level <= 8; ++level) EXPECT_TRUE(gd()->getIsBattlePassRewardGet(level, "pre"));
    EXPECT_EQ(intros, 3);

    // A skip level inside the table would take the premium flag of that level.
    seedStore([&] { gd()->setBattlePassSkipLevel(3); });
    page->onClaimBonusReward();
    EXPECT_EQ(gd()->getCurDiamond(), diamonds + 3 * BattlePassDialog::kBonusDiamonds);
    EXPECT_FALSE(gd()->getIsBattlePassRewardGet(3, "pre"));
}

TEST_F(BattlePassTest, BuyingALevelChargesItsPriceAndKeepsTheMics) {
    BattlePassDialog* page = open(1, 8);
    seedStore([&] { gd()->setCurDiamond(20); });
    page->onBuyLevel();
    EXPECT_EQ(gd()->getCurDiamond(), 0);
    EXPECT_EQ(gd()->getBattlePassLevel(), 2);
    EXPECT_EQ(gd()->getBattlePassExp(), 8);
    EXPECT_EQ(bar("mBattlePassLevelLabel"), "3");

    // Short of diamonds: the pop-up, nothing else, and the intro still refreshed.
    page->onBuyLevel();
    EXPECT_NE(runningScene()->getChildByName(ShopDiamondTipDialog::kNodeName), nullptr);
    EXPECT_EQ(gd()->getBattlePassLevel(), 2);
    EXPECT_EQ(intros, 2);

    // Level 2's row costs nothing: it is sold at the default, not given away.
    seedStore([&] { gd()->setCurDiamond(100); });
    page->onBuyLevel();
    EXPECT_EQ(gd()->getCurDiamond(), 100 - BattlePassDialog::kDefaultLevelPrice);
    EXPECT_EQ(logCount("no usable price"), 1);

    // From the last table level on there is no level to buy.
    seedStore([&] { gd()->setBattlePassLevel(5); });
    const int left = gd()->getCurDiamond();
    page->onBuyLevel();
    EXPECT_EQ(gd()->getCurDiamond(), left);
    EXPECT_EQ(gd()->getBattlePassLevel(), 5);
}

TEST_F(BattlePassTest, OpeningMakesOneLevelStepAndTheBarNeverDividesByNothing) {
    struct Case {
        int level, mics;
        int wantLevel, wantMics;
    };
    // Row 2 needs 0 and is passed for nothing (not below 0); past the table every level costs 15.
    const Case cases[] = {{1, 45, 2, 25}, {2, 16, 3, 16}, {2, 0, 3, 0}, {2, -1, 2, -1}, {9, 31, 10, 16}};
    for (const Case& c : cases) {
        open(c.level, c.mics);
        EXPECT_EQ(gd()->getBattlePassLevel(), c.wantLevel) << c.level << " " << c.mics;
        EXPECT_EQ(gd()->getBattlePassExp(), c.wantMics);
    }
    // The bar shows the need the level-up uses; a need of 0 shows it full.
    BattlePassDialog* page = open(2, 14);
    EXPECT_EQ(bar("mBattlePassProgressLabel"), "14/30");
    engine::Node* fill = findNode("mBattlePassLayer/mBattlePassLayer/mBattlePassMidBg/mBattlePassProgress");
    EXPECT_FLOAT_EQ(fill->getScaleX(), 14.0f / 30.0f);
    seedStore([&] { gd()->setBattlePassLevel(2); });
    page->refreshBar();
    EXPECT_EQ(bar("mBattlePassProgressLabel"), "14/0");
    EXPECT_FLOAT_EQ(fill->getScaleX(), 1.0f);
}

TEST_F(BattlePassTest, ButtonsFollowTheStoredState) {
    seedStore([&] { gd()->setIsBattlePassRewardGet(1, "free", true); });
    open(3, 0, 6);
    // Row i shows level 6 - i.
    MySprite* claimed = button("mBattlePassItemBg5/mBattleFreeRewardBg");
    MySprite* open1 = button("mBattlePassItemBg5/mBattlePreRewardBg1");
    MySprite* locked = button("mBattlePassItemBg1/mBattleFreeRewardBg");
    MySprite* bonus = button("mBattlePassItemBg0/mBattlePreRewardBg0");
    ASSERT_TRUE(claimed && open1 && locked && bonus);
    EXPECT_FALSE(claimed->isEnabled());
    EXPECT_TRUE(claimed->getChildByName("mBattlePassFreeHasGet")->isVisible());
    EXPECT_TRUE(open1->isEnabled());
    EXPECT_TRUE(open1->getChildByName("mBattlePassPreCanGet")->isVisible());
    EXPECT_FALSE(locked->isEnabled());
    EXPECT_TRUE(locked->getChildByName("mBattlePassFreeLock")->isVisible());
    EXPECT_FALSE(bonus->isEnabled());
    EXPECT_EQ(text(findNode("mBattlePassLayer/mBattlePassLayer/mBattlePassScrollView/mBattlePassModelNode/mBattlePassItemBg0/"
                            "mBattlePassItemLevel")),
              "6");

    // Two premium rewards stand side by side, one alone further right.
    const float centre = findNode("mBattlePassLayer/mBattlePassLayer/mBattlePassScrollView/mBattlePassModelNode/mBattlePassItemBg5")
                             ->getContentSize()
                             .width / 2;
    EXPECT_FLOAT_EQ(button("mBattlePassItemBg5/mBattlePreRewardBg0")->getPositionX(), centre + 60);
    EXPECT_FLOAT_EQ(open1->getPositionX(), centre + 220);
    EXPECT_FLOAT_EQ(button("mBattlePassItemBg4/mBattlePreRewardBg0")->getPositionX(), centre + 150);

    // A tap on a locked button pays nothing; the claimable one pays once and locks.
    const int coins = gd()->getCurMoney();
    locked->activate();
    open1->activate();
    EXPECT_EQ(gd()->getCurMoney(), coins);
    EXPECT_TRUE(gd()->getIsBattlePassRewardGet(1, "pre"));
    EXPECT_FALSE(open1->isEnabled());

    MySprite* buy = button("mBattlePassSkipBtn");
    ASSERT_NE(buy, nullptr);
    EXPECT_TRUE(buy->isVisible());
    EXPECT_EQ(text(buy->getChildByName("mBattlePassSkipDiamondLabel")), "30");
}

TEST_F(BattlePassTest, FirstVisitShowsTheRulesWhoseOkScrollsThePageOnce) {
    gd()->setIsFirstOpenPassPort(false);
    std::vector<std::string> posted;
    auto* centre = engine::NotificationCenter::getInstance();
    for (const char* name : {"firstDailyChallengeAppear", "refreshScroll"}) {
        centre->addObserver(runningScene(), [&posted, name](engine::Ref*) { posted.push_back(name); }, name, nullptr);
    }
    open(1);
    auto* rules = runningScene()->getChildByName<PassBattleRuleDialog*>("mPassBattleRuleDialog");
    ASSERT_NE(rules, nullptr);
    auto* scroll = dynamic_cast<engine::ScrollView*>(findNode("mBattlePassLayer/mBattlePassLayer/mBattlePassScrollView"));
    ASSERT_NE(scroll, nullptr);
    const float top = scroll->getContentOffset().y;
    advanceSeconds(2.0f);
    tap(findNode("mPassBattleRuleDialog/mPassBattleRuleLayer/mBuyMoneyBtn"));
    advanceFrames(2);
    EXPECT_EQ(runningScene()->getChildByName("mPassBattleRuleDialog"), nullptr);
    EXPECT_EQ(posted, (std::vector<std::string>{"firstDailyChallengeAppear", "refreshScroll"}));
    EXPECT_TRUE(gd()->getIsFirstOpenPassPort());

    // The list runs from its bottom back to its top in 2 s.
    EXPECT_NE(scroll->getContentOffset().y, top);
    advanceSeconds(2.1f);
    EXPECT_FLOAT_EQ(scroll->getContentOffset().y, top);

    open(1);
    EXPECT_EQ(runningScene()->getChildByName("mPassBattleRuleDialog"), nullptr);
    BattlePassDialog* page = runningScene()->getChildByName<BattlePassDialog*>("mBattlePassLayer");
    ASSERT_NE(page, nullptr);
    tap(findNode("mBattlePassLayer/mBattlePassLayer/mBattlePassRuleBtn"));
    advanceSeconds(2.0f);
    tap(findNode("mPassBattleRuleDialog/mPassBattleRuleLayer/mBuyMoneyBtn"));
    advanceFrames(2);
    EXPECT_EQ(posted.size(), 2u) << "a later closing posts nothing";
}

}  // namespace

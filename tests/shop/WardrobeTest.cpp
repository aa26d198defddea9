// The wardrobe: its grids, the skin panel of each unlock state, and every unlock path with
// what it charges, stores and equips.
#include "ShopWorld.h"
#include "engine/Director.h"
#include "engine/ScrollView.h"
#include "kit/MySprite.h"
#include "shop/ClothingDialog.h"
#include "shop/RewardCode.h"
#include "state/models/ShopGFModel.h"
#include "state/models/ShopHeroModel.h"
#include "state/models/ShopNoteModel.h"
#include "state/models/SongModel.h"

using engine::testing::seedStore;

namespace {

class WardrobeTest : public ShopWorld {
protected:
    ClothingDialog* openWardrobe() {
        ClothingDialog* page = ClothingDialog::create();
        scene->addChild(page, 1, ClothingDialog::kNodeName);
        page->initView();
        return page;
    }
    engine::ScrollView* grid(const std::string& name) const {
        return dynamic_cast<engine::ScrollView*>(findNode("mClothingLayer/mShopLayer/" + name));
    }
    engine::Node* panel() const { return findNode("mClothingLayer/mShopLayer/mFuncButtonNode"); }
    MySprite* panelButton(const std::string& name) const {
        return panel() ? dynamic_cast<MySprite*>(panel()->getChildByName(name)) : nullptr;
    }
    // The named children of the panel, in order.
    std::vector<std::string> panelParts() const {
        std::vector<std::string> out;
        if (!panel()) return out;
        for (engine::Node* child : panel()->getChildren()) {
            if (!child->getName().empty()) out.push_back(child->getName());
        }
        return out;
    }
    MySprite* gridCell(const std::string& gridName, int id) const {
        for (engine::Node* child : grid(gridName)->getContainer()->getChildren()) {
            if (child->getTag() == id) return dynamic_cast<MySprite*>(child);
        }
        return nullptr;
    }
    bool marked(int id) const {
        MySprite* cell = gridCell("mHeroScrollView", id);
        engine::Node* marker = cell ? cell->getChildByName("mHeroState") : nullptr;
        return marker && marker->isVisible();
    }
    ShopHeroModel* hero(int id) const { return gd()->getShopHeroModelById(id); }
    float win(float share) const { return engine::Director::getInstance()->getWinSize().height * share; }
};

TEST_F(WardrobeTest, GridsListTheOfferedSkinsAndEndWithGetMoreSkins) {
    openWardrobe();
    // Heroes: eight listed (15 lacks files, 16 is never offered), nine cells in three rows;
    // Get More Skins at the right of the full bottom row.
    engine::ScrollView* heroes = grid("mHeroScrollView");
    ASSERT_NE(heroes, nullptr);
    EXPECT_EQ(heroes->getContainer()->getChildrenCount(), 9u);
    EXPECT_FLOAT_EQ(heroes->getContainer()->getContentSize().height, 250 * 2.5f + 230);
    engine::Node* more = heroes->getContainer()->getChildByName("mGetMoreSkins");
    EXPECT_FLOAT_EQ(more->getPositionX(), 360 + 230);
    EXPECT_FLOAT_EQ(more->getPositionY(), 205);
    EXPECT_FLOAT_EQ(gridCell("mHeroScrollView", 0)->getPositionY(), 205 + 500);
    EXPECT_TRUE(hasText(more, "Get More Skins"));

    // Partners: three listed, so Get More Skins is alone at the left of the second row.
    ClothingDialog* page = dynamic_cast<ClothingDialog*>(scene->getChildByName(ClothingDialog::kNodeName));
    page->onShopBtn("GF");
    EXPECT_EQ(grid("mHeroScrollView"), nullptr);
    engine::ScrollView* partners = grid("mGFScrollView");
    ASSERT_NE(partners, nullptr);
    engine::Node* gfMore = partners->getContainer()->getChildByName("mGetMoreSkins");
    EXPECT_FLOAT_EQ(gfMore->getPositionX(), 360 - 230);
    EXPECT_FLOAT_EQ(partners->getContainer()->getContentSize().height, 250 * 1.5f + 230);
    // The open tab again changes nothing: the same grid stays.
    page->onShopBtn("GF");
    EXPECT_EQ(grid("mGFScrollView"), partners);
}

TEST_F(WardrobeTest, TheSkinInUseIsMarkedAndSelected) {
    gd()->setCurUseHero(14);
    ClothingDialog* page = openWardrobe();
    EXPECT_TRUE(marked(14));
    EXPECT_FALSE(marked(0));
    EXPECT_EQ(page->getSelectedHeroId(), 14);
    EXPECT_EQ(gridCell("mHeroScrollView", 14)->getResourceName(), "shop/img_frame_pre.png");
    EXPECT_EQ(panelParts(), (std::vector<std::string>{"mInUsePlate"}));
    // Tapping another frames it and unframes the one before.
    gridCell("mHeroScrollView", 0)->activate();
    EXPECT_EQ(gridCell("mHeroScrollView", 14)->getResourceName(), "shop/img_frame_nor.png");
    EXPECT_EQ(gridCell("mHeroScrollView", 0)->getResourceName(), "shop/img_frame_pre.png");
    EXPECT_EQ(panelParts(), (std::vector<std::string>{"mUseBtn"}));
}

TEST_F(WardrobeTest, ThePanelOffersWhatFitsTheUnlockState) {
    ClothingDialog* page = openWardrobe();
    struct Case { int id; std::vector<std::string> parts; };
    const Case cases[] = {
        {14, {"mUseBtn"}},                   // owned, not in use
        {12, {"mDiamondBtn"}},               // on sale for diamonds
        {17, {"mVideoBtn", "mCoinBtn"}},     // coins or a video
        {18, {"mSongText", "mGoBtn", "mVideoBtn"}},  // its songs, or a video
    };
    for (const Case& c : cases) {
        page->onShopHeroBtnState(c.id);
        EXPECT_EQ(panelParts(), c.parts) << c.id;
    }
    page->onShopHeroBtnState(12);
    EXPECT_TRUE(hasText(panelButton("mDiamondBtn"), "240"));
    page->onShopHeroBtnState(17);
    EXPECT_TRUE(hasText(panelButton("mCoinBtn"), "40"));
    EXPECT_FLOAT_EQ(panelButton("mVideoBtn")->getPositionX(), 360 + 150);
    // A song-bound skin that only its songs unlock offers no video.
    hero(18)->setIsSongUnlock(1);
    page->onShopHeroBtnState(18);
    EXPECT_EQ(panelParts(), (std::vector<std::string>{"mSongText", "mGoBtn"}));
    // A note skin without a price: the video alone, centred.
    page->onShopBtn("note");
    page->onShopNoteBtnState(32);
    ASSERT_NE(panelButton("mVideoBtn"), nullptr);
    EXPECT_FLOAT_EQ(panelButton("mVideoBtn")->getPositionX(), 360);
    EXPECT_FLOAT_EQ(panelButton("mVideoBtn")->getPositionY(), win(0.18f));
}

TEST_F(WardrobeTest, FinishingItsSongsMakesASkinOwnedWithoutEquippingIt) {
    ClothingDialog* page = openWardrobe();
    gd()->getSongByID(101)->setSongComplete(true);
    gd()->getSongByID(102)->setSongComplete(true);
    page->onShopHeroBtnState(18);
    EXPECT_TRUE(hasText(panel()->getChildByName("mSongText"), "Finish All Aster Song to unlock (2/3)"));
    int* songPage = countPosts("onClickSongBtn");
    panelButton("mGoBtn")->activate();
    EXPECT_EQ(*songPage, 1);
    EXPECT_EQ(gd()->getCurTabName(), "Aster");

    gd()->getSongByID(103)->setSongComplete(true);
    page->onShopHeroBtnState(18);
    EXPECT_EQ(panelParts(), (std::vector<std::string>{"mUseBtn"}));
    EXPECT_EQ(storedInt("mShopHeroModel_18"), 0);
    EXPECT_EQ(gd()->getCurUseHero(), 0);
    panelButton("mUseBtn")->activate();
    EXPECT_EQ(gd()->getCurUseHero(), 18);
    EXPECT_TRUE(marked(18));
}

TEST_F(WardrobeTest, DiamondsUnlockAndEquipOrLeadToTheShop) {
    ClothingDialog* page = openWardrobe();
    seedStore([&] { gd()->setCurDiamond(239); });
    page->onShopHeroBtnState(12);
    panelButton("mDiamondBtn")->activate();
    EXPECT_EQ(gd()->getCurDiamond(), 239);
    EXPECT_EQ(hero(12)->getShopHeroUnlock(), 1);
    ASSERT_NE(scene->getChildByName("ShopDiamondTipDialog"), nullptr);

    seedStore([&] { gd()->setCurDiamond(240); });
    panelButton("mDiamondBtn")->activate();
    EXPECT_EQ(gd()->getCurDiamond(), 0);
    EXPECT_EQ(storedInt("mShopHeroModel_12"), 0);
    EXPECT_EQ(gd()->getCurUseHero(), 12);
    EXPECT_EQ(store()->getIntegerForKey("mCurUseHero", -1), 12);
    EXPECT_TRUE(marked(12));
    EXPECT_FALSE(marked(0));
    EXPECT_EQ(panelParts(), (std::vector<std::string>{"mInUsePlate"}));
    EXPECT_EQ(scene->getChildByName("GetShopRewardDialog"), nullptr);
}

TEST_F(WardrobeTest, CoinsUnlockAndEquipOrOpenTheCoinDialog) {
    ClothingDialog* page = openWardrobe();
    seedStore([&] { gd()->setCurMoney(39); });
    page->onShopHeroBtnState(17);
    panelButton("mCoinBtn")->activate();
    EXPECT_EQ(gd()->getCurMoney(), 39);
    EXPECT_NE(scene->getChildByName("mMoneyDialog"), nullptr);
    seedStore([&] { gd()->setCurMoney(100); });
    panelButton("mCoinBtn")->activate();
    EXPECT_EQ(gd()->getCurMoney(), 60);
    EXPECT_EQ(storedInt("mShopHeroModel_17"), 0);
    EXPECT_EQ(gd()->getCurUseHero(), 17);
    // An owned skin is never charged again, whatever button a stale panel still shows.
    page->onCoinBtn(ShopItem::byId(kRewardHeroSkin, 17), 40);
    EXPECT_EQ(gd()->getCurMoney(), 60);
}

TEST_F(WardrobeTest, AVideoUnlocksAndEquipsTheSkinOfTheTap) {
    ClothingDialog* page = openWardrobe();
    page->onShopHeroBtnState(17);
    panelButton("mVideoBtn")->activate();
    // A second tap while the request waits does nothing.
    panelButton("mVideoBtn")->activate();
    // The player looks at the partners before the video ends.
    page->onShopBtn("GF");
    EXPECT_EQ(page->getSelectedGFId(), 0);
    gd()->setVideoCallbackNum(3, false);
    advanceSeconds(0.6f);
    EXPECT_EQ(storedInt("mShopHeroModel_17"), 0);
    EXPECT_EQ(gd()->getCurUseHero(), 17);
    EXPECT_EQ(gd()->getCurUseGF(), 0);
    EXPECT_EQ(gd()->getShopGFModelById(22)->getShopGFUnlock(), 5);
    EXPECT_EQ(gd()->getVideoCallbackNum(), -1);
}

TEST_F(WardrobeTest, AFailedVideoLeavesTheSkinLocked) {
    ClothingDialog* page = openWardrobe();
    page->onShopBtn("note");
    page->onShopNoteBtnState(32);
    panelButton("mVideoBtn")->activate();
    gd()->setVideoCallbackNum(4, false);
    advanceSeconds(0.6f);
    EXPECT_EQ(gd()->getShopNoteModelById(32)->getShopNoteUnlock(), 4);
    EXPECT_EQ(storedInt("mShopNoteModel_32"), -7);
    EXPECT_EQ(gd()->getCurUseNote(), 0);
    // The next video goes through.
    panelButton("mVideoBtn")->activate();
    gd()->setVideoCallbackNum(3, false);
    advanceSeconds(0.6f);
    EXPECT_EQ(gd()->getCurUseNote(), 32);
}

TEST_F(WardrobeTest, OneVideoPaysOneUnlockAcrossKinds) {
    ClothingDialog* page = openWardrobe();
    page->onShopHeroBtnState(17);
    panelButton("mVideoBtn")->activate();
    // The waiting overlay times out, and the player asks for a partner's video instead.
    gd()->removeVideoMc();
    page->onShopBtn("GF");
    page->onShopGFBtnState(22);
    panelButton("mVideoBtn")->activate();
    gd()->setVideoCallbackNum(3, false);
    advanceSeconds(0.6f);
    EXPECT_EQ(gd()->getShopGFModelById(22)->getShopGFUnlock(), 0);
    EXPECT_EQ(gd()->getCurUseGF(), 22);
    EXPECT_EQ(hero(17)->getShopHeroUnlock(), 3);
    EXPECT_EQ(gd()->getCurUseHero(), 0);
}

TEST_F(WardrobeTest, GetMoreSkinsSendsThePlayerToTheShopSection) {
    int* shopTab = countPosts("addShopLayer");
    ClothingDialog* page = openWardrobe();
    page->onShopBtn("note");
    auto* more = dynamic_cast<MySprite*>(grid("mNoteScrollView")->getContainer()->getChildByName("mGetMoreSkins"));
    more->activate();
    EXPECT_EQ(gd()->shopTarget, kRewardNoteSkin);
    EXPECT_EQ(*shopTab, 1);
}

// A worn skin that is neither owned nor offered (worn by a purchase that was never stored) is
// not worn at launch: the role falls back to its default skin, with one log line. An offered
// skin stays worn: the pre-song strips put on any skin they list.
TEST_F(WardrobeTest, ALaunchWearsNoSkinThatIsNeitherOwnedNorOffered) {
    struct Case { const char* worn; const char* owned; int id; int wornAtLaunch; };
    const Case cases[] = {
        {"mCurUseHero", nullptr, 16, 0},            // never offered, not owned
        {"mCurUseGF", "mShopGFModel_22", 22, 22},  // bought
        {"mCurUseNote", nullptr, 31, 31},          // offered for diamonds
    };
    // The launch reads the tables of the stored review flag.
    store()->setBoolForKey(std::string("GoogleSHVersionCode_") + kVersionName, false);
    for (const Case& c : cases) {
        seedStore([&] {
            store()->setIntegerForKey(c.worn, c.id);
            if (c.owned) store()->setIntegerForKey(c.owned, 0);
        });
    }
    relaunch();
    const int worn[] = {gd()->getCurUseHero(), gd()->getCurUseGF(), gd()->getCurUseNote()};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].worn);
        EXPECT_EQ(worn[i], cases[i].wornAtLaunch);
        EXPECT_EQ(store()->getIntegerForKey(cases[i].worn, -1), cases[i].wornAtLaunch);
        EXPECT_EQ(logContains(std::string(cases[i].worn) + " names skin " + std::to_string(cases[i].id)),
                  cases[i].wornAtLaunch == 0);
    }
}

}  // namespace

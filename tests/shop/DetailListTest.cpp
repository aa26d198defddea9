// The full list of a shop section: its grid, its two orders, buying in place and what it tells
// the shop page, the preview and closing.
#include "ShopWorld.h"
#include "engine/Clock.h"
#include "engine/ScrollView.h"
#include "shop/RewardCode.h"
#include "shop/ShopDetailDialog.h"

using engine::testing::seedStore;

namespace {

// Opens the full list of one reward kind on the scene and checks it through its node tree, the ids
// it returns and the notifications it posts. openList does what the tests need before anything
// else: it creates the dialog, adds it under its fixed name and fills it with initView. The
// scroll, cell and text helpers then find nodes by path from that name, so a second list may be
// opened only after the first has gone. Cells are named by position, not by item id, so a name
// means another item once the order changes.
class DetailListTest : public ShopWorld {
protected:
    ShopDetailDialog* openList(int kind) {
        ShopDetailDialog* list = ShopDetailDialog::create();
        scene->addChild(list, ShopDetailDialog::kZOrder, ShopDetailDialog::kNodeName);
        list->initView(kind);
        return list;
    }
    engine::ScrollView* scroll() const {
        return dynamic_cast<engine::ScrollView*>(findNode("GetShopDetailDialog/mShopDetailLayer/mShopScrollView"));
    }
    engine::Node* cell(const std::string& name) const { return scroll()->getContainer()->getChildByName(name); }
    std::string cellText(const std::string& name, const std::string& child, const std::string& inner = "") const {
        engine::Node* node = cell(name);
        node = node ? node->getChildByName(child) : nullptr;
        if (node && !inner.empty()) node = node->getChildByName(inner);
        auto* label = dynamic_cast<engine::Label*>(node);
        return label ? label->getString() : "<none>";
    }
    static std::vector<int> ids(const std::vector<ShopItem>& items) {
        std::vector<int> out;
        for (const ShopItem& item : items) out.push_back(item.id());
        return out;
    }
};

// The heights follow from the rows: one row makes 400 and each further row adds 370, so five skins
// in rows of three and four songs in rows of two both need two rows and 770.
TEST_F(DetailListTest, TheGridHasOneCellAnItemAndRowsOf370) {
    struct Case { int kind; int cells; float height; const char* title; };
    // Five hero skins in rows of three, four songs in rows of two, one note skin.
    for (Case c : {Case{kRewardHeroSkin, 5, 770, "BF STORE"}, Case{kRewardSong, 4, 770, "SONG STORE"},
                   Case{kRewardNoteSkin, 1, 400, "NOTE STORE"}}) {
        openList(c.kind);
        EXPECT_FLOAT_EQ(scroll()->getContainer()->getContentSize().height, c.height) << c.kind;
        const char* word = c.kind == kRewardSong ? "songItem" : "bfItem";
        // The last expected cell exists and the one after it does not, which pins the exact count
        // without walking the children.
        EXPECT_NE(cell(word + std::to_string(c.cells - 1)), nullptr);
        EXPECT_EQ(cell(word + std::to_string(c.cells)), nullptr);
        EXPECT_TRUE(hasText(findNode("GetShopDetailDialog/mShopDetailLayer/mShopDetailDi/mShopDetailTitleBg"), c.title));
        // The list is removed before the next kind opens, as the lookups go by a name both would
        // share.
        scene->removeChildByName(ShopDetailDialog::kNodeName);
    }
    // The first row is the highest; the viewport starts at it.
    openList(kRewardHeroSkin);
    // bfItem0 and bfItem3 start the first and second rows, one row height of 370 apart.
    EXPECT_FLOAT_EQ(cell("bfItem0")->getPositionY(), 570.0f);
    EXPECT_FLOAT_EQ(cell("bfItem3")->getPositionY(), 200.0f);
    EXPECT_FLOAT_EQ(cell("bfItem2")->getPositionX(), 360.0f + 237.0f);
}

TEST_F(DetailListTest, SortToggleOrdersBySalePriceWithOwnedItemsLast) {
    ShopDetailDialog* list = openList(kRewardHeroSkin);
    EXPECT_EQ(ids(list->listOf(kRewardHeroSkin)), (std::vector<int>{11, 12, 13, 19, 14}));
    EXPECT_TRUE(hasText(findNode("GetShopDetailDialog/mShopDetailLayer/mRuleBtn"), "Sort by Default"));
    list->onSortBtn();
    EXPECT_TRUE(hasText(findNode("GetShopDetailDialog/mShopDetailLayer/mRuleBtn"), "Sort by Price"));
    // 11 and 13 at 100 keep their order, then 12 at 240, 19 at 900, the owned 14.
    EXPECT_EQ(ids(list->listOf(kRewardHeroSkin)), (std::vector<int>{11, 13, 12, 19, 14}));
    // The cells must be rebuilt along with the ids: position 2 held item 13 before the toggle and
    // now shows item 12 with its price of 240.
    EXPECT_EQ(cellText("bfItem2", "bfName"), "Bex");
    EXPECT_EQ(cellText("bfItem2", "bfBtn", "bfUseNum"), "240");
    list->onSortBtn();
    EXPECT_EQ(ids(list->listOf(kRewardHeroSkin)), (std::vector<int>{11, 12, 13, 19, 14}));
}

TEST_F(DetailListTest, BuyingMovesTheItemAmongTheOwnedAndAlwaysTellsThePage) {
    seedStore([&] { gd()->setCurDiamond(100); });
    ShopDetailDialog* list = openList(kRewardSong);
    int* refreshes = countPosts("doShopListRefresh");
    // The argument is a position in the current order. Song 103 stands at 1, costs 31 of the 100
    // diamonds and leaves 69; its stored mark is then 0.
    list->onBuySong(1);  // Three, 31
    EXPECT_EQ(gd()->getCurDiamond(), 69);
    EXPECT_EQ(storedInt("mSongIsUnlock_103"), 0);
    EXPECT_EQ(*refreshes, 1);
    EXPECT_EQ(gd()->shopRefreshKind, kRewardSong);
    EXPECT_EQ(gd()->shopRefreshId, 103);
    EXPECT_NE(scene->getChildByName("GetShopRewardDialog"), nullptr);
    // Position 1 now belongs to song 104 and the bought 103 has moved to 2, ahead of 105. The
    // later calls in this test use these new positions.
    EXPECT_EQ(ids(list->listOf(kRewardSong)), (std::vector<int>{102, 104, 103, 105}));
    EXPECT_EQ(cellText("songItem1", "songName"), "Four");
    EXPECT_EQ(cellText("songItem2", "songName"), "Three");
    EXPECT_TRUE(cell("songItem2")->getChildByName("songOwn")->isVisible());
    EXPECT_FALSE(cell("songItem2")->getChildByName("songBtn")->isVisible());
    // The owned one again: refused, nothing posted.
    list->onBuySong(2);
    EXPECT_EQ(gd()->getCurDiamond(), 69);
    EXPECT_EQ(*refreshes, 1);
    // Too few diamonds: the tip in its shop mode.
    list->onBuySong(1);  // Four, 200
    EXPECT_EQ(gd()->getCurDiamond(), 69);
    EXPECT_NE(scene->getChildByName("ShopDiamondTipDialog"), nullptr);
}

TEST_F(DetailListTest, ClosingStopsAPlayingPreviewButNotADownload) {
    int* started = countPosts("onShiTingAc");
    ShopDetailDialog* list = openList(kRewardSong);
    // The song is put in state 11 before its button is pressed, and the press makes it the current
    // preview. Closing clears that to -1 and brings the posts to two.
    gd()->setShiTingId(102, 11);
    list->onShiTingBtn(102);
    EXPECT_EQ(gd()->getCurShiTingId(), 102);
    list->onCloseBtn();
    EXPECT_EQ(gd()->getCurShiTingId(), -1);
    EXPECT_EQ(*started, 2);
    EXPECT_EQ(scene->getChildByName(ShopDetailDialog::kNodeName), nullptr);

    // A song in state 22 is downloading. Closing must leave both the current id and the state as
    // they were.
    list = openList(kRewardSong);
    gd()->setShiTingId(104, 22);
    gd()->setCurShiTingId(104);
    list->onCloseBtn();
    EXPECT_EQ(gd()->getCurShiTingId(), 104);
    EXPECT_EQ(gd()->getShiTingId(104), 22);
}

TEST_F(DetailListTest, TheCountdownShowsTheOneDayText) {
    const int now = static_cast<int>(engine::clock::nowSeconds());
    gd()->setShopDiscountTime(now + 6 * 86400);
    openList(kRewardNoteSkin);
    // The discount time is stored before the list opens, and one frame runs before the label is
    // read.
    advanceFrames(1);
    EXPECT_EQ(labelText("GetShopDetailDialog/mShopDetailLayer/mShopDetailDi/mShopDetailDiscount"), "1D  0H");
}

}  // namespace

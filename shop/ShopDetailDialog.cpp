/*
 * Builds and runs a modal, scrolling list of one shop section, with a sort button, a countdown and
 * a buy tap on its cells. initView() fills four lists, lays out one cell per item and then fills
 * the cells by name. A tap keeps a position, not an item, so a change to a list must be followed
 * by a redraw, or the tap would buy something other than what is shown. Preview notifications
 * redraw the song cells. A purchase leaves its kind and id in GameData and posts
 * doShopListRefresh, which ShopDialog answers by rebuilding its page.
 */
#include "shop/ShopDetailDialog.h"

#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/NotificationCenter.h"
#include "engine/ScrollView.h"
#include "kit/MySprite.h"
#include "kit/XalUtils.h"
#include "shop/RewardCode.h"
#include "shop/ShopCells.h"
#include "shop/ShopLists.h"
#include "shop/ShopPopUpFrame.h"
#include "shop/ShopPreview.h"
#include "shop/ShopPurchase.h"
#include "state/CCDownLoadSongForProgress.h"
#include "state/GameData.h"

namespace {

const char* const kMaskName = "mShopDetailLayer";
const char* const kBackgroundName = "mShopDetailDi";
const char* const kScrollName = "mShopScrollView";
const char* const kContainerName = "mShopModelNode";
const char* const kCountdownName = "mShopDetailDiscount";
const char* const kSortName = "mRuleBtn";
const char* const kSortLabelName = "mRule";
const int kPreviewDownloading = 22;
// Layout of the scrolled content, measured up from its bottom edge: the last row sits at 200 and
// each row before it 370 higher. The extra 400 in the content's height leaves another 200 above
// the first row's position.
const float kRowHeight = 370.0f;
const float kContainerExtra = 400.0f;
const float kFirstRowY = 200.0f;
const float kViewBottom = 100.0f;
const float kViewTopInset = 320.0f;
const engine::Color3B kDiscountColour(0, 240, 255);
const engine::Color3B kSortColour(147, 175, 219);

int cellsPerRow(int kind) { return kind == kRewardSong ? 2 : 3; }

const char* title(int kind) {
    switch (kind) {
        case kRewardHeroSkin: return "BF STORE";
        case kRewardSong: return "SONG STORE";
        case kRewardNoteSkin: return "NOTE STORE";
        default: return "GF STORE";
    }
}

GameData* gd() { return GameData::getInstance(); }

}  // namespace

// The observers are set before initView() has built anything, so a notification may come while
// there is no scroll view; container() then returns null and the redraw does nothing.
ShopDetailDialog::ShopDetailDialog() {
    auto* centre = engine::NotificationCenter::getInstance();
    centre->addObserver(this, [this](engine::Ref* o) { onShiTingProgress(o); }, "onShiTingProgress", nullptr);
    centre->addObserver(this, [this](engine::Ref* o) { onShiTingAc(o); }, "onShiTingAc", nullptr);
    centre->addObserver(this, [this](engine::Ref* o) { refreshSong(o); }, "notify_language", nullptr);
}

// The observers hold a bare `this`, so they must go before the object does, or the next
// notification would call into freed memory.
ShopDetailDialog::~ShopDetailDialog() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    gd()->setBannerVisible(false, "");
}

void ShopDetailDialog::onExit() {
    unscheduleAllCallbacks();
    engine::Node::onExit();
}

const std::vector<ShopItem>& ShopDetailDialog::listOf(int kind) const {
    switch (kind) {
        case kRewardHeroSkin: return m_heroes;
        case kRewardNoteSkin: return m_notes;
        case kRewardSong: return m_songs;
        default: return m_gfs;
    }
}

std::vector<ShopItem>& ShopDetailDialog::mutableList(int kind) {
    // The cast removes only the const that listOf() added: this method is not const, so the
    // members are not either. It keeps the choice of list in one place.
    return const_cast<std::vector<ShopItem>&>(listOf(kind));
}

// Looks the scrolled node up through the mask and the scroll view on each call. Null until
// initView() has added the scroll view, so callers must test the result.
engine::Node* ShopDetailDialog::container() const {
    engine::Node* mask = getChildByName(kMaskName);
    auto* scroll = mask ? dynamic_cast<engine::ScrollView*>(mask->getChildByName(kScrollName)) : nullptr;
    return scroll ? scroll->getContainer() : nullptr;
}

// Call it once, after create(), as each run adds another mask. The lists come first because their
// sizes fix the layout; the scroll view and the sort button come before refreshRule() and
// refreshKind(), which find them by name.
void ShopDetailDialog::initView(int kind) {
    m_closed = false;
    m_kind = kind;
    GameData* data = gd();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const float topInset = static_cast<float>(data->getTopDropHeight());

    engine::Node* mask = shoppopup::addModalMask(this, kMaskName);
    engine::Node* background = shoppopup::addShopBackground(mask, kBackgroundName);

    MySprite* close = xal_CreateMySprite("vip/dy_bt_2.png", [this](engine::Ref*) { onCloseBtn(); }, kClickEffectScale);
    close->setPosition(100, win.height + topInset - 140);
    mask->addChild(close, 10);

    // Positions on the background in its own units, so they follow its scale.
    const engine::Size bg = background->getContentSize();
    engine::Sprite* bar = xal_CreateSprite("shop/titleBg.png");
    bar->setName("mShopDetailTitleBg");
    bar->setPosition(bg.width / 2, bg.height - 120 + topInset);
    background->addChild(bar);
    const engine::Vec2 b(bar->getContentSize().width / 2, bar->getContentSize().height / 2);
    if (engine::Label* shadow = shoppopup::label(title(kind), 38, engine::Color3B::BLACK, b + engine::Vec2(3, 5))) {
        shadow->setName("mShopDetailTitle1");
        bar->addChild(shadow);
    }
    if (engine::Label* front = shoppopup::label(title(kind), 38, engine::Color3B::WHITE, b)) bar->addChild(front);
    if (engine::Label* caption = shoppopup::label("Discount ends in :", 26, engine::Color3B::WHITE,
                                                  engine::Vec2(bg.width / 2 - 60, bg.height - 170 + topInset))) {
        caption->setName("mDisCount");
        background->addChild(caption);
    }
    if (engine::Label* countdown = shoppopup::label("Discount ends in :", 26, kDiscountColour,
                                                    engine::Vec2(bg.width / 2 + 90, bg.height - 170 + topInset))) {
        countdown->setName(kCountdownName);
        background->addChild(countdown);
    }

    refreshAllList();

    const std::vector<ShopItem>& items = listOf(kind);
    const int n = static_cast<int>(items.size());
    const int perRow = cellsPerRow(kind);
    // Index of the last row: 7 songs at two a row give (7 - 1) / 2 = 3, thus rows 0 to 3 and a
    // content height of 3 * 370 + 400 = 1510. An empty list gives 0, and the loop below then adds
    // no cell.
    const int lastRow = n > 0 ? (n - 1) / perRow : 0;
    engine::Node* node = engine::Node::create();
    node->setName(kContainerName);
    node->setContentSize(engine::Size(win.width, lastRow * kRowHeight + kContainerExtra));
    for (int p = 0; p < n; ++p) {
        if (kind == kRewardSong) {
            onInitSong(p % perRow, p / perRow, lastRow, node, p);
        } else {
            onInitSkinDetail(p % perRow, p / perRow, lastRow, node, p, kind);
        }
    }
    // The view loses 320, less the top inset, at the top and 100 at the bottom. addScrollMask()
    // below gets the same two margins, so they must change together.
    const engine::Size view(win.width, win.height - (kViewTopInset - topInset) - kViewBottom);
    engine::ScrollView* scroll = engine::ScrollView::create(view, node);
    scroll->setName(kScrollName);
    scroll->setDirection(engine::ScrollView::Direction::VERTICAL);
    scroll->setContentSize(node->getContentSize());
    scroll->setPosition(0, kViewBottom);
    mask->addChild(scroll);
    data->addScrollMask(mask, kViewTopInset - topInset, kViewBottom, true);
    // Starts at the first row by lining up the content's top with the view's top: a view 900 high
    // and a content of 1510 give 900 - 1510 = -610.
    if (!data->isHotOpenHide()) scroll->setContentOffset(engine::Vec2(0, view.height - node->getContentSize().height), false);

    MySprite* sort = xal_CreateMySprite("user/grcj_bt_1.png", [this](engine::Ref*) { onSortBtn(); }, kClickEffectScale);
    sort->setName(kSortName);
    sort->setPosition(win.width - 120, win.height + topInset - 280);
    mask->addChild(sort, 10);
    if (engine::Label* rule = shoppopup::label("", 27, kSortColour,
                                               engine::Vec2(sort->getContentSize().width / 2,
                                                            sort->getContentSize().height / 2))) {
        rule->setName(kSortLabelName);
        sort->addChild(rule);
    }
    refreshRule();
    refreshKind();
    schedule([this](float dt) { refreshDiscountTime(dt); }, "refreshDiscountTime");
}

// Reloads all four lists, not only the one on screen, and sorts them by the current mode.
// Positions can change here, so the cells on screen must be filled again afterwards.
void ShopDetailDialog::refreshAllList() {
    for (int kind : {kRewardHeroSkin, kRewardNoteSkin, kRewardPartnerSkin, kRewardSong}) {
        std::vector<ShopItem>& items = mutableList(kind);
        items = shoplists::saleList(kind);
        if (m_sortMode == kSortPrice) {
            shoplists::sortBySalePriceAscending(items);
        } else {
            shoplists::sortOwnedLast(items);
        }
    }
}

// Row 0 is the top row although y grows upwards, hence lastRow - row: with lastRow 3, row 0 is at
// 3 * 370 + 200 = 1310 and row 3 at 200. The two columns stand at -170 and +150 from the centre.
void ShopDetailDialog::onInitSong(int column, int row, int lastRow, engine::Node* node, int position) {
    const float centre = engine::Director::getInstance()->getWinSize().width / 2;
    const engine::Vec2 at(centre - 170 + 320 * column, (lastRow - row) * kRowHeight + kFirstRowY);
    shopcells::buildSongCell(node, "songItem" + std::to_string(position), at, [this, position]() { onBuySong(position); },
                             [this, position]() {
                                 if (gd()->onIsSwitchScene()) return;
                                 gd()->playEffect(shoppopup::kClickSound, false);
                                 // The list is read at tap time, so after a re-sort the song now
                                 // at this position is previewed; the bounds test covers a list
                                 // that has become shorter since.
                                 if (position < static_cast<int>(m_songs.size())) onShiTingBtn(m_songs[position].id());
                             });
}

void ShopDetailDialog::onInitSkinDetail(int column, int row, int lastRow, engine::Node* node, int position, int) {
    const float centre = engine::Director::getInstance()->getWinSize().width / 2;
    const engine::Vec2 at(centre - 237 + 237 * column, (lastRow - row) * kRowHeight + kFirstRowY);
    shopcells::buildSkinCell(node, "bfItem" + std::to_string(position), at, [this, position]() { onBuySkin(position); });
}

void ShopDetailDialog::refreshKind() {
    if (m_kind == kRewardSong) {
        refreshSong();
    } else {
        refreshSkin(m_kind);
    }
}

// Refills the cells by position and stops at the first that cannot be filled. It also observes
// notify_language, whose object it does not read.
void ShopDetailDialog::refreshSong(engine::Ref*) {
    engine::Node* node = container();
    if (!node) return;
    for (int p = 0; p < static_cast<int>(m_songs.size()); ++p) {
        if (!shopcells::fillSongCell(node->getChildByName("songItem" + std::to_string(p)), m_songs[p], m_previewProgress)) {
            return;
        }
    }
}

void ShopDetailDialog::refreshSkin(int kind) {
    engine::Node* node = container();
    if (!node) return;
    const std::vector<ShopItem>& items = listOf(kind);
    for (int p = 0; p < static_cast<int>(items.size()); ++p) {
        if (!shopcells::fillSkinCell(node->getChildByName("bfItem" + std::to_string(p)), items[p])) return;
    }
}

void ShopDetailDialog::refreshRule() {
    engine::Node* mask = getChildByName(kMaskName);
    engine::Node* sort = mask ? mask->getChildByName(kSortName) : nullptr;
    auto* label = sort ? dynamic_cast<engine::Label*>(sort->getChildByName(kSortLabelName)) : nullptr;
    if (label) label->setString(m_sortMode == kSortPrice ? "Sort by Price" : "Sort by Default");
}

void ShopDetailDialog::refreshDiscountTime(float) {
    const int deadline = gd()->getShopDiscountTime();
    const int now = static_cast<int>(engine::clock::nowSeconds());
    // With no deadline, or one that has passed, the label keeps its last text; in the very second
    // of the deadline it is still written.
    if (deadline == 0 || deadline < now) return;
    engine::Node* mask = getChildByName(kMaskName);
    engine::Node* background = mask ? mask->getChildByName(kBackgroundName) : nullptr;
    auto* label = background ? dynamic_cast<engine::Label*>(background->getChildByName(kCountdownName)) : nullptr;
    if (label) label->setString(gd()->setTimeString(3, deadline, now));
}

void ShopDetailDialog::onSortBtn() {
    if (gd()->onIsSwitchScene()) return;
    gd()->playEffect(shoppopup::kClickSound, false);
    m_sortMode = m_sortMode == kSortPrice ? kSortDefault : kSortPrice;
    refreshRule();
    refreshAllList();
    refreshKind();
}

void ShopDetailDialog::onBuySong(int position) {
    if (position < 0 || position >= static_cast<int>(m_songs.size())) return;
    if (gd()->onIsSwitchScene()) return;
    gd()->playEffect(shoppopup::kClickSound, false);
    const ShopItem song = m_songs[position];
    if (shoppurchase::buy(song, this) == shoppurchase::Result::Bought) {
        if (engine::Node* node = container()) shopcells::showOwned(node->getChildByName("songItem" + std::to_string(position)), "song");
        // Always: the shop page sorts its songs apart from this list, so any purchase may
        // change what it shows.
        gd()->shopRefreshKind = kRewardSong;
        gd()->shopRefreshId = song.id();
        engine::NotificationCenter::getInstance()->postNotification("doShopListRefresh");
    }
    // Done after a refusal too. List and cells are renewed together, since the bought song may
    // have moved and the taps go by position.
    refreshAllList();
    refreshSong();
}

void ShopDetailDialog::onBuySkin(int position) {
    if (gd()->onIsSwitchScene()) return;
    gd()->playEffect(shoppopup::kClickSound, false);
    const std::vector<ShopItem>& items = listOf(m_kind);
    if (position < 0 || position >= static_cast<int>(items.size())) return;
    const ShopItem skin = items[position];
    if (shoppurchase::buy(skin, this) == shoppurchase::Result::Bought) {
        if (engine::Node* node = container()) shopcells::showOwned(node->getChildByName("bfItem" + std::to_string(position)), "bf");
        // Both fields must be set before the post: ShopDialog::doShopListRefresh() reads them,
        // does not rebuild if the kind is 0 or the id -1, and then resets them.
        gd()->shopRefreshKind = m_kind;
        gd()->shopRefreshId = skin.id();
        engine::NotificationCenter::getInstance()->postNotification("doShopListRefresh");
    }
    refreshAllList();
    refreshSkin(m_kind);
}

void ShopDetailDialog::onShiTingBtn(int songId) {
    shoppreview::toggle(songId, [this]() { refreshSong(); });
}

void ShopDetailDialog::onShiTingProgress(engine::Ref* object) {
    auto* progress = dynamic_cast<CCDownLoadSongForProgress*>(object);
    if (!progress) return;
    m_previewProgress = progress->progress;
    refreshSong();
}

void ShopDetailDialog::onShiTingAc(engine::Ref*) {
    m_previewProgress = -1.0f;
    refreshSong();
}

void ShopDetailDialog::onCloseBtn() {
    GameData* data = gd();
    if (data->onIsSwitchScene()) return;
    data->playEffect(shoppopup::kCloseSound, false);
    const int current = data->getCurShiTingId();
    // Closing drops the current preview unless its state is the downloading one, whose id is kept.
    // The id is settled before onShiTingAc is posted, so that the redraws see it.
    if (current == -1 || data->getShiTingId(current) != kPreviewDownloading) data->setCurShiTingId(-1);
    engine::NotificationCenter::getInstance()->postNotification("onShiTingAc");
    onExitBtn();
}

void ShopDetailDialog::onExitBtn() {
    // removeFromParent() may destroy the dialog, so nothing may follow it. The flag makes a second
    // call do nothing while the object is still held elsewhere.
    if (m_closed) return;
    m_closed = true;
    removeFromParent();
}

void ShopDetailDialog::onShiTingAcForNode(engine::Node* node) { shopcells::showPreviewStateOnIcon(node); }

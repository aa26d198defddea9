/*
 * Builds the shop page as one long scroll, with coin packs and the free-diamond offer at the
 * bottom and the skin and song sections above, and handles its purchases. initView() makes the
 * cells once; later changes refill them from four sale lists. A cell's tag holds the id it shows,
 * and cellShows() compares it with the list before a skin or song is bought. The free offer runs
 * on three stored values, a cool-down end and two used flags, shared by the claim, the video
 * reward and the redraw. Notifications bring in purchases from ShopDetailDialog, preview progress
 * and jumps to the diamonds.
 */
#include "shop/ShopDialog.h"

#include "bridge/FirebaseAnalyticsService.h"
#include "engine/Actions.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Easing.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/UserDefault.h"
#include "kit/MySprite.h"
#include "kit/XalUtils.h"
#include "shop/RewardCode.h"
#include "shop/ShopCells.h"
#include "shop/ShopDetailDialog.h"
#include "shop/ShopDiamondTipDialog.h"
#include "shop/ShopLists.h"
#include "shop/ShopPopUpFrame.h"
#include "shop/ShopPreview.h"
#include "shop/ShopPurchase.h"
#include "state/CCDownLoadSongForProgress.h"
#include "state/GameData.h"
#include "state/StringUtils.h"
#include "state/models/GemModel.h"
#include "state/models/MoneyModel.h"

namespace {

const char* const kTag = "shop";
const char* const kLayerName = "mShopLayer";
const char* const kScrollName = "mShopScrollView";
const char* const kContentName = "mShopModelNode";
const int kCoinPacks = 3;
const int kSkinCells = 3;
const int kSongCells = 4;
const int kFreeGemIndex = 0;
const int kFreeOfferUseType = 1;
// Columns are relative to the screen's centre: skins and coin packs use -237, 0 and +237, the free
// offer the first of these, songs -170 and -170 + 320 = +150.
const float kSkinColumnStep = 237.0f;
const float kSongColumnLeft = -170.0f;
const float kSongColumnStep = 320.0f;
const float kCheckAllOffset = 225.0f;
// The content above the song section's title, which fixes the upper end of the scroll.
const float kContentTopMargin = 130.0f;
const float kGlideSeconds = 0.7f;
// Added to the offset of a glide to a section, so that the section's anchor comes to rest 250
// above the view's lower edge instead of on it.
const float kGlideLift = 250.0f;
const float kVideoPollSeconds = 0.5f;
const int kDayPeriod = 86400;
const int kDeadlineMinDays = 2;
const int kDeadlineDaySpan = 5;
const int kVideoEarned = 3;
const int kVideoFailed = 4;
const char* const kDiscountCaption = "Discount ends in :";
const engine::Color3B kDiscountColour(0, 240, 255);
const engine::Color3B kCheckAllColour(164, 180, 217);
const engine::Color4B kCheckAllOutline(4, 13, 45, 255);

// One shop section: its prefix starts the names of its labels and buttons, kind selects its list,
// and the rest are heights. The three skin sections keep the same distances below titleY: 70 to
// the discount line, 280 to the cells, 490 to the check-all button and 380 to the anchor a glide
// aims for. For "note" that is 1600, 1390, 1180 and 1290 under a title at 1670.
struct Section {
    const char* prefix;
    const char* title;
    float titleY;
    int kind;
    float cellsY;
    float checkAllY;
    float discountY;
    float anchor;
};
// Heights from the bottom of the content.
const Section kSkinSections[] = {
    {"note", "NOTE Store", 1670, kRewardNoteSkin, 1390, 1180, 1600, 1290},
    {"gf", "GF Store", 2240, kRewardPartnerSkin, 1960, 1750, 2170, 1860},
    {"bf", "BF Store", 2810, kRewardHeroSkin, 2530, 2320, 2740, 2430},
};
// Songs take two rows, at 3490 and 3120, so the check-all button stands 880 below the title
// instead of 490. This is the topmost section, and its title fixes the content's height.
const Section kSongSection = {"song", "Songs Store", 3770, kRewardSong, 3490, 2890, 3700, 3020};
const float kSongLowerRowY = 3120;
const float kMoneyTitleY = 400;
const float kMoneyCellsY = 200;
const float kGemTitleY = 1100;
const float kGemCellY = 900;

std::string cellName(int kind) {
    switch (kind) {
        case kRewardHeroSkin: return "bfItem";
        case kRewardNoteSkin: return "noteItem";
        default: return "gfItem";
    }
}

int nowSeconds() { return static_cast<int>(engine::clock::nowSeconds()); }

// The free offer's cool-down from its use number in minutes, truncated to whole seconds;
// false for a use number that is not a positive number (a catalogue error: no offer then).
bool coolDownSeconds(GemModel* gem, int& seconds) {
    const double minutes = textnum::toDouble(gem->getGemModelUseNum());
    // Negated so that a NaN is refused along with zero and negative numbers; a test for `minutes
    // <= 0` would let it pass.
    if (!(minutes > 0)) return false;
    seconds = textnum::truncToInt(minutes * 60.0);
    // A positive number can still truncate to nothing: 0.01 minutes is 0.6 seconds, which becomes
    // 0 and is refused, while 0.5 minutes gives 30.
    return seconds > 0;
}

// The cell of a coin pack or of the free offer: a background button that takes no tap and
// lets drags through, and a plate 30 above its centre with the glow, the shadow and the icon.
// The plate's children are named prefix + "Light", "Shadow" and "Img".
MySprite* buildPlateCell(engine::Node* node, const std::string& name, const std::string& prefix, float x, float y,
                         const std::string& icon, engine::Sprite*& plate) {
    MySprite* cell = xal_CreateMySprite("shop/gemsmoney_di.png", [](engine::Ref*) {}, kClickEffectNone);
    cell->setName(name);
    cell->setPosition(x, y);
    cell->setIsSwallowTouch(false);
    node->addChild(cell);
    const engine::Vec2 c(cell->getContentSize().width / 2, cell->getContentSize().height / 2);
    plate = xal_CreateSprite("shop/gemsmoneny_2.png");
    plate->setName(prefix + "Bg");
    plate->setPosition(c + engine::Vec2(0, 30));
    cell->addChild(plate);
    const engine::Vec2 p(plate->getContentSize().width / 2, plate->getContentSize().height / 2);
    const std::pair<const char*, const char*> parts[] = {{"shop/emitted.png", "Light"}, {"shop/shadow.png", "Shadow"}};
    for (const auto& part : parts) {
        engine::Sprite* sprite = xal_CreateSprite(part.first);
        sprite->setName(prefix + part.second);
        sprite->setPosition(std::string(part.second) == "Shadow" ? p + engine::Vec2(0, -20) : p);
        plate->addChild(sprite);
    }
    engine::Sprite* picture = xal_CreateSprite(GameData::getInstance()->getRealPath(icon));
    picture->setName(prefix + "Img");
    picture->setPosition(p);
    plate->addChild(picture);
    return cell;
}

GameData* gd() { return GameData::getInstance(); }

}  // namespace

// The callbacks hold a bare `this`, so the destructor has to withdraw them. They can also fire
// before initView(), when content() is null and the redraws return at once.
ShopDialog::ShopDialog() {
    auto* centre = engine::NotificationCenter::getInstance();
    centre->addObserver(this, [this](engine::Ref* o) { doShopListRefresh(o); }, "doShopListRefresh", nullptr);
    centre->addObserver(this, [this](engine::Ref* o) { onShiTingProgress(o); }, "onShiTingProgress", nullptr);
    centre->addObserver(this, [this](engine::Ref* o) { jumpToGem(o); }, "jumpToGem", nullptr);
    centre->addObserver(this, [this](engine::Ref* o) { onShiTingAc(o); }, "onShiTingAc", nullptr);
    centre->addObserver(this, [this](engine::Ref* o) { refreshSong(o); }, "notify_language", nullptr);
}

ShopDialog::~ShopDialog() { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

bool ShopDialog::init() { return engine::Node::init(); }

void ShopDialog::onEnter() { engine::Node::onEnter(); }

void ShopDialog::onExit() {
    unscheduleAllCallbacks();
    engine::Node::onExit();
}

// Keeps a deadline that still runs and picks a new one, 2 to 6 whole days ahead, when there is
// none or it has passed. For r = 13 it is 13 % 5 = 3, plus 2, thus 5 days or 432000 seconds from
// now.
void ShopDialog::renewDiscountDeadline() {
    const int now = nowSeconds();
    const int deadline = gd()->getShopDiscountTime();
    if (deadline != 0 && deadline >= now) return;
    const int r = engine::random::range(0, 2147483647);
    gd()->setShopDiscountTime(now + (r % kDeadlineDaySpan) * kDayPeriod + kDeadlineMinDays * kDayPeriod);
}

// Finds the scrolled node as the scroll view's container, or else as a named child of the scroll.
// Null until initView() has added the scroll view, which is why the builders take the node as a
// parameter instead of asking for it here.
engine::Node* ShopDialog::content() const {
    engine::Node* scroll = getChildByName(kScrollName);
    auto* view = dynamic_cast<engine::ScrollView*>(scroll);
    engine::Node* container = view ? view->getContainer() : nullptr;
    if (container && container->getName() == kContentName) return container;
    return scroll ? scroll->getChildByName(kContentName) : nullptr;
}

std::vector<ShopItem>& ShopDialog::listOf(int kind) {
    switch (kind) {
        case kRewardHeroSkin: return heroItems;
        case kRewardNoteSkin: return noteItems;
        case kRewardSong: return songItems;
        default: return gfItems;
    }
}

// Call it once on a new page. The lists are loaded before the cells because their sizes set how
// many are built; the scroll view is added before refreshSong(), which reaches the cells through
// content(). shopTarget must stay set until the end, since the anchor, the glide and the detail
// list all read it.
void ShopDialog::initView(int page) {
    mPage = page;
    GameData* data = gd();
    FirebaseAnalyticsService::getInstance()->trackEventThinking("enter_shoppage");
    renewDiscountDeadline();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const float centre = win.width / 2;

    engine::Node* layer = engine::Node::create();
    layer->setName(kLayerName);
    addChild(layer);
    shoppopup::addShopBackground(layer, "mShopDi");

    refreshAllList();

    engine::Node* node = engine::Node::create();
    node->setName(kContentName);
    // When this is true only the money and gem sections are built and the content is 1100 + 130 =
    // 1230 high; otherwise the song title makes it 3770 + 130 = 3900.
    const bool review = data->isHotOpenHide();
    initStoreTitleUI(node, centre, kMoneyTitleY, "money", "MONEY");
    for (int i = 0; i < kCoinPacks; ++i) buildCoinPack(node, i, centre - kSkinColumnStep + kSkinColumnStep * i, kMoneyCellsY);
    initStoreTitleUI(node, centre, kGemTitleY, "gem", "GEM");
    buildFreeGem(node, kFreeGemIndex, centre - kSkinColumnStep, kGemCellY);
    float contentHeight = kGemTitleY + kContentTopMargin;
    float anchor = 0;
    if (!review) {
        for (const Section& s : kSkinSections) {
            initStoreTitleUI(node, centre, s.titleY, s.prefix, s.title);
            onInitSkin(node, s.kind, static_cast<int>(s.cellsY));
            initCheckAllUI(node, centre + kCheckAllOffset, s.checkAllY, s.prefix);
            initDisCountUI(node, centre, s.discountY, s.prefix);
            if (data->shopTarget == s.kind) anchor = s.anchor;
        }
        const Section& s = kSongSection;
        initStoreTitleUI(node, centre, s.titleY, s.prefix, s.title);
        // Up to four songs in two rows: k = 3 lands in the right column at centre + 150 and in the
        // lower row at 3120. A shorter list leaves the last places empty.
        for (int k = 0; k < kSongCells && k < static_cast<int>(songItems.size()); ++k) {
            const float x = centre + kSongColumnLeft + kSongColumnStep * (k % 2);
            const float y = k < 2 ? s.cellsY : kSongLowerRowY;
            shopcells::buildSongCell(node, "songItem" + std::to_string(k), engine::Vec2(x, y),
                                     [this, k]() { onBuySong(k); },
                                     [this, k]() {
                                         if (gd()->onIsSwitchScene()) return;
                                         gd()->playEffect(shoppopup::kClickSound, false);
                                         // The song the cell shows.
                                         engine::Node* all = content();
                                         engine::Node* cell = all ? all->getChildByName("songItem" + std::to_string(k)) : nullptr;
                                         // The tag is read at tap time, so after a re-sort the
                                         // preview is of the song on display, not of the one the
                                         // cell was built for. A cell without a tag is skipped.
                                         if (cell && cell->getTag() != engine::Node::INVALID_TAG) onShiTingBtn(cell->getTag());
                                     });
        }
        initCheckAllUI(node, centre + kCheckAllOffset, s.checkAllY, s.prefix);
        initDisCountUI(node, centre, s.discountY, s.prefix);
        if (data->shopTarget == s.kind) anchor = s.anchor;
        contentHeight = s.titleY + kContentTopMargin;
    }
    node->setContentSize(engine::Size(win.width, contentHeight));

    const engine::Size view(win.width, win.height - kScrollTopMargin);
    engine::ScrollView* scroll = engine::ScrollView::create(view, node);
    scroll->setName(kScrollName);
    scroll->setDirection(engine::ScrollView::Direction::VERTICAL);
    scroll->setContentSize(node->getContentSize());
    scroll->setPosition(0, kScrollBottom);
    addChild(scroll);
    data->addScrollMask(this, 110, 100, false);

    // Begins at the top: a view 1100 high and the full content of 3900 give an offset of -2800.
    // Offset 0 shows the bottom, where the coin packs and diamonds are.
    const engine::Vec2 top(0, -(contentHeight - view.height));
    scroll->setContentOffset(top, false);
    // Page 1 stays at the top unless the upper sections are hidden; otherwise the page glides down
    // from there in 0.7 seconds, to the bottom or to the section named by shopTarget. For the note
    // section the aim is 250 - 1290 = -1040.
    if (page != 1 || review) {
        const bool toSection = data->shopTarget == kRewardHeroSkin || data->shopTarget == kRewardNoteSkin ||
                               data->shopTarget == kRewardPartnerSkin || data->shopTarget == kRewardSong;
        const engine::Vec2 aim = toSection ? engine::Vec2(0, kGlideLift - anchor) : engine::Vec2(0, 0);
        scroll->runOffsetAnimation(
            engine::EaseCubicActionOut::create(engine::MoveTo::create(kGlideSeconds, aim)));
    }

    refreshSong();
    // A target is used up here: its full list opens over the page, and -1 keeps the next page from
    // opening it again.
    if (data->shopTarget >= 0) {
        openDetail(data->shopTarget);
        data->shopTarget = -1;
    }
    schedule([this](float dt) { refreshDiscountTime(dt); }, "refreshDiscountTime");
}

// The order differs from that of the detail list, where hero skins are sorted owned last or by
// price. An index in one therefore says nothing about the other, and purchases are passed on by
// kind and id.
void ShopDialog::refreshAllList() {
    heroItems = shoplists::saleList(kRewardHeroSkin);
    noteItems = shoplists::saleList(kRewardNoteSkin);
    gfItems = shoplists::saleList(kRewardPartnerSkin);
    songItems = shoplists::saleList(kRewardSong);
    shoplists::sortByUnlockNumDescending(heroItems);
    shoplists::sortOwnedLast(noteItems);
    shoplists::sortOwnedLast(gfItems);
    shoplists::sortOwnedLast(songItems);
}

void ShopDialog::rebuildLists() {
    refreshAllList();
    // Every section: any rebuild may re-sort all four lists, and a cell must show the item its
    // tap buys.
    refreshSong();
    for (const Section& s : kSkinSections) refreshSkin(s.kind);
}

// Guards a purchase against a cell and a list that no longer agree. If bfItem1 is tagged 12 while
// heroItems[1] has id 15, nothing is bought, and the lists and cells are rebuilt so that the next
// tap acts on what is then shown. A missing cell or an index outside the list ends the same way.
bool ShopDialog::cellShows(const std::string& cell, const std::vector<ShopItem>& items, int index) {
    engine::Node* node = content();
    engine::Node* shown = node ? node->getChildByName(cell) : nullptr;
    if (shown && index >= 0 && index < static_cast<int>(items.size()) && shown->getTag() == items[index].id()) {
        return true;
    }
    engine::log::warn(kTag, "cell " + cell + " does not show what the list holds there; nothing bought");
    rebuildLists();
    return false;
}

// Stops at the first cell that cannot be filled. It creates none, so a list that grew after
// initView() still has only the cells built there.
void ShopDialog::refreshSong(engine::Ref*) {
    engine::Node* node = content();
    if (!node) return;
    for (int k = 0; k < kSongCells && k < static_cast<int>(songItems.size()); ++k) {
        if (!shopcells::fillSongCell(node->getChildByName("songItem" + std::to_string(k)), songItems[k],
                                     previewProgress)) {
            return;
        }
    }
}

void ShopDialog::refreshSkin(int kind) {
    engine::Node* node = content();
    if (!node) return;
    const std::vector<ShopItem>& items = listOf(kind);
    for (int i = 0; i < kSkinCells && i < static_cast<int>(items.size()); ++i) {
        if (!shopcells::fillSkinCell(node->getChildByName(cellName(kind) + std::to_string(i)), items[i])) return;
    }
}

void ShopDialog::refreshSkinItem(int kind, int index) {
    if (engine::Node* node = content()) shopcells::showOwned(node->getChildByName(cellName(kind) + std::to_string(index)), "bf");
}

// Works on the node passed in, as content() is still null while initView() builds. The tap keeps
// kind and index, which go on naming the same place in the row when a re-sort puts another skin
// there.
void ShopDialog::onInitSkin(engine::Node* node, int kind, int height) {
    const float centre = engine::Director::getInstance()->getWinSize().width / 2;
    const std::vector<ShopItem>& items = listOf(kind);
    for (int i = 0; i < kSkinCells && i < static_cast<int>(items.size()); ++i) {
        engine::Node* cell = shopcells::buildSkinCell(
            node, cellName(kind) + std::to_string(i),
            engine::Vec2(centre - kSkinColumnStep + kSkinColumnStep * i, static_cast<float>(height)),
            [this, kind, i]() { onBuySkin(kind, i); });
        shopcells::fillSkinCell(cell, items[i]);
    }
}

void ShopDialog::initStoreTitleUI(engine::Node* node, float x, float y, const std::string& prefix,
                                  const std::string& title) {
    engine::Sprite* plate = xal_CreateSprite("vip/txz_bg_6.png");
    plate->setName(prefix + "StoreTitleBg");
    plate->setPosition(x, y);
    node->addChild(plate);
    if (engine::Label* shadow = shoppopup::label(title, 42, engine::Color3B::BLACK, engine::Vec2(x + 3, y - 5))) {
        shadow->setName(prefix + "StoreTitle1");
        node->addChild(shadow);
    }
    if (engine::Label* front = shoppopup::label(title, 42, engine::Color3B::WHITE, engine::Vec2(x, y))) {
        front->setName(prefix + "StoreTitle2");
        node->addChild(front);
    }
}

void ShopDialog::initCheckAllUI(engine::Node* node, float x, float y, const std::string& word) {
    // Any word other than "note", "bf" and "gf" means songs, so a mistyped prefix would open the
    // song list.
    const int kind = word == "note" ? kRewardNoteSkin : word == "bf" ? kRewardHeroSkin
                                                      : word == "gf" ? kRewardPartnerSkin
                                                                     : kRewardSong;
    MySprite* button = xal_CreateMySprite(
        "shop/tab_di.png",
        [this, kind](engine::Ref*) {
            if (gd()->onIsSwitchScene()) return;
            gd()->playEffect(shoppopup::kClickSound, false);
            openDetail(kind);
        },
        kClickEffectNone);
    // The button is only the tap area, drawn fully transparent; what is seen is the label placed
    // at the same point in the parent node.
    button->setOpacity(0);
    button->setName(word + "CheckAllBtn");
    button->setPosition(x, y);
    button->setIsSwallowTouch(false);
    node->addChild(button);
    if (engine::Label* title = shoppopup::outlinedLabel("Check All >>>", 30, kCheckAllColour, engine::Vec2(x, y),
                                                        kCheckAllOutline, 4)) {
        title->setName(word + "CheckAllTitle");
        node->addChild(title);
    }
}

void ShopDialog::openDetail(int kind) {
    engine::Scene* scene = shoppopup::runningScene();
    if (!scene) return;
    // Keeps to one detail list at a time by removing the last one by name. The new one must get
    // the same name, both for this and for jumpToGem() to find it.
    scene->removeChildByName(ShopDetailDialog::kNodeName);
    ShopDetailDialog* detail = ShopDetailDialog::create();
    if (!detail) return;
    scene->addChild(detail, ShopDetailDialog::kZOrder);
    detail->initView(kind);
    detail->setName(ShopDetailDialog::kNodeName);
}

void ShopDialog::buildCoinPack(engine::Node* node, int index, float x, float y) {
    MoneyModel* pack = gd()->getMoneyModel(index);
    // A pack missing from the table leaves its place empty; the others keep theirs, since x comes
    // from the index.
    if (!pack) {
        engine::log::warn(kTag, "coin pack " + std::to_string(index) + " missing from the table");
        return;
    }
    engine::Sprite* plate = nullptr;
    MySprite* cell = buildPlateCell(node, "moneyItem" + std::to_string(index), "money", x, y, pack->getMoneyModelIcon(), plate);
    const engine::Vec2 c(cell->getContentSize().width / 2, cell->getContentSize().height / 2);
    const engine::Vec2 p(plate->getContentSize().width / 2, plate->getContentSize().height / 2);
    engine::Sprite* tag = xal_CreateSprite("shop/down_tag2.png");
    tag->setName("moneyTag");
    tag->setPosition(p + engine::Vec2(0, -60));
    plate->addChild(tag);
    if (engine::Label* amount = shoppopup::label(std::to_string(pack->getMoneyModelGetNum()), 22,
                                                 engine::Color3B::WHITE, p + engine::Vec2(0, -60))) {
        amount->setName("moneyTagNum");
        plate->addChild(amount);
    }
    MySprite* buy = xal_CreateMySprite("shop/btn.png", [this, index](engine::Ref*) { onBuyMoney(index); },
                                       kClickEffectScale);
    buy->setName("moneyBtn");
    buy->setPosition(c + engine::Vec2(0, -100));
    buy->setIsSwallowTouch(false);
    cell->addChild(buy);
    const engine::Vec2 b(buy->getContentSize().width / 2, buy->getContentSize().height / 2);
    engine::Sprite* diamond = xal_CreateSprite("vip/txz_ic_5_3.png");
    diamond->setName("moneyUseImg");
    diamond->setPosition(b + engine::Vec2(-23, 0));
    buy->addChild(diamond);
    if (engine::Label* price = shoppopup::outlinedLabel(std::to_string(pack->getMoneyModelUseNum()), 28,
                                                        engine::Color3B::WHITE, b + engine::Vec2(20, 0),
                                                        engine::Color4B::BLACK, 3)) {
        price->setName("moneyUseNum");
        buy->addChild(price);
    }
}

void ShopDialog::refreshDiamondBoxes() {
    if (getParent()) gd()->updateDiamond(getParent(), true, 0);
    gd()->updateDiamond(this, true, 0);
}

// Sells a coin pack for diamonds. With 120 diamonds and a price of 50 the balance becomes 70 and
// the coins are added as pending; both are committed before the boxes are redrawn and
// doMoneyAction is posted.
void ShopDialog::onBuyMoney(int index) {
    GameData* data = gd();
    if (data->onIsSwitchScene()) return;
    data->playEffect(shoppopup::kClickSound, false);
    MoneyModel* pack = data->getMoneyModel(index);
    // A price of 0 would give coins away, and a negative one would add diamonds in the subtraction
    // below, so such rows are refused.
    if (!pack || pack->getMoneyModelUseNum() <= 0 || pack->getMoneyModelGetNum() <= 0) {
        engine::log::warn(kTag, "coin pack " + std::to_string(index) + " cannot be sold");
        return;
    }
    {
        // The diamonds and the coins reach the store together; the fly-in only shows the coins.
        engine::StoreTransaction sale;
        const int balance = data->getCurDiamond();
        if (balance < pack->getMoneyModelUseNum()) {
            ShopDiamondTipDialog::show(ShopDiamondTipDialog::kModeShop);
            return;
        }
        data->setCurDiamond(balance - pack->getMoneyModelUseNum());
        data->addPendingCoins(pack->getMoneyModelGetNum());
        if (!sale.commit()) return;
    }
    refreshDiamondBoxes();
    engine::NotificationCenter::getInstance()->postNotification("doMoneyAction");
}

void ShopDialog::onBuySkin(int kind, int index) {
    GameData* data = gd();
    if (data->onIsSwitchScene()) return;
    data->playEffect(shoppopup::kClickSound, false);
    std::vector<ShopItem>& items = listOf(kind);
    if (!cellShows(cellName(kind) + std::to_string(index), items, index)) return;
    // The owned mark has to be set before rebuildLists(), while the index still points at the
    // bought skin.
    if (shoppurchase::buy(items[index], this) == shoppurchase::Result::Bought) refreshSkinItem(kind, index);
    // Also after a refusal: the item may have been bought elsewhere, and the cells are redrawn
    // from the state.
    rebuildLists();
}

void ShopDialog::onBuySong(int index) {
    GameData* data = gd();
    if (data->onIsSwitchScene()) return;
    data->playEffect(shoppopup::kClickSound, false);
    if (!cellShows("songItem" + std::to_string(index), songItems, index)) return;
    // Bought or not, the cells are drawn again from the stored state; the sale says the rest.
    (void)shoppurchase::buy(songItems[index], this);
    rebuildLists();
}

void ShopDialog::onShiTingBtn(int songId) {
    shoppreview::toggle(songId, [this]() { refreshSong(); });
}

void ShopDialog::onShiTingAcForNode(engine::Node* cell) { shopcells::showPreviewStateOnIcon(cell); }

void ShopDialog::onCleanShopLayer() { getChildByName(kLayerName); }

void ShopDialog::initDisCountUI(engine::Node* node, float x, float y, const std::string& prefix) {
    struct Part { const char* name; engine::Color3B colour; float dx, dy; };
    // Shadows come first, 3 right of and 5 below their coloured copies. The DisCountTitle labels
    // start with the caption as a placeholder and get the time from refreshDiscountTime(), which
    // finds them by prefix and name.
    const Part parts[] = {{"mDisCount1", engine::Color3B::BLACK, -67, -5},
                          {"DisCountTitle1", engine::Color3B::BLACK, 103, -5},
                          {"mDisCount2", engine::Color3B::WHITE, -70, 0},
                          {"DisCountTitle2", kDiscountColour, 100, 0}};
    for (const Part& part : parts) {
        if (engine::Label* label = shoppopup::label(kDiscountCaption, 30, part.colour, engine::Vec2(x + part.dx, y + part.dy))) {
            label->setName(prefix + part.name);
            node->addChild(label);
        }
    }
}

void ShopDialog::buildFreeGem(engine::Node* node, int index, float x, float y) {
    GemModel* gem = gd()->getGemModel(index);
    int seconds = 0;
    // The offer needs the right use type, a usable cool-down and a positive amount. Otherwise no
    // cell is built, and later look-ups of it by name find nothing.
    if (!gem || gem->getGemModelUseType() != kFreeOfferUseType || !coolDownSeconds(gem, seconds) ||
        gem->getGemModelGetNum() <= 0) {
        engine::log::warn(kTag, "free-diamond offer " + std::to_string(index) + " missing or malformed; not offered");
        return;
    }
    engine::Sprite* plate = nullptr;
    MySprite* cell = buildPlateCell(node, "gemItem" + std::to_string(index), "gem", x, y, gem->getGemModelIcon(), plate);
    const engine::Vec2 c(cell->getContentSize().width / 2, cell->getContentSize().height / 2);
    const engine::Vec2 p(plate->getContentSize().width / 2, plate->getContentSize().height / 2);
    if (!gem->getGemModelName().empty()) {
        engine::Sprite* tabel = xal_CreateSprite("shop/tabel.png");
        tabel->setName("gemTabel");
        tabel->setScale(1.3f);
        tabel->setPosition(p + engine::Vec2(0, 70));
        plate->addChild(tabel);
        if (engine::Label* name = shoppopup::label(gem->getGemModelName(), 20, engine::Color3B::WHITE,
                                                   engine::Vec2(tabel->getContentSize().width / 2,
                                                                tabel->getContentSize().height / 2))) {
            name->setName("gemNameLabel");
            tabel->addChild(name);
        }
    }
    engine::Sprite* tag = xal_CreateSprite("shop/down_tag.png");
    tag->setName("gemTag");
    tag->setPosition(p + engine::Vec2(0, -60));
    plate->addChild(tag);
    if (engine::Label* amount = shoppopup::label(std::to_string(gem->getGemModelGetNum()), 22, engine::Color3B::WHITE,
                                                 p + engine::Vec2(0, -60))) {
        amount->setName("gemTagNum");
        plate->addChild(amount);
    }
    MySprite* button = xal_CreateMySprite("song/btn_anniu2.png", [this, index](engine::Ref*) { onGemBtn(index); },
                                          kClickEffectScale);
    button->setName("gemBtn");
    button->setPosition(c + engine::Vec2(0, -100));
    button->setIsSwallowTouch(false);
    cell->addChild(button);
    const engine::Vec2 b(button->getContentSize().width / 2, button->getContentSize().height / 2);
    engine::Sprite* ad = xal_CreateSprite("song/img_tubiao11.png");
    ad->setName("gemAdImg");
    ad->setPosition(b);
    ad->setOpacity(0);
    button->addChild(ad);
    if (engine::Label* text = shoppopup::outlinedLabel("", 28, engine::Color3B::WHITE, b, engine::Color4B::BLACK, 3)) {
        text->setName("gemUseNum");
        button->addChild(text);
    }
    engine::Sprite* red = xal_CreateSprite("christmas/sdj_pic_6.png");
    red->setName("gemUseRed");
    red->setPosition(button->getContentSize().width, button->getContentSize().height);
    red->setVisible(false);
    button->addChild(red);
    // The cell is passed in because content() is null until the scroll view is added. The button's
    // children must all exist by now, or the redraw returns without choosing a look.
    refreshFreeGemItem(gem, index, cell);
}

// Draws the offer's button from the stored state in one of three looks: free claim, video repeat,
// or cool-down with the time left. A null cell is looked up by index. After a claim at 1000 with a
// cool-down of 600 seconds the end is 1600; the cool-down still holds at 1600 and is over at 1601.
void ShopDialog::refreshFreeGemItem(GemModel* gem, int index, engine::Node* cell) {
    if (!gem || gem->getGemModelUseType() != kFreeOfferUseType) return;
    if (!cell) {
        engine::Node* node = content();
        cell = node ? node->getChildByName("gemItem" + std::to_string(index)) : nullptr;
    }
    if (!cell) return;
    auto* button = dynamic_cast<MySprite*>(cell->getChildByName("gemBtn"));
    auto* text = button ? dynamic_cast<engine::Label*>(button->getChildByName("gemUseNum")) : nullptr;
    engine::Node* ad = button ? button->getChildByName("gemAdImg") : nullptr;
    engine::Node* red = button ? button->getChildByName("gemUseRed") : nullptr;
    if (!button || !text || !ad || !red) return;
    GameData* data = gd();
    const int now = nowSeconds();
    const int end = data->getIsShopDiamondFreeTime();
    if (now > end && data->getIsShopDiamondFreeUse()) {
        // Both or neither: a claim left without its video would lose the video's repeat.
        engine::StoreTransaction renew;
        data->setIsShopDiamondFreeUse(false);
        data->setIsShopDiamondAdUse(false);
        // Not renewed: the button goes on showing the cool-down's state, and the next redraw
        // tries again.
        if (!renew.commit()) return;
    }
    // Back to a common look first: a button disabled and made transparent by the cool-down would
    // otherwise stay so in the next state.
    button->setEnabled(true);
    button->setOpacity(255);
    text->setVisible(true);
    ad->setOpacity(0);
    red->setVisible(false);
    // The free claim is tested first, as the video look would otherwise win whenever its flag is
    // clear, which is so right after a renewal.
    if (now > end && !data->getIsShopDiamondFreeUse()) {
        shopcells::setPicture(button, "song/btn_anniu3.png");
        text->setString("FREE");
        red->setVisible(true);
    } else if (!data->getIsShopDiamondAdUse()) {
        shopcells::setPicture(button, "song/btn_anniu1.png");
        text->setVisible(false);
        ad->setOpacity(255);
    } else if (now <= end) {
        // The button takes no taps in this state; refreshDiscountTime() keeps the time in its text
        // running.
        button->setEnabled(false);
        button->setOpacity(0);
        text->setString(data->setTimeString(1, end, now));
    }
}

// A tap is either the free claim or the start of a video, tried in that order. A use number of 10
// claimed at 1000 stores 1000 + 10 * 60 = 1600 as the end; the redraw then shows the video button
// if the video flag is clear.
void ShopDialog::onGemBtn(int index) {
    GameData* data = gd();
    if (data->onIsSwitchScene()) return;
    data->playEffect(shoppopup::kClickSound, false);
    GemModel* gem = data->getGemModel(index);
    int seconds = 0;
    if (!gem || gem->getGemModelUseType() != kFreeOfferUseType || !coolDownSeconds(gem, seconds)) return;
    const int now = nowSeconds();
    // The stored state decides, not the button's look: a claim is due only once the cool-down
    // has passed, and one video a cool-down repeats it.
    if (data->getIsShopDiamondFreeUse() && now > data->getIsShopDiamondFreeTime()) {
        // Called for its renewal, which clears both flags when it commits; the test below then
        // sees the offer as unclaimed.
        refreshFreeGemItem(gem, index, nullptr);
    }
    if (!data->getIsShopDiamondFreeUse()) {
        {
            // The claim, its cool-down and its diamonds reach the store together.
            engine::StoreTransaction claim;
            data->setIsShopDiamondFreeTime(now + seconds);
            data->setIsShopDiamondFreeUse(true);
            data->addPendingDiamonds(gem->getGemModelGetNum());
            // Notifications, tracking and redraw wait for the commit, so that nothing is announced
            // for a claim that was not stored.
            if (!claim.commit()) return;
        }
        engine::NotificationCenter::getInstance()->postNotification("doDiamondAction");
        FirebaseAnalyticsService::getInstance()->trackEventThinking("claim_freediamond");
        refreshFreeGemItem(gem, index, nullptr);
        engine::NotificationCenter::getInstance()->postNotification("refreshShopFreeRed");
    } else if (!data->getIsShopDiamondAdUse()) {
        if (!data->addVideoMc()) return;
        // showVideo() hands no result back here. It is polled every half second by
        // updateVideoCallback(), which pays the diamonds and undoes addVideoMc().
        schedule([this](float dt) { updateVideoCallback(dt); }, kVideoPollSeconds, "updateVideoCallback");
        data->showVideo("ad_reward_click", "type;placement", "gaindiamond;shoppage");
    }
}

// Polls until the video has failed or been earned; other values leave the poll running. On a
// result the poll is stopped before anything is granted, so that one video is paid at most once.
void ShopDialog::updateVideoCallback(float) {
    GameData* data = gd();
    const int result = data->getVideoCallbackNum();
    if (result == kVideoFailed) {
        data->removeVideoMc();
        unschedule("updateVideoCallback");
    } else if (result == kVideoEarned) {
        data->removeVideoMc();
        unschedule("updateVideoCallback");
        GemModel* gem = data->getGemModel(kFreeGemIndex);
        // The video repeats the claim once a cool-down, and only within it.
        if (!gem || !data->getIsShopDiamondFreeUse() || data->getIsShopDiamondAdUse()) return;
        {
            engine::StoreTransaction claim;
            // The cool-down's end is left alone: the video adds diamonds without lengthening the
            // wait.
            data->setIsShopDiamondAdUse(true);
            data->addPendingDiamonds(gem->getGemModelGetNum());
            if (!claim.commit()) return;
        }
        engine::NotificationCenter::getInstance()->postNotification("doDiamondAction");
        refreshFreeGemItem(gem, kFreeGemIndex, nullptr);
    }
}

// A scheduled tick with two tasks: the free offer's remaining time, then the discount time of the
// sections. The first is written only while both used flags are set, the state in which
// refreshFreeGemItem() shows the cool-down.
void ShopDialog::refreshDiscountTime(float) {
    GameData* data = gd();
    engine::Node* node = content();
    if (!node) return;
    const int now = nowSeconds();
    const int end = data->getIsShopDiamondFreeTime();
    if (end >= now && data->getIsShopDiamondFreeUse() && data->getIsShopDiamondAdUse()) {
        engine::Node* cell = node->getChildByName("gemItem0");
        engine::Node* button = cell ? cell->getChildByName("gemBtn") : nullptr;
        auto* text = button ? dynamic_cast<engine::Label*>(button->getChildByName("gemUseNum")) : nullptr;
        if (!text) return;
        text->setString(data->setTimeString(1, end, now));
    }
    const int deadline = data->getShopDiscountTime();
    if (deadline == 0 || deadline < now) return;
    const std::string text = data->setTimeString(3, deadline, now);
    for (const char* prefix : {"bf", "note", "gf", "song"}) {
        for (const char* suffix : {"DisCountTitle1", "DisCountTitle2"}) {
            auto* label = dynamic_cast<engine::Label*>(node->getChildByName(std::string(prefix) + suffix));
            // If the skin and song sections were not built there are no such labels, and the first
            // look-up ends the tick.
            if (!label) return;
            label->setString(text);
        }
    }
}

// Answers a purchase made in the detail list. Kind 0 or id -1 means that none is waiting; both are
// reset after use, so that one purchase rebuilds the page once.
void ShopDialog::doShopListRefresh(engine::Ref*) {
    GameData* data = gd();
    if (data->shopRefreshId != -1 && data->shopRefreshKind != 0) rebuildLists();
    data->shopRefreshKind = 0;
    data->shopRefreshId = -1;
}

void ShopDialog::onShiTingProgress(engine::Ref* object) {
    auto* progress = dynamic_cast<CCDownLoadSongForProgress*>(object);
    if (!progress) return;
    previewProgress = progress->progress;
    refreshSong();
}

void ShopDialog::jumpToGem(engine::Ref*) {
    shoppopup::removeFromRunningScene(ShopDetailDialog::kNodeName);
    if (auto* scroll = dynamic_cast<engine::ScrollView*>(getChildByName(kScrollName))) {
        // The glide must stop first, or it would go on moving the content away from the offset set
        // next. Offset 0 is the bottom of the page.
        scroll->stopOffsetAnimation();
        scroll->setContentOffset(engine::Vec2(0, 0), false);
    }
}

void ShopDialog::onShiTingAc(engine::Ref*) {
    previewProgress = -1.0f;
    refreshSong();
}

/*
 * Builds a wardrobe page with three tabs, a scrolling grid of skins for the chosen tab and a panel
 * for the chosen skin. initView has to run first, because the tab and grid methods find their
 * nodes by name and return when the layer is missing. A tab tap goes through onShopBtn to
 * showGrid, which clears the old grid and panel and fills a new grid; a cell tap goes through
 * clickCell to rebuildPanel. m_selected holds one skin id per kind and ties the two together:
 * showGrid sets it from the skin in use, and clickCell uses it to find the cell whose frame must
 * be reset.
 */
#include "shop/ClothingDialog.h"

#include <cmath>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/NotificationCenter.h"
#include "engine/Scale9Sprite.h"
#include "engine/ScrollView.h"
#include "kit/MySprite.h"
#include "kit/XalUtils.h"
#include "shop/RewardCode.h"
#include "shop/ShopCells.h"
#include "shop/ShopLists.h"
#include "shop/ShopPopUpFrame.h"
#include "shop/WardrobeKind.h"
#include "state/GameData.h"
#include "state/models/ShopGFModel.h"
#include "state/models/ShopHeroModel.h"
#include "state/models/ShopNoteModel.h"

namespace {

const char* const kLayerName = "mShopLayer";
const char* const kTopName = "mShopTop";
const char* const kStripName = "mBtnDi";
const char* const kPanelName = "mFuncButtonNode";
const char* const kFrame = "shop/img_frame_nor.png";
const char* const kFrameSelected = "shop/img_frame_pre.png";
const float kMissingTopHeight = 473.0f;
const float kColumnStep = 230.0f;
const float kRowStep = 250.0f;
const float kBottomRowY = 205.0f;
const float kGridExtra = 230.0f;
const int kColumns = 3;
const float kTabOverlap = 30.0f;

struct TabLook {
    const char* button;
    const char* selected;
    const char* normal;
    const char* selectedIcon;
    const char* normalIcon;
};
const TabLook kTabLooks[] = {
    {"mHeroBtn", "shop/tab_pre.png", "shop/tab_nor.png", "shop/img_boy.png", "shop/img_boy_nor.png"},
    {"mGFBtn", "shop/tab_note_pre.png", "shop/tab_note_nor.png", "shop/img_girl.png", "shop/img_girl_nor.png"},
    {"mNoteBtn", "shop/tab_note_pre.png", "shop/tab_note_nor.png", "shop/note_pre.png", "shop/note_nor.png"},
};

// The label and the hot / new flags of a skin record.
struct CellFlags {
    std::string label;
    // For both flags 0 is the value that shows a badge in showGrid, so a record that wants none
    // needs another number.
    int hot = 0;
    int isNew = 0;
};
// The kind decides which type the record is cast to, and static_cast does not check it, so kind
// and record have to agree. Kinds other than the hero and partner skins are read as note skins.
CellFlags flagsOf(const ShopItem& item) {
    CellFlags flags;
    switch (item.kind()) {
        case kRewardHeroSkin: {
            auto* r = static_cast<const ShopHeroModel*>(item.record());
            flags = {r->getShopHeroLabel(), r->getIsHot(), r->getIsNew()};
            break;
        }
        case kRewardPartnerSkin: {
            auto* r = static_cast<const ShopGFModel*>(item.record());
            flags = {r->getShopGFLabel(), r->getIsHot(), r->getIsNew()};
            break;
        }
        default: {
            auto* r = static_cast<const ShopNoteModel*>(item.record());
            flags = {r->getShopNoteLabel(), r->getIsHot(), r->getIsNew()};
            break;
        }
    }
    return flags;
}

// A transparent button that only keeps taps from reaching the page behind.
void addTouchGuard(engine::Node* parent, const engine::Vec2& anchor, const engine::Vec2& at, float width, float height) {
    MySprite* guard = xal_CreateMySprite("mask9.png", [](engine::Ref*) {}, kClickEffectNone);
    const engine::Size picture = guard->getContentSize();
    // Stretches the picture to the wanted width and height; the test keeps an empty picture from
    // causing a division by zero.
    if (picture.width > 0 && picture.height > 0) guard->setScale(width / picture.width, height / picture.height);
    guard->setOpacity(0);
    guard->setAnchorPoint(anchor);
    guard->setPosition(at);
    // z 9 puts the guard over the grids, which are added without a z of their own, and under the
    // top bar at z 10, which holds the tabs.
    parent->addChild(guard, 9);
}

}  // namespace

void ClothingDialog::onEnter() { engine::Node::onEnter(); }

void ClothingDialog::onExit() {
    unscheduleAllCallbacks();
    engine::Node::onExit();
}

// Gives the index into m_selected. Kinds other than hero and partner share index 2, so the result
// stays within 0 to 2.
int ClothingDialog::slot(int kind) const {
    switch (kind) {
        case kRewardHeroSkin: return 0;
        case kRewardPartnerSkin: return 1;
        default: return 2;
    }
}

// Builds the fixed parts of the page from the back to the front and then opens the first tab. The
// names given here are the ones that onShopBtn and showGrid search for later.
void ClothingDialog::initView() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Node* layer = engine::Node::create();
    layer->setName(kLayerName);
    addChild(layer);
    m_bottomHeight = kBottomPanelHeight;

    shoppopup::addShopBackground(layer, "mShopDi");

    engine::Sprite* top = xal_CreateSprite("shop/top.png");
    top->setName(kTopName);
    top->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    top->setPosition(win.width / 2, win.height);
    layer->addChild(top, 10);
    addTouchGuard(layer, engine::Vec2(0.5f, 1.0f), engine::Vec2(win.width / 2, win.height), win.width + 50,
                  top->getContentSize().height);
    addTouchGuard(layer, engine::Vec2(0.5f, 0.0f), engine::Vec2(win.width / 2, 0), win.width + 50, kBottomPanelHeight);

    engine::Node* strip = xal_CreateScale9Sprite("shop/tab_di.png", engine::Size(23, 53));
    // A plain node stands in when the stretched picture cannot be created; without a strip the
    // tabs would have no parent and onShopBtn would return at once.
    if (!strip) strip = engine::Node::create();
    strip->setContentSize(engine::Size(385, 53));
    strip->setName(kStripName);
    strip->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    strip->setPosition(0, 0);
    top->addChild(strip);

    float x = 0;
    const char* icons[] = {"shop/img_boy.png", "shop/img_girl.png", "shop/note_pre.png"};
    const char* tabs[] = {"hero", "GF", "note"};
    for (int i = 0; i < 3; ++i) {
        // Held as a std::string, so the callback keeps a copy of its own.
        const std::string tab = tabs[i];
        MySprite* button = xal_CreateMySprite(kTabLooks[i].normal, [this, tab](engine::Ref*) { onShopBtn(tab); },
                                              kClickEffectNone);
        button->setName(kTabLooks[i].button);
        button->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        button->setPosition(x, strip->getContentSize().height / 2);
        strip->addChild(button);
        engine::Sprite* icon = xal_CreateSprite(icons[i]);
        icon->setName("mIcon");
        const engine::Size b = button->getContentSize();
        icon->setPosition(i == 0 ? b.width * 0.4f : b.width / 2, b.height / 2);
        button->addChild(icon);
        // Each tab begins 30 before the end of the one to its left: with buttons 140 wide they
        // start at 0, 110 and 220.
        x += b.width - kTabOverlap;
    }
    // Comes last, because it needs the layer, the strip and the buttons in place; it also sets the
    // selected and normal pictures of the tabs.
    onShopBtn("hero");
}

// Switches to the grid of a tab. The tab name is looked up before anything changes, so an unknown
// one leaves the page as it is.
void ClothingDialog::onShopBtn(const std::string& tab) {
    engine::Node* layer = getChildByName(kLayerName);
    engine::Node* top = layer ? layer->getChildByName(kTopName) : nullptr;
    engine::Node* strip = top ? top->getChildByName(kStripName) : nullptr;
    if (!strip) return;
    const WardrobeKind* kind = wardrobeKindOfTab(tab);
    if (!kind) return;
    // The grid on the layer shows which tab is open. Tapping that tab again returns here and so
    // keeps the scroll position and the panel.
    if (layer->getChildByName(kind->scroll)) return;
    showGrid(kind->kind);
    for (const TabLook& look : kTabLooks) {
        engine::Node* button = strip->getChildByName(look.button);
        if (!button) continue;
        // Compared as text, because the two names come from separate tables; they have to be
        // spelled alike for a tab to be shown as selected.
        const bool selected = std::string(look.button) == kind->button;
        shopcells::setPicture(button, selected ? look.selected : look.normal);
        shopcells::setPicture(button->getChildByName("mIcon"), selected ? look.selectedIcon : look.normalIcon);
    }
}

void ClothingDialog::onShowShopHero() { showGrid(kRewardHeroSkin); }
void ClothingDialog::onShowShopGF() { showGrid(kRewardPartnerSkin); }
void ClothingDialog::onShowShopNote() { showGrid(kRewardNoteSkin); }

void ClothingDialog::onCleanShopLayer() {
    engine::Node* layer = getChildByName(kLayerName);
    if (!layer) return;
    // Names that are not there do no harm to the switch, so the list covers the grids of all three
    // tabs. A grid under a name outside this list would stay behind the next one.
    for (const char* name : {"mHeroScrollView", "mNoteScrollView", "mGFScrollView", kPanelName}) {
        layer->removeChildByName(name);
    }
}

// Rebuilds the grid of one kind from nothing. Cells run from left to right and from top to bottom,
// with the "Get More Skins" button in the place after the last skin.
void ClothingDialog::showGrid(int kindCode) {
    engine::Node* layer = getChildByName(kLayerName);
    const WardrobeKind* kind = wardrobeKind(kindCode);
    if (!layer || !kind) return;
    onCleanShopLayer();
    engine::Node* top = layer->getChildByName(kTopName);
    const float topHeight = top ? top->getContentSize().height : kMissingTopHeight;
    const engine::Size win = engine::Director::getInstance()->getWinSize();

    const std::vector<ShopItem> skins = shoplists::wardrobeList(kindCode);
    // Read anew on each rebuild, so a skin that was looked at but is not in use loses its mark
    // when the grid is built again.
    m_selected[slot(kindCode)] = wardrobeCurUse(kindCode);
    // The extra cell is the "Get More Skins" button, so there is at least one row even without
    // skins. 7 skins make 8 cells, (8 + 2) / 3 = 3 rows and 8 - 3 * 2 = 2 cells in the bottom row.
    const int cells = static_cast<int>(skins.size()) + 1;
    const int rows = (cells + kColumns - 1) / kColumns;
    const int bottomCount = cells - kColumns * (rows - 1);

    engine::Node* node = engine::Node::create();
    node->setName(kind->container);
    // Three rows give 250 * 2.5 + 230 = 855. The height has to grow with the rows, since the cells
    // are placed upward from the bottom.
    node->setContentSize(engine::Size(win.width, kRowStep * (rows - 0.5f) + kGridExtra));
    // The visible part is what the top bar and the bottom panel leave free; the scroll view is
    // then set on top of the panel's height.
    const engine::Size view(win.width, win.height - topHeight - kBottomPanelHeight);
    engine::ScrollView* scroll = engine::ScrollView::create(view, node);
    scroll->setName(kind->scroll);
    scroll->setDirection(engine::ScrollView::Direction::VERTICAL);
    scroll->setContentSize(node->getContentSize());
    scroll->setPosition(0, kBottomPanelHeight);
    layer->addChild(scroll);

    MySprite* inUse = nullptr;
    for (int i = 0; i < static_cast<int>(skins.size()); ++i) {
        const ShopItem& skin = skins[i];
        // Rows count from the bottom because y grows upward. With 3 rows the first skin is in row
        // 2, at y = 205 + 500 = 705, and the fourth in row 1, at y = 455.
        const int row = rows - 1 - i / kColumns;
        const engine::Vec2 at(win.width / 2 - kColumnStep + kColumnStep * (i % kColumns), kBottomRowY + kRowStep * row);
        MySprite* cell = xal_CreateMySprite(kFrame, [this, kindCode](engine::Ref* sender) { clickCell(kindCode, sender); },
                                            kClickEffectNone);
        // The tag carries the skin id; clickCell reads it to find the old cell and to fill the
        // panel.
        cell->setTag(skin.id());
        cell->setPosition(at);
        // Lets a touch on a cell reach the scroll view as well, so that a drag can begin on a
        // cell.
        cell->setIsSwallowTouch(false);
        node->addChild(cell);
        const engine::Size c = cell->getContentSize();
        engine::Sprite* icon = xal_CreateSprite(GameData::getInstance()->getRealPath(skin.icon()));
        icon->setPosition(c.width / 2, c.height / 2 - 13);
        icon->setScale(kind->iconScale);
        cell->addChild(icon);
        const CellFlags flags = flagsOf(skin);
        // Hot is tested first, so a skin that is both hot and new gets the hot picture alone.
        const char* badge = flags.hot == 0 ? "language/song_img_dikuang1" : flags.isNew == 0 ? "language/song_img_dikuang0" : nullptr;
        if (badge) {
            engine::Sprite* mark = xal_CreateSprite(GameData::getInstance()->getLanguageSpStr(badge));
            mark->setName("mBadge");
            mark->setAnchorPoint(engine::Vec2(1.0f, 1.0f));
            mark->setPosition(c.width + 30, c.height + 15);
            cell->addChild(mark);
        }
        if (!flags.label.empty()) {
            engine::Sprite* plate = xal_CreateSprite("shop/label.png");
            plate->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
            plate->setPosition(0, c.height - 20);
            plate->setScale(1.3f);
            cell->addChild(plate);
            const engine::Size p = plate->getContentSize();
            if (engine::Label* text = GameData::getInstance()->onLabelDi(
                    flags.label, 18, engine::Color3B::WHITE, engine::Vec2(p.width / 2 - 3, p.height / 2), "")) {
                plate->addChild(text);
            }
        }
        engine::Sprite* marker = xal_CreateSprite("shop/in_use.png");
        marker->setName(kind->marker);
        marker->setAnchorPoint(engine::Vec2(1.0f, 0.0f));
        marker->setPosition(c.width + 20, 3);
        marker->setVisible(false);
        cell->addChild(marker);
        // The marker was created hidden on each cell; it is shown on the skin in use, and that
        // cell is kept for the activation at the end.
        if (skin.id() == m_selected[slot(kindCode)]) {
            marker->setVisible(true);
            inUse = cell;
        }
    }

    MySprite* more = xal_CreateMySprite("shop/tzsd_pic_1.png",
                                        [kindCode](engine::Ref*) {
                                            // The target is set before the notification is posted,
                                            // so that a receiver can already read which kind was
                                            // asked for.
                                            GameData::getInstance()->shopTarget = kindCode;
                                            engine::NotificationCenter::getInstance()->postNotification("addShopLayer");
                                        },
                                        kClickEffectNone);
    more->setName("mGetMoreSkins");
    // The last place of the bottom row: 1, 2 or 3 cells there give an x offset of -230, 0 or 230,
    // which matches the columns used for the skins.
    more->setPosition(win.width / 2 + kColumnStep * (bottomCount - 2), kBottomRowY);
    more->setIsSwallowTouch(false);
    node->addChild(more);
    engine::Label* caption = engine::Label::createWithTTF("Get More Skins", "over/fonts/CarterOne-Regular.ttf", 22);
    // The system font takes over when the font file gives no label.
    if (!caption) caption = engine::Label::createWithSystemFont("Get More Skins", "", 22);
    caption->setColor(engine::Color3B(97, 80, 128));
    caption->setName("mAddTitle");
    caption->setPosition(more->getContentSize().width / 2, more->getContentSize().height / 2 - 70);
    more->addChild(caption);

    // Aligns the top of the grid with the top of the view: a view of 600 over a content of 855
    // gives -255. At offset 0 the bottom row would show first.
    scroll->setContentOffset(engine::Vec2(0, view.height - node->getContentSize().height), false);
    // Done last, when the cells are all in place, because clickCell goes through the siblings. If
    // no skin in the list is in use, nothing is activated and the page starts without a panel.
    if (inUse) inUse->activate();
}

// Moves the selected frame to the tapped cell and has the panel rebuilt for its skin. A sender
// that is not a MySprite is ignored.
void ClothingDialog::clickCell(int kindCode, engine::Ref* sender) {
    auto* cell = dynamic_cast<MySprite*>(sender);
    if (!cell) return;
    if (engine::Node* parent = cell->getParent()) {
        for (engine::Node* sibling : parent->getChildren()) {
            // The earlier choice is found by its tag, so the old frame is reset before
            // rebuildPanel is called. The tapped cell itself is left out, so tapping the chosen
            // skin again keeps its frame.
            if (sibling != cell && sibling->getTag() == m_selected[slot(kindCode)]) shopcells::setPicture(sibling, kFrame);
        }
    }
    shopcells::setPicture(cell, kFrameSelected);
    rebuildPanel(kindCode, cell->getTag());
}

void ClothingDialog::onClickShopHeroBtn(engine::Ref* sender) { clickCell(kRewardHeroSkin, sender); }
void ClothingDialog::onClickShopGFBtn(engine::Ref* sender) { clickCell(kRewardPartnerSkin, sender); }
void ClothingDialog::onClickShopNoteBtn(engine::Ref* sender) { clickCell(kRewardNoteSkin, sender); }

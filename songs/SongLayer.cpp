// The song page itself: building it, the tab row (taps, drags, snapping), the list of the tab
// or of the results page, the table's rows, and what it keeps when it is left.
#include "songs/SongLayer.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/Actions.h"
#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Sprite.h"
#include "engine/TableView.h"
#include "engine/TableViewCell.h"
#include "engine/Touch.h"
#include "kit/MySprite.h"
#include "kit/XalUtils.h"
#include "kit/xalUITableView.h"
#include "songs/SongCellNames.h"
#include "state/GameData.h"
#include "state/models/SongModel.h"
#include "state/models/TabModel.h"

namespace {

const char* const kTag = "songs";
const char* const kClickSound = "Sound/click.mp3";
const char* const kTopBarPicture = "song/img_dikuang4.png";
const char* const kTabRowPicture = "song/img_dikuang5_1.png";
const char* const kTabPicture = "song/img_dikuang6.png";
const char* const kSelectedTabPicture = "song/img_xiaoguo4.png";
const char* const kArrowButtonPicture = "song/img_dikuang3.png";
const char* const kArrowPicture = "song/img_tubiao8.png";
const char* const kTouchCatcherPicture = "mask9.png";
const char* const kClipNodeName = "clipNode";
const char* const kTabRowBackName = "mSongsTypeNode";
const char* const kTabRowName = "mSongBtnNode";
const char* const kLeftButtonName = "mLeftBtn";
const char* const kRightButtonName = "mRightBtn";
const char* const kTitleName = "Title";
const char* const kTitleShadowName = "Title1";
const char* const kTabIconName = "mIcon";
const float kTopBarRise = 198.0f;
const float kTopBarScaleY = 1.2f;
const float kTableCellHeight = 200.0f;
const float kTouchCatcherHeight = 200.0f;
const float kTouchCatcherOverhang = 50.0f;
const float kTouchCatcherInset = 5.0f;
const float kTabRowRise = 135.0f;
const float kFirstTabOffset = 233.5f;
const float kTabButtonY = 8.0f;
const float kTabTitleSize = 40.0f;
const float kTabTitleWidth = 120.0f;
const float kTabTitleDrop = 10.0f;
const float kTabShadowDrop = 5.0f;
const float kTabIconScale = 0.5f;
const float kTabMoveSeconds = 0.25f;
const float kUnsetTabViewWidth = 620.0f;
const engine::Vec2 kLeftArrowOffset(-7, 5);
const engine::Vec2 kRightArrowOffset(7, 5);
const engine::Color3B kTabTextColour(88, 88, 144);
const engine::Color3B kSelectedTabTextColour(255, 255, 255);
const engine::Color3B kTabShadowColour(0, 0, 0);

GameData* gd() { return GameData::getInstance(); }

engine::Size winSize() { return engine::Director::getInstance()->getWinSize(); }

engine::Vec2 middleOf(const engine::Node* node) {
    return engine::Vec2(node->getContentSize().width / 2, node->getContentSize().height / 2);
}

// The saved list offsets have one slot per tab index, fewer than the tab table allows: a tab
// beyond them has no saved offset.
bool hasOffsetSlot(int tab) { return tab >= 0 && tab < GameData::kSongListPageSlots; }

// A tab without a slot answers kNoOffset, the same value showList reads as nothing saved, so
// callers need no check of their own.
float savedOffsetOf(int tab) { return hasOffsetSlot(tab) ? gd()->songListScrollOffsets[tab] : SongLayer::kNoOffset; }

// Shrinks a title wider than 120 points and never enlarges one: 160 wide gives a scale of 0.75,
// 100 wide stays at 1. Both labels take the scale measured on the title, so the two copies stay
// aligned.
void labelFit(engine::Label* title, engine::Label* shadow) {
    if (!title) return;
    const float width = title->getContentSize().width;
    const float scale = width > kTabTitleWidth ? kTabTitleWidth / width : 1.0f;
    title->setScale(scale);
    if (shadow) shadow->setScale(scale);
}

}  // namespace

// The callbacks capture this, so each name registered here must also stand in the destructor's
// list; one left out there could be called on a destroyed page.
SongLayer::SongLayer() {
    auto* centre = engine::NotificationCenter::getInstance();
    centre->addObserver(this, [this](engine::Ref* o) { onClickSongBtn(o); }, "onClickSongBtn", nullptr);
    centre->addObserver(this, [this](engine::Ref* o) { onShiTingAc(o); }, "onShiTingAc", nullptr);
    centre->addObserver(this, [this](engine::Ref* o) { onShiTingProgress(o); }, "onShiTingProgress", nullptr);
    centre->addObserver(this, [this](engine::Ref* o) { onReloadData(o); }, "onReloadData", nullptr);
    centre->addObserver(this, [this](engine::Ref* o) { onLanguageNotified(o); }, "notify_language", nullptr);
    centre->addObserver(this, [this](engine::Ref* o) { initLevelItemsFromOther(o); }, "initLevelItemsFromOther",
                        nullptr);
}

SongLayer::~SongLayer() {
    auto* centre = engine::NotificationCenter::getInstance();
    for (const char* name : {"onClickSongBtn", "onShiTingAc", "onShiTingProgress", "onReloadData", "notify_language",
                             "initLevelItemsFromOther"}) {
        centre->removeObserver(this, name);
    }
    unscheduleAllCallbacks();
}

SongLayer* SongLayer::create() { return engine::createWithInit<SongLayer>(); }

bool SongLayer::init() { return engine::Layer::init(); }

void SongLayer::onEnter() { engine::Layer::onEnter(); }

// Only the home page stores its positions. The results page shows another list under the same tab
// number, and saving its offset would overwrite the one the home page restores.
void SongLayer::onExit() {
    if (mIsHome) {
        const int tab = gd()->getSongType();
        if (hasOffsetSlot(tab)) gd()->songListScrollOffsets[tab] = currentListOffset();
        if (engine::Node* row = tabRow()) gd()->songListOwnOffset = row->getPositionX();
    }
    // A preview still downloading belongs to this page: it must not start after the player
    // has left it.
    gd()->setShowDownLoadSongId(-1);
    engine::Layer::onExit();
}

// Call once, after the page is created. The home page gets the top bar, the tab row and the tab's
// list; the results page stops after the table, the catchers and its list, so tabRow() is null
// there and the code using it has to allow for that.
void SongLayer::initView(bool isHome, float height, float bottomOffset) {
    mIsHome = isHome;
    mListTop = height;
    mListBottom = bottomOffset;
    mListHeight = height - bottomOffset;
    const engine::Size win = winSize();

    if (mIsHome) {
        engine::Sprite* bar = xal_CreateSprite(kTopBarPicture);
        bar->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
        bar->setPosition(win.width / 2, mListHeight + kTopBarRise);
        bar->setScaleY(kTopBarScaleY);
        const float barWidth = bar->getContentSize().width;
        // The bar is only ever widened: one 640 wide in a 720 window gets a scale of 1.125, while
        // one already wide enough keeps its own width.
        if (barWidth > 0 && barWidth < win.width) bar->setScaleX(win.width / barWidth);
        addChild(bar);
    }

    mTableView = xalUITableView::create(engine::Size(win.width, mListHeight),
                                        engine::Size(win.width, kTableCellHeight), true);
    if (mTableView) {
        mTableView->setAnchorPoint(engine::Vec2(0, 0));
        mTableView->setPosition(0, bottomOffset);
        mTableView->setCellProcessCallback(engine::CallFuncN::create([this](engine::Node* cell) { _cellProcess(cell); }));
        mTableView->setTabelViewNonFixCellSizeCallback(
            [this](engine::TableView* table, long index) { return onNonFixTableViewCellSizeRetrieved(table, index); });
        addChild(mTableView);
    } else {
        engine::log::error(kTag, "the song list table could not be made");
    }

    // Invisible catchers above and below the list: taps there reach nothing behind the page.
    const engine::Size catcherSize(win.width + kTouchCatcherOverhang, kTouchCatcherHeight);
    for (bool below : {true, false}) {
        MySprite* catcher = xal_CreateMySprite(kTouchCatcherPicture, [](engine::Ref*) {}, kClickEffectNone);
        catcher->setName("");
        catcher->setOpacity(0);
        // The lower catcher hangs down from its top edge and the upper one stands on its bottom
        // edge. Each reaches 5 points into the list, so no gap is left at the border.
        catcher->setAnchorPoint(engine::Vec2(0.5f, below ? 1.0f : 0.0f));
        catcher->setPosition(win.width / 2, below ? bottomOffset + kTouchCatcherInset : height - kTouchCatcherInset);
        const engine::Size size = catcher->getContentSize();
        if (size.width > 0 && size.height > 0) {
            catcher->setScaleX(catcherSize.width / size.width);
            catcher->setScaleY(catcherSize.height / size.height);
        }
        addChild(catcher);
    }

    mTabDragDistance = 0;
    mDesignWidth = kDesignWidth;
    mTabViewWidth = kUnsetTabViewWidth;
    if (!mIsHome) {
        initLevelItems();
        return;
    }
    buildTabRow();
    // A stored tab 0 opens as tab 1. This must come before the two calls below, which select and
    // fill whatever tab is stored.
    if (gd()->getSongType() == 0) gd()->setSongType(1);
    // No tab has been highlighted yet, so -1 skips the deselecting half and only the current tab
    // is lit.
    onChangeSongsBtn(-1);
    initLevelItems();
    if (engine::Node* row = tabRow()) {
        // Puts the row back where the player left it. With nothing saved the row stays put, and
        // the line below stores that position, so the saved value is a real one from here on.
        if (gd()->songListOwnOffset != kNoOffset) row->setPositionX(gd()->songListOwnOffset);
        gd()->songListOwnOffset = row->getPositionX();
    }
}

// Builds clip, back, row and buttons from the outside in. The order matters: addTabButton finds
// the row by walking the names down from the page, so clip, back and row must be named and
// attached before the first tab is added.
void SongLayer::buildTabRow() {
    const engine::Size win = winSize();
    mTabPitch = kTabPitch;
    engine::Sprite* stencil = xal_CreateSprite(kTabRowPicture);
    const engine::Size rowSize = stencil->getContentSize();
    engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
    clip->setInverted(false);
    clip->setAlphaThreshold(0);
    clip->setContentSize(rowSize);
    clip->setName(kClipNodeName);
    clip->setPosition(win.width / 2, mListHeight + kTabRowRise + rowSize.height / 2 + gd()->getBottomDropHeight());
    addChild(clip);

    engine::Sprite* back = xal_CreateSprite(kTabRowPicture);
    back->setName(kTabRowBackName);
    back->setOpacity(0);
    clip->addChild(back);
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Touches are not swallowed, so the tab and arrow buttons still receive the taps that this
    // listener watches for drags.
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTabTouchBegan(t, e); };
    listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTabTouchMoved(t, e); };
    listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTabTouchEnded(t, e); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, back);

    engine::Node* row = engine::Node::create();
    row->setName(kTabRowName);
    // The negative order keeps the moving tabs behind the arrow buttons, which are added to the
    // same parent and stay fixed.
    back->addChild(row, -1);
    mTabRowWidth = 0;

    mTabNames.clear();
    mTabPictures.clear();
    for (int i = 0; i < gd()->getTabModelCount(); ++i) {
        TabModel* tab = gd()->getTabModel(i);
        if (!tab) continue;
        mTabNames.push_back(tab->getTabName());
        mTabPictures.push_back(tab->getTabIcon());
    }
    // showList uses this count as the upper bound for restoring a saved offset, so it has to be
    // set before the first list is shown.
    gd()->songTypeCount = static_cast<int>(mTabNames.size());
    if (mTabNames.empty()) engine::log::warn(kTag, "the tab table is empty: the page shows no tabs");
    for (int i = 0; i < static_cast<int>(mTabNames.size()); ++i) {
        addTabButton(i);
        mTabRowWidth += kTabPitch;
    }

    MySprite* left = xal_CreateMySprite(kArrowButtonPicture, [this](engine::Ref* b) { onChangeSongs(b); }, kClickEffectNone);
    left->setName(kLeftButtonName);
    left->setFlippedX(true);
    left->setIsSwallowTouch(true);
    left->setPosition(middleOf(left));
    back->addChild(left);
    engine::Sprite* leftArrow = xal_CreateSprite(kArrowPicture);
    leftArrow->setPosition(left->getPosition() + kLeftArrowOffset);
    back->addChild(leftArrow);

    MySprite* right =
        xal_CreateMySprite(kArrowButtonPicture, [this](engine::Ref* b) { onChangeSongs(b); }, kClickEffectNone);
    right->setName(kRightButtonName);
    right->setIsSwallowTouch(true);
    right->setPosition(rowSize.width - right->getContentSize().width / 2, right->getContentSize().height / 2);
    back->addChild(right);
    engine::Sprite* rightArrow = xal_CreateSprite(kArrowPicture);
    rightArrow->setFlippedX(true);
    rightArrow->setPosition(right->getPosition() + kRightArrowOffset);
    back->addChild(rightArrow);

    mDesignWidth = kDesignWidth;
    // The width left for tabs between the arrows. It replaces the 620 set in initView and is what
    // the snapping and the scroll to the current tab measure against: two arrows of 50 each leave
    // the design width less 100.
    mTabViewWidth = kDesignWidth - (left->getContentSize().width + right->getContentSize().width);
}

// Needs mTabNames and mTabPictures filled up to index. The button's name is the tab's name, which
// later lookups use as the key, so names must differ: with two alike, both would lead to the
// first.
engine::Node* SongLayer::addTabButton(int index) {
    engine::Node* row = tabRow();
    engine::Node* back = row ? row->getParent() : nullptr;
    if (!back) return nullptr;
    const std::string& name = mTabNames[index];
    MySprite* button = xal_CreateMySprite(kTabPicture, [this](engine::Ref* b) { onChangeSongs(b); }, kClickEffectNone);
    button->setName(name);
    // A drag that starts on a tab still moves the row.
    button->setIsSwallowTouch(false);
    button->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    // Tab 0 sits 233.5 points left of the middle of the back and each further tab one pitch to the
    // right. These positions are inside the row, so scrolling moves the row alone and leaves them
    // unchanged.
    button->setPosition(back->getContentSize().width / 2 - kFirstTabOffset + kTabPitch * index, kTabButtonY);
    row->addChild(button);
    const std::string& icon = mTabPictures[index];
    if (icon.empty()) {
        addTabLabels(button, name, kTabShadowColour, kTabTextColour);
    } else {
        engine::Sprite* picture = xal_CreateSprite(gd()->getRealPath(icon));
        picture->setName(kTabIconName);
        picture->setColor(kTabTextColour);
        picture->setScale(kTabIconScale);
        picture->setPosition(middleOf(button) - engine::Vec2(0, kTabShadowDrop));
        button->addChild(picture);
    }
    return button;
}

// The label named as the shadow is added last and sits 5 points higher, so it is drawn in front.
// For that reason a new tab passes black for the title and the tab colour for the shadow, and
// selection recolours the shadow label.
void SongLayer::addTabLabels(engine::Node* button, const std::string& name, engine::Color3B titleColour,
                             engine::Color3B shadowColour) {
    const engine::Vec2 middle = middleOf(button);
    engine::Label* title = gd()->onLabelStr(name, kTabTitleSize, titleColour, middle - engine::Vec2(0, kTabTitleDrop), "");
    engine::Label* shadow = gd()->onLabelStr(name, kTabTitleSize, shadowColour, middle - engine::Vec2(0, kTabShadowDrop), "");
    if (title) {
        title->setName(kTitleName);
        button->addChild(title);
    }
    if (shadow) {
        shadow->setName(kTitleShadowName);
        button->addChild(shadow);
    }
    labelFit(title, shadow);
}

// Null on the results page and until buildTabRow has attached the whole chain. The row is looked
// up on each call, so no pointer to it is kept.
engine::Node* SongLayer::tabRow() const {
    engine::Node* clip = getChildByName(kClipNodeName);
    engine::Node* back = clip ? clip->getChildByName(kTabRowBackName) : nullptr;
    return back ? back->getChildByName(kTabRowName) : nullptr;
}

engine::Node* SongLayer::tabButton(const std::string& name) const {
    engine::Node* row = tabRow();
    return row && !name.empty() ? row->getChildByName(name) : nullptr;
}

// The move is relative, so two running at once would add up. That is why the start of a touch and
// onCurSongBtnNodePos stop the row's actions before any new distance is worked out.
void SongLayer::moveTabRowBy(float distance) {
    engine::Node* row = tabRow();
    if (!row || distance == 0) return;
    // The time grows with the distance up to a cap: half the design width takes 0.125 seconds, the
    // full width or more takes 0.25.
    const float seconds = std::min(std::fabs(distance) / mDesignWidth * kTabMoveSeconds, kTabMoveSeconds);
    row->runAction(engine::MoveBy::create(seconds, engine::Vec2(distance, 0)));
}

// Accepts touches inside the row's picture only; returning false leaves the others unfollowed. An
// accepted touch starts the drag sum afresh and halts a running snap, so the row stays under the
// finger.
bool SongLayer::onTabTouchBegan(engine::Touch* touch, engine::Event* event) {
    auto* back = event ? event->getCurrentTarget() : nullptr;
    if (!touch || !back) return false;
    const engine::Vec2 local = back->convertToNodeSpace(touch->getLocation());
    const engine::Size size = back->getContentSize();
    if (local.x < 0 || local.y < 0 || local.x > size.width || local.y > size.height) return false;
    mTabDragDistance = 0;
    if (engine::Node* row = tabRow()) row->stopAllActions();
    return true;
}

void SongLayer::onTabTouchMoved(engine::Touch* touch, engine::Event*) {
    engine::Node* row = tabRow();
    if (!touch || !row) return;
    const float dx = touch->getDelta().x;
    // The sum is signed: 30 to the right and 30 back gives 0, which onChangeSongs takes as a tap.
    // The row follows the finger without limits here; onTabTouchEnded brings it back.
    mTabDragDistance += dx;
    row->setPositionX(row->getPositionX() + dx);
}

// Snaps the row to its nearer limit after a drag. Pulled past the left end, or shorter than the
// view, it returns to 0. Pulled too far left, its right end is brought to the view's edge: with a
// row of 1000, a view of 620 and x at -500, the end is at 500, so it moves by 120 to -380.
void SongLayer::onTabTouchEnded(engine::Touch*, engine::Event*) {
    engine::Node* row = tabRow();
    if (!row) return;
    const float x = row->getPositionX();
    if (x >= 0 || mTabRowWidth < mTabViewWidth) {
        moveTabRowBy(-x);
    } else if (x + mTabRowWidth < mTabViewWidth) {
        moveTabRowBy(mTabViewWidth - (x + mTabRowWidth));
    }
}

// Scrolls the row just enough to show the current tab in full. It reads the tab from the game
// data, so the new tab has to be stored before the call.
void SongLayer::onCurSongBtnNodePos() {
    engine::Node* row = tabRow();
    if (!row) return;
    row->stopAllActions();
    const float x = row->getPositionX();
    const int tab = gd()->getSongType();
    if (tab == 0) {
        if (x < 0) moveTabRowBy(-x);
        return;
    }
    // The right edge of the tab within the view. Past the view's width, the tab is cut off on the
    // right and the row moves left by the excess; below one pitch, its left edge is hidden.
    const float end = x + mTabPitch * (tab + 1);
    if (end > mTabViewWidth) {
        moveTabRowBy(-(end - mTabViewWidth));
    } else if (end < mTabPitch) {
        // A tab hidden on the left is brought to the right end of the view, which also reveals the
        // tabs before it, but the row never goes beyond 0: with a view of 620, x at -300 and end
        // at 0, the move of 620 is cut to 300.
        float move = mTabViewWidth - end;
        if (x + move > 0) move = -x;
        moveTabRowBy(move);
    }
}

// The shared handler of the arrows and the tabs, told apart by the button's name. onClickSongBtn
// also calls it with a tab button, so a change from elsewhere takes the same path as a tap.
void SongLayer::onChangeSongs(engine::Ref* sender) {
    // The release of a drag that began on a button arrives here as a tap. It is dropped, and the
    // sum is cleared so that the next real tap counts.
    if (mTabDragDistance > kDragTapLimit || mTabDragDistance < -kDragTapLimit) {
        mTabDragDistance = 0;
        return;
    }
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    const int old = gd()->getSongType();
    const int count = static_cast<int>(mTabNames.size());
    int next = old;
    if (button->getName() == kLeftButtonName) {
        if (old == 0) {
            gd()->playEffect(kClickSound, false);
            return;
        }
        gd()->setSongType(old - 1);
        next = gd()->getSongType();
        onCurSongBtnNodePos();
    } else if (button->getName() == kRightButtonName) {
        // The last tab is count - 1; with no tabs at all this is -1, so the arrow does nothing but
        // click.
        if (old >= count - 1) {
            gd()->playEffect(kClickSound, false);
            return;
        }
        gd()->setSongType(old + 1);
        next = gd()->getSongType();
        onCurSongBtnNodePos();
    } else {
        // An unknown name leaves next equal to old, which ends below with the click sound and no
        // reload.
        const auto found = std::find(mTabNames.begin(), mTabNames.end(), button->getName());
        if (found != mTabNames.end()) next = static_cast<int>(found - mTabNames.begin());
    }
    if (next == old) {
        gd()->playEffect(kClickSound, false);
        return;
    }
    gd()->setSongType(next);
    // The stored tab is already the new one, so the old index is passed in. This has to run before
    // initLevelItems, which reloads the table and loses the old list's position.
    saveListOffset(old);
    gd()->playEffect(kClickSound, false);
    onChangeSongsBtn(old);
    initLevelItems();
}

// Unlights the previous tab and lights the stored one. Either index may be out of range, which
// skips that half, so an empty tab table is handled too.
void SongLayer::onChangeSongsBtn(int previousTab) {
    const int count = static_cast<int>(mTabNames.size());
    if (previousTab >= 0 && previousTab < count) onChangeSongsBtnAc(mTabNames[previousTab], false);
    const int tab = gd()->getSongType();
    if (tab >= 0 && tab < count) onChangeSongsBtnAc(mTabNames[tab], true);
}

void SongLayer::onChangeSongsBtnAc(const std::string& tabName, bool selected) {
    engine::Node* button = tabButton(tabName);
    if (!button) return;
    if (auto* sprite = dynamic_cast<engine::Sprite*>(button)) {
        xal_SetSpritePicture(sprite, selected ? kSelectedTabPicture : kTabPicture);
    }
    const engine::Color3B colour = selected ? kSelectedTabTextColour : kTabTextColour;
    // Only the front label and the icon change colour; the black label behind them is left as it
    // is. A tab has either labels or an icon, hence the separate checks.
    if (engine::Node* shadow = button->getChildByName(kTitleShadowName)) shadow->setColor(colour);
    if (engine::Node* icon = button->getChildByName(kTabIconName)) icon->setColor(colour);
}

void SongLayer::onClickSongBtn(engine::Ref*) {
    const std::string name = gd()->getCurTabName();
    if (name.empty()) return;
    gd()->setCurTabName("");
    if (!tabRow()) return;
    // The request comes from outside the row, so a sum left by an earlier drag must not make
    // onChangeSongs drop it.
    mTabDragDistance = 0;
    if (engine::Node* button = tabButton(name)) {
        onChangeSongs(button);
    } else {
        engine::log::warn(kTag, "no tab named \"" + name + "\"");
    }
    // Needed even after a successful change: a tap on a tab button does not scroll the row, and
    // the wanted tab may be out of view. It also brings back the tab already selected when the
    // player has dragged it away.
    onCurSongBtnNodePos();
}

void SongLayer::saveListOffset(int tab) {
    if (hasOffsetSlot(tab)) gd()->songListScrollOffsets[tab] = currentListOffset();
}

float SongLayer::currentListOffset() const {
    return mTableView ? mTableView->getTableView()->getContentOffset().y : kNoOffset;
}

// Rebuilds mItems for the stored tab or for the results page, picks the song to feature and ends
// by showing the list. Call it whenever the tab or the songs change; the table reads its rows from
// mItems.
void SongLayer::initLevelItems() {
    GameData* data = gd();
    SongModel* const* table = data->getSongList();
    const int count = data->getSongCount();
    int featured = songlist::kNoSong;
    if (mIsHome) {
        const int tab = data->getSongType();
        // The guide request is used up here, so it features the guide song in one list only. On
        // any other home tab it stays pending until tab 0 is listed.
        if (data->getGuideSong() && tab == 0) {
            data->setGuideSong(false);
            featured = songlist::kGuideSongId;
        }
        TabModel* record = data->getTabModel(tab);
        std::vector<std::string> words;
        if (record) {
            words = record->TabWords;
        } else {
            engine::log::warn(kTag, "no tab record " + std::to_string(tab) + ": the list is empty");
        }
        // Only a tab whose single word is kWordAll gets a featured song of its own, and a guide
        // song chosen above takes precedence over it.
        if (words.size() == 1 && words[0] == songlist::kWordAll && featured == songlist::kNoSong) {
            if (!data->getIsFirstSong()) {
                featured = songlist::kGuideSongId;
            } else {
                data->setCurTopSongId(songlist::kNoSong);
                featured = data->getCurTopSongId();
                if (featured == songlist::kNoSong) engine::log::info(kTag, "the top-song table offers no song to feature");
            }
        }
        // Without a tab record the words are empty. The call is still made, so the list of the
        // previous tab is replaced and not left on show.
        mItems = songlist::forTab(words, table, count, featured);
        if (record && mItems.empty()) engine::log::info(kTag, "tab \"" + record->getTabName() + "\" lists no song");
        // The member uses 0 for no featured song while the list functions use kNoSong, so the
        // value is translated here.
        mFeaturedSongId = featured != songlist::kNoSong ? featured : 0;
    } else {
        if (data->getGuideSong() || !data->getIsFirstSong()) {
            data->setGuideSong(false);
            featured = songlist::kGuideSongId;
        }
        SongModel* played = data->getSongByID(data->getCurSong());
        if (!played) engine::log::warn(kTag, "the song played (" + std::to_string(data->getCurSong()) + ") is in no table");
        mItems = songlist::forResults(table, count, played, featured);
        mFeaturedSongId = 0;
        // The first row of the results list is the next song on offer, and its id is shared
        // through the game data. The featured id is cleared above, so an empty list leaves it at
        // 0.
        if (!mItems.empty() && mItems[0]) {
            data->setOverListFirstSongId(mItems[0]->getSongId());
            mFeaturedSongId = mItems[0]->getSongId();
        } else {
            // Nothing to offer: no next song left over from an earlier list.
            data->setOverListFirstSongId(songlist::kNoSong);
        }
    }
    showList();
}

bool SongLayer::offersMoreSongsRow() const { return mIsHome && gd()->getSongType() == 0 && !gd()->isHotOpenHide(); }

// With 12 songs and the extra row shown there are 13 rows, and index 12, equal to the item count,
// is the extra one. _cellProcess and addOrUpdateItem recognise it by that index.
int SongLayer::rowCount() const { return getItemCount() + (offersMoreSongsRow() ? 1 : 0); }

// Loads the table from mItems, then restores the tab's scroll position. The row count is set
// before the reload because it changes with the tab.
void SongLayer::showList() {
    if (!mTableView) return;
    mTableView->setCellCount(rowCount());
    mTableView->reloadData();
    const int tab = gd()->getSongType();
    // The results page, tab 0 and tabs beyond the table keep the position the reload gives them.
    if (!mIsHome || tab <= 0 || tab >= gd()->songTypeCount) return;
    const float saved = savedOffsetOf(tab);
    if (saved >= kNoOffset) return;
    engine::TableView* view = mTableView->getTableView();
    const float content = view->getContentSize().height;
    // Keeps a saved offset from passing the top of a list that has become shorter. With a list
    // height of 800 and a content of 1500, -500 is kept because 1300 fits, while -1000 needs 1800
    // and becomes -700, the top.
    const float y = mListHeight - saved <= content ? saved : mListHeight - content;
    view->setContentOffset(engine::Vec2(0, y), false);
}

void SongLayer::initLevelItemsFromOther(engine::Ref*) { initLevelItems(); }

// Redraws the rows from the present mItems with the row count already set. When the songs
// themselves change, initLevelItems is the one to call.
void SongLayer::onReloadData(engine::Ref*) {
    if (mTableView) mTableView->reloadData();
}

// Every row has the same height, the extra one included, whatever the index.
engine::Size SongLayer::onNonFixTableViewCellSizeRetrieved(engine::TableView*, long) {
    return engine::Size(winSize().width, kRowHeight);
}

// Fills the row the table is working on, taken from the table itself and not from the argument. A
// cell may be a reused one that still holds another row's content, so each filled row replaces
// that content.
void SongLayer::_cellProcess(engine::Node*) {
    if (!mTableView) return;
    engine::TableViewCell* cell = mTableView->getCurrentCell();
    if (!cell) cell = mTableView->addCell();
    const int index = mTableView->getProcessingIndex();
    const int rows = rowCount();
    if (index >= 0 && index < getItemCount()) {
        addOrUpdateItem(cell, index, mItems[index].get());
    } else if (index == getItemCount() && index < rows) {
        addOrUpdateItem(cell, index, nullptr);
    } else {
        // An index outside the list gets an empty node under the same name, so a reused cell does
        // not go on showing its former song. Having no background child, it is passed over by
        // liveCells.
        cell->removeChildByName(songcell::kContent);
        engine::Node* empty = engine::Node::create();
        empty->setName(songcell::kContent);
        empty->setTag(songcell::kContentTag);
        empty->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        cell->addChild(empty);
    }
}

void SongLayer::addOrUpdateItem(engine::TableViewCell* cell, int index, SongModel* song) {
    if (!cell) return;
    const bool isMore = offersMoreSongsRow() && index == getItemCount();
    // A null song is valid for the extra row only; otherwise the cell is left untouched.
    if (!song && !isMore) return;
    cell->removeChildByName(songcell::kContent);
    engine::Node* content = addSongNode(song, engine::Size(kCellWidth, kCellHeight), isMore);
    content->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    content->setPosition(cell->getContentSize().width / 2, 0);
    // The name lets the next fill remove this content, and liveCells checks the name and the tag
    // together before using a cell.
    content->setName(songcell::kContent);
    content->setTag(songcell::kContentTag);
    cell->addChild(content);
}

// Collects the background nodes of the rows now visible. The pointers are good for immediate use
// only, since filling a row again removes its old content.
std::vector<engine::Node*> SongLayer::liveCells() const {
    std::vector<engine::Node*> out;
    if (!mTableView) return out;
    engine::TableView* view = mTableView->getTableView();
    for (long index : view->getVisibleIndices()) {
        engine::TableViewCell* cell = view->cellAtIndex(index);
        engine::Node* content = cell ? cell->getChildByName(songcell::kContent) : nullptr;
        if (!content || content->getTag() != songcell::kContentTag) continue;
        if (engine::Node* bg = content->getChildByName(songcell::kBg)) out.push_back(bg);
    }
    return out;
}

// Finds a row by the song id held in its preview button's tag. Null means that the song is not on
// screen, a normal case that callers must allow for.
engine::Node* SongLayer::liveCellOf(int songId) const {
    for (engine::Node* bg : liveCells()) {
        engine::Node* icon = bg->getChildByName(songcell::kPreviewButton);
        if (icon && icon->getTag() == songId) return bg;
    }
    return nullptr;
}

// Replaces the texts and pictures in place, without a reload, so the scroll position and the rows'
// state are kept. Rows off screen are not touched here.
void SongLayer::onLanguageNotified(engine::Ref*) {
    for (const std::string& name : mTabNames) {
        engine::Node* button = tabButton(name);
        auto* old = button ? dynamic_cast<engine::Label*>(button->getChildByName(kTitleName)) : nullptr;
        // Tabs that show an icon have no title label and nothing to translate.
        if (!old) continue;
        // Both colours are read before the labels are removed, so the selected tab keeps its
        // highlight on the new ones.
        const engine::Color3B titleColour = old->getColor();
        engine::Node* oldShadow = button->getChildByName(kTitleShadowName);
        const engine::Color3B shadowColour = oldShadow ? oldShadow->getColor() : kTabTextColour;
        button->removeChildByName(kTitleName);
        button->removeChildByName(kTitleShadowName);
        addTabLabels(button, name, titleColour, shadowColour);
    }
    for (engine::Node* bg : liveCells()) {
        engine::Node* disc = bg->getChildByName(songcell::kDisc);
        if (engine::Node* level = disc ? disc->getChildByName(songcell::kLevelLabel) : nullptr) {
            // The label's tag holds the song's difficulty, from which the picture for the new
            // language is chosen without going back to the song.
            xal_SetSpritePicture(level, gd()->getRealPath(gd()->getLanguageSpStr(songcell::levelLabelBase(level->getTag()))));
        }
        if (engine::Node* mark = bg->getChildByName(songcell::kNewMark)) {
            xal_SetSpritePicture(mark, gd()->getLanguageSpStr(songcell::kNewMarkBase));
        }
        if (engine::Node* mark = bg->getChildByName(songcell::kHotMark)) {
            xal_SetSpritePicture(mark, gd()->getLanguageSpStr(songcell::kHotMarkBase));
        }
    }
}

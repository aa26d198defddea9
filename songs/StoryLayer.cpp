/*
 * Builds the scrolling story page and handles its unlock and start buttons. The list is made row
 * by row, and each row receives the unlocked and completed state of the previous chapter's main
 * song, which decides what is bright, glowing or dark. Three kinds of button share one tap guard.
 * The two unlock paths check the stored unlock again, commit the change in a store transaction,
 * and then start the song and rebuild the list. A video unlock is split in time: m_videoSongId
 * holds the song until the poll sees an outcome. The page can also open with a one-time
 * compensation pop-up.
 */
#include "songs/StoryLayer.h"

#include <algorithm>
#include <cstdlib>

#include "bridge/FirebaseAnalyticsService.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Scale9Sprite.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/UserDefault.h"
#include "home/MoneyDialog.h"
#include "kit/CollectRewardDialog.h"
#include "kit/MySprite.h"
#include "kit/XalUtils.h"
#include "songs/StoryPageKit.h"
#include "state/GameData.h"
#include "state/SaturatingMath.h"
#include "state/models/ModModel.h"
#include "state/models/SongModel.h"
#include "state/models/StoryModel.h"

namespace {

const char* const kTag = "story";
const char* const kScrollName = "mStoryScrollView";
const char* const kContainerName = "mStoryModelNode";
const char* const kSongPicture = "mStorySp";
const char* const kSongName = "mStorySongName";
const char* const kRating = "mSongRating";
const char* const kVideoBtn = "mStoryUnlockBtn";
const char* const kMoneyBtn = "mStoryMoneyBtn";
const char* const kStartBtn = "mStoryStartBtn";
const char* const kStartTitle = "mStoryStartTitle";
const char* const kBottom = "mStoryBottomSp";
const char* const kCompensationMask = "mModSongLayer";
const char* const kCompensationPanel = "mLayerNode";
const char* const kGuide = "mGFGuide";
const char* const kPollKey = "updateStoryUnlockBtnCallback";
const char* const kTapGuardKey = "isTouchBtn";
const char* const kCompensationText =
    "A brand new story mode is coming! We have prepared some money to cover your loss due to the update. "
    "Hope you enjoy the new story mode!";
// The shared wide button picture of the game's pop-ups.
const char* const kOkPicture = "vip/sy_txz_bt_1.png";

const float kScrollTopInset = 230;
const float kScrollY = 100;
const float kNameWidthLimit = 200;
const float kBottomMinWidth = 248;
const float kIconScale = 0.7f;
const float kMainGlowScale = 0.9f;
const float kFurtherGlowScale = 0.8f;
const float kGlowDegreesPerSecond = 60;
const float kLitPathUp = 150;
const float kFurtherPathDown = -115;
// Song nodes get kSongZBase - i, so later songs of a row lie behind earlier ones. The glow at
// kGlowZ lies below them; kPathZ applies inside a node, not in the container.
const int kSongZBase = -3;
const int kGlowZ = -100;
const int kPathZ = -2;
const int kCompensationZ = 1000;
const int kGuideZ = 10;
const int kDialogZ = 9999;
const int kMaskOpacity = 180;
const engine::Color3B kDark(20, 20, 20);
const engine::Color3B kPale(211, 222, 244);
const engine::Color3B kMint(114, 255, 180);
const engine::Color4B kNodeOutline(4, 13, 45, 255);
const engine::Color4B kPopUpOutline(7, 7, 42, 255);

using storypage::addPicture;
using storypage::addText;
using storypage::centreOf;

// Reads a list that may be shorter than the row's song list. An index outside the list gives the
// fallback, so each caller chooses what a missing entry means: locked, price 0 or no picture.
template <typename T>
T entryOr(const std::vector<T>& list, int i, T fallback) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[i] : fallback;
}

// The product is formed in long long before it is narrowed, so a large count cannot overflow int
// on the way.
int compensationCoins(int mods) {
    return saturating::toInt(static_cast<long long>(mods) * StoryLayer::kCompensationPerMod);
}

void hide(engine::Node* parent, const char* name) {
    if (engine::Node* node = parent->getChildByName(name)) node->setVisible(false);
}

MySprite* addButton(engine::Node* parent, const std::string& picture, const char* name, engine::Vec2 position,
                    const MySpriteCallback& callback) {
    MySprite* button = xal_CreateMySprite(picture, callback, kClickEffectNone);
    button->setName(name);
    button->setPosition(position);
    button->setIsSwallowTouch(false);
    parent->addChild(button);
    return button;
}

}  // namespace

// A language change rebuilds the whole list, which creates its labels anew. The callback captures
// this, so the observer must not outlive the layer; the destructor removes it.
StoryLayer::StoryLayer() {
    engine::NotificationCenter::getInstance()->addObserver(
        this, [this](engine::Ref*) { addStoryScrollView(); }, "notify_language", nullptr);
}

StoryLayer::~StoryLayer() { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

bool StoryLayer::init() { return engine::Layer::init(); }

void StoryLayer::onEnter() { engine::Layer::onEnter(); }

// The scroll position is kept in GameData because the layer itself may go away. addStoryScrollView
// reads it back when it finds no older scroll view to copy from.
void StoryLayer::onExit() {
    if (auto* scroll = dynamic_cast<engine::ScrollView*>(getChildByName(kScrollName))) {
        GameData::getInstance()->setStoryScrollViewContentOffset(scroll->getContentOffset());
    }
    engine::Layer::onExit();
}

// Builds the page once. The list is added before the compensation check, so both early returns
// below still leave a complete page.
void StoryLayer::initView() {
    GameData* gd = GameData::getInstance();
    FirebaseAnalyticsService::getInstance()->trackEventThinking("enter_storymode");
    m_touchGuard = false;
    const engine::Size win = storypage::winSize();

    MySprite* background = xal_CreateMySprite("story/gs_bg_1.jpg", [](engine::Ref*) {}, kClickEffectNone);
    background->setPosition(win.width / 2, win.height / 2);
    storypage::stretchToWindow(background);
    addChild(background);

    reportBadRows();
    addStoryScrollView();

    if (gd->getStoryModeCompensation()) return;
    // Mod 0 is open for everyone, so it is not counted.
    int count = 0;
    for (int i = 1; i < gd->getModModelCount(); ++i) {
        ModModel* mod = gd->getModModel(i);
        // An unlock value of 0 means open. With mods 1 and 3 open and mod 2 locked, the count is
        // 2.
        if (mod && mod->getModUnlock() == 0) ++count;
    }
    if (count == 0) {
        // Nothing to pay: the compensation is marked done. Unsaved, the next page asks again.
        engine::StoreTransaction done;
        gd->setStoryModeCompensation(true);
        (void)done.commit();
        return;
    }
    addCompensationLayer(count);
}

// Just logs; the rows stay as they are. Fewer pictures than songs is not reported, because
// addRowNodes falls back to the song's icon for a missing cover. With 3 songs, 4 covers and 3
// bottoms, the larger count of 4 triggers the warning.
void StoryLayer::reportBadRows() const {
    GameData* gd = GameData::getInstance();
    for (int k = 0; k < gd->getStoryModelCount(); ++k) {
        StoryModel* row = gd->getStoryModel(k);
        if (!row) continue;
        const size_t songs = row->StorySongIds.size();
        const size_t pictures = std::max(row->StoryCoverPictures.size(), row->StoryBottomPictures.size());
        if (pictures > songs) {
            engine::log::warn(kTag, "story row " + std::to_string(k) + " has " + std::to_string(pictures) +
                                        " pictures for " + std::to_string(songs) +
                                        " songs; the pictures without a song are not shown");
        }
        for (int id : row->StorySongIds) {
            if (!gd->getSongByID(id)) {
                engine::log::warn(kTag, "story row " + std::to_string(k) + ": song " + std::to_string(id) +
                                            " is in no table; it gets no buttons");
            }
        }
    }
}

// Builds the pop-up as children of one mask, so removing the mask takes everything with it. The
// count is captured by the touch callback, which makes the amount shown and the amount paid come
// from the same number. Nothing is paid or marked here.
void StoryLayer::addCompensationLayer(int count) {
    GameData* gd = GameData::getInstance();
    removeChildByName(kCompensationMask);
    // The whole window is the OK button.
    engine::Scale9Sprite* mask = storypage::addWindowMask(
        this, kCompensationMask, kMaskOpacity, kCompensationZ, [this]() { return storypage::visibleUpToRoot(this); },
        [this, count]() { onStoryModeCompensation(count); });

    engine::Sprite* panel = addPicture(mask, "setting/szjz_bg_1.png", kCompensationPanel, centreOf(mask), 1);
    const engine::Vec2 c = centreOf(panel);
    const float width = panel->getContentSize().width;
    addPicture(panel, "story/gsbz_bg_1.png", "", c + engine::Vec2(0, 160));
    engine::Label* text = gd->onLabelStr(kCompensationText, storypage::kBadComic, 38, kPale, c + engine::Vec2(0, 160));
    text->setName("mTitle1");
    text->enableOutline(kPopUpOutline, 4);
    text->setDimensions(540, 0);
    text->setAlignment(engine::TextHAlignment::CENTER);
    text->setAdditionalKerning(4);
    panel->addChild(text);

    engine::Sprite* coin = addPicture(panel, "story/gsbz_ic_1.png", "", engine::Vec2(0, c.y - 180));
    coin->setAnchorPoint(engine::Vec2(1, 0.5f));
    engine::Label* amount =
        addText(panel, std::to_string(compensationCoins(count)), storypage::kBadComic, 53,
                engine::Vec2(0, c.y - 180), kMint, kPopUpOutline, 4, 4);
    amount->setName("mTitle1");
    amount->setAnchorPoint(engine::Vec2(0, 0.5f));
    // Centres the coin and the number as a pair with a gap of 20. The coin is placed by its right
    // edge, the number by its left. For a panel 600 wide, a coin of 60 and a number of 100, w is
    // -40: the edges land at 270 and 290, and the pair spans 210 to 390 around the centre at 300.
    const float w = coin->getContentSize().width * coin->getScaleX() -
                    amount->getContentSize().width * amount->getScaleX();
    coin->setPositionX((w + width - 20) / 2);
    amount->setPositionX((w + width + 20) / 2);
    addPicture(panel, "mod/gst2_pic_1.png", "", c + engine::Vec2(-210, -180));
    addPicture(panel, "mod/gst2_pic_1.png", "", c + engine::Vec2(210, -180));

    engine::Sprite* ok = addPicture(panel, kOkPicture, "mOkBtn", c + engine::Vec2(0, -350), 10);
    engine::Label* okText = gd->onLabelStr("OK", storypage::kBadComic, 56, engine::Color3B::WHITE, centreOf(ok));
    okText->setName("mTitle1");
    okText->enableOutline(kPopUpOutline, 4);
    okText->setAdditionalKerning(4);
    ok->addChild(okText);
}

// Pays at most once and closes the pop-up. If the flag is already set, the mask is still removed
// but no coins are added and no reward animation is shown.
void StoryLayer::onStoryModeCompensation(int count) {
    GameData* gd = GameData::getInstance();
    // The stored flag says whether it was paid: a second touch of the closing pop-up, or a
    // page built before the flag was stored, pays nothing.
    const bool pays = !gd->getStoryModeCompensation();
    if (pays) {
        // The paid flag and the coins are stored together; unsaved, the pop-up stays.
        engine::StoreTransaction transaction;
        gd->setStoryModeCompensation(true);
        // The addition saturates, so a balance near the int limit stops there instead of wrapping
        // to a negative one.
        gd->setCurMoney(saturating::add(gd->getCurMoney(), compensationCoins(count)));
        if (!transaction.commit()) return;
    }
    engine::Node* mask = getChildByName(kCompensationMask);
    if (mask) {
        // This runs from the mask's own touch callback, so the mask is hidden at once and its
        // removal is left to an action.
        mask->setVisible(false);
        mask->runAction(engine::RemoveSelf::create());
    }
    if (!pays) return;

    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    CollectRewardDialog* fly = CollectRewardDialog::create();
    if (!fly) return;
    scene->addChild(fly, kDialogZ);
    fly->setHasBgMarsk(true);
    const engine::Size win = storypage::winSize();
    fly->setInitPos(engine::Vec2(win.width / 2, win.height / 2));
    fly->setEndPos(gd->getMoneyBtnPos(scene));
    // The callback captures nothing and asks for the running scene when it fires, so it does not
    // depend on this page still existing when the coins land.
    fly->setFinishCallback([](engine::Node*) {
        GameData::getInstance()->updateMoney(engine::Director::getInstance()->getRunningScene(), false, 0);
    });
    fly->initView("song/img_tubiao12.png");
}

// Replaces the list instead of updating it, so it can be called after an unlock or a language
// change. The position comes from the old scroll view when there is one, because the copy in
// GameData is as old as the last onExit.
void StoryLayer::addStoryScrollView() {
    GameData* gd = GameData::getInstance();
    const engine::Size win = storypage::winSize();
    engine::Vec2 offset = gd->getStoryScrollViewContentOffset();
    if (auto* old = dynamic_cast<engine::ScrollView*>(getChildByName(kScrollName))) {
        offset = old->getContentOffset();
        old->removeFromParent();
    }

    engine::Node* container = engine::Node::create();
    container->setName(kContainerName);
    float placed = 0;
    // The first chapter has no predecessor, so it starts as if an unlocked and completed song
    // stood before it. Starting with false would darken its main song whenever that song is
    // locked.
    bool carriedUnlocked = true;
    bool carriedComplete = true;
    for (int k = 0; k < gd->getStoryModelCount(); ++k) {
        StoryModel* row = gd->getStoryModel(k);
        if (!row) continue;
        addRowNodes(container, row, k, placed, carriedUnlocked, carriedComplete);
        // Counts the rows actually drawn, so an empty row leaves no gap in height. With row 1
        // empty, row 2 is drawn at place 1 but keeps 2 in its node names.
        placed += 1;
    }

    engine::ScrollView* scroll =
        engine::ScrollView::create(engine::Size(win.width, win.height - kScrollTopInset), container);
    scroll->setName(kScrollName);
    scroll->setDirection(engine::ScrollView::Direction::VERTICAL);
    scroll->setPosition(0, kScrollY);
    addChild(scroll);
    const engine::Size content(win.width, placed * kChapterPitch + kFirstMainY);
    container->setContentSize(content);
    scroll->setContentSize(content);
    scroll->setContentOffset(offset, false);
}

// Places one chapter: song 0 is the main song in the middle, the others stand to one side. The
// carried flags come in describing the previous chapter's main song and go out describing this
// one's. Inside the loop, prevUnlocked and prevComplete move on from song to song.
void StoryLayer::addRowNodes(engine::Node* container, StoryModel* row, int rowIndex, float placed,
                             bool& carriedUnlocked, bool& carriedComplete) {
    GameData* gd = GameData::getInstance();
    const engine::Size win = storypage::winSize();
    const float side = row->getStoryDirection() == 0 ? kSideOffset : -kSideOffset;
    const bool lastRow = rowIndex == gd->getStoryModelCount() - 1;
    const engine::Vec2 mainPosition(win.width / 2, placed * kChapterPitch + kFirstMainY);
    bool prevUnlocked = carriedUnlocked;
    bool prevComplete = carriedComplete;
    bool mainComplete = false;

    for (int i = 0; i < static_cast<int>(row->StorySongIds.size()); ++i) {
        const int id = row->StorySongIds[i];
        std::string picture = entryOr<std::string>(row->StoryCoverPictures, i, "");
        const std::string base = entryOr<std::string>(row->StoryBottomPictures, i, "");
        // A missing lock flag counts as locked.
        const bool unlocked = entryOr(row->StoryUnlocks, i, 1) == 0;
        const int price = entryOr(row->StoryPrices, i, 0);
        SongModel* song = gd->getSongByID(id);
        // Without a cover the song's own icon is used. The flag is remembered because the icon
        // needs another anchor, position and scale than a cover does.
        const bool fromIcon = song && picture.empty();
        if (fromIcon) picture = song->getSongIcon();
        // The story's first song is where every player stands.
        const bool complete = (rowIndex == 0 && i == 0) || (song && song->getSongStoryComplete());

        engine::Node* node = addStoryNode(picture, base, id, unlocked, price);
        // A song can stand in more than one chapter, so its node is named by its place.
        node->setName("mStorySong" + std::to_string(rowIndex) + "_" + std::to_string(i));
        container->addChild(node, kSongZBase - i);
        if (fromIcon) {
            if (engine::Node* sp = node->getChildByName(kSongPicture)) {
                sp->setAnchorPoint(engine::Vec2(0.5f, 0));
                sp->setPosition(0, -90);
                sp->setScale(kIconScale);
            }
        }
        if (i == 0) {
            node->setPosition(mainPosition);
        } else {
            // Song 1 stands level with the main song, song 2 one kFurtherPitch above it, and so
            // on.
            node->setPosition(mainPosition + engine::Vec2(side, (i - 1) * kFurtherPitch));
            node->setScale(kFurtherScale);
        }

        bool normal = false;
        bool glow = false;
        // A finished predecessor opens the way to this song when either of the two is unlocked; a
        // locked song then shows its unlock buttons. The glow marks such a locked song, for
        // further songs with the added demand that the main song is complete. Without a finished
        // predecessor, just an unlocked song is shown bright. Example: after an unlocked and
        // finished main song, a locked song 1 is bright and glows, while a locked song 2 behind an
        // unfinished song 1 is dark.
        if (prevComplete && (unlocked || prevUnlocked)) {
            normal = true;
            glow = !unlocked && (i == 0 || mainComplete);
        } else if (!prevComplete) {
            normal = unlocked;
        }
        if (normal) {
            if (complete) {
                if (engine::Node* rating = node->getChildByName(kRating)) rating->setVisible(true);
            }
            if (glow) {
                engine::Sprite* light = addPicture(container, "story/gs_pic_4.png", "", node->getPosition(), kGlowZ);
                // The glow is a child of the container, not of the song node, so the node's scale
                // has to be multiplied in by hand.
                light->setScale(node->getScaleX() * (i == 0 ? kMainGlowScale : kFurtherGlowScale));
                light->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, kGlowDegreesPerSecond)));
            }
        } else {
            // addStoryNode created the texts and buttons from the unlock state alone. A dark song
            // hides them here, so it cannot be bought or started out of turn from this list.
            if (engine::Node* sp = node->getChildByName(kSongPicture)) sp->setColor(kDark);
            for (const char* name : {kSongName, kVideoBtn, kMoneyBtn, kStartBtn}) hide(node, name);
            xal_SetSpritePicture(node->getChildByName(kBottom), "story/gs_pic_5_19.png");
        }

        // The main song's path leads on to the next chapter, so it depends on the main song
        // itself. A further song's path leads back to the song before it, so it depends on that
        // song.
        const bool lit = i == 0 ? (unlocked && complete) : (prevUnlocked && prevComplete);
        engine::Sprite* path = xal_CreateSprite(gd->getRealPath(lit ? "story/gs_pic_3_1.png" : "story/gs_pic_3_2.png"));
        path->setName(lit ? "mStoryPathLit" : "mStoryPathDim");
        // Cancels the scale the path inherits from its node: in a node scaled to 0.5 the path gets
        // 2 and is drawn at its own size.
        path->setScale(1 / node->getScaleX());
        if (i == 0) {
            path->setPosition(0, kLitPathUp);
            if (lastRow) path->setVisible(false);
        } else if (i == 1) {
            // Laid on its side and shifted back by half the side offset towards the main song. The
            // minus sign makes this work for rows on either side.
            path->setRotation(90);
            path->setPosition(-side / 2, 0);
        } else {
            path->setPosition(0, kFurtherPathDown);
        }
        node->addChild(path, kPathZ);

        // Just the main song's state is handed to the next chapter; unfinished further songs do
        // not hold it back.
        if (i == 0) {
            carriedUnlocked = unlocked;
            carriedComplete = complete;
            mainComplete = complete;
        }
        prevUnlocked = unlocked;
        prevComplete = complete;
    }
}

// Builds a song's picture, name, rating and buttons around its own origin; addRowNodes then
// places, scales and darkens it. A song the table does not have still gets a node with an empty
// name, but no button.
engine::Node* StoryLayer::addStoryNode(std::string picture, std::string base, int songId, bool unlocked,
                                       int price) {
    GameData* gd = GameData::getInstance();
    SongModel* song = gd->getSongByID(songId);
    engine::Node* node = engine::Node::create();

    engine::Sprite* sp = xal_CreateSprite(gd->getRealPath(picture));
    sp->setName(kSongPicture);
    sp->setTag(songId);
    node->addChild(sp);

    engine::Label* name = addText(nullptr, song ? song->getSongName() : "", storypage::kBadComic, 46,
                                  engine::Vec2(0, 90), engine::Color3B::WHITE, kNodeOutline, 4, 4);
    name->setName(kSongName);
    const float nameWidth = name->getContentSize().width;
    // Long names are shrunk to the limit: a width of 250 gets a scale of 0.8. Shorter names keep
    // their size.
    if (nameWidth > kNameWidthLimit) name->setScale(kNameWidthLimit / nameWidth);
    node->addChild(name, 10);

    // Shows the better of the story and free play ratings. The picture stays hidden until
    // addRowNodes finds the song complete.
    const int grade = song ? std::max(song->getSongStoryRating(), song->getSongRating()) : 0;
    engine::Sprite* rating = addPicture(node, storypage::gradePicture(grade), kRating, engine::Vec2(-100, -40));
    rating->setVisible(false);

    // A song missing from the song table has nothing to unlock or start.
    if (song && !unlocked) {
        const int amount = std::abs(price);
        // The sign of the price selects the buttons. A price of 0 offers the video alone, 500
        // offers video and coins side by side, and -500 offers coins alone. The amount charged is
        // 500 in both coin cases, since abs removed the sign.
        if (price >= 0) {
            const bool alone = price == 0;
            MySprite* video = addButton(node, alone ? "story/gs_bt_5.png" : "story/gs_bt_6_2.png", kVideoBtn,
                                        alone ? engine::Vec2(0, -95) : engine::Vec2(65, -110),
                                        [this, songId](engine::Ref*) { onVideoUnlockBtn(songId); });
            addPicture(video, "story/gs_bt_5_2.png", "", centreOf(video) + (alone ? engine::Vec2() : engine::Vec2(-5, 5)));
        }
        if (price != 0) {
            const bool alone = price < 0;
            MySprite* money = addButton(node, alone ? "story/gs_bt_4.png" : "story/gs_bt_6_1.png", kMoneyBtn,
                                        alone ? engine::Vec2(0, -105) : engine::Vec2(-45, -105),
                                        [this, songId, amount](engine::Ref*) { onMoneyUnlockBtn(songId, amount); });
            addPicture(money, "story/gs_bt_4_2.png", "mBuyLableSp", centreOf(money) + engine::Vec2(-40, 0));
            engine::Label* label = addText(money, std::to_string(amount), storypage::kBadComic, 34,
                                           centreOf(money) + (alone ? engine::Vec2(35, 3) : engine::Vec2(25, 0)),
                                           engine::Color3B::WHITE, kNodeOutline, 3, 4);
            label->setName("mBuyLabel");
        }
    }
    if (song && unlocked) {
        MySprite* start = nullptr;
        start = addButton(node, "story/gs_bt_3.png", kStartBtn, engine::Vec2(0, -105),
                          [this, songId](engine::Ref* sender) { onStartBtn(dynamic_cast<engine::Node*>(sender), songId); });
        engine::Label* title = gd->onLabelStr("start", storypage::kBadComic, 34, engine::Color3B::WHITE, centreOf(start));
        title->setName(kStartTitle);
        title->enableOutline(kNodeOutline, 4);
        title->setAdditionalKerning(4);
        start->addChild(title);
        // The flag is cleared as the guide is shown, so a later rebuild of the list does not put
        // it up again.
        if (songId == kGuideSongId && gd->getGuideModSong()) {
            gd->setGuideModSong(false);
            addGFGuide();
            gd->addJianTouAnimation(start, engine::Vec2(0, 0));
        }
    }

    engine::Sprite* bottom = xal_CreateSprite(base);
    bottom->setName(kBottom);
    const float width = bottom->getContentSize().width;
    // Narrow bottoms are widened to the minimum: a width of 124 gets a scale of 2. The test for a
    // width above 0 keeps the division valid.
    if (width > 0 && width < kBottomMinWidth) bottom->setScale(kBottomMinWidth / width);
    node->addChild(bottom, -1);
    return node;
}

// The guide hangs on the layer, not in the scroll view, so it stays in place while the list
// scrolls or is rebuilt. It is removed by name first, so there is one at most; onStartBtn takes it
// away.
void StoryLayer::addGFGuide() {
    GameData* gd = GameData::getInstance();
    const engine::Size win = storypage::winSize();
    removeChildByName(kGuide);
    engine::Sprite* partner =
        addPicture(this, "home/dialogue/gf_happy.png", kGuide, engine::Vec2(win.width * 0.25f, win.height * 0.75f), kGuideZ);
    engine::Sprite* bubble =
        addPicture(partner, "home/dialogue/AirBubbles/Normal_left1.png", "AirBubbles", engine::Vec2(70, 100));
    bubble->setAnchorPoint(engine::Vec2(0, 1));
    engine::Label* text = gd->onLabelStr("storymode_guidetext", storypage::kBadComic, 43, engine::Color3B::BLACK,
                                         centreOf(bubble) + engine::Vec2(10, -30));
    text->setDimensions(580, 0);
    text->setAlignment(engine::TextHAlignment::LEFT);
    bubble->addChild(text, 2);
}

// Returns true when the tap must be ignored. Despite its name it also changes state: the first
// call closes the guard for kTapGuardSeconds and returns false. Video, coin and start buttons
// share it, so two quick taps on different buttons count as one.
bool StoryLayer::getTouchBtn() {
    if (m_touchGuard) return true;
    m_touchGuard = true;
    scheduleOnce([this](float) { m_touchGuard = false; }, kTapGuardSeconds, kTapGuardKey);
    return false;
}

// Either record is enough: the song's own story flag or the lock flag in its story row. A song in
// no row, or one whose row has no flag for it, counts as locked unless its own flag says
// otherwise.
bool StoryLayer::isStorySongUnlocked(int songId) const {
    GameData* gd = GameData::getInstance();
    if (SongModel* song = gd->getSongByID(songId)) {
        if (song->getSongStoryIsUnlock() == 0) return true;
    }
    StoryModel* row = gd->getStoryModelSongId(songId);
    if (!row) return false;
    const auto at = std::find(row->StorySongIds.begin(), row->StorySongIds.end(), songId);
    return entryOr(row->StoryUnlocks, static_cast<int>(at - row->StorySongIds.begin()), 1) == 0;
}

// Starts the video, while the unlock itself follows in updateStoryUnlockBtnCallback. The checks
// come before addVideoMc, so a refused tap leaves no video overlay and no poll running.
void StoryLayer::onVideoUnlockBtn(int songId) {
    if (getTouchBtn()) return;
    GameData* gd = GameData::getInstance();
    if (!gd->getSongByID(songId) || isStorySongUnlocked(songId)) {
        engine::log::warn(kTag, "video unlock of story song " + std::to_string(songId) + " refused: " +
                                    (gd->getSongByID(songId) ? "already unlocked" : "no such song"));
        return;
    }
    if (!gd->addVideoMc()) return;
    gd->playEffect(storypage::kClickSound, false);
    m_videoSongId = songId;
    schedule([this](float dt) { updateStoryUnlockBtnCallback(dt); }, storypage::kVideoPollSeconds, kPollKey);
    gd->showVideo("ad_reward_click", "type;placement", "unlockmod;homepage");
}

// Polled until the video has failed or been rewarded; other values mean waiting for the next tick.
// On a reward the poll is stopped and the waiting id cleared before anything is unlocked, so the
// same reward cannot be used twice.
void StoryLayer::updateStoryUnlockBtnCallback(float) {
    GameData* gd = GameData::getInstance();
    const int outcome = gd->getVideoCallbackNum();
    if (outcome == storypage::kVideoFailed) {
        gd->removeVideoMc();
        unschedule(kPollKey);
        m_videoSongId = -1;
        return;
    }
    if (outcome != storypage::kVideoRewarded) return;
    const int songId = m_videoSongId;
    m_videoSongId = -1;
    unschedule(kPollKey);
    gd->removeVideoMc();
    // Checked again because time has passed since the tap: the song may have been unlocked
    // meanwhile, and then nothing is written or started.
    if (isStorySongUnlocked(songId)) return;
    engine::StoreTransaction transaction;
    gd->setStoryModelUnlockForSongId(songId);
    // The song starts and the list is rebuilt just after a successful commit; without one the page
    // keeps its present look.
    if (!transaction.commit()) return;
    onStartBtnCallBacl(songId);
    addStoryScrollView();
}

// price is the positive amount captured when the button was built, the same number its label
// shows. The guard comes first, so a double tap ends before any balance is read.
void StoryLayer::onMoneyUnlockBtn(int songId, int price) {
    if (getTouchBtn()) return;
    GameData* gd = GameData::getInstance();
    // The check of the stored unlock, the price and the unlock are one transaction.
    engine::StoreTransaction transaction;
    // Nothing is charged for a song the player already has or that is not there.
    if (!gd->getSongByID(songId) || isStorySongUnlocked(songId)) {
        engine::log::warn(kTag, "coin unlock of story song " + std::to_string(songId) + " refused: " +
                                    (gd->getSongByID(songId) ? "already unlocked" : "no such song"));
        return;
    }
    // Having exactly the price is enough. With less, the money dialog replaces any earlier one of
    // the same name and nothing is charged.
    if (gd->getCurMoney() < price) {
        if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) {
            scene->removeChildByName("mMoneyDialog");
            if (MoneyDialog* dialog = MoneyDialog::create()) {
                dialog->setName("mMoneyDialog");
                scene->addChild(dialog, kDialogZ);
                dialog->initView("storymode");
            }
        }
        gd->playEffect(storypage::kClickSound, false);
        return;
    }
    // The coins and the unlock are written before the one commit, so they belong to the same
    // transaction. The money display, the start and the rebuilt list come after it.
    gd->setCurMoney(gd->getCurMoney() - price);
    gd->setStoryModelUnlockForSongId(songId);
    if (!transaction.commit()) return;
    gd->setPlayGameStr("money");
    if (getParent()) gd->updateMoney(getParent(), true, 0);
    onStartBtnCallBacl(songId);
    addStoryScrollView();
}

// Clears the guide before starting. The button can be null, because the caller gets it from a
// dynamic cast, so it is tested before its child is removed.
void StoryLayer::onStartBtn(engine::Node* button, int songId) {
    if (getTouchBtn()) return;
    removeChildByName(kGuide);
    if (songId == kGuideSongId && button) button->removeChildByName("mBtnArmature");
    onStartBtnCallBacl(songId);
}

// Common end of all three ways into a story song. It checks no unlock, so callers have to settle
// that first. The mode, song and scenario are set before the curtain call at the end.
void StoryLayer::onStartBtnCallBacl(int songId) {
    GameData* gd = GameData::getInstance();
    gd->setBannerVisible(false, "");
    gd->playEffect(storypage::kSongSound, false);
    gd->setCurModel(kStoryGameMode);
    gd->setCurSong(songId);
    // Reset first, so that a song without a row or without a scenario entry does not keep the
    // scenario of the song played before.
    gd->setCurScenarioModel(0);
    if (StoryModel* row = gd->getStoryModelSongId(songId)) {
        const auto at = std::find(row->StorySongIds.begin(), row->StorySongIds.end(), songId);
        // The position in the row's song list is also the position in its scenario list, which may
        // be shorter; then the scenario stays 0.
        const int i = static_cast<int>(at - row->StorySongIds.begin());
        if (i < static_cast<int>(row->StoryScenarioIds.size())) gd->setCurScenarioModel(row->StoryScenarioIds[i]);
    }
    gd->setPlayGameStr("normal");
    SongModel* song = gd->getSongByID(songId);
    // A song the table does not have is reported by its number: id 12 gives "songId12".
    gd->onClickPlaySong(song ? song->getSongName() : "songId" + std::to_string(songId), "normal");
    storypage::startSongAfterCurtain(this);
}

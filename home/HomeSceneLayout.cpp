// HomeScene: the view build, the tab bar and the pages its tabs host.
#include <array>
#include <cstdlib>

#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "home/HomeScene.h"
#include "home/HomeSceneNames.h"
#include "kit/MySprite.h"
#include "profile/UserDialog.h"
#include "shop/ClothingDialog.h"
#include "shop/ShopDialog.h"
#include "songs/ModLayer.h"
#include "songs/NewStoryLayer.h"
#include "songs/SongLayer.h"
#include "songs/StoryLayer.h"
#include "stats/InformationManager.h"
#include "stats/RankDialog.h"
#include "state/GameData.h"

using namespace home;

namespace {

// Scheduler keys. Unscheduling a key before scheduling it again restarts that delay. kRemovePrefix
// is joined with a page's name, which gives each leaving page a timer of its own.
const char* const kRemoveMoneyKey = "removeMoney";
const char* const kRemovePrefix = "remove";
const char* const kMusicKeeperKey = "initmp3";
const char* const kInitActionKey = "initAction";

const float kSelectedTabScale = 1.25f;
const float kTabTouchExtraHeight = 120;
// The song list's top edge is kSongListTop, or the lower value with the pumpkin, plus half the
// window height beyond this design height. A window 1560 high gives (1560 - 1280) / 2 + 840 = 980,
// or 820 with the pumpkin.
const float kSongListTopDesign = 1280;
const float kSongListTop = 840;
const float kSongListTopWithPumpkin = 680;
const float kSongListBottom = 120;
const float kTabIconLift = 10;
const float kTabIconLiftSelected = 40;
const float kTabCaptionLift = 2;

// The five tabs in the column order of the button offset table: mod, shop, song, wardrobe,
// profile.
struct TabButton {
    const char* button;
    int tab;
    const char* fullOn;
    const char* fullOff;
    const char* reviewIcon;     // empty: no review-mode look
    const char* reviewCaption;  // base name for GameData::getLanguageSpStr
};

// The column order is shared by kFullBarX, the short bar's positions, the columns of
// tabButtonOffset, the indices in kBuildOrder and the bases array in animateTabButtons. Moving a
// row here means moving the same column in all of them.
const std::array<TabButton, 5> kTabButtons = {{
    {kModBtn, HomeScene::kTabMod, "rank/phz_ic_1_1.png", "rank/phz_ic_1_2.png", "song/img_tubiao13.png",
     "language/song_img_zimu12"},
    {kShopBtn, HomeScene::kTabShop, "rank/phz_ic_4_1.png", "rank/phz_ic_4_2.png", "", ""},
    {kSongBtn, HomeScene::kTabSong, "rank/phz_ic_3_1.png", "rank/phz_ic_3_2.png", "song/img_tubiao14.png",
     "language/song_img_zimu13"},
    {kClothingBtn, HomeScene::kTabClothing, "rank/syn_ic_6_1.png", "rank/syn_ic_6_2.png", "song/img_tubiao15.png",
     "language/song_img_zimu11"},
    {kUserBtn, HomeScene::kTabUser, "rank/syn_ic_7_1.png", "rank/syn_ic_7_2.png", "", ""},
}};

// x of each button from the tab bar's centre: full bar, review mode.
const std::array<float, 5> kFullBarX = {-288, -144, 0, 144, 288};
// The last value is a filler, since the profile button is not built for this bar. The shop button
// has a place but is hidden there.
const std::array<float, 5> kReviewBarX = {-242.5f, -144, 0, 242.5f, 0};

// Offset of each button (columns as kTabButtons) for the selected tab (rows song, mod, shop,
// wardrobe, profile).
float tabButtonOffset(int selected, size_t column) {
    // These are shifts from a button's resting x. With the shop selected (row 2), the shop button
    // at -144 moves by 25.5 to -118.5 and the song button at 0 moves to 34, both measured from the
    // bar's centre.
    static const std::array<std::array<float, 5>, 5> rows = {{
        {0, -17, 12.75f, 17, 0},
        {25.5f, 51, 34, 17, 0},
        {0, 25.5f, 34, 17, 0},
        {0, -17, -34, -25.5f, 0},
        {0, -17, -34, -51, -25.5f},
    }};
    int row = 0;
    // Tab constants cannot index the rows directly: shop is 1 and mod is 2, but their rows are 2
    // and 1, and the wardrobe's 5 lies past the table. What is left falls to the profile row.
    switch (selected) {
        case HomeScene::kTabSong: row = 0; break;
        case HomeScene::kTabMod: row = 1; break;
        case HomeScene::kTabShop: row = 2; break;
        case HomeScene::kTabClothing: row = 3; break;
        default: row = 4; break;
    }
    return rows[row][column];
}

// Due only strictly after the stored time and while the free-use flag is unset; at exactly the
// stored second it is still false.
bool freeDiamondsDue() {
    GameData* gd = GameData::getInstance();
    return engine::clock::nowSeconds() > gd->getIsShopDiamondFreeTime() && !gd->getIsShopDiamondFreeUse();
}

// Tap handlers test onIsSwitchScene before they get here, so the check of a tap comes before its
// own block is raised.
void raiseTapBlock() { GameData::getInstance()->onSwitchScene(false, false, 99, HomeScene::kTapBlockSeconds); }

void click() { GameData::getInstance()->playEffect(kClickSound, false); }

// Being a child is not enough to count as shown: the song and mod pages stay in the tree, hidden,
// while another tab is open.
bool visibleChild(engine::Node* parent, const char* name) {
    engine::Node* node = parent->getChildByName(name);
    return node && node->isVisible();
}

// Places a sprite with anchor (0.5, 0) at x, stretched in x to the window when narrower.
void stretchToWindow(engine::Node* node, float windowWidth) {
    // Only x is scaled, so the height stays as drawn. A picture 800 wide in a window of 1000 gets
    // a scale of 1.25; the test for zero width avoids a division by zero.
    const float width = node->getContentSize().width;
    if (width > 0 && width < windowWidth) node->setScaleX(windowWidth / width);
}

}  // namespace

int HomeScene::tabIndexOf(const std::string& name) {
    if (name == "song") return kTabSong;
    if (name == "shop") return kTabShop;
    if (name == "mod") return kTabMod;
    if (name == "user") return kTabUser;
    if (name == "clothing") return kTabClothing;
    // With -1 no entry of kTabButtons matches, so onMyBtnSp leaves every tab button unselected, as
    // it does for "rank".
    return -1;
}

// Reads without writing the corrected value back. The methods that open a tab call it first and
// store the new tab last, so in between it still names the tab being left.
int HomeScene::currentTab() const {
    const int index = GameData::getInstance()->getHomeSceneTabIndex();
    if (index == kTabUserAlias) return kTabUser;
    if (index < kTabSong || index > kTabClothing) return kTabSong;
    return index;
}

// Null until buildTabBar has run, so callers check the result.
engine::Node* HomeScene::tabBar() const { return getChildByName(kTabBar); }

// ---- The view build ------------------------------------------------------------------------

void HomeScene::initView() {
    // onEnter schedules this on each entry, but the nodes, timers and pages below must be set up
    // only once per scene.
    if (m_viewBuilt) return;
    m_viewBuilt = true;
    GameData* gd = GameData::getInstance();
    // An index outside 0 to 5 is repaired in the store itself. The alias 3 lies inside the range
    // and is left for currentTab to translate.
    const int stored = gd->getHomeSceneTabIndex();
    if (stored < kTabSong || stored > kTabClothing) {
        engine::log::warn(kTag, "stored tab index " + std::to_string(stored) + " out of range; song tab");
        gd->setHomeSceneTabIndex(kTabSong);
    }

    gd->audioReset();
    // Chosen once per scene and read by the layout, the tab animation and the wardrobe tap.
    // Changing it after the bar is built would leave the buttons at the other bar's positions.
    fullBar = !gd->isHotOpenHide();
    gd->setPlayGamePageStr("homepage");
    gd->setBannerVisible(false, "");
    // The menu music is started only when no track number is set; otherwise the current one is
    // left alone.
    if (gd->getBgmNum() == -1) {
        gd->play2d(kMenuMusic, true, 1.0f);
        gd->setBgmNum(kMenuMusicId);
    }
    schedule([this](float dt) { initmp3(dt); }, kMusicKeeperInterval, kMusicKeeperKey);

    buildBackground();
    // Recorded before any page is opened, because addSongLayer compares these ids with the current
    // choice and calls initAction again when they differ.
    shownHeroId = gd->getCurUseHero();
    shownPartnerId = gd->getCurUseGF();
    // The characters are built from a scheduled callback, not inside this call, so they come after
    // the rest of the view.
    scheduleOnce([this](float) { initAction(nullptr); }, 0.0f, kInitActionKey);

    gd->addMoneyBtn(this, "homepage", true);
    buildSideButtons();
    buildTabBar();

    // The first call creates the icons of all the buttons on the bar, and the last one sets the
    // state that remains: the shop button is opaque and the buttons that belong to the song tab
    // are hidden until another call selects a tab.
    onMyBtnSp("song");
    onMyBtnSp("mod");
    onMyBtnSp("clothing");
    if (fullBar) {
        onMyBtnSp("rank");
        onMyBtnSp("user");
    }
    onMyBtnSp("shop");

    // Comes last because opening a page needs the background, the currency bar and the tab bar in
    // place.
    routeEntry();
}

// The decorations are children of the background and not of the scene, so they travel with it when
// doLastIndexCharge slides it out and bringBack returns it.
void HomeScene::buildBackground() {
    GameData* gd = GameData::getInstance();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Sprite* bg = xal_CreateSprite("song/BJ1.jpg");
    bg->setName(kBackground);
    bg->setPosition(win.width / 2, win.height / 2);
    addChild(bg, 0);
    const engine::Size size = bg->getContentSize();

    engine::Sprite* left = xal_CreateSprite("song/syn_pic_1.png");
    left->setName("bg1");
    left->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    left->setPosition(180, size.height);
    bg->addChild(left);

    engine::Sprite* right = xal_CreateSprite("song/syn_pic_1.png");
    right->setName("bg2");
    // The same picture serves both sides; a negative x scale mirrors it for the right one.
    right->setScale(-1, 1);
    right->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    right->setPosition(win.width + right->getContentSize().width / 2, size.height);
    bg->addChild(right);

    if (!gd->getShutDownPumpkin()) {
        engine::Sprite* backdrop = xal_CreateSprite("Pumpkin/wsj_sy_bg_1.png");
        backdrop->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
        // With its anchor at the top centre, the backdrop hangs from the upper edge of the
        // background whatever its own height is.
        backdrop->setPosition(size.width / 2, size.height);
        stretchToWindow(backdrop, win.width);
        bg->addChild(backdrop);
    }
}

void HomeScene::buildTabBar() {
    GameData* gd = GameData::getInstance();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // Lifts the bar off the bottom of the window. addSongLayer adds the same height to the list's
    // lower edge, so the list stays clear of the raised bar.
    const float bottom = static_cast<float>(gd->getBottomDropHeight());

    engine::Sprite* glow = xal_CreateSprite("song/img_xiaoguo3.png");
    glow->setName("mBtnDiGuang");
    glow->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    glow->setPosition(win.width / 2, 60);
    stretchToWindow(glow, win.width);
    addChild(glow, 101);

    engine::Sprite* bar = xal_CreateSprite(gd->getRealPath(fullBar ? "rank/phz_bg_5.png" : "song/img_dikuang5.png"));
    bar->setName(kTabBar);
    bar->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    bar->setPosition(win.width / 2, bottom);
    addChild(bar, 100);
    const float barWidth = bar->getContentSize().width;
    // When the full bar's picture is narrower than the window, a stretched strip fills the sides.
    // It is a child of the bar, so its x is measured from the bar's left edge, and the buttons,
    // added at order 10, lie above it.
    if (fullBar && barWidth < win.width) {
        engine::Sprite* strip = xal_CreateSprite("song/img_dikuang5.png");
        strip->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        strip->setPosition(barWidth / 2, 0);
        stretchToWindow(strip, win.width);
        bar->addChild(strip);
    }

    // Built in the order song, wardrobe, shop, profile, mod.
    static const std::array<size_t, 5> kBuildOrder = {2, 3, 1, 4, 0};
    for (size_t column : kBuildOrder) {
        const TabButton& entry = kTabButtons[column];
        // The profile button exists only on the full bar; later lookups by name return null on the
        // short one and skip it.
        if (entry.tab == kTabUser && !fullBar) continue;
        const bool wideHighlight = fullBar || entry.tab == kTabShop || entry.tab == kTabUser;
        const std::string picture = wideHighlight ? "rank/phz_bg_6.png" : "song/img_xiaoguo2.png";
        // Only the song, mod and wardrobe pictures go through getRealPath; the shop and profile
        // buttons use their path as written.
        const bool resolved = entry.tab == kTabSong || entry.tab == kTabMod || entry.tab == kTabClothing;
        MySpriteCallback tap;
        // The mod handler is the one that needs the sender, because it removes the guide arrow
        // from the tapped button. The default case is the profile tab, the only one left.
        switch (entry.tab) {
            case kTabSong: tap = [this](engine::Ref*) { onSongTabBtn(); }; break;
            case kTabMod: tap = [this](engine::Ref* sender) { onModBtn(sender); }; break;
            case kTabShop: tap = [this](engine::Ref*) { onShopTabBtn(); }; break;
            case kTabClothing: tap = [this](engine::Ref*) { onClothingTabBtn(); }; break;
            default: tap = [this](engine::Ref*) { onUserBtnCallback(); }; break;
        }
        // No click effect is attached here. Handlers call click() themselves once their checks
        // have passed, so a tap they ignore does not reach that call.
        MySprite* button = xal_CreateMySprite(resolved ? gd->getRealPath(picture) : picture, tap, kClickEffectNone);
        button->setName(entry.button);
        button->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        // On a full bar 720 wide the profile button lands at 360 + 288 = 648 and the mod button at
        // 360 - 288 = 72.
        const engine::Vec2 base(barWidth / 2 + (fullBar ? kFullBarX[column] : kReviewBarX[column]), 0);
        button->setPosition(base);
        if (fullBar) {
            const engine::Size size = button->getContentSize();
            // The touch area is 120 taller than the picture, since the lifted and enlarged icon
            // can reach above it.
            button->setTouchAreaSize(engine::Size(size.width, size.height + kTabTouchExtraHeight));
        }
        bar->addChild(button, 10);
        // The resting place is kept because animateTabButtons adds its shifts to it. Starting from
        // the button's current position would add up the shifts of earlier selections.
        switch (entry.tab) {
            case kTabSong: songTabPos = base; break;
            case kTabMod: modTabPos = base; break;
            case kTabShop: shopTabPos = base; break;
            case kTabClothing: clothingTabPos = base; break;
            default: userTabPos = base; break;
        }

        if (entry.tab == kTabShop) {
            // The short bar hides the shop button, and onClothingTabBtn opens the shop from the
            // wardrobe button instead.
            if (!fullBar) button->setVisible(false);
            engine::Sprite* red = xal_CreateSprite(kRedDotPicture);
            red->setName(kShopRed);
            red->setPosition(home::centreOf(button) + engine::Vec2(45, 65));
            button->addChild(red, 10);
            // Called directly once the dot is attached; the "refreshShopFreeRed" notification runs
            // the same handler later.
            refreshShopFreeRed(nullptr);
        } else if (entry.tab == kTabUser) {
            InformationManager* info = InformationManager::getInstance();
            // The dot is created only if there is something new when the bar is built, and it
            // starts hidden. Code that looks up kUserRed must therefore expect null.
            if (info->getCurRedAchievementNum() > 0 || info->getCurRedGalleryNum() > 0) {
                engine::Sprite* red = xal_CreateSprite(kRedDotPicture);
                red->setName(kUserRed);
                red->setPosition(home::centreOf(button) + engine::Vec2(35, 75));
                red->setVisible(false);
                button->addChild(red, 10);
            }
        } else if (entry.tab == kTabMod && gd->getGuideModBtn()) {
            // The flag is cleared as it is used, so the hint appears for one build of the bar.
            // onModBtn takes the arrow away on a tap.
            gd->setGuideModBtn(false);
            gd->addJianTouAnimation(button, engine::Vec2(0, 30));
        }
    }
}

// ---- Tab state -----------------------------------------------------------------------------

void HomeScene::onMyBtnSp(std::string name) {
    // Sets the look for the named tab without opening its page or storing its index. Callers that
    // open a tab must run it before they store the new index, because both the profile removal and
    // the currency bar depend on the tab being left.
    GameData* gd = GameData::getInstance();
    const bool review = gd->isHotOpenHide();

    if (name != "user") {
        // takeAwayPagesFor has no entry for the profile page, so leaving it is handled here. It
        // slides out to the right if it was the current tab and is otherwise removed at once.
        doLastIndexCharge(kTabUser, kUserDialog, false, +1, false, false);
    } else {
        // Drops an earlier profile page that may still be sliding out, so that two children never
        // share the name.
        removeChildByName(kUserDialog);
    }

    if (engine::Node* bar = getChildByName(kCurrencyBar)) {
        if (name != "rank" && name != "user") {
            // Song, shop and mod have indices 0 to 2. From those the currency bar stays up for the
            // length of the slide instead of vanishing as it starts.
            bar->setVisible(true);
        } else if (currentTab() <= kTabMod) {
            unschedule(kRemoveMoneyKey);
            scheduleOnce(
                [this](float) {
                    if (engine::Node* moneyBar = getChildByName(kCurrencyBar)) {
                        // The tab is read again when the timer fires. After a move to the profile
                        // it is 4 and the bar is hidden; for "rank", or after a quick return to
                        // the song tab, the index is 0 and the bar stays.
                        moneyBar->setVisible(currentTab() <= kTabMod);
                    }
                },
                kPageSlideSeconds, kRemoveMoneyKey);
        } else {
            // From the wardrobe or the profile there is no delay to wait for, so the bar is hidden
            // at once.
            bar->setVisible(false);
        }
    }

    const bool song = name == "song";
    const int started = gd->getStartGameNum();
    auto show = [this](const char* node, bool visible) {
        if (engine::Node* found = getChildByName(node)) found->setVisible(visible);
    };
    // These buttons belong to the song tab, so each condition starts with it. With three songs
    // started the battle pass shows, the daily challenge shows if its flag is also set, and the
    // boss waits for the fifth.
    show(kRankBtn, song);
    show(kChristmasBtn, song);
    show(kBattlePassBtn, song && started >= kBattlePassSongs);
    show(kBossBg, song && started >= kBossSongs);
    show(kDailyBtn, song && gd->getIsFirstOpenPassPort() && started >= kDailyChallengeSongs);
    show(kSignInBtn, song && gd->getNewCurSignInDay() < kSignInDays);
    // Has to follow the block above, since it overrides what that has just made visible. The rank
    // and Christmas buttons are not affected.
    if (review) {
        for (const char* hidden : {kBattlePassBtn, kBossBg, kDailyBtn, kSignInBtn}) show(hidden, false);
    }

    engine::Node* bar = tabBar();
    // Everything above also works without a tab bar; only the button states below need one.
    if (!bar) return;
    const int selectedTab = tabIndexOf(name);
    for (const TabButton& entry : kTabButtons) {
        engine::Node* button = bar->getChildByName(entry.button);
        if (!button) continue;
        const bool selected = entry.tab == selectedTab;
        // The button's own picture is the highlight. Unselected buttons are made transparent, not
        // invisible, because they still carry the icon and take taps.
        button->setOpacity(selected ? 255 : 0);
        if (entry.tab == kTabUser && !fullBar) continue;
        // The shop and profile rows have no icon for the short bar, so they use the full bar's
        // pictures even there.
        const bool reviewLook = !fullBar && entry.reviewIcon[0] != '\0';
        engine::Node* icon = button->getChildByName(kTabIcon);
        // Icons are created on the first call that meets the button and reused afterwards; later
        // calls only move them or swap their picture.
        if (!icon) {
            const std::string picture = reviewLook ? entry.reviewIcon : (selected ? entry.fullOn : entry.fullOff);
            icon = xal_CreateSprite(picture);
            icon->setName(kTabIcon);
            icon->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
            button->addChild(icon);
        }
        const float width = button->getContentSize().width;
        if (reviewLook) {
            // In this look the icon keeps one picture in both states. Selection is shown by
            // raising it from 10 to 40, which makes room for the caption beneath.
            icon->setPosition(width / 2, selected ? kTabIconLiftSelected : kTabIconLift);
            engine::Node* caption = button->getChildByName(kTabCaption);
            if (!caption) {
                caption = xal_CreateSprite(gd->getLanguageSpStr(entry.reviewCaption));
                caption->setName(kTabCaption);
                caption->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
                caption->setPosition(width / 2, kTabCaptionLift);
                button->addChild(caption);
            }
            caption->setVisible(selected);
        } else {
            icon->setPosition(width / 2, kTabIconLift);
            // Also runs right after creation, so a new icon and a reused one end up with the
            // picture for their current state.
            swapPicture(icon, selected ? entry.fullOn : entry.fullOff);
        }
    }
}

// ---- Showing a tab -------------------------------------------------------------------------

void HomeScene::animateTabButtons(int selected) {
    // The offset table is made for the spacing of the full bar, so the buttons of the short one
    // stay at rest.
    if (!fullBar) return;
    engine::Node* bar = tabBar();
    if (!bar) return;
    // Listed in the column order of kTabButtons; the index below is used for both.
    const std::array<engine::Vec2, 5> bases = {modTabPos, shopTabPos, songTabPos, clothingTabPos, userTabPos};
    for (size_t column = 0; column < kTabButtons.size(); ++column) {
        engine::Node* button = bar->getChildByName(kTabButtons[column].button);
        if (!button) continue;
        // Stops a move still running from a previous tap, which would otherwise compete with the
        // new one for position and scale.
        button->stopAllActions();
        const float scale = kTabButtons[column].tab == selected ? kSelectedTabScale : 1.0f;
        // With the profile selected, the wardrobe button goes to 144 - 51 = 93 and the profile
        // button to 288 - 25.5 = 262.5 from the bar's centre.
        const engine::Vec2 target(bases[column].x + tabButtonOffset(selected, column), 0);
        button->runAction(circleOut(engine::Spawn::create(engine::ScaleTo::create(kTabButtonSeconds, scale),
                                                          engine::MoveTo::create(kTabButtonSeconds, target))));
    }
}

void HomeScene::slideIn(engine::Node* page, float start, bool slide) {
    if (!page) return;
    page->stopAllActions();
    const float y = page->getPosition().y;
    if (!slide) {
        // Puts the page in its final place at once, which also completes a slide that
        // stopAllActions has just cut short.
        page->setPosition(0, y);
        return;
    }
    // Only x is animated, from one window width to the left or right; y keeps the value the page
    // already had.
    page->setPosition(start, y);
    page->runAction(circleOut(engine::MoveTo::create(kPageSlideSeconds, engine::Vec2(0, y))));
}

void HomeScene::bringBack(engine::Node* node, float start, float centreX) {
    if (!node) return;
    node->stopAllActions();
    const float half = node->getContentSize().width / 2;
    const float y = node->getPosition().y;
    // Pages start at their left edge, but these nodes are placed by their centre, so half the
    // width is added to start fully outside. For a node 1000 wide and a start of 720 that is 1220,
    // and for -720 it is -1220.
    node->setPosition(start > 0 ? start + half : start - half, y);
    node->runAction(circleOut(engine::MoveTo::create(kPageSlideSeconds, engine::Vec2(centreX, y))));
}

void HomeScene::takeAwayPagesFor(int tab) {
    // Must run while the stored index still names the tab being left: doLastIndexCharge animates
    // only that one and takes the others off at once. Song and mod pages are hidden for reuse,
    // while shop and wardrobe pages are removed and made anew. Each direction is opposite to the
    // side the new page enters from.
    switch (tab) {
        case kTabSong:
            doLastIndexCharge(kTabClothing, kClothingLayer, false, +1, false, false);
            doLastIndexCharge(kTabMod, kModLayer, true, -1, false, false);
            doLastIndexCharge(kTabShop, kShopLayer, false, -1, false, false);
            break;
        case kTabMod:
            // The background belongs to the song page, so it moves out only in the calls that take
            // that page away.
            doLastIndexCharge(kTabSong, kSongLayer, true, +1, true, false);
            doLastIndexCharge(kTabClothing, kClothingLayer, false, +1, false, false);
            doLastIndexCharge(kTabShop, kShopLayer, false, +1, false, false);
            break;
        case kTabShop:
            doLastIndexCharge(kTabSong, kSongLayer, true, +1, true, false);
            doLastIndexCharge(kTabMod, kModLayer, true, -1, false, false);
            doLastIndexCharge(kTabClothing, kClothingLayer, false, +1, false, false);
            break;
        case kTabClothing:
            doLastIndexCharge(kTabSong, kSongLayer, true, -1, true, false);
            doLastIndexCharge(kTabMod, kModLayer, true, -1, false, false);
            doLastIndexCharge(kTabShop, kShopLayer, false, -1, false, false);
            break;
        default:
            // The profile page enters from the right, so whatever was open leaves to the left, and
            // here the currency bar goes with it.
            doLastIndexCharge(kTabSong, kSongLayer, true, -1, true, true);
            doLastIndexCharge(kTabShop, kShopLayer, false, -1, false, true);
            doLastIndexCharge(kTabMod, kModLayer, true, -1, false, true);
            doLastIndexCharge(kTabClothing, kClothingLayer, false, -1, false, true);
            break;
    }
}

void HomeScene::addSongLayer() {
    // Returns before anything is touched, so a full layout without its bar keeps its page and
    // stored tab.
    if (fullBar && !tabBar()) return;
    GameData* gd = GameData::getInstance();
    // Taken before the stored index changes; the side to enter from, the need for a slide and the
    // return of the currency bar all follow from it.
    const int current = currentTab();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // The page comes from the left when the player leaves the wardrobe or the profile, and from
    // the right otherwise, against the direction in which the old page moves out.
    const float start = (current == kTabUser || current == kTabClothing) ? -win.width : win.width;

    // The choice of characters may have changed since they were last built, so they are rebuilt
    // only if an id differs.
    if (shownHeroId != gd->getCurUseHero() || shownPartnerId != gd->getCurUseGF()) initAction(nullptr);
    gd->updatePicture(engine::Director::getInstance()->getRunningScene());
    animateTabButtons(kTabSong);
    onMyBtnSp("song");
    takeAwayPagesFor(kTabSong);

    const bool slide = current != kTabSong;
    // The song page is kept hidden between visits, so it is normally found here and only needs its
    // place, order and visibility back.
    if (engine::Node* page = getChildByName(kSongLayer)) {
        slideIn(page, start, slide);
        // doPageAnim lowered the order to 0 when the page left, so it has to be raised again.
        page->setLocalZOrder(kPageZOrder);
        page->setVisible(true);
    } else {
        auto* songs = new SongLayer();
        songs->init();
        // After autorelease the scene's child list is what keeps the page alive, so it must be
        // added before this call chain ends.
        songs->autorelease();
        songs->setName(kSongLayer);
        addChild(songs, kPageZOrder);
        const float top = (win.height - kSongListTopDesign) / 2 +
                          (gd->getShutDownPumpkin() ? kSongListTop : kSongListTopWithPumpkin);
        songs->initView(true, top, gd->getBottomDropHeight() + kSongListBottom);
        slideIn(songs, start, slide);
    }
    // Leaving the song tab slid the background out, so it returns only on a real change of tab.
    // Reopening the current tab leaves it where it is.
    if (slide) {
        if (engine::Node* bg = getChildByName(kBackground)) {
            bg->setLocalZOrder(kPageZOrder);
            bringBack(bg, start, win.width / 2);
        }
    }
    // Only the move to the profile slides the currency bar out, so only the way back from there
    // has to fetch it.
    if (current == kTabUser) bringBack(getChildByName(kCurrencyBar), start, getContentSize().width / 2);
    // Stored last, because onMyBtnSp and takeAwayPagesFor above decide by the previous tab.
    gd->setHomeSceneTabIndex(kTabSong);
}

void HomeScene::addModLayer() {
    if (fullBar && !tabBar()) return;
    GameData* gd = GameData::getInstance();
    const int current = currentTab();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // The mod tab is the leftmost one, so its page enters from the left whichever tab was open.
    const float start = -win.width;

    gd->updatePicture(engine::Director::getInstance()->getRunningScene());
    onMyBtnSp("mod");
    animateTabButtons(kTabMod);
    takeAwayPagesFor(kTabMod);

    const bool slide = current != kTabMod;
    // Whichever of the three page types was built first is kept under this one name and reused, so
    // the choice below is made once per scene.
    if (engine::Node* existing = getChildByName(kModLayer)) {
        if (slide) {
            existing->setLocalZOrder(kPageZOrder);
            slideIn(existing, start, true);
        }
        existing->setVisible(true);
        // The name does not tell the type, hence the cast. Only the NewStoryLayer page is scrolled
        // to its target, and this also happens when the tab is already open.
        if (auto* weekly = dynamic_cast<NewStoryLayer*>(existing)) weekly->scrollToAim();
    } else {
        engine::Node* page = nullptr;
        // The open list wins over the story model, but only while isHotOpenHide is false; a story
        // model of 1 comes next, and ModLayer takes the remaining cases.
        if (gd->getIsOpenList() && !gd->isHotOpenHide()) {
            auto* weekly = new NewStoryLayer();
            weekly->init();
            weekly->autorelease();
            page = weekly;
            weekly->setName(kModLayer);
            addChild(weekly, kPageZOrder);
            weekly->initView();
        } else if (gd->getStoryModel() == 1) {
            auto* story = new StoryLayer();
            story->init();
            story->autorelease();
            page = story;
            story->setName(kModLayer);
            addChild(story, kPageZOrder);
            story->initView();
        } else {
            auto* mods = new ModLayer();
            mods->init();
            mods->autorelease();
            page = mods;
            mods->setName(kModLayer);
            addChild(mods, kPageZOrder);
            mods->initView();
        }
        page->setLocalZOrder(kPageZOrder);
        slideIn(page, start, slide);
    }
    if (current == kTabUser) bringBack(getChildByName(kCurrencyBar), start, getContentSize().width / 2);
    gd->setHomeSceneTabIndex(kTabMod);
}

void HomeScene::addShopLayer(int page) {
    if (fullBar && !tabBar()) return;
    GameData* gd = GameData::getInstance();
    const int current = currentTab();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // Coming from the mod tab, its left neighbour, the shop enters from the right; from the tabs
    // on its other side it enters from the left.
    const bool fromLeft = current == kTabSong || current == kTabUser || current == kTabClothing;
    const float start = fromLeft ? -win.width : win.width;

    gd->updatePicture(engine::Director::getInstance()->getRunningScene());
    animateTabButtons(kTabShop);
    onMyBtnSp("shop");
    takeAwayPagesFor(kTabShop);

    // The shop is rebuilt on each opening, so that initView can apply the requested page. An old
    // copy still sliding out is dropped first to keep the name unique.
    removeChildByName(kShopLayer);
    ShopDialog* shop = ShopDialog::create();
    if (shop) {
        shop->setName(kShopLayer);
        addChild(shop, kPageZOrder);
        shop->initView(page);
        shop->setLocalZOrder(kPageZOrder);
        // If the shop was already the current tab, the new copy is placed at x 0 without a slide.
        slideIn(shop, start, current != kTabShop);
    } else {
        engine::log::warn(kTag, "shop page could not be made");
    }
    if (current == kTabUser) bringBack(getChildByName(kCurrencyBar), start, getContentSize().width / 2);
    gd->setHomeSceneTabIndex(kTabShop);
}

void HomeScene::addClothingLayer() {
    if (fullBar && !tabBar()) return;
    GameData* gd = GameData::getInstance();
    const int current = currentTab();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // Only the profile lies to the right of the wardrobe, so that is the one tab from which the
    // page enters from the left.
    const float start = current == kTabUser ? -win.width : win.width;

    gd->updatePicture(engine::Director::getInstance()->getRunningScene());
    animateTabButtons(kTabClothing);
    onMyBtnSp("clothing");
    takeAwayPagesFor(kTabClothing);

    // Removed and made again like the shop page, including a copy whose delayed removal has not
    // run yet.
    removeChildByName(kClothingLayer);
    ClothingDialog* wardrobe = ClothingDialog::create();
    if (wardrobe) {
        wardrobe->setName(kClothingLayer);
        addChild(wardrobe, kPageZOrder);
        wardrobe->initView();
        wardrobe->setLocalZOrder(kPageZOrder);
        slideIn(wardrobe, start, current != kTabClothing);
    } else {
        engine::log::warn(kTag, "wardrobe page could not be made");
    }
    if (current == kTabUser) bringBack(getChildByName(kCurrencyBar), start, getContentSize().width / 2);
    gd->setHomeSceneTabIndex(kTabClothing);
}

void HomeScene::onUserBtnCallback() {
    GameData* gd = GameData::getInstance();
    // The profile page is never kept hidden, so its mere presence means that it is open or still
    // sliding out; a tap in that time is ignored.
    if (gd->onIsSwitchScene() || getChildByName(kUserDialog)) return;
    if (fullBar && !tabBar()) return;
    click();
    const int current = currentTab();
    const engine::Size win = engine::Director::getInstance()->getWinSize();

    onMyBtnSp("user");
    animateTabButtons(kTabUser);
    raiseTapBlock();
    takeAwayPagesFor(kTabUser);

    UserDialog* profile = UserDialog::create();
    if (profile) {
        profile->setName(kUserDialog);
        addChild(profile, kPageZOrder);
        profile->initView();
        profile->setLocalZOrder(kPageZOrder);
        // As the last tab on the right, the profile enters from the right whichever tab was open
        // before.
        slideIn(profile, win.width, current != kTabUser);
    }
    gd->setHomeSceneTabIndex(kTabUser);
}

// ---- Taking a page away --------------------------------------------------------------------

void HomeScene::doLastIndexCharge(int index, std::string name, bool hide, int direction, bool moveBackground,
                                  bool moveCurrencyBar) {
    // A page of a tab that is not current needs no animation: it is hidden or removed straight
    // away, and a missing page is fine. The background and the currency bar are left alone in this
    // case, whatever the flags say.
    if (index != currentTab()) {
        if (engine::Node* page = getChildByName(name)) {
            if (hide) {
                page->setVisible(false);
            } else {
                removeChild(page);
            }
        }
        return;
    }
    doPageAnim(name, hide, direction);
    const float winWidth = engine::Director::getInstance()->getWinSize().width;
    auto slideOut = [direction, winWidth](engine::Node* node) {
        if (!node) return;
        node->stopAllActions();
        const float width = node->getContentSize().width;
        // Moves a node placed by its centre just past the edge. For a window of 720 and a node
        // 1000 wide, direction -1 gives -500 and +1 gives 720 + 500 = 1220.
        const float x = direction < 1 ? width * direction / 2 : winWidth * direction + width * direction / 2;
        node->runAction(
            circleOut(engine::MoveTo::create(kPageSlideSeconds, engine::Vec2(x, node->getPosition().y))));
    };
    if (moveBackground) slideOut(getChildByName(kBackground));
    if (moveCurrencyBar) slideOut(getChildByName(kCurrencyBar));
}

void HomeScene::doPageAnim(std::string name, bool hide, int direction) {
    engine::Node* page = getChildByName(name);
    if (!page) return;
    const float winWidth = engine::Director::getInstance()->getWinSize().width;
    // Puts the leaving page below the one that enters, which is given kPageZOrder.
    page->setLocalZOrder(0);
    page->stopAllActions();
    const std::string key = kRemovePrefix + name;
    // If the same page leaves again within the delay, its earlier timer is cancelled and the full
    // slide time counts from now. Timers of other pages have different keys and keep running.
    unschedule(key);
    page->runAction(circleOut(engine::MoveTo::create(
        kPageSlideSeconds, engine::Vec2(winWidth * direction, page->getPosition().y))));
    scheduleOnce(
        [this, name, hide](float) {
            // The page is looked up by name again instead of being captured, because addShopLayer
            // or addClothingLayer may have removed it during the slide and a stored pointer would
            // dangle.
            engine::Node* gone = getChildByName(name);
            if (!gone) return;
            if (hide) {
                gone->setVisible(false);
            } else {
                removeChild(gone);
            }
        },
        kPageSlideSeconds, key);
}

// ---- Tab button taps -----------------------------------------------------------------------

void HomeScene::onClickSongBtn(engine::Ref*) {
    // Serves both the tab button and the "onClickSongBtn" notification, so the guards cover either
    // way in.
    if (GameData::getInstance()->onIsSwitchScene() || visibleChild(this, kSongLayer)) return;
    click();
    raiseTapBlock();
    addSongLayer();
}

void HomeScene::onSongTabBtn() { onClickSongBtn(nullptr); }

void HomeScene::onModBtn(engine::Ref* sender) {
    if (GameData::getInstance()->onIsSwitchScene()) return;
    // Done before the visibility check, so the arrow disappears even if the mod page is already
    // open. The cast gives null for a null sender, which skips the removal.
    if (auto* button = dynamic_cast<engine::Node*>(sender)) button->removeChildByName(kGuideArrow);
    if (visibleChild(this, kModLayer)) return;
    click();
    raiseTapBlock();
    addModLayer();
}

void HomeScene::onShopTabBtn() {
    if (GameData::getInstance()->onIsSwitchScene()) return;
    // Opens page 2 while the free diamonds are due and page 1 otherwise.
    onShopBtnCallback(freeDiamondsDue() ? 2 : 1);
}

void HomeScene::onClothingTabBtn() {
    if (GameData::getInstance()->onIsSwitchScene()) return;
    // The short bar has no visible shop button, so there its wardrobe button leads to the shop.
    if (fullBar) {
        onClothingBtnCallback();
    } else {
        onShopTabBtn();
    }
}

void HomeScene::onShopBtnCallback(int page) {
    // Cleared before the visibility check, so a pending request to go to the shop is used up even
    // when the shop is already showing.
    GameData::getInstance()->setCurGotoShop(false);
    if (visibleChild(this, kShopLayer)) return;
    click();
    raiseTapBlock();
    addShopLayer(page);
}

void HomeScene::onClothingBtnCallback() {
    // Does not test onIsSwitchScene itself; onClothingTabBtn has done so before calling it.
    if (visibleChild(this, kClothingLayer)) return;
    raiseTapBlock();
    addClothingLayer();
}

void HomeScene::onClickShopBtn(engine::Ref*) {
    if (GameData::getInstance()->onIsSwitchScene() || visibleChild(this, kShopLayer)) return;
    click();
    // A request by notification goes to page 2 directly, without the check for free diamonds that
    // the tab button makes.
    onShopBtnCallback(2);
}

void HomeScene::onRankBtnCallback() {
    GameData* gd = GameData::getInstance();
    if (gd->onIsSwitchScene() || getChildByName(kRankDialog)) return;
    click();
    // The ranking opens over the current page and has no tab of its own: this call deselects all
    // the buttons and hides those of the song tab, but the stored index stays as it was.
    onMyBtnSp("rank");
    InformationManager::getInstance()->setOpenRankWeek(true);
    raiseTapBlock();
    RankDialog* rank = RankDialog::create();
    if (!rank) return;
    rank->setName(kRankDialog);
    addChild(rank, kChallengePageZOrder);
    rank->initView();
}

// Undoes the look that onRankBtnCallback set. No page has to be opened, because the one beneath
// was not taken away.
void HomeScene::closeRank(engine::Ref*) { onMyBtnSp("song"); }

void HomeScene::onLanguageNotified(engine::Ref*) {
    engine::Node* bar = tabBar();
    if (!bar) return;
    GameData* gd = GameData::getInstance();
    for (const TabButton& entry : kTabButtons) {
        // Rows without a caption, the shop and the profile, have nothing to translate.
        if (entry.reviewCaption[0] == '\0') continue;
        engine::Node* button = bar->getChildByName(entry.button);
        // Captions are created by onMyBtnSp for the short bar only, so on the full bar this is
        // null for each button and the notification changes nothing here.
        engine::Node* caption = button ? button->getChildByName(kTabCaption) : nullptr;
        if (caption) swapPicture(caption, gd->getLanguageSpStr(entry.reviewCaption));
    }
}

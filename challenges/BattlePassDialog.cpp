/*
 * Builds and runs the full-screen battle pass page. show replaces a page already in the scene,
 * adds the new one and calls initView, which builds header, progress panel and reward list,
 * refreshes them, picks the scroll position and starts the countdown. The build steps create nodes
 * under fixed names; refreshBar and refreshItemLock find them again by those names and set texts,
 * locks and claimed marks from GameData, so they can be repeated when the state changes. buildMid
 * must run before buildList, which sizes the scroll view from the header height measured there.
 */
#include "challenges/BattlePassDialog.h"

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "bridge/FirebaseAnalyticsService.h"
#include "challenges/BossPageKit.h"
#include "challenges/DailyChallengeDialog.h"
#include "challenges/PassBattleRuleDialog.h"
#include "challenges/PassPageKit.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Actions.h"
#include "engine/Easing.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "kit/MySprite.h"
#include "kit/XalUtils.h"
#include "shop/RewardCode.h"
#include "state/GameData.h"
#include "state/SaturatingMath.h"
#include "state/StringUtils.h"
#include "state/models/BattlePassModel.h"
#include "state/models/ShopGFModel.h"
#include "state/models/ShopHeroModel.h"
#include "state/models/ShopNoteModel.h"
#include "state/models/SongModel.h"
#include "stats/BannerModel.h"
#include "stats/InformationManager.h"
#include "stats/PictureModel.h"

namespace {

const char* const kTag = "battlepass";
// These names tie the build steps to the refresh steps. A node whose name differs between the two
// is not found, and the refresh then passes over it without a message.
const char* const kPanel = "mBattlePassLayer";
const char* const kMid = "mBattlePassMidBg";
const char* const kScroll = "mBattlePassScrollView";
const char* const kContainer = "mBattlePassModelNode";
const char* const kRowPrefix = "mBattlePassItemBg";
const char* const kFreeButton = "mBattleFreeRewardBg";
const char* const kPreButtonPrefix = "mBattlePreRewardBg";
const char* const kSkipButton = "mBattlePassSkipBtn";
const char* const kMarkerReached = "vip/txz_pic_7.png";
const char* const kMarkerAhead = "vip/txz_pic_7_2.png";
const char* const kRuleDialogName = "mPassBattleRuleDialog";
const char* const kCountDownPrefix = "ENDS IN:";
const char* const kCountDownKey = "refreshCountDown";
const char* const kPageMusic = "Sound/battlebgm.mp3";
const char* const kMenuMusic = "Sound/menu.mp3";
const uint8_t kPanelOpacity = 150;
const float kBarWidth = 530;
// Button offsets from the middle of a row. A lone premium reward stands at 150; of a pair, the
// first stands at 60 and the second at 220.
const float kFreeX = -230;
const float kPremiumX = 220;
const float kSinglePremiumX = 150;
const float kPairedPremiumX = 60;
const float kBonusRowY = 100;
const float kBonusRowStretch = 1.3f;
// Used twice: as the scroll view's y position and as the strip taken off its height, which keeps
// the list clear of the close button.
const float kListBottom = 100;
const float kScrollSeconds = 2.0f;
const float kGlowPeak = 1.1f;
const float kGlowRest = 0.9f;

const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kLevelColour(236, 160, 255);
const engine::Color4B kLevelOutline(103, 52, 177, 255);
const engine::Color4B kDarkOutline(7, 7, 42, 255);
const engine::Color4B kNoOutline;

engine::Size winSize() { return engine::Director::getInstance()->getWinSize(); }

engine::Label* addLabel(engine::Node* parent, const std::string& text, const std::string& name, float size,
                        engine::Vec2 position, const engine::Color3B& colour, const engine::Color4B& outline = kNoOutline,
                        int outlineWidth = 0) {
    return passpage::addLabel(parent, text, name, bosspage::kTextFont, size, position, colour, outline, outlineWidth);
}

// A missing parent or child is ignored, so callers need not check which parts a node has.
void showChild(engine::Node* parent, const char* name, bool visible) {
    if (engine::Node* node = parent ? parent->getChildByName(name) : nullptr) node->setVisible(visible);
}

std::string countDownText() {
    // The text is worked out afresh from the clock at each call, not counted down, so late or
    // skipped updates add no drift.
    const int now = static_cast<int>(engine::clock::nowSeconds());
    return kCountDownPrefix + GameData::getInstance()->setTimeString(4, BattlePassDialog::kSeasonEnd, now);
}

// The first entry of a reward list as a number, 0 when there is none.
int firstNumber(const std::vector<std::string>& list, size_t i) {
    // An index past the end also gives 0, so a table row with fewer amounts than types yields 0
    // for the rest instead of reading out of range.
    return i < list.size() ? textnum::toInt(list[i]) : 0;
}

}  // namespace

using passpage::addPicture;
using passpage::centreOf;
using passpage::setText;

// Gives null when no scene is running or the page cannot be created. The old page is removed by
// name first, so the lookup by kNodeName stays unambiguous. initView runs only after the page has
// been added to the scene.
BattlePassDialog* BattlePassDialog::show() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    scene->removeChildByName(kNodeName);
    GameData::getInstance()->playEffect("Sound/click.mp3", false);
    BattlePassDialog* page = create();
    if (!page) return nullptr;
    page->setName(kNodeName);
    scene->addChild(page, kZOrder);
    page->initView();
    return page;
}

BattlePassDialog::BattlePassDialog() {
    engine::NotificationCenter::getInstance()->addObserver(
        this, [this](engine::Ref* object) { refreshScroll(object); }, "refreshScroll", nullptr);
}

BattlePassDialog::~BattlePassDialog() {
    // The observer's lambda holds a plain this, so it has to be gone before the object is; a later
    // notification would otherwise call into a destroyed page.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    GameData::getInstance()->setBannerVisible(false, "");
}

void BattlePassDialog::onExit() {
    // The countdown callback also captures this. It is scheduled by initView and not by onEnter,
    // so leaving the scene ends it for good.
    unscheduleAllCallbacks();
    engine::Layer::onExit();
}

void BattlePassDialog::initView() {
    GameData* gd = GameData::getInstance();
    gd->setBannerVisible(false, "");
    // Opened without the home scene (from the daily page), the levels start as the home
    // scene starts them; unsaved, the page shows the levels the store holds.
    (void)gd->startBattlePassLevels();
    // The level calls come before any building, because the skip price, the bar, the locks and the
    // scroll position are all taken from the stored levels.
    refreshLevel();
    FirebaseAnalyticsService::getInstance()->trackEventThinking("enter_battlepass");

    engine::Node* panel = bosspage::addMask(this, kPanel, kPanelOpacity, 0);
    buildTop(panel);
    buildMid(panel);
    buildList(panel);

    const engine::Size win = winSize();
    MySprite* close = xal_CreateMySprite("vip/txz_bt_1.png", [this](engine::Ref*) { onExitBtn(); }, kClickEffectScale);
    close->setName("mBattlePassCloseBtn");
    close->setPosition(win.width / 2, 100);
    panel->addChild(close, 5);
    addLabel(close, "Close", "mBattlePassCloseLabel", 43, centreOf(close), kWhite, kDarkOutline, 4);
    addPicture(panel, "mod/gst2_pic_1.png", "mBattlePassCloseLeft", engine::Vec2(win.width / 2 - 200, 100), 5);
    addPicture(panel, "mod/gst2_pic_1.png", "mBattlePassCloseRight", engine::Vec2(win.width / 2 + 200, 100), 5)
        ->setFlippedX(true);

    // Swaps the background track: stop, set the number to -1, start the page music, set the number
    // to 1. onExitBtn goes through the same four steps with the menu music.
    gd->stopAudioEngine(-1, false);
    gd->setBgmNum(-1);
    gd->play2d(kPageMusic, true, 1.0f);
    gd->setBgmNum(1);

    // Needed before the page is first seen: the builders leave sample texts such as "0/15" and put
    // every state mark on every reward button, lock and claimed tick included. These two calls set
    // the real values.
    refreshBar();
    refreshItemLock();

    const int rows = gd->getBattlePassModelCount();
    const int b = std::min(gd->getBattlePassLevel(), rows + 1);
    if (auto* scroll = dynamic_cast<engine::ScrollView*>(panel->getChildByName(kScroll))) {
        // Offset 0 shows the bottom of the list, where the highest levels are; a negative offset
        // shows rows further up. Levels up to 2 open at the top, the last level and beyond at the
        // bottom. In between, the reached row is kept at a fixed height: with 30 rows 150 high and
        // level 10 the offset is -(150 * 19.5 + 100) = -3025, which puts that row's centre, at
        // 3260, 235 above the view's lower edge.
        if (b <= 2) {
            scroll->setContentOffset(engine::Vec2(0, mHeaderHeight - mListHeight + 50));
        } else if (b < rows) {
            scroll->setContentOffset(engine::Vec2(0, -(mItemHeight * (rows - b - 0.5f) + 100)));
        } else {
            scroll->setContentOffset(engine::Vec2(0, 0));
        }
    }

    // The pass page starts the first daily period, without its draw: the daily page draws
    // when it opens to empty slots.
    // Not saved, the daily page starts it when it opens.
    if (gd->getDailyChallengeStartTime() == 0) (void)DailyChallengeDialog::startPeriod(engine::clock::nowSeconds());

    schedule([this](float dt) { refreshCountDown(dt); }, kCountDownKey);
    // The rules open by themselves as long as the flag reads false. This comes last so that they
    // lie over a finished page.
    if (!gd->getIsFirstOpenPassPort()) onRuleBtn();
}

void BattlePassDialog::buildTop(engine::Node* panel) {
    GameData* gd = GameData::getInstance();
    const engine::Size win = winSize();
    engine::Sprite* back = addPicture(panel, "vip/zxz_bg_1.jpg", "mBattlePassDi", engine::Vec2(win.width / 2, win.height / 2));
    back->setContentSize(win);
    engine::Sprite* top = addPicture(panel, "vip/txz_bg_2.png", "mBattlePassTop", engine::Vec2(win.width / 2, win.height - 100));
    passpage::stretchToWindowWidth(top);
    // Title, rules button and countdown all hang on this height, so they move down together by
    // twice the top drop. With a window 1280 high and a drop of 20 the title is at 1110 and the
    // countdown at 1030.
    const float titleY = win.height - 130 - 2 * gd->getTopDropHeight();
    addPicture(panel, "vip/txz_pic_3.png", "mBattlePassTitle", engine::Vec2(win.width / 2, titleY), 1);
    MySprite* rules = xal_CreateMySprite("story/gsms_ic_2.png", [this](engine::Ref*) { onRuleBtn(); }, kClickEffectScale);
    rules->setName("mBattlePassRuleBtn");
    rules->setPosition(win.width - 60, titleY);
    panel->addChild(rules, 2);
    addPicture(panel, "vip/txz_bg_8.png", "mBattlePassCountDownBg", engine::Vec2(win.width / 2, titleY - 80), 1);
    addLabel(panel, countDownText(), "mBattlePassLabel", 26, engine::Vec2(win.width / 2, titleY - 80),
             engine::Color3B(156, 121, 215))
        ->setLocalZOrder(2);
}

void BattlePassDialog::buildMid(engine::Node* panel) {
    const engine::Size win = winSize();
    engine::Sprite* mid = addPicture(panel, "vip/txz_bg_4.png", kMid, engine::Vec2(win.width / 2, win.height - 330), 1);
    const engine::Size size = mid->getContentSize();
    // Positions from here on are relative to the plate's lower left corner, not to the window. The
    // bar's centre is 20 above the plate's middle, which leaves room for the column titles below.
    const engine::Vec2 centre(size.width / 2, size.height / 2 + 20);
    addPicture(mid, "vip/txz_ic_1.png", "mBattlePassMac", centre + engine::Vec2(-kBarWidth / 2 - 40, 0));
    engine::Sprite* frame = addPicture(mid, "vip/txz_pic_1.png", "mBattlePassProgressBg", centre);
    frame->setContentSize(engine::Size(kBarWidth, frame->getContentSize().height));
    engine::Sprite* fill = addPicture(mid, "vip/txz_pic_1_2.png", "mBattlePassProgress",
                                      centre + engine::Vec2(-kBarWidth / 2, 0), 1);
    // Anchored at its left edge, so that the horizontal scale set by refreshBar makes it grow to
    // the right instead of from the middle.
    fill->setAnchorPoint(engine::Vec2(0, 0.5f));
    addLabel(mid, "0/15", "mBattlePassProgressLabel", 33, centre, kWhite, kLevelOutline, 3)->setLocalZOrder(2);
    addLabel(mid, "1", "mBattlePassLevelLabel", 34, centre + engine::Vec2(kBarWidth / 2 + 40, 0), kLevelColour,
             kLevelOutline, 5);
    addLabel(mid, "FREE", "mBattlePassFreeLabel", 44, engine::Vec2(size.width / 2 + kFreeX, 10),
             engine::Color3B(140, 124, 230));
    addLabel(mid, "PREMIUM", "mBattlePassPremiumLabel", 44, engine::Vec2(size.width / 2 + kSinglePremiumX, 10), kWhite,
             engine::Color4B(214, 49, 255, 255), 4);
    // Distance from the window's top to the plate's lower edge, plus a gap of 5. The plate's
    // centre is 330 down, so a plate 200 high gives 330 + 100 + 5 = 435. The list's view height
    // and the scroll offsets depend on it.
    mHeaderHeight = win.height - mid->getPositionY() + size.height / 2 + 5;
}

// Makes a button with its reward and all its state marks; refreshRewardButton later chooses which
// marks show. The marks are named from the prefix, for example "mBattlePassPreLock", so the
// refresh must be given the same prefix. "Free" also selects the background picture; any other
// prefix gets the premium one.
engine::Node* BattlePassDialog::addRewardButton(engine::Node* row, const std::string& name, const char* prefix, float x,
                                                int type, int num, const std::string& icon,
                                                const std::function<void()>& onTap) {
    const std::string picture = std::string(prefix) == "Free" ? "vip/txz_bg_10.png" : "vip/txz_bg_11.png";
    MySprite* button = xal_CreateMySprite(picture, [onTap](engine::Ref*) { onTap(); }, kClickEffectScale);
    button->setName(name);
    // The touch is let through, so a drag that begins on a button can still scroll the list.
    button->setIsSwallowTouch(false);
    button->setPosition(row->getContentSize().width / 2 + x, row->getContentSize().height / 2);
    row->addChild(button, 1);
    const std::string p = std::string("mBattlePass") + prefix;
    const engine::Vec2 centre = centreOf(button);
    engine::Sprite* glow = addPicture(button, "vip/txz_pic_4.png", p + "CanGet", centre, -1);
    passpage::pulse(glow, kGlowPeak, kGlowRest);
    addPicture(button, "christmas/sdj_pic_6.png", p + "CanGetRed",
               engine::Vec2(button->getContentSize().width - 10, button->getContentSize().height - 10), 10);
    onInitRewardUI(type, num, button, icon);
    // The draw order matters: the reward's picture and text are at 1 and 2, so this
    // half-transparent mask at 3 dims them, while the claimed tick at 4 and the lock at 5 stay
    // bright above it.
    addPicture(button, "vip/txz_bg_11_2.png", p + "HasGetMask", centre, 3)->setOpacity(125);
    addPicture(button, "vip/txz_pic_6.png", p + "HasGet", centre, 4);
    addPicture(button, "vip/txz_ic_4.png", p + "Lock",
               engine::Vec2(button->getContentSize().width - 15, button->getContentSize().height - 15), 5);
    return button;
}

void BattlePassDialog::buildList(engine::Node* panel) {
    GameData* gd = GameData::getInstance();
    const engine::Size win = winSize();
    const int rows = gd->getBattlePassModelCount();
    engine::Node* container = engine::Node::create();
    container->setName(kContainer);
    int missing = 0;

    // Rows are laid from the bottom up. Row 0 is the bonus row, row 1 the highest level and the
    // last row level 1, so there is one row more than the table has levels.
    for (int i = 0; i <= rows; ++i) {
        engine::Sprite* row = xal_CreateSprite("vip/txz_bg_5.png");
        row->setName(kRowPrefix + std::to_string(i));
        container->addChild(row);
        // Kept for the positions here, in refreshItemLock and in the scroll offsets. The bonus row
        // sets it even when the table is empty.
        mItemHeight = row->getContentSize().height;
        const engine::Size size = row->getContentSize();
        const float markerLift = i == 0 ? 12 : 0;
        const engine::Vec2 markerAt(60, size.height / 2 + markerLift);
        addPicture(row, kMarkerAhead, "mBattlePassItemLImg", markerAt, 2);
        engine::Label* levelLabel =
            addLabel(row, "", "mBattlePassItemLevel", 23, markerAt, kLevelColour, kLevelOutline, 4);
        levelLabel->setLocalZOrder(3);

        if (i == 0) {
            // The stretch applies to the row's children as well, so its marker and button are
            // drawn taller too.
            row->setScaleY(size.height > 0 ? kBonusRowStretch : 1.0f);
            row->setPosition(win.width / 2, kBonusRowY);
            levelLabel->setString(std::to_string(gd->getBattlePassSkipLevel()));
            addRewardButton(row, kPreButtonPrefix + std::string("0"), "Pre", kSinglePremiumX, kRewardDiamonds,
                            kBonusDiamonds, "", [this]() { onClaimBonusReward(); });
            engine::Sprite* tip = addPicture(container, "vip/txz_bg_7.png", "mBattlePassSkipTipBg",
                                             engine::Vec2(win.width / 2, kBonusRowY + 100), 1);
            const engine::Vec2 tipCentre = centreOf(tip);
            const engine::Color3B tipColour(153, 138, 241);
            addLabel(tip, "BONUS", "mBattlePassSkipTipLabel1", 31, tipCentre + engine::Vec2(-180, 0), tipColour);
            addPicture(tip, "vip/txz_ic_5_3.png", "mBattlePassSkipTipDiamond", tipCentre + engine::Vec2(-100, 0));
            addLabel(tip, "With every bonus level !", "mBattlePassSkipTipLabel2", 31, tipCentre + engine::Vec2(80, 0),
                     tipColour);
            continue;
        }

        // With 30 levels, row 1 is level 30 at table index 29 and row 30 is level 1 at index 0.
        const int level = rows + 1 - i;
        const int index = rows - i;
        // The first term is the height of the stretched bonus row. For rows 150 high, row 1 is
        // centred at 195 + 65 = 260 and each further row 150 higher.
        row->setPosition(win.width / 2, 1.3f * mItemHeight + 65 + (i - 1) * mItemHeight);
        levelLabel->setString(std::to_string(level));
        BattlePassModel* model = gd->getBattlePassModel(index);
        // The row keeps its place and number but gets no buttons, so one gap in the table does not
        // shift the others. Gaps are counted and logged once after the loop.
        if (!model) {
            ++missing;
            continue;
        }
        // Claims and locks go by the level written in the table row, while the number shown on the
        // row comes from its position.
        const int rowLevel = model->getBattlePassLevel();
        const std::vector<std::string>& freeTypes = model->getBattlePassFree_type();
        // A level has at most one free button, so only the first entry of the free lists is used.
        if (!freeTypes.empty()) {
            const int type = firstNumber(freeTypes, 0);
            // Coins and diamonds are drawn with fixed pictures, so only types from kRewardHeroSkin
            // up take an icon from the table. Without one the path stays empty.
            const std::string icon = type >= kRewardHeroSkin && !model->getBattlePassFree_icon().empty()
                                         ? model->getBattlePassFree_icon()[0]
                                         : "";
            addRewardButton(row, kFreeButton, "Free", kFreeX, type, firstNumber(model->getBattlePassFree_num(), 0), icon,
                            [this, rowLevel, index]() { onClaimFreeReward(rowLevel, index); });
        }
        const std::vector<std::string>& preTypes = model->getBattlePassPremium_type();
        for (size_t j = 0; j < preTypes.size(); ++j) {
            const int type = firstNumber(preTypes, j);
            const std::vector<std::string>& icons = model->getBattlePassPremium_icon();
            const std::string icon = type >= kRewardHeroSkin && j < icons.size() ? icons[j] : "";
            // The tap passes no j, and refreshItemLock reads one claimed flag for the whole
            // premium side, so the premium buttons of a level change state together.
            engine::Node* button = addRewardButton(
                row, kPreButtonPrefix + std::to_string(j), "Pre", kPremiumX, type,
                firstNumber(model->getBattlePassPremium_num(), j), icon,
                [this, rowLevel, index]() { onClaimPremiumReward(rowLevel, index); });
            if (j == 0) {
                const float x = preTypes.size() == 1 ? kSinglePremiumX : kPairedPremiumX;
                button->setPositionX(size.width / 2 + x);
            }
        }
    }
    if (missing > 0) {
        engine::log::warn(kTag, std::to_string(missing) + " pass levels have no table row; shown without rewards");
    }
    // Leaves a small margin over the top row. With 30 rows 150 high the list is 4500 + 130 + 75 =
    // 4705; the top row is centred at 4610 and ends at 4685.
    mListHeight = mItemHeight * rows + 130 + mItemHeight / 2;

    MySprite* skip = xal_CreateMySprite("vip/txz_pic_2.png", [this](engine::Ref*) { onBuyLevel(); }, kClickEffectScale);
    skip->setName(kSkipButton);
    skip->setIsSwallowTouch(false);
    skip->setTouchAreaSize(engine::Size(skip->getContentSize().width, 70));
    container->addChild(skip, 3);
    addPicture(skip, "vip/txz_ic_5_3.png", "mBattlePassSkipDiamond", centreOf(skip) + engine::Vec2(-40, 0));
    addLabel(skip, std::to_string(levelPrice(gd->getBattlePassLevel())), "mBattlePassSkipDiamondLabel", 38,
             centreOf(skip) + engine::Vec2(20, 0), kWhite, kDarkOutline, 4);

    // What remains between the header and the bottom strip, for example 1280 - 435 - 100 = 745.
    // The lower limit of 0 keeps a very low window from giving a negative height.
    const engine::Size view(win.width, std::max(0.0f, win.height - mHeaderHeight - kListBottom));
    engine::ScrollView* scroll = engine::ScrollView::create(view, container);
    scroll->setName(kScroll);
    scroll->setDirection(engine::ScrollView::Direction::VERTICAL);
    scroll->setPosition(0, kListBottom);
    container->setContentSize(engine::Size(win.width, mListHeight));
    scroll->setContentSize(engine::Size(win.width, mListHeight));
    panel->addChild(scroll, 1);
}

void BattlePassDialog::onInitRewardUI(int type, int num, engine::Node* button, const std::string& icon) {
    if (!button) return;
    GameData* gd = GameData::getInstance();
    const engine::Vec2 centre = centreOf(button);
    // For these two types num is an amount and is printed on the button. For the other types it is
    // an id, used to look up a name.
    if (type == kRewardCoins || type == kRewardDiamonds) {
        const char* picture = type == kRewardCoins ? "user/grcj_ic_1.png" : "vip/txz_ic_5_2.png";
        addPicture(button, gd->getRealPath(picture), "mBattleRewardIcon", centre, 1);
        addLabel(button, std::to_string(num), "mBattlePassRewardLabel", 34, centre + engine::Vec2(0, -65),
                 engine::Color3B(91, 222, 255), engine::Color4B(29, 25, 99, 255), 5)
            ->setLocalZOrder(2);
        return;
    }
    std::string name;
    float scaleX = 0.8f;
    float scaleY = 0.8f;
    const char* badge = "vip/txz_ic_3.png";
    // An unknown id leaves the name empty, yet plate, picture and badge are still drawn. An
    // unknown type draws nothing.
    switch (type) {
        case kRewardHeroSkin:
            // The id is compared again after the lookup, so a model with a different id never
            // lends its name to this reward.
            if (ShopHeroModel* m = gd->getShopHeroModelById(num); m && m->getShopHeroId() == num) name = m->getShopHeroName();
            break;
        case kRewardSong:
            if (SongModel* m = gd->getSongByID(num)) name = m->getSongName();
            scaleX = scaleY = 0.65f;
            badge = "vip/txz_ic_2.png";
            break;
        case kRewardNoteSkin:
            if (ShopNoteModel* m = gd->getShopNoteModelById(num); m && m->getShopNoteId() == num) name = m->getShopNoteName();
            break;
        case kRewardPartnerSkin:
            if (ShopGFModel* m = gd->getShopGFModelById(num); m && m->getShopGFId() == num) name = m->getShopGFName();
            break;
        case kRewardPicture:
            if (PictureModel* m = InformationManager::getInstance()->getPictureModelById(num)) name = m->getDisplayName();
            badge = "vip/txz_ic_9.png";
            break;
        case kRewardBanner:
            if (BannerModel* m = InformationManager::getInstance()->getBannerModelById(num)) name = m->getDisplayName();
            scaleX = 0.5f;
            badge = "vip/txz_ic_9.png";
            break;
        default: return;
    }
    engine::Sprite* plate = addPicture(button, "vip/txz_pic_5.png", "mBattlePassRewardLabelBg", centre + engine::Vec2(0, -75), 2);
    addLabel(plate, name, "mBattlePassRewardLabel", 31, centreOf(plate), kLevelColour);
    engine::Sprite* picture = addPicture(button, gd->getRealPath(icon), "mBattleRewardIcon", centre, 1);
    picture->setScaleX(scaleX);
    picture->setScaleY(scaleY);
    addPicture(button, gd->getRealPath(badge), "mBattlePassRewardIcon", centre + engine::Vec2(-60, 60), 2);
}

void BattlePassDialog::refreshBar() {
    engine::Node* panel = getChildByName(kPanel);
    engine::Node* mid = panel ? panel->getChildByName(kMid) : nullptr;
    if (!mid) return;
    engine::Node* fill = mid->getChildByName("mBattlePassProgress");
    engine::Node* label = mid->getChildByName("mBattlePassProgressLabel");
    engine::Node* level = mid->getChildByName("mBattlePassLevelLabel");
    // All three parts are needed; if one is missing the bar is left as it was rather than half
    // updated.
    if (!fill || !label || !level) return;
    GameData* gd = GameData::getInstance();
    const int mics = gd->getBattlePassExp();
    const int need = gd->getBattlePassNeed(gd->getBattlePassLevel());
    fill->setScale(passpage::barScale(mics, need), 1.0f);
    setText(label, std::to_string(mics) + "/" + std::to_string(need));
    // Shows the level being worked towards: at level 4 with 6 of 15 collected the bar reads "6/15"
    // and this label "5". The saturating sum cannot wrap round at the largest int.
    setText(level, std::to_string(saturating::add(gd->getBattlePassLevel(), 1)));
}

// Sets one of three states: locked, claimed or ready to claim. Locked wins over claimed, and only
// the ready state accepts taps. The four marks other than the lock are hidden first, so nothing of
// an earlier state remains.
void BattlePassDialog::refreshRewardButton(engine::Node* button, const char* prefix, bool locked, bool claimed) {
    auto* sprite = dynamic_cast<MySprite*>(button);
    if (!sprite) return;
    const std::string p = std::string("mBattlePass") + prefix;
    showChild(button, (p + "Lock").c_str(), locked);
    for (const char* part : {"HasGet", "HasGetMask", "CanGet", "CanGetRed"}) showChild(button, (p + part).c_str(), false);
    if (locked) {
        sprite->setEnabled(false);
    } else if (claimed) {
        sprite->setEnabled(false);
        showChild(button, (p + "HasGet").c_str(), true);
        showChild(button, (p + "HasGetMask").c_str(), true);
    } else {
        sprite->setEnabled(true);
        showChild(button, (p + "CanGet").c_str(), true);
        showChild(button, (p + "CanGetRed").c_str(), true);
    }
}

void BattlePassDialog::refreshItemLock() {
    engine::Node* panel = getChildByName(kPanel);
    engine::Node* scroll = panel ? panel->getChildByName(kScroll) : nullptr;
    auto* view = dynamic_cast<engine::ScrollView*>(scroll);
    engine::Node* container = view ? view->getContainer() : nullptr;
    if (!container) return;
    GameData* gd = GameData::getInstance();
    const int rows = gd->getBattlePassModelCount();
    const int reached = gd->getBattlePassLevel();

    // Walks the rows in the order buildList made them, so row i again belongs to table index rows
    // - i.
    for (int i = 0; i <= rows; ++i) {
        engine::Node* row = container->getChildByName(kRowPrefix + std::to_string(i));
        if (!row) continue;
        auto* marker = dynamic_cast<engine::Sprite*>(row->getChildByName("mBattlePassItemLImg"));
        if (i == 0) {
            // The bonus level can move, so its number is written again here. Its claimed mark is
            // looked up under the premium track.
            const int skip = gd->getBattlePassSkipLevel();
            setText(row->getChildByName("mBattlePassItemLevel"), std::to_string(skip));
            const bool locked = skip > reached;
            bosspage::takePicture(marker, locked ? kMarkerAhead : kMarkerReached);
            refreshRewardButton(row->getChildByName(kPreButtonPrefix + std::string("0")), "Pre", locked,
                                gd->getIsBattlePassRewardGet(skip, kPremiumTrack));
            continue;
        }
        // A level without its table row has no buttons to refresh; the rows after it still do.
        BattlePassModel* model = gd->getBattlePassModel(rows - i);
        if (!model) continue;
        const int level = model->getBattlePassLevel();
        // The reached level itself is open: with level 10 reached, row 10 can be claimed and row
        // 11 is locked.
        const bool locked = level > reached;
        bosspage::takePicture(marker, locked ? kMarkerAhead : kMarkerReached);
        refreshRewardButton(row->getChildByName(kFreeButton), "Free", locked,
                            gd->getIsBattlePassRewardGet(level, kFreeTrack));
        const bool preClaimed = gd->getIsBattlePassRewardGet(level, kPremiumTrack);
        for (size_t j = 0; j < model->getBattlePassPremium_type().size(); ++j) {
            refreshRewardButton(row->getChildByName(kPreButtonPrefix + std::to_string(j)), "Pre", locked, preClaimed);
        }
    }

    if (engine::Node* skip = container->getChildByName(kSkipButton)) {
        // Level 0 has no reached row to hang the button on, and at the last level there is no
        // further row to skip to.
        const bool visible = reached > 0 && reached < rows;
        skip->setVisible(visible);
        if (visible) {
            const engine::Size win = winSize();
            // Puts the button on the border between the reached row and the next one. With 30 rows
            // 150 high and level 10, its y is 195 + 70 + 3000 - 75 = 3190, just above the reached
            // row's lower edge at 3185.
            skip->setPosition(win.width / 2 + 30,
                              1.3f * mItemHeight + 70 + (rows - reached) * mItemHeight - 0.5f * mItemHeight);
        }
        setText(skip->getChildByName("mBattlePassSkipDiamondLabel"), std::to_string(levelPrice(reached)));
    }
}

void BattlePassDialog::refreshScroll(engine::Ref*) {
    engine::Node* panel = getChildByName(kPanel);
    auto* scroll = dynamic_cast<engine::ScrollView*>(panel ? panel->getChildByName(kScroll) : nullptr);
    if (!scroll) return;
    // Jumps to the bottom first, so the animation then runs through the whole list, from the
    // highest levels up to level 1. It ends at the offset initView uses for levels up to 2.
    scroll->setContentOffset(engine::Vec2(0, 0));
    scroll->runOffsetAnimation(engine::EaseQuinticInOut::create(
        engine::MoveTo::create(kScrollSeconds, engine::Vec2(0, mHeaderHeight - mListHeight + 50))));
}

void BattlePassDialog::refreshCountDown(float) {
    engine::Node* panel = getChildByName(kPanel);
    if (!panel) return;
    setText(panel->getChildByName("mBattlePassLabel"), countDownText());
}

void BattlePassDialog::onRuleBtn() {
    GameData* gd = GameData::getInstance();
    if (gd->onIsSwitchScene()) return;
    gd->playEffect("Sound/click.mp3", false);
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    // A rules dialog still open is removed first, so repeated taps do not stack them. initView
    // also comes through here, so the click sound plays when the rules open by themselves.
    scene->removeChildByName(kRuleDialogName);
    PassBattleRuleDialog* rules = PassBattleRuleDialog::create();
    if (!rules) return;
    scene->addChild(rules, PassBattleRuleDialog::kZOrder);
    rules->initView();
    rules->setName(kRuleDialogName);
}

void BattlePassDialog::onExitBtn() {
    GameData* gd = GameData::getInstance();
    if (gd->onIsSwitchScene()) return;
    gd->stopAudioEngine(-1, false);
    gd->setBgmNum(-1);
    gd->play2d(kMenuMusic, true, 1.0f);
    gd->setBgmNum(1);
    // An observer of the notification may remove this page and drop its last reference. The extra
    // reference keeps the object alive until the method is done; release comes last because it may
    // destroy the page.
    retain();
    engine::NotificationCenter::getInstance()->postNotification("close_battle_pass");
    gd->playEffect("Sound/close.mp3", false);
    release();
}

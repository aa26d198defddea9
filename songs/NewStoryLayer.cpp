/*
 * Builds the weekly story page, a vertical list with one card per week that holds its level
 * buttons, a progress picture and gifts for completed levels. initView creates the nodes once
 * under fixed names; the refresh methods then find them by name and apply the stored progress, so
 * they can run again at any time. Week 1 lies at the bottom of the list and later weeks above it.
 * A gift claim is stored first and animated later: getGiftReward credits the diamonds and adds
 * them to m_creditedDiamonds, which flyCreditedDiamonds empties when its notification arrives.
 */
#include "songs/NewStoryLayer.h"

#include <algorithm>
#include <string>

#include "bridge/FirebaseAnalyticsService.h"
#include "engine/Actions.h"
#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/Easing.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Scale9Sprite.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/UserDefault.h"
#include "kit/MySprite.h"
#include "kit/XalUtils.h"
#include "shop/ShopRewardDialog.h"
#include "songs/NewStoryChallengeDialog.h"
#include "songs/NewStoryRuleDialog.h"
#include "songs/StoryPageKit.h"
#include "state/GameData.h"
#include "state/SaturatingMath.h"
#include "state/models/NewStoryModel.h"
#include "state/models/SongModel.h"

namespace {

const char* const kTag = "weekly";
const char* const kBackground = "mNewStoryLayer";
const char* const kScrollName = "mNewStoryScroll";
const char* const kContainerName = "mNewStoryScrollMod";
// Cards are numbered from 0, while the buttons, lights, labels and gifts inside them are numbered
// from 1.
const char* const kCardPrefix = "mNewStoryItemBg";
const char* const kWeekPicture = "mNewStoryItemPic";
const char* const kTitleBg = "mNewStoryItemTitleBg";
const char* const kButtonPrefix = "mNewStoryItemBtn";
const char* const kLightPrefix = "mNewStoryItemBtnLight";
const char* const kLabelPrefix = "mNewStoryItemBtnLabel";
const char* const kProgress = "mNewStoryItemProgress";
const char* const kGiftGlowPrefix = "mNewStoryItemGiftImg";
const char* const kGiftPrefix = "mNewStoryItemGift";
const char* const kRuleBtn = "mNewStoryRuleBtn";
const char* const kLevelOpen = "story/gsms_bt_1.png";
const char* const kLevelDone = "story/gsms_bt_2.png";
const char* const kGiftOpen = "story/gsms_pic_3_1.png";
const char* const kGiftClaimed = "story/gsms_pic_3_2.png";
const char* const kStencil = "story/gsms_bg_1.png";
const char* const kRewardGlow = "story/story_reward.png";
const int kDiamondCode = 1;
const int kWeeklyGiftMode = 3;
const int kLevels = NewStoryLayer::kShownLevels;
const float kAlphaThreshold = 0.05f;
// Together with the 0.4 seconds below this turns the rays by 125 degrees a second.
const float kRaysDegrees = 50;
const float kRaysSeconds = 0.4f;
const float kLabelSize = 24;
const float kTitleSize = 32;
const engine::Color4B kOpenOutline(203, 80, 215, 255);
const engine::Color4B kDoneOutline(81, 171, 106, 255);
const engine::Color3B kTitleColour(176, 177, 255);

// Level button n (1..3) of a week with all three levels, relative to the card's top right.
const engine::Vec2 kLevelSlots[kLevels] = {{-140, -130}, {-170, -189}, {-200, -248}};
// Gift g (1..3) of a week with all three gifts, from the card's right edge.
const float kGiftSlots[kLevels] = {-330, -190, -50};
// Added to the card's full height by slot, so the gifts sit 20 points under its top edge.
const float kGiftsBelowTop = -20;

// Building and refreshing both form node names through this, for example mNewStoryItemBtn2 for
// level 2, so the two sides stay in step.
std::string numbered(const char* prefix, int n) { return prefix + std::to_string(n); }

// Offsets are negative because they run left and down from the top right corner: on a 600 by 300
// card, (-140, -130) becomes (460, 170).
engine::Vec2 slot(const engine::Size& card, engine::Vec2 fromTopRight) {
    return engine::Vec2(card.width, card.height) + fromTopRight;
}

}  // namespace

// The callbacks hold a plain pointer to the page, so the destructor has to remove them. The page
// also posts refreshAfterGetGiftReward itself after a claim, which brings it back to
// refreshGiftStatus.
NewStoryLayer::NewStoryLayer() {
    engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
    centre->addObserver(this, [this](engine::Ref*) { refreshGiftStatus(); }, "refreshAfterGetGiftReward", nullptr);
    centre->addObserver(this, [this](engine::Ref* sender) { specialScroll(sender); }, "doSpScroll", nullptr);
    centre->addObserver(this, [this](engine::Ref* sender) { flyCreditedDiamonds(sender); }, "doDiamondAction", nullptr);
}

NewStoryLayer::~NewStoryLayer() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    unscheduleAllCallbacks();
}

// The number completed picks the picture: 1 of 2 gives gsms_pic_1_6 and 3 of 3 gives gsms_pic_1_4.
// Other row counts, or a count out of range, fall back to the first picture of the three-level
// set, so the arrays are not read past their ends.
const char* NewStoryLayer::progressPicture(int rows, int completed) {
    static const char* const kTwo[] = {"story/gsms_pic_1_5.png", "story/gsms_pic_1_6.png", "story/gsms_pic_1_7.png"};
    static const char* const kThree[] = {"story/gsms_pic_1_1.png", "story/gsms_pic_1_2.png", "story/gsms_pic_1_3.png",
                                         "story/gsms_pic_1_4.png"};
    if (rows == 2 && completed >= 0 && completed <= 2) return kTwo[completed];
    if (rows == 3 && completed >= 0 && completed <= 3) return kThree[completed];
    return kThree[0];
}

// Gives how many levels are done, not which ones. With levels 1 and 3 completed the result is 2,
// and the gift code then treats gifts 1 and 2 as earned.
int NewStoryLayer::completedLevels(int week, int rows) {
    GameData* gd = GameData::getInstance();
    int done = 0;
    for (int n = 1; n <= rows; ++n) {
        if (gd->getWeekBarrierStatus(week, n) == 1) ++done;
    }
    return done;
}

// Week 1 is entry 0. This relies on addWeekCard storing one card per week in order, and weeks
// outside the stored range give null, which the callers check.
engine::Node* NewStoryLayer::findCard(int week) const {
    // By index: a table of many weeks would make a search by name quadratic in its weeks.
    if (week < 1 || week > static_cast<int>(m_cards.size())) return nullptr;
    return m_cards[static_cast<size_t>(week - 1)];
}

void NewStoryLayer::initView() {
    GameData* gd = GameData::getInstance();
    const engine::Size win = storypage::winSize();

    engine::Scale9Sprite* background = engine::Scale9Sprite::create("story/gsms_bg_2.jpg", engine::Rect(2, 2, 2, 2));
    // Without its picture the page still gets a background node, which it needs to carry the touch
    // listener below.
    if (!background) background = engine::Scale9Sprite::create();
    background->setName(kBackground);
    background->setContentSize(win);
    background->setPosition(win.width / 2, win.height / 2);
    addChild(background);
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Claimed touches go no further, so a tap on the page does not reach what lies beneath it. The
    // visibility test makes the listener decline touches while the page is hidden.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch*, engine::Event*) { return storypage::visibleUpToRoot(this); };
    background->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, background);
    itemHeight = 0;
    engine::Node* container = engine::Node::create();
    container->setName(kContainerName);

    const int weeks = gd->getWeekAll();
    // Emptied before building, since findCard depends on position and old entries would shift each
    // week.
    m_cards.clear();
    for (int k = 0; k < weeks; ++k) addWeekCard(container, k);

    const float viewHeight = win.height - kScrollTopInset - kScrollBottom;
    engine::ScrollView* scroll = engine::ScrollView::create(engine::Size(win.width, viewHeight), container);
    scroll->setName(kScrollName);
    scroll->setDirection(engine::ScrollView::Direction::VERTICAL);
    scroll->setPosition(0, kScrollBottom);
    addChild(scroll);

    // Half a card, the top inset and one card plus gap for each week after the first, cut to whole
    // points. For 3 weeks that is two card-plus-gap steps. It needs itemHeight, so the cards must
    // be built before it.
    const float content =
        static_cast<float>(static_cast<int>(itemHeight * 0.5f + kScrollTopInset + (itemHeight + kCardGap) * (weeks - 1)));
    // The offset that shows the top of the list, where the latest weeks are: content of 2000 in a
    // view of 900 gives -1100. Offset 0 shows the bottom, with week 1.
    topOffset = -(content - viewHeight);
    container->setContentSize(engine::Size(win.width, content));
    scroll->setContentSize(engine::Size(win.width, content));
    // This start position remains if scrollToAim finds no row for the last played level.
    scroll->setContentOffset(engine::Vec2(0, topOffset), false);

    gd->addScrollMask(this, kScrollTopInset, kScrollBottom, true);

    // These calls need finished cards as well as itemHeight and topOffset, so they come after the
    // layout. They replace the provisional pictures that addWeekCard put in.
    scrollToAim();
    refreshBtnStatus();
    refreshProgressBarStatus();
    refreshGiftStatus();

    MySprite* rules = xal_CreateMySprite("story/gsms_ic_2.png", [this](engine::Ref*) { onRuleBtn(); }, kClickEffectNone);
    rules->setName(kRuleBtn);
    rules->setPosition(win.width - 50, win.height - 120);
    rules->setIsSwallowTouch(false);
    addChild(rules);

    // While this flag is unset the rules open by themselves with the page, and addWeekCard makes
    // the level lights pulse.
    if (!gd->getIsFirstOpenStory()) openRuleDialog();
}

void NewStoryLayer::addWeekCard(engine::Node* container, int k) {
    GameData* gd = GameData::getInstance();
    const int week = k + 1;
    // Three backgrounds take turns: k = 0, 1, 2 use pictures 1, 2, 3, and k = 3 starts again at 1.
    engine::Sprite* card = xal_CreateSprite("story/gsms_bg_" + std::to_string(k % 3 + 1) + ".png");
    card->setName(numbered(kCardPrefix, k));
    // Stored before the early return for an empty week. Skipping such a week would move the later
    // cards one place down and findCard would return the wrong one.
    m_cards.push_back(card);
    const engine::Size size = card->getContentSize();
    // The height grows with k, which is what puts week 1 lowest and the newest week on top.
    card->setPosition(storypage::winSize().width / 2, (size.height + kCardGap) * k + kFirstCardY);
    container->addChild(card);
    // Each card overwrites this, so the height of the last one built serves the scroll
    // calculations for the whole list.
    itemHeight = size.height;

    const std::vector<NewStoryModel*> rows = gd->getNewStoryWeekList(week);
    if (rows.empty()) {
        engine::log::warn(kTag, "week " + std::to_string(week) + " has no levels; its card shows its background only");
        return;
    }
    // A missing song is only logged here. refreshBtnStatus later passes over that level, so its
    // label stays empty.
    for (size_t n = 0; n < rows.size(); ++n) {
        if (!gd->getSongByID(rows[n]->getNewStoryModelSongId())) {
            engine::log::warn(kTag, "week " + std::to_string(week) + " level " + std::to_string(n + 1) + ": song " +
                                        std::to_string(rows[n]->getNewStoryModelSongId()) + " is in no table");
        }
    }
    // The first level's icon stands for the whole week.
    const std::string picture = gd->getRealPath(rows.front()->getNewStoryModelIcon_path());
    // The same picture is used twice: enlarged 2.5 times at opacity 55 as a faint backdrop, then
    // at 0.8 times and fully opaque in front of it.
    const struct {
        float scale;
        int opacity;
        engine::Vec2 anchor;
        engine::Vec2 position;
    } clips[] = {{2.5f, 55, engine::Vec2(0.5f, 0.5f), engine::Vec2(-400, -100)},
                 {0.8f, 255, engine::Vec2(0.5f, 1), engine::Vec2(-180, 150)}};
    for (const auto& clip : clips) {
        // Both copies are cut to the stencil's shape, so the enlarged one does not spill over the
        // card. Each clipper gets a stencil sprite of its own.
        engine::ClippingNode* clipper = engine::ClippingNode::create(xal_CreateSprite(kStencil));
        clipper->setAlphaThreshold(kAlphaThreshold);
        clipper->setPosition(storypage::centreOf(card));
        card->addChild(clipper);
        engine::Sprite* week_picture = storypage::addPicture(clipper, picture, kWeekPicture, clip.position);
        week_picture->setScale(clip.scale);
        week_picture->setOpacity(static_cast<uint8_t>(clip.opacity));
        week_picture->setAnchorPoint(clip.anchor);
    }

    engine::Sprite* title = storypage::addPicture(card, "story/gsms_pic_2.png", kTitleBg, engine::Vec2(0, size.height - 25));
    title->setAnchorPoint(engine::Vec2(0, 1));
    const engine::Size tsize = title->getContentSize();
    const std::string text = "week" + std::to_string(week);
    // The black copy is added first and offset by 3 points across and 5 up from the coloured one,
    // which then lies over it as a title with a shadow.
    storypage::addText(title, text, storypage::kCarterOne, kTitleSize,
                       engine::Vec2(tsize.width / 2 - 17, tsize.height / 2 + 15), engine::Color3B::BLACK)
        ->setName("mNewStoryItemTitle1");
    storypage::addText(title, text, storypage::kCarterOne, kTitleSize,
                       engine::Vec2(tsize.width / 2 - 20, tsize.height / 2 + 10), kTitleColour)
        ->setName("mNewStoryItemTitle2");

    const bool glowing = !gd->getIsFirstOpenStory();
    for (int n = kLevels; n >= 1; --n) {
        // The completed picture is provisional, since refreshBtnStatus chooses the real one. The
        // week and number are copied into the callback, as the loop variable is gone by the time
        // of a tap.
        MySprite* button =
            xal_CreateMySprite(kLevelDone, [this, week, n](engine::Ref*) { onLevelBtn(week, n); }, kClickEffectNone);
        button->setName(numbered(kButtonPrefix, n));
        // Letting the touch through allows a drag that begins on a button to scroll the list as
        // well.
        button->setIsSwallowTouch(false);
        button->setPosition(slot(size, kLevelSlots[n - 1]));
        card->addChild(button);
        engine::Sprite* light =
            storypage::addPicture(button, "story/gsms_bt_1_2.png", numbered(kLightPrefix, n), storypage::centreOf(button));
        // Hidden until refreshBtnStatus finds the level whose index matches the last one played.
        light->setVisible(false);
        engine::Label* label = storypage::addText(button, "", storypage::kCarterOne, kLabelSize,
                                                  storypage::centreOf(button), engine::Color3B::WHITE, kOpenOutline, 4);
        label->setName(numbered(kLabelPrefix, n));
        if (glowing) storypage::pulse(light, 1.2f, 1.0f);
    }

    storypage::addPicture(card, "story/gsms_pic_1_3.png", kProgress, slot(size, engine::Vec2(-200, -72)));

    for (int g = 1; g <= kLevels; ++g) {
        const engine::Vec2 at = slot(size, engine::Vec2(kGiftSlots[g - 1], kGiftsBelowTop));
        engine::Sprite* glow = storypage::addPicture(card, kRewardGlow, numbered(kGiftGlowPrefix, g), at);
        glow->setOpacity(0);
        storypage::pulse(glow, 1.1f, 0.9f);
        // The rays are a child of the glow and numbered g * 11, so 11, 22 and 33 cannot be
        // confused with the glows 1 to 3. The glow itself stays transparent and passes its pulse
        // on to the rays, which refreshGiftStatus makes visible for a gift that can be claimed.
        engine::Sprite* rays = storypage::addPicture(glow, kRewardGlow, numbered(kGiftGlowPrefix, g * 11),
                                                     storypage::centreOf(glow));
        rays->setOpacity(0);
        rays->runAction(engine::RepeatForever::create(engine::RotateBy::create(kRaysSeconds, kRaysDegrees)));
        // The callback fetches the week's rows at the time of the tap, so no row pointers are kept
        // in the button.
        MySprite* gift = xal_CreateMySprite(
            g == kLevels ? kGiftOpen : kGiftClaimed,
            [this, week, g](engine::Ref*) { getGiftReward(GameData::getInstance()->getNewStoryWeekList(week), week, g); },
            kClickEffectNone);
        gift->setName(numbered(kGiftPrefix, g));
        gift->setIsSwallowTouch(false);
        gift->setPosition(at);
        card->addChild(gift);
    }
    fitCard(card, static_cast<int>(rows.size()));
}

// Fits a week of one or two levels into the three slots. With 2 rows the shift is 1: levels 1 and
// 2 take slots 2 and 3, gift 1 moves to 190 points from the right edge and gift 2 to 50, and the
// third set is hidden. It must run after all buttons and gifts have been added.
void NewStoryLayer::fitCard(engine::Node* card, int rows) {
    if (rows >= kLevels) return;
    const engine::Size size = card->getContentSize();
    // The week's last level takes the lowest slot; its gifts keep to the right edge.
    for (int n = 1; n <= kLevels; ++n) {
        engine::Node* button = card->getChildByName(numbered(kButtonPrefix, n));
        engine::Node* gift = card->getChildByName(numbered(kGiftPrefix, n));
        engine::Node* glow = card->getChildByName(numbered(kGiftGlowPrefix, n));
        const bool shown = n <= rows;
        const int shift = kLevels - rows;
        for (engine::Node* node : {button, gift, glow}) {
            if (node) node->setVisible(shown);
        }
        if (!shown) continue;
        if (button) button->setPosition(slot(size, kLevelSlots[n - 1 + shift]));
        const float x = size.width + kGiftSlots[n - 1 + shift];
        if (gift) gift->setPositionX(x);
        if (glow) glow->setPositionX(x);
    }
    // A single level has no partial progress to show, and progressPicture has no set of pictures
    // for it.
    if (engine::Node* progress = card->getChildByName(kProgress)) progress->setVisible(rows >= 2);
}

// The button's number is handed over as the level id, which the pop-up looks up together with the
// week.
void NewStoryLayer::onLevelBtn(int week, int level) {
    GameData* gd = GameData::getInstance();
    if (gd->onIsSwitchScene()) return;
    gd->playEffect(storypage::kClickSound, false);
    NewStoryChallengeDialog::open(week, level, NewStoryChallengeDialog::kFromPage, NewStoryChallengeDialog::kPageZOrder);
}

void NewStoryLayer::onRuleBtn() {
    GameData* gd = GameData::getInstance();
    if (gd->onIsSwitchScene()) return;
    gd->playEffect(storypage::kClickSound, false);
    openRuleDialog();
}

void NewStoryLayer::openRuleDialog() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    // Removing an open copy first keeps repeated calls from stacking rule pop-ups.
    scene->removeChildByName(NewStoryRuleDialog::kNodeName);
    NewStoryRuleDialog* dialog = NewStoryRuleDialog::create();
    if (!dialog) return;
    scene->addChild(dialog, NewStoryRuleDialog::kZOrder);
    dialog->initView();
    dialog->setName(NewStoryRuleDialog::kNodeName);
}

// Brings the last played week into view. With 10 weeks, weeks 9 and 10 show the top of the list,
// week 5 moves 3 steps up from the bottom, and weeks 1 and 2 show the bottom itself.
void NewStoryLayer::scrollToAim() {
    GameData* gd = GameData::getInstance();
    auto* scroll = dynamic_cast<engine::ScrollView*>(getChildByName(kScrollName));
    if (!scroll) return;
    NewStoryModel* row = gd->getNewStoryModel(gd->getLastStoryChallengeIndex());
    if (!row) return;
    const int week = row->getNewStoryModelWeekId();
    const int weeks = gd->getWeekAll();
    if (week > weeks - 2) {
        scroll->setContentOffset(engine::Vec2(0, topOffset), false);
    } else if (week - 2 > 0) {
        scroll->setContentOffset(engine::Vec2(0, -(itemHeight + kAimGap) * (week - 2)), false);
    } else {
        scroll->setContentOffset(engine::Vec2(0, 0), false);
    }
}

// Jumps to the top and then glides down to week 1, first slowly, then fast, then slowly again. It
// does nothing when the last played index has no row.
void NewStoryLayer::specialScroll(engine::Ref*) {
    GameData* gd = GameData::getInstance();
    auto* scroll = dynamic_cast<engine::ScrollView*>(getChildByName(kScrollName));
    if (!scroll || !gd->getNewStoryModel(gd->getLastStoryChallengeIndex())) return;
    scroll->setContentOffset(engine::Vec2(0, topOffset), false);
    scroll->runOffsetAnimation(engine::EaseQuinticActionInOut::create(
        engine::MoveTo::create(kSpecialScrollSeconds, engine::Vec2(0, 0))));
}

void NewStoryLayer::refreshBtnStatus() {
    GameData* gd = GameData::getInstance();
    const int weeks = gd->getWeekAll();
    const int last = gd->getLastStoryChallengeIndex();
    for (int week = 1; week <= weeks; ++week) {
        engine::Node* card = findCard(week);
        if (!card) continue;
        const std::vector<NewStoryModel*> rows = gd->getNewStoryWeekList(week);
        for (int n = 1; n <= static_cast<int>(rows.size()); ++n) {
            engine::Node* button = card->getChildByName(numbered(kButtonPrefix, n));
            engine::Node* light = button ? button->getChildByName(numbered(kLightPrefix, n)) : nullptr;
            auto* label = button ? dynamic_cast<engine::Label*>(button->getChildByName(numbered(kLabelPrefix, n))) : nullptr;
            SongModel* song = gd->getSongByID(rows[n - 1]->getNewStoryModelSongId());
            // Also passes over a fourth or later row of a week, for which no button was built.
            if (!light || !label || !song) continue;
            label->setString(song->getSongName());
            light->setVisible(rows[n - 1]->getNewStoryModelIndex() == last);
            const bool done = gd->getWeekBarrierStatus(week, n) != 0;
            // Picture and outline change together so that the text keeps matching its button; both
            // are set on each refresh, in either direction.
            xal_SetSpritePicture(button, done ? kLevelDone : kLevelOpen);
            label->enableOutline(done ? kDoneOutline : kOpenOutline, 4);
        }
    }
}

void NewStoryLayer::refreshProgressBarStatus() {
    GameData* gd = GameData::getInstance();
    const int weeks = gd->getWeekAll();
    for (int week = 1; week <= weeks; ++week) {
        engine::Node* card = findCard(week);
        engine::Node* progress = card ? card->getChildByName(kProgress) : nullptr;
        // An empty week's card has no progress node, because addWeekCard returned before adding
        // one.
        if (!progress) continue;
        const int rows = static_cast<int>(gd->getNewStoryWeekList(week).size());
        xal_SetSpritePicture(progress, gd->getRealPath(progressPicture(rows, completedLevels(week, rows))));
    }
}

void NewStoryLayer::refreshGiftStatus() {
    GameData* gd = GameData::getInstance();
    const int weeks = gd->getWeekAll();
    for (int week = 1; week <= weeks; ++week) {
        engine::Node* card = findCard(week);
        if (!card) continue;
        const int rows = static_cast<int>(gd->getNewStoryWeekList(week).size());
        const int done = completedLevels(week, rows);
        for (int n = 1; n <= rows && n <= kLevels; ++n) {
            engine::Node* gift = card->getChildByName(numbered(kGiftPrefix, n));
            engine::Node* glow = card->getChildByName(numbered(kGiftGlowPrefix, n));
            engine::Node* rays = glow ? glow->getChildByName(numbered(kGiftGlowPrefix, n * 11)) : nullptr;
            if (!gift) continue;
            // The page refreshes after each claim, so an earlier pulse is stopped first. Otherwise
            // pulses would pile up on a gift that stays open, and a claimed gift would go on
            // moving.
            gift->stopAllActions();
            if (rays) rays->setOpacity(0);
            if (gd->getWeekGiftStatus(week, n) != 0) {
                xal_SetSpritePicture(gift, kGiftClaimed);
                continue;
            }
            // With 2 levels done, gifts 1 and 2 pulse and show their rays, while gift 3 keeps the
            // unclaimed picture and stays still.
            if (n <= done) {
                storypage::pulse(gift, 1.1f, 0.9f);
                if (rays) rays->setOpacity(255);
            }
            xal_SetSpritePicture(gift, kGiftOpen);
        }
    }
}

// Pays one gift at most once. The checks come first, then the claim and diamonds are stored, and
// reporting, the pop-up and the refresh follow only after the commit.
void NewStoryLayer::getGiftReward(std::vector<NewStoryModel*> rows, int week, int gift) {
    GameData* gd = GameData::getInstance();
    if (gd->onIsSwitchScene()) return;
    gd->playEffect(storypage::kClickSound, false);
    // The check of the stored claim, the claim and its diamonds are one transaction, so neither
    // quitting before the pop-up closes nor a kill between them loses either; the pop-up's
    // close only flies them in.
    engine::StoreTransaction transaction;
    // Counted afresh from the stored progress: with 1 level done, gift 1 can be paid and gift 2 is
    // refused.
    const int done = completedLevels(week, static_cast<int>(rows.size()));
    // The stored claim decides, whatever the button shows: a claimed gift pays nothing.
    if (done < gift || gd->getWeekGiftStatus(week, gift) != 0) return;
    // Guards the rows[gift - 1] reads below, as gifts count from 1 and the vector from 0.
    if (gift < 1 || gift > static_cast<int>(rows.size()) || !rows[gift - 1]) {
        engine::log::warn(kTag, "week " + std::to_string(week) + " has no level for gift " + std::to_string(gift));
        return;
    }
    // A negative reward in the table counts as 0, so a claim cannot take diamonds away.
    const int amount = std::max(0, rows[gift - 1]->getNewStoryModelRewardNum());
    gd->setWeekGiftStatus(week, gift, 1);
    // The saturating sum stops at the limit of the type, so a very large balance does not wrap
    // round to a negative one.
    gd->setCurDiamond(saturating::add(gd->getCurDiamond(), amount));
    if (!transaction.commit()) return;
    FirebaseAnalyticsService::getInstance()->trackEventThinking_String(
        "claim_story_reward", "week_num;reward_num", std::to_string(week) + ";" + std::to_string(gift));
    // Added up instead of replaced: claims of 5 and 10 before the next fly-in are shown as one
    // flight of 15.
    m_creditedDiamonds = saturating::add(m_creditedDiamonds, amount);

    ShopRewardDialog::show(amount, kDiamondCode, kWeeklyGiftMode);
    // Runs refreshGiftStatus through this page's own observer, so the gift shows as claimed
    // straight away.
    engine::NotificationCenter::getInstance()->postNotification("refreshAfterGetGiftReward");
}

// The diamonds are already in the balance, so this only animates them. The sum is cleared before
// the animation starts, and a further notification with nothing new credited does nothing.
void NewStoryLayer::flyCreditedDiamonds(engine::Ref*) {
    if (m_creditedDiamonds <= 0) return;
    const int amount = m_creditedDiamonds;
    m_creditedDiamonds = 0;
    GameData::getInstance()->doAnimCredited(kDiamondCode, amount, nullptr);
}

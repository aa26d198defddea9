/*
 * Builds the daily page as a tree of named nodes and then keeps it in step with the state held in
 * GameData. initView creates the nodes with placeholder texts, and refreshStatus finds them again
 * by name and fills them in, either as three cards to choose from or as the two songs played. A
 * callback run on each frame moves the first-visit guide along and checks the period, rolling it
 * over when it has run out. Two notifications redraw the bar or the whole status from outside.
 * mStatusRolling is shared by the two places that roll over, so that one does not start inside the
 * other.
 */
#include "challenges/DailyChallengeDialog.h"

#include <string>

#include "bridge/FirebaseAnalyticsService.h"
#include "challenges/BattlePassDialog.h"
#include "challenges/BossPageKit.h"
#include "challenges/PassPageKit.h"
#include "engine/Actions.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/UserDefault.h"
#include "kit/MySprite.h"
#include "kit/XalUtils.h"
#include "state/GameData.h"
#include "state/SaturatingMath.h"
#include "state/models/SongModel.h"

namespace {

// These names tie the builders to the refresh methods: initView and buildCard set them, and the
// refresh methods look nodes up by them. A node that is not found is skipped or ends the refresh
// early, without an error.
const char* const kBar = "mDailyChallengeProgressBg";
const char* const kSlider = "mDailyChallengeProgressSlider";
const char* const kBarLabel = "mDailyChallengeProgressLabel";
const char* const kLevelLabel = "mDailyChallengeLevelLabel";
const char* const kMid = "mDailyChallengeMid";
const char* const kPlaysLabel = "mDailyChallengeLeft";
const char* const kTimeLabel = "mDailyChallengeRight";
const char* const kTitle1 = "mDailyChallengeLabelTitle1";
const char* const kTitle2 = "mDailyChallengeLabelTitle2";
// Followed by a number from 1 to kSlots, while slots count from 0: slot 0 is the card ending in
// "1".
const char* const kCardPrefix = "mDailyChallengeSongBg";
const char* const kCardIcon = "mDailyChallengeSongImg";
const char* const kCardDiff = "mDailyChallengeSongDiff";
const char* const kCardNameShadow = "mDailyChallengeSongNameS";
const char* const kCardName = "mDailyChallengeSongName";
const char* const kCardMic = "mDailyChallengeMacImg";
const char* const kCardMultiplier = "mDailyChallengeMacDouble";
const char* const kPlayBtn = "mDailyChallengePlayBtn";
const char* const kPlayTitle = "mDailyChallengePlayTitle";
const char* const kVideoBtn = "mVideoBtn";
const char* const kVideoIcon = "mVideoPlay";
const char* const kEarnImg = "mDailyChallengeMacEarnImg";
const char* const kEarnLabel = "mDailyChallengeMacEarnLabel";
const char* const kGuideBtn = "mDailyChallengeTipBtn";
const char* const kGuideBubble1 = "mDailyChallengeTipBg1";
const char* const kGuideBubble2 = "mDailyChallengeTipBg2";
const char* const kChooseTitle = "CHOOSE A SONG TO PLAY";
const char* const kCompleteTitle = "DAILY EVENTS COMPELETE";
const char* const kCountDownKey = "refreshCountDown";
const float kCardSpacing = 230;
const float kCardsBelowTop = 650;
// Distance of each played card from the middle of the window, so the two stand 240 apart.
const float kPlayedCardOffset = 120;
const float kFadeSeconds = 0.4f;

const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kPale(211, 222, 244);
const engine::Color3B kDark(7, 7, 42);

engine::Size winSize() { return engine::Director::getInstance()->getWinSize(); }
std::int64_t now() { return engine::clock::nowSeconds(); }

// What a song's difficulty decides on a card: its background, the language key of its difficulty
// picture, and the multiplier text.
struct DifficultyLook {
    const char* card;
    const char* label;
    const char* multiplier;
};

DifficultyLook lookOf(int difficulty) {
    switch (difficulty) {
        case 1: return {"shop/normalSong.png", "language/song_img_zimu10", "x2"};
        case DailyChallengeDialog::kHardDifficulty: return {"shop/hardSong.png", "language/song_img_zimu4", "x3"};
        // Takes 0 and every other value without a case, so an unexpected difficulty still gets a
        // full look.
        default: return {"shop/easySong.png", "language/song_img_zimu7", "x2"};
    }
}

// Slot 1 lands on the middle of the window. With a width of 720 the slots 0, 1 and 2 give 130, 360
// and 590.
float chooseX(int slot) { return winSize().width / 2 + kCardSpacing * slot - kCardSpacing; }

}  // namespace

using passpage::addLabel;
using passpage::addPicture;
using passpage::centreOf;
using passpage::setText;

// The observers are in place before initView has built a node, so the methods they call have to
// cope with an empty page; refreshBar and refreshStatus return when their nodes are missing.
DailyChallengeDialog::DailyChallengeDialog() {
    engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
    center->addObserver(this, [this](engine::Ref* object) { refreshBar(object); }, "refreshBattlePassIntro", nullptr);
    // A play given back changes the count, and the count decides which cards and buttons show, so
    // the whole status is redrawn and not just the counter.
    center->addObserver(
        this, [this](engine::Ref*) { refreshStatus(); }, GameData::kOwedPlayGivenBackNotification, nullptr);
}

DailyChallengeDialog::~DailyChallengeDialog() {
    // The observer callbacks hold a bare this, so they must be gone before the object is.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    GameData::getInstance()->setBannerVisible(false, "");
}

void DailyChallengeDialog::onExit() {
    // Ends the per-frame callback set up in initView, which also holds this.
    unscheduleAllCallbacks();
    engine::Layer::onExit();
}

// Order matters here: songs are drawn before the cards that read the slots, all nodes exist before
// refreshStatus looks for them, and the per-frame callback starts last.
void DailyChallengeDialog::initView() {
    GameData* gd = GameData::getInstance();
    gd->setBannerVisible(true, "dailychallenge");
    FirebaseAnalyticsService* analytics = FirebaseAnalyticsService::getInstance();
    analytics->trackEventThinking("enter_dailyevent");
    // A count below 1 means both rounds are spent. The flag is set along with the event, so later
    // visits do not report it again.
    if (!gd->getIsFirstOverDailyChallenge() && gd->getDailyChallengeCnt() < 1) {
        gd->setIsFirstOverDailyChallenge(true);
        analytics->trackEventThinking("finish_dailyevent");
    }
    // The first slot speaks for all three: 0 there means no songs are on offer yet.
    if (gd->getDailyChallengeSongList(0) == 0) drawSongs();

    const engine::Size win = winSize();
    const engine::Vec2 middle(win.width / 2, win.height / 2);
    const float top = win.height + gd->getTopDropHeight();
    bosspage::addMask(this, kNodeName, 150, 0);
    addPicture(this, "setting/szjz_bg_2.jpg", "mDailyChallengeDi", middle)->setContentSize(win);
    addPicture(this, "vip/img_title.png", "mDailyChallengeTitle", engine::Vec2(win.width / 2, top - 120));

    MySprite* bar = xal_CreateMySprite("vip/progressbg.png", [this](engine::Ref*) { onBarBtn(); }, kClickEffectNone);
    bar->setName(kBar);
    bar->setPosition(win.width / 2, top - 250);
    addChild(bar, 1);
    const engine::Vec2 barCentre = centreOf(bar);
    addPicture(bar, "vip/txz_ic_1.png", "mDailyChallengeMac", barCentre + engine::Vec2(-320, 0), 1);
    engine::Sprite* track = addPicture(bar, "vip/txz_pic_1.png", "mDailyChallengeProgressSliderBg", barCentre);
    track->setContentSize(engine::Size(530, track->getContentSize().height));
    // The left edge is the anchor and sits at -265, half of the 530 wide track, so scaling x in
    // refreshBar fills the bar from left to right.
    addPicture(bar, "vip/txz_pic_1_2.png", kSlider, barCentre + engine::Vec2(-265, 0), 1)
        ->setAnchorPoint(engine::Vec2(0, 0.5f));
    const engine::Color4B outline(103, 52, 177, 255);
    // This and the other numbers written here ("1", "LUCKY SONGS (1/2)", "24h", "5 earned") are
    // placeholders that the refresh methods replace.
    addLabel(bar, "0/15", kBarLabel, bosspage::kTextFont, 33, barCentre, kWhite, outline, 3)->setLocalZOrder(2);
    addLabel(bar, "1", kLevelLabel, bosspage::kTextFont, 34, barCentre + engine::Vec2(320, 0),
             engine::Color3B(236, 160, 255), outline, 5);

    addPicture(this, "vip/zxz_bg_1.jpg", "mDailyChallengeDi2", engine::Vec2(win.width / 2, win.height / 2 - 100));
    engine::Sprite* strip = addPicture(this, "vip/txz_bg_6.png", kMid, engine::Vec2(win.width / 2, top - 360), 1);
    const engine::Vec2 stripCentre = centreOf(strip);
    addLabel(strip, "LUCKY SONGS (1/2)", kPlaysLabel, bosspage::kTitleFont, 30, stripCentre + engine::Vec2(-120, 0),
             engine::Color3B(140, 124, 230));
    addLabel(strip, "24h", kTimeLabel, bosspage::kTextFont, 24, stripCentre + engine::Vec2(200, 0),
             engine::Color3B(251, 215, 255));
    const engine::Vec2 titleAt(win.width / 2, top - 450);
    // The black copy, 3 to the right, is the shadow. Both copies get z 1, so it has to be added
    // first to lie under the pale one. refreshStatus must change both texts together.
    addLabel(this, kChooseTitle, kTitle1, bosspage::kTitleFont, 44, titleAt + engine::Vec2(3, 0), engine::Color3B(0, 0, 0))
        ->setLocalZOrder(1);
    addLabel(this, kChooseTitle, kTitle2, bosspage::kTitleFont, 44, titleAt, kPale)->setLocalZOrder(1);
    addPicture(this, "vip/line.png", "mDailyChallengeLine", titleAt + engine::Vec2(0, -40), 1);
    addPicture(this, "vip/img_text_di.png", "mDailyChallengeNameBg", titleAt + engine::Vec2(0, -80), 1);

    for (int slot = 0; slot < kSlots; ++slot) {
        // An empty slot reads as the tutorial song, so it still gets a card. A slot whose number
        // finds no song gets none.
        if (SongModel* song = gd->getSongByID(slotSong(slot))) buildCard(slot, song);
    }

    engine::Sprite* earn = addPicture(this, "vip/ic_Microphone.png", kEarnImg, engine::Vec2(win.width / 2 - 60, top - 900), 1);
    addLabel(earn, "5 earned", kEarnLabel, bosspage::kTitleFont, 36, centreOf(earn) + engine::Vec2(140, 0), kPale);

    MySprite* close = xal_CreateMySprite("vip/txz_bt_1.png", [this](engine::Ref*) { onExitBtn(); }, kClickEffectNone);
    close->setName("mDailyChallengeCloseBtn");
    close->setIsSwallowTouch(false);
    close->setPosition(win.width / 2, 100);
    addChild(close, 1);
    addLabel(close, "Close", "mDailyChallengeCloseLabel", bosspage::kTextFont, 43, centreOf(close), kWhite,
             engine::Color4B(7, 7, 42, 255), 4);
    addPicture(this, "mod/gst2_pic_1.png", "mDailyChallengeCloseLeft", engine::Vec2(win.width / 2 - 200, 100), 1);
    addPicture(this, "mod/gst2_pic_1.png", "mDailyChallengeCloseRight", engine::Vec2(win.width / 2 + 200, 100), 1)
        ->setFlippedX(true);

    // An unseen button over the whole window, so that a tap anywhere moves the guide on. It does
    // not swallow the touch, which can therefore still reach the buttons beneath.
    MySprite* guide = xal_CreateMySprite("vip/txz_bg_11_2.png", [this](engine::Ref*) { onGuideBtn(); }, kClickEffectNone);
    guide->setName(kGuideBtn);
    guide->setIsSwallowTouch(false);
    guide->setContentSize(win);
    guide->setTouchAreaSize(win);
    guide->setOpacity(0);
    guide->setPosition(middle);
    addChild(guide, 2);
    engine::Sprite* bubble1 = addPicture(guide, "vip/img_pop_2.png", kGuideBubble1, engine::Vec2(win.width / 2, top - 560));
    addLabel(bubble1, "Play two rounds of \nlucky song every day!", "mDailyChallengeTip1", bosspage::kTitleFont, 26,
             centreOf(bubble1), kWhite);
    engine::Sprite* bubble2 = addPicture(guide, "vip/img_pop_1.png", kGuideBubble2, engine::Vec2(win.width / 2, top - 330));
    bubble2->setVisible(false);
    const engine::Vec2 c2 = centreOf(bubble2);
    addLabel(bubble2, "Play any song to win", "mDailyChallengeTip2", bosspage::kTitleFont, 26, c2 + engine::Vec2(0, 30), kWhite);
    addLabel(bubble2, "Multiple", "mDailyChallengeTip3", bosspage::kTitleFont, 26, c2 + engine::Vec2(-60, -10), kWhite,
             engine::Color4B(7, 7, 42, 255), 3);
    addLabel(bubble2, "Rewards!", "mDailyChallengeTip4", bosspage::kTitleFont, 26, c2 + engine::Vec2(60, -10), kWhite);

    // Replaces the placeholders and picks the cards to show; it needs the two titles to exist, or
    // it returns at once.
    refreshStatus();

    // True means the page was opened before, since the other branch sets it on the first visit.
    // Then the guide is dropped, and step 2 stops its timer.
    if (gd->getIsFirstOpenDailyChallenge()) {
        guideStep = 2;
        bubble1->stopAllActions();
        bubble2->stopAllActions();
        guide->removeFromParent();
    } else {
        gd->setIsFirstOpenDailyChallenge(true);
        // The step before the first change: refreshGuide has no branch for -1, so the first bubble
        // stays until the timer or a tap raises the step to 0.
        guideStep = -1;
        bubble1->setOpacity(0);
        bubble1->runAction(engine::FadeTo::create(kFadeSeconds, 255));
    }
    refreshGuide();

    passpage::flyPendingExp(getChildByName(kBar));
    schedule([this](float dt) { refreshCountDown(dt); }, kCountDownKey);
}

// Creates a card with all the children that showCard later asks for by name; a child left out here
// would make showCard refuse the card. The look is first set from the slot's song and can be
// replaced afterwards.
void DailyChallengeDialog::buildCard(int slot, SongModel* song) {
    GameData* gd = GameData::getInstance();
    const engine::Size win = winSize();
    const DifficultyLook look = lookOf(song->getSongDifficulty());
    engine::Sprite* card = addPicture(this, gd->getRealPath(look.card), kCardPrefix + std::to_string(slot + 1),
                                      engine::Vec2(chooseX(slot), win.height - kCardsBelowTop), 1);
    const engine::Vec2 c = centreOf(card);
    addPicture(card, gd->getRealPath(song->getSongIcon()), kCardIcon, c + engine::Vec2(0, 40))->setScale(0.7f);
    addPicture(card, gd->getRealPath(gd->getLanguageSpStr(look.label)), kCardDiff, c + engine::Vec2(0, 100), 1);
    addLabel(card, song->getSongName(), kCardNameShadow, bosspage::kTitleFont, 20, c + engine::Vec2(2, -52), kDark);
    addLabel(card, song->getSongName(), kCardName, bosspage::kTitleFont, 20, c + engine::Vec2(0, -50), kPale);
    addPicture(card, "vip/ic_Microphone.png", kCardMic, c + engine::Vec2(-30, -100));
    addLabel(card, "x2", kCardMultiplier, bosspage::kTitleFont, 42, c + engine::Vec2(30, -100), kPale);

    // One play left means the second round, which is paid for with a video.
    const bool video = gd->getDailyChallengeCnt() == 1;
    // slot is captured by value, so each button keeps reporting its own card.
    MySprite* play = xal_CreateMySprite("user/grcj_bt_2.png", [this, slot](engine::Ref*) { onPlayBtn(slot); }, kClickEffectNone);
    play->setName(kPlayBtn);
    play->setPosition(c + engine::Vec2(0, -170));
    card->addChild(play);
    addLabel(play, "PLAY", kPlayTitle, bosspage::kTextFont, 27, centreOf(play), kWhite, engine::Color4B(0, 0, 0, 255), 3);
    passpage::pulse(play, 1.1f, 0.9f);
    play->setVisible(!video);

    MySprite* videoBtn = xal_CreateMySprite("song/btn_anniu1.png", [this, slot](engine::Ref*) { onVideoBtn(slot); },
                                            kClickEffectScale);
    videoBtn->setName(kVideoBtn);
    videoBtn->setIsSwallowTouch(false);
    // Same spot as the PLAY button; the two visibilities are opposites here, so one of them shows.
    videoBtn->setPosition(c + engine::Vec2(0, -170));
    card->addChild(videoBtn, 1);
    addPicture(videoBtn, "song/img_tubiao11.png", kVideoIcon, centreOf(videoBtn));
    passpage::pulse(videoBtn, 1.2f, 1.0f);
    videoBtn->setVisible(video);
}

// Turns an existing card into the given song at x. With choose it can be played; without it the
// microphone, the multiplier and both buttons are hidden. card counts from 1. Returns false when
// the card or one of its children is missing, and the callers then stop their loop.
bool DailyChallengeDialog::showCard(int card, SongModel* song, float x, bool choose) {
    auto* bg = dynamic_cast<engine::Sprite*>(getChildByName(kCardPrefix + std::to_string(card)));
    if (!bg) return false;
    engine::Node* icon = bg->getChildByName(kCardIcon);
    engine::Node* diff = bg->getChildByName(kCardDiff);
    engine::Node* nameShadow = bg->getChildByName(kCardNameShadow);
    engine::Node* name = bg->getChildByName(kCardName);
    engine::Node* mic = bg->getChildByName(kCardMic);
    engine::Node* multiplier = bg->getChildByName(kCardMultiplier);
    engine::Node* play = bg->getChildByName(kPlayBtn);
    engine::Node* video = bg->getChildByName(kVideoBtn);
    // Checked before the first change, so a card is either updated as a whole or left as it was.
    if (!icon || !diff || !nameShadow || !name || !mic || !multiplier || !play || !video) return false;
    GameData* gd = GameData::getInstance();
    const DifficultyLook look = lookOf(song->getSongDifficulty());
    bosspage::takePicture(bg, gd->getRealPath(look.card));
    bg->setPositionX(x);
    bg->setVisible(true);
    bosspage::takePicture(dynamic_cast<engine::Sprite*>(icon), gd->getRealPath(song->getSongIcon()));
    bosspage::takePicture(dynamic_cast<engine::Sprite*>(diff), gd->getRealPath(gd->getLanguageSpStr(look.label)));
    setText(nameShadow, song->getSongName());
    setText(name, song->getSongName());
    setText(multiplier, look.multiplier);
    mic->setVisible(choose);
    multiplier->setVisible(choose);
    // Read again on each call, as the count can change while the page is open: 1 shows the video
    // button, 2 shows PLAY.
    const bool videoRound = gd->getDailyChallengeCnt() == 1;
    play->setVisible(choose && !videoRound);
    video->setVisible(choose && videoRound);
    return true;
}

// Redraws everything that depends on the stored state: counter, countdown, level, bar, then the
// cards. It may call itself once through the rollover below, and that inner call does the drawing.
void DailyChallengeDialog::refreshStatus() {
    if (!getChildByName(kTitle1) || !getChildByName(kTitle2)) return;
    refreshCnt();
    refreshCountDown();
    // Comes before the bar, so that a level step made here is already in the stored numbers the
    // bar reads.
    refreshLevel();
    refreshBar(nullptr);
    GameData* gd = GameData::getInstance();
    // refreshCountDown above may have held its attempt back, as periodicSaves spaces them out;
    // this one goes to rollOver directly.
    if (!isPeriodValid(now()) && !mStatusRolling) {
        // Once only: a clock beyond the stored range cannot make a valid period.
        mStatusRolling = true;
        // Not stored: the page shows the period as it stands.
        const bool rolled = rollOver(now());
        // Runs while the flag is still set, which keeps the inner call from rolling over again.
        // The outer call then returns, because the page has just been drawn.
        if (rolled) refreshStatus();
        mStatusRolling = false;
        if (rolled) return;
    }
    // Plays are left: the cards offer the songs in the slots, and the earnings are hidden.
    if (gd->getDailyChallengeCnt() >= 1) {
        setText(getChildByName(kTitle1), kChooseTitle);
        setText(getChildByName(kTitle2), kChooseTitle);
        for (int slot = 0; slot < kSlots; ++slot) {
            SongModel* song = gd->getSongByID(slotSong(slot));
            // A song number that is not found leaves that card as it stands and goes on with the
            // next.
            if (!song) continue;
            if (!showCard(slot + 1, song, chooseX(slot), true)) break;
        }
        if (engine::Node* earn = getChildByName(kEarnImg)) earn->setVisible(false);
    } else {
        setText(getChildByName(kTitle1), kCompleteTitle);
        setText(getChildByName(kTitle2), kCompleteTitle);
        int sum = 0;
        // Both rounds are spent: cards 1 and 2 are reused for the songs played in rounds 0 and 1.
        for (int round = 0; round < kRounds; ++round) {
            // Added before the song lookup, so the earnings of a round count even if its song
            // can't be found. The saturating sum stops at the limit of int.
            sum = saturating::add(sum, gd->getDailyChallengeSongEarn(round));
            SongModel* song = gd->getSongByID(gd->getDailyChallengeSongId(round));
            if (!song) continue;
            // In a window 720 wide the rounds stand at 240 and 480.
            const float x = winSize().width / 2 + (round == 0 ? -kPlayedCardOffset : kPlayedCardOffset);
            if (!showCard(round + 1, song, x, false)) break;
        }
        // With two rounds there is nothing to put on the third card.
        if (engine::Node* third = getChildByName(kCardPrefix + std::to_string(kSlots))) third->setVisible(false);
        if (engine::Node* earn = getChildByName(kEarnImg)) {
            earn->setVisible(true);
            setText(earn->getChildByName(kEarnLabel), std::to_string(sum) + " earned");
        }
    }
    fadeInCards();
}

// Fades in the parts of the cards after a new draw, from the song picture down to the buttons.
// Ordinary refreshes find the flag down and leave the cards alone.
void DailyChallengeDialog::fadeInCards() {
    GameData* gd = GameData::getInstance();
    if (!gd->dailySongsFresh) return;
    // Lowered before the nodes are looked up, so a missing node ends this fade for good and it is
    // not tried again on the next refresh.
    gd->dailySongsFresh = false;
    struct Step {
        // The second name is a child of the first, such as the caption on the PLAY button; nullptr
        // means the step fades the first node itself.
        const char* path[2];
        float delay;
    };
    // Each fade takes 0.4 s after its delay, so the pictures are done at 0.5 s and the buttons at
    // 0.8 s.
    const Step steps[] = {
        {{kCardIcon, nullptr}, 0.1f},         {{kCardDiff, nullptr}, 0.1f},
        {{kCardNameShadow, nullptr}, 0.2f},   {{kCardName, nullptr}, 0.2f},
        {{kCardMic, nullptr}, 0.3f},          {{kCardMultiplier, nullptr}, 0.3f},
        {{kPlayBtn, nullptr}, 0.4f},          {{kPlayBtn, kPlayTitle}, 0.4f},
        {{kVideoBtn, nullptr}, 0.4f},         {{kVideoBtn, kVideoIcon}, 0.4f},
    };
    for (int card = 1; card <= kSlots; ++card) {
        engine::Node* bg = getChildByName(kCardPrefix + std::to_string(card));
        if (!bg) return;
        for (const Step& step : steps) {
            engine::Node* node = bg->getChildByName(step.path[0]);
            if (node && step.path[1]) node = node->getChildByName(step.path[1]);
            if (!node) return;
            // Hidden at once, or the node would stay in full view during its delay and then
            // vanish.
            node->setOpacity(0);
            node->runAction(engine::Sequence::create(engine::DelayTime::create(step.delay),
                                                     engine::FadeTo::create(kFadeSeconds, 255)));
        }
    }
}

void DailyChallengeDialog::refreshCnt() {
    engine::Node* strip = getChildByName(kMid);
    if (!strip) return;
    const int plays = GameData::getInstance()->getDailyChallengeCnt();
    setText(strip->getChildByName(kPlaysLabel), "LUCKY SONGS (" + std::to_string(plays) + "/2)");
}

// Shows the time left in a valid period, or tries to roll an expired one over. Reached both from
// refreshStatus and from the per-frame callback.
void DailyChallengeDialog::refreshCountDown() {
    engine::Node* strip = getChildByName(kMid);
    engine::Node* label = strip ? strip->getChildByName(kTimeLabel) : nullptr;
    if (!label) return;
    const std::int64_t t = now();
    if (isPeriodValid(t)) {
        GameData* gd = GameData::getInstance();
        // A start of 1000 gives an end of 87400. The saturating sum keeps a start close to the int
        // limit from wrapping to a negative end.
        const int end = saturating::add(gd->getDailyChallengeStartTime(), kPeriodSeconds);
        setText(label, gd->setTimeString(6, end, static_cast<int>(t)));
        return;
    }
    // A rollover is already under way further up the call chain, so this call leaves the label as
    // it is.
    if (mStatusRolling) return;
    mStatusRolling = true;
    // Checked every frame: a rollover the store refuses is tried again less and less often.
    bool rolled = false;
    // rolled is filled in by the callback and tells whether a new period was made; saved is the
    // answer of save itself. The page is redrawn when both are true.
    const bool saved = GameData::getInstance()->periodicSaves.dailyPeriod.save([this, t, &rolled] { rolled = rollOver(t); });
    mStatusRolling = false;
    if (saved && rolled) refreshStatus();
}

// Run on each frame. While the guide is up it gathers time and raises the step after more than 3
// s; left alone, the guide goes from -1 to 0 after about 3 s and ends after about 6 s.
void DailyChallengeDialog::refreshCountDown(float dt) {
    if (guideStep <= 1) {
        guideTimer += dt;
        if (guideTimer > kGuideStepSeconds) {
            guideTimer = 0;
            ++guideStep;
            refreshGuide();
        }
    }
    refreshCountDown();
}

// The argument is not used, which is why refreshStatus can pass nullptr.
void DailyChallengeDialog::refreshBar(engine::Ref*) {
    engine::Node* bar = getChildByName(kBar);
    if (!bar) return;
    GameData* gd = GameData::getInstance();
    // A shown value above 0 takes the place of the stored one; 0 falls back to what is stored.
    // Mics and level are decided separately.
    const int mics = gd->shownPassExp > 0 ? gd->shownPassExp : gd->getBattlePassExp();
    const int level = gd->shownPassLevel > 0 ? gd->shownPassLevel : gd->getBattlePassLevel();
    const int need = gd->getBattlePassNeed(level);
    if (engine::Node* slider = bar->getChildByName(kSlider)) slider->setScale(passpage::barScale(mics, need), 1.0f);
    setText(bar->getChildByName(kBarLabel), std::to_string(mics) + "/" + std::to_string(need));
    // Levels are stored from 0 and shown from 1. With 7 mics, a need of 15 and level 2, the labels
    // read "7/15" and "3".
    setText(bar->getChildByName(kLevelLabel), std::to_string(level + 1));
}

void DailyChallengeDialog::refreshLevel() {
    // When the step is not stored the bar shows the mics and level as they stand.
    (void)passpage::levelUpOnce();
}

// Carries out the step that guideStep has just reached: 0 changes from the first bubble to the
// second, 1 takes the guide away. Without the guide node it does nothing, so the call in initView
// is harmless on later visits.
void DailyChallengeDialog::refreshGuide() {
    engine::Node* guide = getChildByName(kGuideBtn);
    engine::Node* bubble1 = guide ? guide->getChildByName(kGuideBubble1) : nullptr;
    engine::Node* bubble2 = guide ? guide->getChildByName(kGuideBubble2) : nullptr;
    if (!bubble1 || !bubble2) return;
    if (guideStep == 0) {
        bubble1->setVisible(false);
        bubble1->setOpacity(255);
        bubble1->runAction(engine::FadeTo::create(kFadeSeconds, 0));
        bubble2->setVisible(true);
        bubble2->setOpacity(0);
        bubble2->runAction(engine::FadeTo::create(kFadeSeconds, 255));
    } else if (guideStep == 1) {
        // Moves past 1 so that the per-frame callback stops counting.
        guideStep = 2;
        guideTimer = 0;
        bubble2->setVisible(false);
        bubble1->stopAllActions();
        bubble2->stopAllActions();
        guide->removeFromParent();
    }
}

void DailyChallengeDialog::onGuideBtn() {
    GameData::getInstance()->playEffect("Sound/click.mp3", false);
    // A tap does the timer's work early, and the next step gets its full 3 s.
    guideTimer = 0;
    ++guideStep;
    refreshGuide();
}

void DailyChallengeDialog::onBarBtn() {
    GameData* gd = GameData::getInstance();
    if (gd->onIsSwitchScene()) return;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    // Removal from the scene can drop the last reference to the page, so it is held until the call
    // is over.
    retain();
    BattlePassDialog::show();
    // This page leaves without "close_daily_challenge": the pass page takes its place.
    scene->removeChildByName(kNodeName);
    release();
}

void DailyChallengeDialog::onExitBtn() {
    GameData* gd = GameData::getInstance();
    if (gd->onIsSwitchScene()) return;
    gd->playEffect("Sound/close.mp3", false);
    // Keeps the page alive while it is removed and the notification goes out.
    retain();
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) scene->removeChildByName(kNodeName);
    // Posted after the removal, so observers run when the page has already left the scene.
    engine::NotificationCenter::getInstance()->postNotification("close_daily_challenge");
    release();
}

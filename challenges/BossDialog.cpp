/*
 * Builds the boss challenge page and keeps it current while it is open. initView chooses between
 * the chooser view, with the result dialog over it, and a ranking page under one mask node. The
 * ranking page is drawn from mBossRankList, which a per-frame update grows and re-sorts while a
 * rank-up animation is not holding it back. Nodes are not kept in fields but found again by name,
 * so each refresh copes with a page that has changed its view meanwhile. Plays start through
 * BossChallenge::launchPlay, either for a stored chance or after a video, and the values that
 * outlive the page sit in GameData.
 */
#include "challenges/BossDialog.h"

#include "bridge/FirebaseAnalyticsService.h"
#include "challenges/BossFirstDialog.h"
#include "challenges/BossGetRewardDialog.h"
#include "challenges/BossPageKit.h"
#include "engine/Actions.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/ScrollView.h"
#include "engine/UserDefault.h"
#include "kit/MySelfLabelTTF.h"
#include "kit/MySprite.h"
#include "kit/XalUtils.h"
#include "state/GameData.h"
#include "state/StringUtils.h"
#include "stats/InformationManager.h"

namespace {

const char* const kTag = "boss";
// The names below link the build with the later refreshes, which look nodes up by them. A node
// renamed in one place only is no longer found, and most lookups then skip it silently.
const char* const kMaskName = "mBossLayer";
const uint8_t kMaskOpacity = 150;
const int kMaskZ = 999;
const char* const kChooserName = "mBossFirstLayer";
const int kChooserZ = 251;
const char* const kResultName = "mBossGetRewardDialog";
const int kResultZ = 9999;
const char* const kCountDownBgName = "mBossTitleCountDownBg";
const char* const kCountDownName = "mBossCountDownTitle";
const char* const kScrollName = "mStoryScrollView";
const char* const kRowNodeName = "mBossModelNode";
// A row's name is this prefix and its number counted from the bottom. With n as the last list
// index, list entry i is shown by row n - i, so for 20 entries the leader is rankItem19 and the
// last place rankItem0.
const char* const kRowPrefix = "rankItem";
const char* const kPlayTitleName = "challengeBtnTitle";
const char* const kAdMarkName = "challengeAdImg";
const char* const kChanceBgName = "challengeCntBg";
const char* const kChanceName = "challengeCntTitle";
const char* const kPlayButtonName = "testItem";
const char* const kRankUpKey = "refreshTwenty";
const char* const kVideoPollKey = "updateVideoCallback";
const int kButtonZ = 999;
const float kPlayScale = 0.7f;
const float kAdMarkScale = 1.5f;
// Rows: the list starts this far above the row node's bottom; the scroll view leaves these
// bands of the window free, and a raised row is brought to this height of the view.
const float kListBottom = 100;
// The view is the window height less 750 and starts at y 310. In a window 1920 high it is 1170
// high and spans 310 to 1480, which leaves 440 above it for the title, countdown and column bar.
const float kScrollTop = 750;
const float kScrollBottomY = 310;
const float kRankUpViewY = 438;
// A score from this value on is shown smaller.
const int kLargeScore = 100000;
const float kLargeScoreScale = 0.85f;
const float kRaisedRowScale = 1.2f;
const float kRaisedRowGrow = 0.3f;
const float kRaisedRowSettle = 0.1f;
const char* const kPlaceMarks[] = {"rank/phz_t_2.png", "rank/phz_t_3.png", "rank/phz_t_4.png"};
// Must not exceed the length of kPlaceMarks, because addPlaceMark indexes that array with place -
// 1.
const int kMarkedPlaces = 3;

const engine::Color3B kWhite(255, 255, 255);
const engine::Color4B kRowOutline(33, 29, 96, 255);

GameData* gd() { return GameData::getInstance(); }

// With one play left the result reads, for example, "Left Chance (1/1)"; after it is spent,
// "(0/1)".
std::string chanceText(const char* word) {
    return std::string(word) + " (" + std::to_string(gd()->getMyChallengeCnt()) + "/" +
           std::to_string(BossChallenge::kStartChances) + ")";
}

}  // namespace

BossDialog::BossDialog() {
    // A chance can come back while this page is open, when a launched song never enters play; the
    // texts and the play button then have to follow the stored count.
    engine::NotificationCenter::getInstance()->addObserver(
        this, [this](engine::Ref*) { refreshChanceTexts(); }, GameData::kOwedPlayGivenBackNotification, nullptr);
}

BossDialog::~BossDialog() {
    // The observer's lambda holds a bare this, so it must be gone before the page is destroyed.
    // The banner switched on in initView is switched off here as well.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    GameData::getInstance()->setBannerVisible(false, "");
}

void BossDialog::onExit() {
    // Ends the per-frame update, the video poll and the rank-up end together, since their lambdas
    // also hold this. A launch still waiting on its timer of this page is dropped with them.
    unscheduleAllCallbacks();
    engine::Node::onExit();
}

// ---- Build -------------------------------------------------------------------------------

void BossDialog::initView(int mode) {
    FirebaseAnalyticsService::getInstance()->trackEventThinking("enter_nightmare");
    GameData* data = gd();
    data->setBannerVisible(true, "nightmare");
    const int boss = data->getMyChallengeBossType();

    // The cool-down always shows the chooser, whichever boss is stored; in choose mode it appears
    // only while no boss is chosen. All other cases go on to the mask and the ranking page.
    if (mode == kCoolDownMode || (mode == kChooseMode && boss == 0)) {
        // Removing earlier copies first lets initView run again on the same page, as
        // refreshBossTime does, without stacking dialogs.
        removeChildByName(kChooserName);
        removeChildByName(kResultName);
        BossFirstDialog* chooser = BossFirstDialog::create();
        addChild(chooser, kChooserZ, kChooserName);
        chooser->initView(mode);
        // The result lies above the chooser (z 9999 over 251) and appears only until the reward
        // has been taken.
        if (mode == kCoolDownMode && !data->getMyChallengeHasGetReward()) {
            BossGetRewardDialog* result = BossGetRewardDialog::create();
            addChild(result, kResultZ, kResultName);
            result->initView(boss);
        }
        return;
    }

    removeChildByName(kMaskName);
    engine::Node* mask = bosspage::addMask(this, kMaskName, kMaskOpacity, kMaskZ);
    if (boss == 0) return;
    buildRankingPage(mask, boss);
}

void BossDialog::buildRankingPage(engine::Node* mask, int boss) {
    GameData* data = gd();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    mMaxScore = data->getChallengeTypeListAndMax(boss);
    // The list holds the bots plus the player: 19 bots make 20 entries, and the n used below, the
    // last index, is then 19. Without bots n is 0 and a single row remains.
    mBotCount = data->getChallengeTypeBotCount();
    if (mBotCount == 0) engine::log::warn(kTag, "boss " + std::to_string(boss) + " has no bots; the player ranks alone");

    bosspage::addBackground(mask, "mBossDi", boss == 1 ? "boss/bg_Ranking List2.png" : "boss/bg_Ranking List1.png");
    bosspage::addBackButton(mask, "backItem", [this](engine::Ref*) { onExitBtn(); }, kButtonZ);
    bosspage::addRulesButton(mask);

    engine::Sprite* title =
        xal_CreateSprite(data->getRealPath(boss == 1 ? "boss/NightmareChallenge2.png" : "boss/NightmareChallenge.png"));
    title->setName("mBossTitleImg");
    title->setPosition(win.width / 2, win.height - 160);
    mask->addChild(title);

    engine::Sprite* countDownBg = xal_CreateSprite("user/grcj_bt_1.png");
    countDownBg->setName(kCountDownBgName);
    countDownBg->setPosition(win.width / 2 + 200, win.height - 220);
    mask->addChild(countDownBg);
    const engine::Size frame = countDownBg->getContentSize();
    // The text is a placeholder. refreshBossTime finds the label through its frame by name and
    // writes the countdown into it.
    bosspage::addText(countDownBg, "1111", bosspage::kTextFont, 21, engine::Vec2(frame.width / 2, frame.height / 2),
                      kWhite, engine::Color4B(4, 13, 45, 255), 4)
        ->setName(kCountDownName);

    // The PLAY caption and the ad mark share the button, and opacity decides which one shows: with
    // a play left the caption is at 255 and the mark at 0, without one the reverse.
    // refreshChanceTexts applies the same rule later.
    const bool playsLeft = data->getMyChallengeCnt() >= 1;
    MySprite* play = bosspage::createCaptionButton("vip/dy_bt_1.png", [this](engine::Ref*) { onPlayBtn(); },
                                                   kClickEffectNone, "PLAY", 54, engine::Color4B(0, 0, 0, 255), 4,
                                                   kPlayTitleName);
    play->setName(kPlayButtonName);
    play->setScale(kPlayScale);
    play->setIsSwallowTouch(false);
    play->setPosition(win.width / 2, 190);
    mask->addChild(play, kButtonZ);
    const engine::Size button = play->getContentSize();
    play->getChildByName(kPlayTitleName)->setOpacity(playsLeft ? 255 : 0);
    engine::Sprite* adMark = xal_CreateSprite("song/img_tubiao11.png");
    adMark->setName(kAdMarkName);
    adMark->setScale(kAdMarkScale);
    adMark->setPosition(button.width / 2, button.height / 2);
    adMark->setOpacity(playsLeft ? 0 : 255);
    play->addChild(adMark);

    engine::Sprite* chanceBg = xal_CreateSprite("boss/leftchane_di.png");
    chanceBg->setName(kChanceBgName);
    chanceBg->setPosition(win.width / 2, 90);
    mask->addChild(chanceBg, 1);
    const engine::Size chanceFrame = chanceBg->getContentSize();
    bosspage::addText(chanceBg, chanceText("Left Chance"), bosspage::kTextFont, 28,
                      engine::Vec2(chanceFrame.width / 2, chanceFrame.height / 2), kWhite, engine::Color4B(), 0)
        ->setName(kChanceName);

    mRowPitch = 0;
    // The order matters: refreshBossTime grows the bots in this list, so the list must exist
    // first, and buildRows comes after both so that rows are made from the grown scores.
    sortRankList();
    refreshBossTime();
    // The first step may have turned the page into the cool-down view.
    if (getChildByName(kMaskName) != mask) return;
    buildRows(mask);

    engine::Sprite* bar = xal_CreateSprite("boss/rankBarTitle.png");
    bar->setName("mBossBar");
    bar->setPosition(win.width / 2, win.height - 300);
    mask->addChild(bar);
    const char* keys[] = {"pos", "player", "score", "reward"};
    // Fractions of the bar's width, in line with the rows: the score stands at 0.66 there too, and
    // 0.88 is midway between a row's diamond at 0.84 and its number at 0.92.
    const float columns[] = {0.12f, 0.38f, 0.66f, 0.88f};
    const engine::Size barSize = bar->getContentSize();
    for (int i = 0; i < 4; ++i) {
        engine::Label* label = data->onLabelStr(keys[i], 24, engine::Color3B(69, 75, 157),
                                                engine::Vec2(barSize.width * columns[i], barSize.height / 2), "");
        label->setName("label" + std::to_string(i + 1));
        bar->addChild(label);
    }

    schedule([this](float dt) { onUpdateBossTime(dt); }, "onUpdateBossTime");

    // A play whose rank-up never ran (the app left on the results screen) is folded in now.
    if (data->getMyChallengeScore() > data->getMyLastChallengeScore()) doRankUpAnim();
}

void BossDialog::buildRows(engine::Node* mask) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const int n = static_cast<int>(mBossRankList.size()) - 1;
    engine::Node* rows = engine::Node::create();
    rows->setName(kRowNodeName);
    for (int r = 0; r <= n; ++r) {
        // Rows are built from the bottom up while the list runs from the top down. With n = 19,
        // row 0 takes entry 19 and gets place 20, and row 19 takes entry 0 and gets place 1.
        const BossChallenge::RankEntry& entry = mBossRankList[n - r];
        MySprite* row = xal_CreateMySprite("rank/phz_bg_7_1.png", [](engine::Ref*) {}, kClickEffectNone);
        row->setIsSwallowTouch(false);
        row->setName(kRowPrefix + std::to_string(r));
        // The gap between rows is n + 1, so it widens with the number of entries: rows 100 high in
        // a list of 20 have a pitch of 120. doRankUpAnim moves rows by this same value.
        mRowPitch = row->getContentSize().height + n + 1;
        row->setPosition(win.width / 2, mRowPitch * r + kListBottom);
        rows->addChild(row);
        const engine::Size s = row->getContentSize();

        engine::Sprite* highlight = xal_CreateSprite("rank/phz_bg_8.png");
        highlight->setName("mSelectSp");
        highlight->setPosition(s.width / 2, s.height / 2);
        row->addChild(highlight);
        addPlaceMark(row, n + 1 - r);

        engine::Sprite* icon = xal_CreateSprite("");
        icon->setName("challengeIcon");
        icon->setAnchorPoint(engine::Vec2(0, 0.5f));
        icon->setPosition(90, s.height / 2);
        row->addChild(icon, 1);
        engine::Sprite* banner = xal_CreateSprite("");
        banner->setName("challengeBanner");
        banner->setAnchorPoint(engine::Vec2(0, 0.5f));
        banner->setPosition(180, s.height / 2);
        row->addChild(banner);
        MySelfLabelTTF* name = MySelfLabelTTF::create("", 28, engine::Size::ZERO, engine::TextHAlignment::LEFT,
                                                      engine::TextVAlignment::CENTER);
        name->setName("challengeName");
        name->setAnchorPoint(engine::Vec2(0, 0.5f));
        name->setPosition(190, s.height / 2);
        name->setColor(kWhite);
        row->addChild(name);
        bosspage::addText(row, "0", bosspage::kTextFont, 54, engine::Vec2(s.width * 0.66f, s.height / 2), kWhite,
                          kRowOutline, 6)
            ->setName("challengeScore");
        engine::Sprite* diamond = xal_CreateSprite("boss/Diamonds.png");
        diamond->setName("diamondIcon");
        diamond->setPosition(s.width * 0.84f, s.height / 2);
        row->addChild(diamond);
        bosspage::addText(row, std::to_string(BossChallenge::diamondsForPlace(n + 1 - r)), bosspage::kTextFont, 31,
                          engine::Vec2(s.width * 0.92f, s.height / 2), kWhite, kRowOutline, 3)
            ->setName("diamondLabel");
        // Comes after the children are added, because showEntry finds them by name and passes over
        // a missing label.
        showEntry(row, entry);
    }

    engine::ScrollView* scroll =
        engine::ScrollView::create(engine::Size(win.width, win.height - kScrollTop), rows);
    scroll->setName(kScrollName);
    scroll->setDirection(engine::ScrollView::Direction::VERTICAL);
    scroll->setPosition(0, kScrollBottomY);
    // The top row sits at pitch * n + 100, and half a pitch is left above that point. With a pitch
    // of 120 and n = 19 this gives 2280 + 100 + 60 = 2440.
    scroll->setContentSize(engine::Size(win.width, mRowPitch * n + kListBottom + mRowPitch / 2));
    mask->addChild(scroll);
    const int place = BossChallenge::positionOf(mBossRankList, BossChallenge::kPlayerId) + 1;
    if (place <= 2) {
        // A negative offset pulls the content down to show its upper part. With a pitch of 120 and
        // n = 19 it is -1920, so the view begins just below row 16, at y 2020, and the top places
        // come into sight.
        scroll->setContentOffset(engine::Vec2(0, -mRowPitch * (n - 3)));
    } else if (place <= 17) {
        scroll->setContentOffset(engine::Vec2(0, -(mRowPitch * (place - 1.5f) + kListBottom)));
    }
}

// Places 1 to 3 get a picture and the others a number. Both kinds carry the name mPos, so a caller
// can take the old mark off without knowing its kind; it must do so first, as nothing is replaced
// here.
void BossDialog::addPlaceMark(engine::Node* row, int place) {
    const engine::Size s = row->getContentSize();
    const engine::Vec2 at(45, s.height / 2);
    engine::Node* mark = nullptr;
    if (place >= 1 && place <= kMarkedPlaces) {
        mark = xal_CreateSprite(kPlaceMarks[place - 1]);
        mark->setPosition(at);
        row->addChild(mark, 1);
    } else {
        // The label is made without a parent so that it can be added below at z 1, the same as the
        // pictures.
        mark = bosspage::addText(nullptr, std::to_string(place), bosspage::kTextFont, 34, at, kWhite,
                                 engine::Color4B(), 0);
        row->addChild(mark, 1);
    }
    mark->setName("mPos");
}

void BossDialog::showEntry(engine::Node* row, const BossChallenge::RankEntry& entry) {
    GameData* data = gd();
    const bool mine = entry.id == BossChallenge::kPlayerId;
    // A bot's id is its roster slot in decimal. The -1 for the player is not used as a slot,
    // because each choice below takes the player's own value when mine is true.
    const int slot = mine ? -1 : textnum::toInt(entry.id);
    if (engine::Node* highlight = row->getChildByName("mSelectSp")) highlight->setVisible(mine);
    if (auto* name = row->getChildByName<engine::Label*>("challengeName")) {
        name->setString(mine ? InformationManager::getInstance()->getGameNameToShow()
                             : data->getChallengeBotName(slot));
    }
    if (auto* score = row->getChildByName<engine::Label*>("challengeScore")) {
        score->setString(std::to_string(entry.score));
        score->setScale(entry.score < kLargeScore ? 1.0f : kLargeScoreScale);
    }
    bosspage::takePicture(row->getChildByName<engine::Sprite*>("challengeIcon"),
                          data->getRealPath(mine ? bosspage::playerPicturePath() : data->getChallengeBotPicture(slot)));
    bosspage::takePicture(row->getChildByName<engine::Sprite*>("challengeBanner"),
                          data->getRealPath(mine ? bosspage::playerBannerPath() : data->getChallengeBotBanner(slot)));
}

// ---- Ranking -----------------------------------------------------------------------------

void BossDialog::sortRankList() {
    // Starts from the score last shown, not the latest one, so that doRankUpAnim has an old place
    // to move the player from. The entries come in slot order with the player last; doSort puts
    // them in ranking order.
    mBossRankList = BossChallenge::buildRankList(mBotCount, gd()->getMyLastChallengeScore());
}

void BossDialog::doSort() { BossChallenge::doSort(mBossRankList); }

void BossDialog::refreshTwenty() {
    // Sorting comes before the node checks, so the call made during the build, when no rows exist
    // yet, still leaves the list in order for buildRows.
    doSort();
    engine::Node* mask = getChildByName(kMaskName);
    auto* scroll = mask ? mask->getChildByName<engine::ScrollView*>(kScrollName) : nullptr;
    engine::Node* rows = scroll ? scroll->getContainer() : nullptr;
    if (!rows || rows->getName() != kRowNodeName) return;
    const int n = static_cast<int>(mBossRankList.size()) - 1;
    for (int i = 0; i <= n; ++i) {
        // Rows stay where they are and only their entries change hands. Place mark and diamonds
        // belong to the row's position, so they need no update here.
        engine::Node* row = rows->getChildByName(kRowPrefix + std::to_string(n - i));
        if (!row) return;
        for (const char* child : {"challengeName", "challengeScore", "challengeIcon", "challengeBanner", "mSelectSp"}) {
            if (!row->getChildByName(child)) return;
        }
        showEntry(row, mBossRankList[i]);
    }
}

// ---- Per frame ---------------------------------------------------------------------------

void BossDialog::onUpdateBossTime(float) {
    // Growth, countdown and the switch to the cool-down all pause during a rank-up; otherwise a
    // refresh could rewrite rows that are still moving.
    if (!mIsAnimating) refreshBossTime();
}

void BossDialog::refreshBossTime() {
    GameData* data = gd();
    if (!data->getIsBossChallengeOpen()) return;
    engine::Node* mask = getChildByName(kMaskName);
    engine::Node* frame = mask ? mask->getChildByName(kCountDownBgName) : nullptr;
    auto* countDown = frame ? frame->getChildByName<engine::Label*>(kCountDownName) : nullptr;
    // The per-frame update stays scheduled after the cool-down view has replaced the mask; it then
    // finds no countdown label and ends here.
    if (!countDown) return;
    const std::int64_t now = engine::clock::nowSeconds();
    // Checked on each pass but logged once per page, as the oddity would otherwise fill the log
    // every frame.
    if (!mOddTimeLogged && BossChallenge::isCycleTimeOdd(now)) {
        mOddTimeLogged = true;
        engine::log::warn(kTag, "the stored boss time lies after this clock's now; the window waits for the clock");
    }
    // No challenge time is stored, so there is no window to show and the page takes itself away.
    if (data->getBossChallengeLastTime() == 0) {
        removeFromParent();
        return;
    }
    // The limit itself still counts as running. With T = 130000 the window opened at 100000: at
    // 101200 the elapsed time is 1200 and the page stays, at 101201 it changes. A clock set back
    // to before the opening gives a negative value and stays in this branch.
    if (BossChallenge::windowElapsed(now) <= BossChallenge::kWindowSeconds) {
        countDown->setString(BossChallenge::runningCountdown(now));
    } else {
        // The extra reference keeps this object alive until the switch is finished, even if
        // something during it drops the page. Nothing may use the page after release without
        // checking that.
        retain();
        removeChildByName(kMaskName);
        initView(kCoolDownMode);
        release();
        return;
    }
    // growBots changes the scores inside mBossRankList itself, so a true result calls for a new
    // sort as well as new texts.
    if (BossChallenge::growBots(mBossRankList, now, mBadRowLogged)) refreshTwenty();
}

// ---- Rank-up -----------------------------------------------------------------------------

void BossDialog::doRankUpAnim() {
    GameData* data = gd();
    const int latest = data->getMyChallengeScore();
    // Nothing to fold in unless the latest score is above the one last shown; this also makes a
    // second call after a finished one harmless.
    if (data->getMyLastChallengeScore() >= latest) return;
    const int e = BossChallenge::positionOf(mBossRankList, BossChallenge::kPlayerId);
    if (e < 0) return;
    mBossRankList[e].score = latest;
    doSort();
    // e is the player's old index and f the new one. Since doSort swaps only on a strictly lower
    // score, a player who merely equals the bot above stays below it.
    const int f = BossChallenge::positionOf(mBossRankList, BossChallenge::kPlayerId);
    if (f > e) return;
    // Stored before the nodes are looked up, so the score counts even when the rows are missing
    // and the next build does not repeat the animation.
    data->setMyLastChallengeScore(latest);

    const int n = static_cast<int>(mBossRankList.size()) - 1;
    engine::Node* mask = getChildByName(kMaskName);
    auto* scroll = mask ? mask->getChildByName<engine::ScrollView*>(kScrollName) : nullptr;
    engine::Node* rows = scroll ? scroll->getContainer() : nullptr;
    if (!rows || rows->getName() != kRowNodeName) return;
    // For n = 19, a rise from index 10 to 7 moves rankItem9 to the position of rankItem12. With e
    // equal to f both lookups give the same row, which only grows and settles in place.
    engine::Node* oldRow = rows->getChildByName(kRowPrefix + std::to_string(n - e));
    engine::Node* newRow = rows->getChildByName(kRowPrefix + std::to_string(n - f));
    if (!oldRow || !newRow) return;

    const engine::Vec2 target = newRow->getPosition();
    // Lifts the moving row above its siblings, so it is drawn over the ones it passes.
    oldRow->setLocalZOrder(1);
    // A row at content height y appears in the view at y plus the offset. For a target at 1540 the
    // offset is 438 - 1540 = -1102, which brings it to 438.
    scroll->setContentOffsetInDuration(engine::Vec2(0, kRankUpViewY - target.y), kRankUpDuration);
    oldRow->runAction(engine::Sequence::create(engine::ScaleTo::create(kRaisedRowGrow, kRaisedRowScale),
                                               engine::ScaleTo::create(kRaisedRowSettle, 1.0f)));
    oldRow->runAction(engine::MoveTo::create(kRankUpDuration, target));

    // The passed rows each go down one place and take the number below. For n = 19, e = 10, f = 7,
    // rows 10, 11 and 12 become 9, 10 and 11 with places 11, 10 and 9. The loop must ascend: each
    // number is freed before the next row takes it. The first one briefly shares its name with
    // oldRow, which is held by pointer and renamed last.
    for (int r = n - e + 1; r <= n - f; ++r) {
        engine::Node* row = rows->getChildByName(kRowPrefix + std::to_string(r));
        if (!row) return;
        const int newPlace = n + 2 - r;
        row->runAction(engine::MoveBy::create(kRankUpDuration, engine::Vec2(0, -mRowPitch)));
        row->removeChildByName("mPos");
        addPlaceMark(row, newPlace);
        if (auto* diamonds = row->getChildByName<engine::Label*>("diamondLabel")) {
            diamonds->setString(std::to_string(BossChallenge::diamondsForPlace(newPlace)));
        }
        row->setName(kRowPrefix + std::to_string(r - 1));
    }
    oldRow->removeChildByName("mPos");
    addPlaceMark(oldRow, f + 1);
    if (auto* diamonds = oldRow->getChildByName<engine::Label*>("diamondLabel")) {
        diamonds->setString(std::to_string(BossChallenge::diamondsForPlace(f + 1)));
    }
    oldRow->setName(kRowPrefix + std::to_string(n - f));

    // Set together with the timer that clears it. Dropping a timer already pending under this key
    // makes the pause last the full duration of the newest animation.
    mIsAnimating = true;
    unschedule(kRankUpKey);
    scheduleOnce(
        [this](float) {
            mIsAnimating = false;
            // The player's row still carries the old score during the move; this redraw from the
            // list puts in the new one.
            refreshTwenty();
        },
        kRankUpDuration, kRankUpKey);
}

// ---- Buttons -----------------------------------------------------------------------------

void BossDialog::onPlayBtn() {
    GameData* data = gd();
    if (data->onIsSwitchScene()) return;
    data->playEffect("Sound/click.mp3", false);
    // Plays count only inside the window; the cool-down has none.
    if (!BossChallenge::isWindowRunning(engine::clock::nowSeconds())) {
        engine::log::info(kTag, "the play window is over; no play");
        return;
    }
    const int boss = data->getMyChallengeBossType();
    // A stored chance is spent on the play; without one the same button leads to a rewarded video,
    // whose play takes no chance.
    if (data->getMyChallengeCnt() >= 1) {
        if (boss == 0) return;
        BossChallenge::launchPlay(this, "normal", [this]() {
            GameData* g = gd();
            // The chance goes in the step that starts the play, and only while one is left; it
            // is owed until the song enters play.
            bool saved = true;
            if (g->getMyChallengeCnt() >= 1) {
                // The lower count and the owed-play record are saved as one step. If addOwedPlay
                // fails, commit is not reached, and the false result makes launchPlay stop the
                // play.
                engine::StoreTransaction transaction;
                g->setMyChallengeCnt(g->getMyChallengeCnt() - 1);
                saved = g->addOwedPlay(g->getCurSong(), 0, 0, 0, 1) && transaction.commit();
            }
            // Placed after the transaction's scope has ended, so the texts read the count as it
            // stands once the payment has succeeded or failed.
            refreshChanceTexts();
            return saved;
        });
        return;
    }
    // The poll starts before the video is requested, and its key lets updateVideoCallback end it
    // by name.
    schedule([this](float dt) { updateVideoCallback(dt); }, kVideoPollInterval, kVideoPollKey);
    data->showVideo("ad_reward_click", "type;placement", "nightmare;homepage");
}

void BossDialog::refreshChanceTexts() {
    // May be called while the chooser view is up, as the given-back notification can come at any
    // time; without a mask there is nothing to refresh.
    engine::Node* mask = getChildByName(kMaskName);
    if (!mask) return;
    if (engine::Node* bg = mask->getChildByName(kChanceBgName)) {
        if (auto* text = bg->getChildByName<engine::Label*>(kChanceName)) text->setString(chanceText("Left chance"));
    }
    const bool playsLeft = gd()->getMyChallengeCnt() >= 1;
    if (engine::Node* play = mask->getChildByName(kPlayButtonName)) {
        if (engine::Node* ad = play->getChildByName(kAdMarkName)) ad->setOpacity(playsLeft ? 0 : 255);
        if (engine::Node* title = play->getChildByName(kPlayTitleName)) title->setOpacity(playsLeft ? 255 : 0);
    }
}

void BossDialog::updateVideoCallback(float) {
    GameData* data = gd();
    const int result = data->getVideoCallbackNum();
    // Both 4 and 3 end the poll and clear the video, but only 3 goes on to a play. Any other value
    // leaves the poll running for its next turn.
    if (result == 4) {
        data->removeVideoMc();
        unschedule(kVideoPollKey);
    } else if (result == 3) {
        data->removeVideoMc();
        unschedule(kVideoPollKey);
        if (data->getMyChallengeBossType() == 0) return;
        // Checked again although onPlayBtn already did so, because the window can run out while
        // the video plays.
        if (!BossChallenge::isWindowRunning(engine::clock::nowSeconds())) {
            engine::log::info(kTag, "the play window closed during the video; no play");
            return;
        }
        // No pay step is passed, so this play takes no chance and has nothing of that kind to owe.
        BossChallenge::launchPlay(this, "ad", nullptr);
    }
}

void BossDialog::onExitBtn() {
    GameData* data = gd();
    if (data->onIsSwitchScene()) return;
    data->playEffect("Sound/close.mp3", false);
    // The page does not remove itself here; closing is left to the observer of this notification.
    engine::NotificationCenter::getInstance()->postNotification("close_boss_challenge");
}

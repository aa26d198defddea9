// HomeScene: the menu music keeper, the per-frame ticket refill, boss cycle and daily
// challenge period, and the boss entrance they drive.
#include <cstdint>
#include <cstdio>
#include <string>

#include "challenges/BossChallenge.h"
#include "challenges/BossDialog.h"
#include "challenges/DailyChallengeDialog.h"
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "home/HomeScene.h"
#include "home/HomeSceneNames.h"
#include "kit/MySprite.h"
#include "state/GameData.h"

using namespace home;

namespace {

const char* const kNightmare = "Nightmare";
const char* const kClockRunning = "boss/ic_countdown.png";
const char* const kClockCooling = "boss/ic_countdown_nor.png";
const engine::Color3B kRunningColour(0, 255, 252);
const engine::Color3B kCoolingColour(112, 120, 169);
// Frames are numbered from 1, so the files run 1.png to 17.png; with all of them present one loop
// lasts 17 * 0.064 = 1.088 seconds.
const int kPatternFrames = 17;
const float kPatternFrameSeconds = 0.064f;
const float kBossTouchExtraHeight = 130;
// Handed by onBossBtn to BossDialog::initView to choose what the page shows; separate from the
// boss types below.
const int kBossStateRanking = 1;
const int kBossStateResult = 2;

// Boss types kept by GameData::getBossChallengeType.
const int kBossCoolDown = BossChallenge::kCoolDown;
const int kBossAvailable = BossChallenge::kAvailable;
const int kBossRunning = BossChallenge::kRunning;

// Seconds fit an int until 2038, but stored values are outside input: keep the sums wide.
int clampToInt(std::int64_t value) {
    // Out-of-range values stick at the nearest limit: 2147483648 becomes 2147483647, where the
    // bare cast would typically wrap round to a large negative time.
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int>(value);
}

}  // namespace

void HomeScene::initmp3(float) {
    GameData* gd = GameData::getInstance();
    // Starts only while no background track is recorded, getCurShiTingId reports none and
    // getIsAudio is false. Recording the id below makes a repeated call stop at the first test
    // instead of starting the loop twice.
    if (gd->getBgmNum() != -1 || gd->getCurShiTingId() != -1 || gd->getIsAudio()) return;
    gd->play2d(kMenuMusic, true, 1.0f);
    gd->setBgmNum(kMenuMusicId);
}

void HomeScene::onUpdateBossTime(float) {
    // One reading serves tickets and the daily period. refreshBossTime reads the clock itself
    // because buildBossEntrance also calls it, with no time to pass.
    const std::int64_t now = engine::clock::nowSeconds();
    refreshTickets(now);
    refreshBossTime();
    refreshDailyPeriod(now);
}

void HomeScene::refreshTickets(std::int64_t now) { GameData::getInstance()->refreshTicketWait(this, now); }

void HomeScene::refreshBossTime() {
    engine::Node* holder = getChildByName(kBossBg);
    if (!holder) return;
    auto* label = dynamic_cast<engine::Label*>(holder->getChildByName(kBossTime));
    engine::Node* clock = holder->getChildByName(kBossClock);
    engine::Node* pattern = holder->getChildByName(kBossPattern);
    engine::Node* red = holder->getChildByName(kBossRed);
    // All four children are needed. Until the entrance is built this returns before applyCycle, so
    // the boss cycle is not advanced from here.
    if (!label || !clock || !pattern || !red) return;

    GameData* gd = GameData::getInstance();
    const std::int64_t now = engine::clock::nowSeconds();
    const int nowInt = clampToInt(now);
    // The label is built with opacity 0; this reveals it in the same call that gives it a real
    // text.
    label->setOpacity(255);

    // The cycle itself (closing the window, capping the cool-down, the stored state) is the
    // boss challenge's; the entrance only shows it.
    const int state = BossChallenge::applyCycle(now);
    // Read after applyCycle, which may have changed the stored cycle; reading it earlier could
    // pair a new state with an old time.
    const std::int64_t end = gd->getBossChallengeLastTime();
    if (state == kBossRunning) {
        // While the boss runs, the stored time lies a whole cool-down cap beyond the moment
        // counted down to. If it is now + cap + 90, the label is given now + 90. The subtraction
        // is done in 64 bits and clamped only afterwards.
        label->setString(gd->setTimeString(2, clampToInt(end - BossChallenge::kCooldownCapSeconds), nowInt));
        label->setColor(kRunningColour);
        swapPicture(clock, kClockRunning);
        clock->setOpacity(255);
        pattern->setVisible(true);
        red->setVisible(false);
    } else if (state == kBossCoolDown) {
        // In the cool-down the stored time is itself the target, so nothing is subtracted.
        label->setString(gd->setTimeString(1, clampToInt(end), nowInt));
        label->setColor(kCoolingColour);
        swapPicture(clock, kClockCooling);
        clock->setOpacity(255);
        pattern->setVisible(false);
        red->setVisible(false);
    } else {
        // Any other state lands here and shows a fixed word instead of a countdown. The clock is
        // hidden through opacity, which is why both countdown branches set it back to 255.
        label->setString(kNightmare);
        clock->setOpacity(0);
        pattern->setVisible(true);
        red->setVisible(true);
    }
}

void HomeScene::refreshDailyPeriod(std::int64_t now) {
    engine::Node* button = getChildByName(kDailyBtn);
    // Without the button or its dot nothing below runs, so no daily period is started or moved
    // either.
    engine::Node* red = button ? button->getChildByName(kDailyRed) : nullptr;
    if (!red) return;
    GameData* gd = GameData::getInstance();
    const std::int64_t start = gd->getDailyChallengeStartTime();
    // A start of 0 means no period has begun; it skips this test and the next one and goes
    // straight to starting a period.
    if (start != 0 && now < start) {
        // A clock set back must not buy a fresh period: the period restarts now with the
        // plays that were left.
        if (!m_futureDailyLogged) engine::log::warn(kTag, "daily challenge began in the future; moved to now");
        // Limits the warning to one per scene object. If the save below fails, the stored start is
        // still in the future and this branch runs again on the next update.
        m_futureDailyLogged = true;
        (void)gd->periodicSaves.dailyPeriod.save([gd, now] { gd->setDailyChallengeStartTime(clampToInt(now)); });
        red->setVisible(gd->getDailyChallengeCnt() > 0);
        return;
    }
    // The end is inclusive: with exactly kDailyPeriodSeconds elapsed the old period still counts,
    // and one second later a new one is due.
    if (start != 0 && now - start <= kDailyPeriodSeconds) {
        red->setVisible(gd->getDailyChallengeCnt() > 0);
        return;
    }
    // A new period with its plays, never one without them; not saved, a later frame tries again.
    bool started = false;
    // Two results must both hold: the save succeeded and startPeriod reported a start. The left
    // side of || runs first, so the lambda has filled started by the time it is read.
    if (!gd->periodicSaves.dailyPeriod.save([&started, now] { started = DailyChallengeDialog::startPeriod(now); }) ||
        !started) {
        return;
    }
    red->setVisible(true);
}

void HomeScene::buildBossEntrance() {
    GameData* gd = GameData::getInstance();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const float top = win.height + gd->getTopDropHeight();
    engine::Sprite* holder = xal_CreateSprite("boss/di.png");
    holder->setName(kBossBg);
    // The holder's own picture is made transparent; it serves as the common parent, and its size
    // gives the centre from which the children are placed.
    holder->setOpacity(0);
    holder->setPosition(win.width - 68, top - 300);
    addChild(holder, kSideButtonZOrder);
    const engine::Size size = holder->getContentSize();
    const engine::Vec2 centre(size.width / 2, size.height / 2);

    if (!holder->getChildByName(kBossPattern)) {
        char first[64];
        std::snprintf(first, sizeof first, "home/CrazyPattern/%d.png", 1);
        engine::Sprite* pattern = xal_CreateSprite(gd->getRealPath(first));
        pattern->setName(kBossPattern);
        pattern->setPosition(centre + engine::Vec2(15, 55));
        pattern->setScale(0.6f);
        holder->addChild(pattern, -1);
        engine::Animation* frames = engine::Animation::create();
        for (int i = 1; i <= kPatternFrames; ++i) {
            char path[64];
            std::snprintf(path, sizeof path, "home/CrazyPattern/%d.png", i);
            const std::string real = gd->getRealPath(path);
            // A missing frame file is skipped, so the loop merely gets shorter. With none found,
            // the check below starts no animation and the sprite keeps its first picture.
            if (!real.empty() && engine::FileUtils::getInstance()->isFileExist(real)) frames->addSpriteFrameWithFile(real);
        }
        frames->setDelayPerUnit(kPatternFrameSeconds);
        if (!frames->getFrames().empty()) {
            pattern->runAction(engine::RepeatForever::create(engine::Animate::create(frames)));
        }
    }

    MySprite* button = xal_CreateMySprite("boss/ic_entrance.png", [this](engine::Ref*) { onBossBtn(); },
                                          kClickEffectScale);
    button->setName(kBossBtn);
    button->setPosition(centre + engine::Vec2(15, 45));
    const engine::Size area = button->getContentSize();
    // The touch area is 130 units taller than the button picture, since the pattern it belongs to
    // reaches beyond that picture.
    button->setTouchAreaSize(engine::Size(area.width, area.height + kBossTouchExtraHeight));
    holder->addChild(button);

    engine::Sprite* clock = xal_CreateSprite(kClockRunning);
    clock->setName(kBossClock);
    clock->setPosition(centre + engine::Vec2(-30, 22));
    holder->addChild(clock);

    // The text is a placeholder, kept invisible by the opacity of 0 until refreshBossTime writes
    // the real one.
    engine::Label* label = gd->onLabelDi("1111", 18, kRunningColour, centre + engine::Vec2(15, 9), kFont);
    label->setName(kBossTime);
    label->enableOutline(engine::Color4B(0, 0, 0, 255), 2);
    label->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    label->setOpacity(0);
    holder->addChild(label);

    engine::Sprite* red = xal_CreateSprite(kRedDotPicture);
    red->setName(kBossRed);
    red->setPosition(centre + engine::Vec2(45, 45));
    holder->addChild(red);

    // Must stay last: refreshBossTime finds the label, clock, pattern and red dot by name and
    // returns without doing anything if one is not yet attached.
    refreshBossTime();
}

void HomeScene::onBossBtn() {
    GameData* gd = GameData::getInstance();
    // Tested before anything else, so a tap refused here plays no sound and opens no page.
    if (gd->onIsSwitchScene()) return;
    // The default covers the cool-down and any unknown type; an available or running boss switches
    // to the ranking state. The cycle is not applied here, the stored type is used as the regular
    // update left it.
    int state = kBossStateResult;
    const int type = gd->getBossChallengeType();
    if (type == kBossAvailable) {
        gd->setMyChallengeBossType(0);
        state = kBossStateRanking;
    } else if (type == kBossRunning) {
        state = kBossStateRanking;
    }
    gd->playEffect(kClickSound, false);
    BossDialog* page = BossDialog::create();
    if (!page) return;
    page->setName(kBossLayer);
    addChild(page, kChallengePageZOrder);
    page->initView(state);
}

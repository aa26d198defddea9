// Settling after the count-up: the standard page shows its final texts and hands over to the
// stamps and the video; the challenge page moves its badge and icons home, fades in and
// shows the grant the build paid.
#include <string>
#include <vector>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/SkeletonAnimation.h"
#include "engine/SkeletonDisplay.h"
#include "engine/Sprite.h"
#include "kit/XalUtils.h"
#include "kit/xalUIProgressBar.h"
#include "results/GameOver.h"
#include "state/GameData.h"

namespace {

const char* const kTag = "results";
const float kMoveTime = 0.2f;
const float kPopStep = 0.1f;
const float kFadeTime = 0.2f;
const float kRatingNodeScale = 0.65f;
const float kHeroProgressScale = 1.5f;
const float kHeroScale = 0.7f;
const float kLineSize = 58.0f;
const int kLineZ = 110;
const engine::Color3B kLineColour(211, 222, 244);

engine::Size win() { return engine::Director::getInstance()->getWinSize(); }

// Overshoots to 1.1 and settles at 1.0 within 0.2 s. The end scale is fixed, so a scale the node
// had before the call is lost.
void pop(engine::Node* node) {
    node->setScale(0.0f);
    node->runAction(engine::Sequence::create(engine::ScaleTo::create(kPopStep, 1.1f), engine::ScaleTo::create(kPopStep, 1.0f)));
}

}  // namespace

// Brings the standard page to its final look. The next step is scheduled at the very end and does
// not depend on the badge or the figure, so a page without them still goes on to the video button.
void GameOver::unUpdateRating() {
    GameData* gd = GameData::getInstance();
    const engine::Size w = win();
    const int mode = gd->getCurModel();
    gd->setVolume(musicId, gd->getBgmVolume());

    if (mode == 0) {
        const engine::Vec2 t(w.width * 0.5f + 265, w.height * 0.75f + 35);
        // The progress picture needs a first clear, an icon and a usable count; a total above 0
        // also keeps the division below defined. In the other cases of mode 0 the figure is shown
        // in the same area.
        if (isFirstClear && !heroIcon.empty() && heroSongsDone >= 0 && heroSongsTotal > 0) {
            const std::string icon = gd->getRealPath(heroIcon);
            xalUIProgressBar* bar = xalUIProgressBar::create(icon.c_str(), icon.c_str());
            engine::Sprite* plate = xal_CreateSprite("shop/pfjs_pic_1.png");
            if (bar) {
                bar->setName("mHeroProgress");
                bar->setPosition(t + engine::Vec2(-10, 15));
                bar->setDirection(xalUIProgressBar::kFromTop);
                bar->setProgressColor(engine::Color3B(0, 0, 0));
                // The percentage is the share still to be done, in black from the top: 3 of 4
                // songs give 25, and a finished set gives 0.
                bar->setPercentage(100.0f - static_cast<float>(heroSongsDone) / heroSongsTotal * 100.0f);
                addChild(bar, 1);
                bar->setScale(0.0f);
                bar->runAction(engine::ScaleTo::create(kPopStep, kHeroProgressScale));
            }
            // The plate does not depend on the bar: if the bar could not be created, the tick or
            // the count still has a place to show.
            plate->setName("mHeroProgressPlate");
            plate->setPosition(t + engine::Vec2(-10, 15) + engine::Vec2(0, -145));
            addChild(plate, 1);
            plate->setScale(0.0f);
            plate->runAction(engine::ScaleTo::create(kPopStep, kHeroProgressScale));
            const engine::Size ps = plate->getContentSize();
            // A finished set shows the tick in place of the numbers; with 3 of 4 songs the plate
            // reads "3 / 4".
            if (heroSongsDone >= heroSongsTotal) {
                engine::Sprite* tick = xal_CreateSprite("shop/pfjs_t_1.png");
                tick->setName("mHeroProgressTick");
                tick->setPosition(ps.width / 2, ps.height / 2);
                plate->addChild(tick);
            } else if (engine::Label* count = gd->onLabelDi(
                           std::to_string(heroSongsDone) + " / " + std::to_string(heroSongsTotal), 23,
                           engine::Color3B::WHITE, engine::Vec2(ps.width / 2, ps.height / 2), "")) {
                count->enableBold();
                count->setName("mHeroProgressCount");
                plate->addChild(count);
            }
        } else if (engine::Node* hero = gd->onAddDragonBonesDaiji("home/BF", nullptr, "")) {
            hero->setName("mHero");
            hero->setPosition(t + engine::Vec2(-10, -80));
            addChild(hero, 1);
            hero->setScale(0.0f);
            hero->runAction(engine::ScaleTo::create(kPopStep, kHeroScale));
            if (auto* display = dynamic_cast<engine::SkeletonDisplay*>(hero)) {
                display->getAnimation()->gotoAndPlayByTime(gd->getCurSongComplete() ? "yeah" : "deathloop", 0.0f, -1);
            }
            if (gd->getIsGoogleSH()) hero->setVisible(false);
        }
    }

    if (engine::Node* node = getChildByName("spRatingNode")) {
        // In mode 0 the texts stand 50 further left, on the side away from the figure or the
        // progress picture.
        const float dx = mode == 0 ? -50.0f : 0.0f;
        const engine::Size s = node->getContentSize();
        const std::string bar = percentText(gd->getCurSongBar());
        const struct {
            const char* name;
            float dy;
        } percents[2] = {{"titleRatingNum", 0}, {"titleRatingNum1", -5}};
        // Both labels carry the same percentage, the second one 5 lower. The cast matters for the
        // text alone: a node of another type is still moved.
        for (const auto& p : percents) {
            engine::Node* label = node->getChildByName(p.name);
            if (auto* text = dynamic_cast<engine::Label*>(label)) text->setString(bar);
            if (label) label->runAction(engine::MoveTo::create(kMoveTime, engine::Vec2(dx + s.width, s.height * 0.7f + p.dy)));
        }
        // Moving and shrinking run together for kMoveTime. standardStamp later reads this scale as
        // part of the stamp's own, so the pumpkin and stamp flights have to start after this
        // action has ended; otherwise they would be worked out with a scale that is still
        // changing.
        node->runAction(engine::Spawn::create(
            engine::MoveTo::create(kMoveTime, engine::Vec2(w.width * 0.5f - 195, w.height * 0.77f)),
            engine::ScaleTo::create(kMoveTime, kRatingNodeScale)));

        // share is the height as a part of the node's own: on a node 400 high the lines sit at
        // 240, 200 and 160. These are coordinates inside the node, so the lines shrink with it.
        const struct {
            std::string text;
            float share;
        } lines[3] = {{"Score: " + std::to_string(gd->getCurSongScore()), 0.6f},
                      {"Misses: " + std::to_string(gd->getCurSongMisses()), 0.5f},
                      {"Good: " + std::to_string(gd->getCurSongGood()), 0.4f}};
        for (const auto& line : lines) {
            // The dark copy is added first and 5 lower, so the coloured text, added after it at
            // the same z, is drawn over it.
            for (int shadow = 1; shadow >= 0; --shadow) {
                engine::Label* label =
                    gd->onLabelDi(line.text, kLineSize, shadow ? engine::Color3B(0, 0, 0) : kLineColour,
                                  engine::Vec2(dx + s.width, s.height * line.share - (shadow ? 5 : 0)), "");
                if (!label) continue;
                // Anchored at the left edge, so that lines of different length begin at the same
                // x.
                label->setAnchorPoint(engine::Vec2(0, 0.5f));
                node->addChild(label, kLineZ);
                pop(label);
            }
        }
        // The badge hangs in the same scaled node as the lines; a result without experience shows
        // none.
        if (expReward > 0) {
            engine::Sprite* badge = xal_CreateSprite("over/gssl_pic_3_1.png");
            badge->setName("mExpBadge");
            badge->setPosition(dx + 170 + s.width, s.height * 0.3f - 25);
            node->addChild(badge, kLineZ);
            pop(badge);
            const engine::Size bs = badge->getContentSize();
            for (int shadow = 1; shadow >= 0; --shadow) {
                engine::Label* label = gd->onLabelDi("+" + std::to_string(expReward), kLineSize,
                                                     shadow ? engine::Color3B(0, 0, 0) : kLineColour,
                                                     engine::Vec2(bs.width / 2 - 50, bs.height / 2), "");
                if (label) badge->addChild(label, kLineZ);
            }
        }
    }

    // Both ways lead to addVideoBtn: directly, or through the countdown of addPumpkinNode, which
    // ends there.
    if (gd->getShutDownPumpkin()) {
        scheduleOnce([this](float) { addVideoBtn(); }, kVideoStepDelay, "addVideoBtn");
    } else {
        scheduleOnce([this](float) { addPumpkinNode(); }, kPumpkinStepDelay, "addPumpkinNode");
    }
}

// Works in two passes: first it checks that each node it will move or fade exists, then it starts
// the actions. Nothing moves until the check is through, so a page with a gap is left as it was
// and not half faded in, and the lookups of the second pass need no test of their own. A name
// added to the actions therefore has to be added to the check as well.
void GameOver::unUpdateRatingSp() {
    static const char* const kTop[] = {"mGameTitleBg", "mGameTitle", "mWeekName1", "mWeekName2", "mLabelKuang",
                                       "mLabelKuangBg", "mSongTitle", "mSongScoreTitle", "mSongScore1",
                                       "mSongScore2", "labelKuang1", "winNumImgLabel", "mDragon"};
    static const char* const kInBox[] = {"sp1", "sp2", "labelKuangImg", "labelPercent", "labelMiss", "labelGood"};
    engine::Node* box = getChildByName("labelKuang1");
    // Once complete is false it stays false, because each later test is joined to it with &&; this
    // also keeps a missing box from being used.
    bool complete = box != nullptr;
    for (const char* name : kTop) complete = complete && getChildByName(name);
    for (const char* name : kInBox) complete = complete && box && box->getChildByName(name);
    engine::Node* icons[3] = {};
    for (int i = 0; i < 3; ++i) {
        // The icons and their labels are numbered from 1; showGrant builds the same names to fill
        // the labels.
        const std::string n = std::to_string(i + 1);
        icons[i] = getChildByName("winNumImgIcon" + n);
        complete = complete && icons[i] && icons[i]->getChildByName("winNumImgLabel" + n);
    }
    for (const char* button : {"giveUpBtn", "nextBtn"}) {
        engine::Node* b = getChildByName(button);
        // The label is named after its button, so "nextBtn" needs a child "nextBtnLabel".
        complete = complete && b && b->getChildByName(std::string(button) + "Label");
    }
    if (!complete) {
        engine::log::warn(kTag, "challenge layout incomplete; the page stays as it is (the result was paid)");
        return;
    }

    auto home = [](engine::Node* node, float scale, const engine::Vec2& at) {
        node->runAction(engine::Spawn::create(engine::ScaleTo::create(kMoveTime, scale), engine::MoveTo::create(kMoveTime, at)));
    };
    // The targets of the first two are positions inside the box, while the icons are children of
    // the page and take page positions.
    home(box->getChildByName("labelKuangImg"), 0.3f, scoreBoxPos);
    home(box->getChildByName("labelPercent"), 1.0f, percentPos);
    home(icons[0], 1.0f, coinIconPos);
    home(icons[1], 1.0f, diamondIconPos);
    home(icons[2], 1.0f, experienceIconPos);

    // Raises the opacity from its present value to full; the delay is what sorts the nodes into
    // stages.
    auto fade = [](engine::Node* node, float delay) {
        node->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::FadeTo::create(kFadeTime, 255)));
    };
    // The stages start 0.1 s apart, from the title at 0.1 s to the buttons at 0.7 s, so the last
    // fade ends at 0.9 s.
    const struct {
        float delay;
        std::vector<std::string> names;
    } stages[] = {
        {0.1f, {"mGameTitleBg", "mGameTitle"}},
        {0.2f, {"mWeekName1", "mWeekName2", "mLabelKuang", "mLabelKuangBg", "mSongTitle"}},
        {0.3f, {"mSongScoreTitle", "mSongScore1", "mSongScore2"}},
        {0.4f, {"labelKuang1"}},
        {0.5f, {"winNumImgLabel"}},
        {0.6f, {"mDragon"}},
        {0.7f, {"giveUpBtn", "nextBtn"}},
    };
    for (const auto& stage : stages)
        for (const std::string& name : stage.names) fade(getChildByName(name), stage.delay);
    // These children get fades of their own, with the delay of the parent they sit in: 0.4 for the
    // box, and 0.7 for the button labels below.
    for (const char* name : {"sp1", "sp2", "labelMiss", "labelGood"}) fade(box->getChildByName(name), 0.4f);
    fade(getChildByName("giveUpBtn")->getChildByName("giveUpBtnLabel"), 0.7f);
    fade(getChildByName("nextBtn")->getChildByName("nextBtnLabel"), 0.7f);

    // The user bar is not part of the check above: without it the page settles just the same, but
    // showGrant is not scheduled.
    if (engine::Node* bar = getChildByName("mUserBg")) {
        bar->setVisible(true);
        scheduleOnce([this](float) { showGrant(); }, kGrantDelay, "unUpdateRatingSpSp");
    }
}

// Copies the grant into the reward members, starts the coin and diamond animations and writes the
// three labels. Both early returns come before the copy, so they leave the members and the labels
// as they were.
void GameOver::showGrant() {
    GameData* gd = GameData::getInstance();
    // A mode-3 play that is not the boss challenge earns nothing and leaves its labels.
    if (gd->getCurModel() == 3 && !gd->getIsBossChallenge()) return;
    // Nothing was paid when the store could not save the result.
    if (!writeBackSaved) return;
    coinReward = challengeGrant.coins;
    diamondReward = challengeGrant.diamonds;
    expReward = challengeGrant.exp;
    // Paid by the build; the icons fly and the counters count up to the balance now.
    if (coinReward > 0) gd->doAnimCredited(0, coinReward, nullptr);
    if (diamondReward > 0) gd->doAnimCredited(1, diamondReward, nullptr);
    // The order follows the icon numbers: coins, diamonds, experience. Zero amounts are written
    // too, so a grant of 0, 20 and 5 reads "+0", "+20" and "+5".
    const int amounts[3] = {coinReward, diamondReward, expReward};
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        engine::Node* icon = getChildByName("winNumImgIcon" + n);
        auto* label = icon ? dynamic_cast<engine::Label*>(icon->getChildByName("winNumImgLabel" + n)) : nullptr;
        // A missing label ends the loop; the labels before it keep their new text.
        if (!label) return;
        label->setString("+" + std::to_string(amounts[i]));
    }
}

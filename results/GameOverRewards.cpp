// The last stretch of the standard layout: pumpkins and gold stamps fly to their counters
// (they were credited by the build; the flights only show them), the reward-video button,
// and the doubling of the coin reward by a rewarded video.
#include <string>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/SkeletonAnimation.h"
#include "engine/SkeletonDisplay.h"
#include "engine/UserDefault.h"
#include "events/PumpkinNode.h"
#include "kit/CollectRewardDialog.h"
#include "kit/MySprite.h"
#include "kit/XalUtils.h"
#include "results/GameOver.h"
#include "state/GameData.h"
#include "state/SaturatingMath.h"
#include "state/models/ModModel.h"
#include "state/models/SongModel.h"
#include "state/models/StoryModel.h"

namespace {

const char* const kTag = "results";
const char* const kOverText = "~~~~~OVER~~~~~";
const char* const kFailText = "Didn't pass. Try Again!";
const float kFlightDuration = 0.2f;
const float kFlightEndScale = 0.5f;
const float kStampStagger = 0.1f;
const float kBreathStep = 0.3f;
const float kHeroScale = 0.8f;
const float kPopStep = 0.1f;
const float kVideoRewardDelay = 0.2f;
// Multiplies coinReward into a credit that comes on top of the balance: a reward of 100 adds 200,
// which with the reward itself makes the three times that the button's text names.
const int kVideoRewardFactor = 2;
const int kOnButtonZ = 110;
const int kFlyInZ = 99999;

engine::Size win() { return engine::Director::getInstance()->getWinSize(); }

// The position is stored in the parent's space, so it goes through the parent to reach world
// space; without a parent it is taken as it stands.
engine::Vec2 worldCentre(engine::Node* node) {
    engine::Node* parent = node->getParent();
    const engine::Vec2 at = parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
    const engine::Size s = node->getContentSize();
    return at + engine::Vec2(s.width / 2, s.height / 2);
}

// The stamp under the standard badge, holder of the gold stamps and pumpkins.
engine::Node* standardStamp(engine::Node* scene, float& scale) {
    // Walks down by name and gives null as soon as a level is missing. scale is written on success
    // alone, so callers set it to 1 beforehand. It is the product over the three nested nodes:
    // 0.65 * 1 * 2 gives 1.3, the page size of one unit inside the stamp. The X scales stand for
    // both axes.
    engine::Node* node = scene->getChildByName("spRatingNode");
    engine::Node* badge = node ? node->getChildByName("spRating") : nullptr;
    engine::Node* stamp = badge ? badge->getChildByName("mArmature") : nullptr;
    if (stamp) scale = node->getScaleX() * badge->getScaleX() * stamp->getScaleX();
    return stamp;
}

}  // namespace

void GameOver::flyToCounter(engine::Node* icon, const engine::Vec2& target, float delay, int coins, int shownBalance) {
    float m = 1.0f;
    // A missing stamp or a zero scale falls back to 1, which keeps the two divisions below
    // defined.
    if (!standardStamp(this, m) || m == 0.0f) m = 1.0f;
    icon->setScale(1.0f / m);
    const engine::Vec2 move = (target - worldCentre(icon)) * (1.0f / m);
    engine::FiniteTimeAction* arrive = engine::CallFunc::create([this, coins, shownBalance]() {
        if (coins > 0) GameData::getInstance()->updateMoney(this, true, shownBalance);
    });
    // The icon waits, moves and shrinks at the same time, updates the counter and is removed last.
    // The end scale is a local one, so the stamp's own scale still applies to it.
    icon->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay),
        engine::Spawn::create(engine::MoveBy::create(kFlightDuration, move),
                              engine::ScaleTo::create(kFlightDuration, kFlightEndScale)),
        arrive, engine::RemoveSelf::create()));
}

// One step of a countdown that calls itself through a timer until pumpkinCount is 0 and then goes
// on to addVideoBtn. With 3 pumpkins it runs for 3, 2, 1 and 0, kPumpkinInterval apart, and the
// button follows one interval after the run for 0. An unsaved result goes through the same
// countdown without flights.
void GameOver::addPumpkinNode() {
    GameData* gd = GameData::getInstance();
    const engine::Size w = win();
    // Each step builds a fresh counter, so the one from the step before has to go first; otherwise
    // they would pile up under one name.
    removeChildByName("mPumpkinNode");
    if (PumpkinNode* counter = PumpkinNode::create()) {
        counter->setName("mPumpkinNode");
        counter->setPosition(w.width * 0.5f, w.height * 0.63f);
        addChild(counter, 1);
        counter->initView();
    }
    float scale = 1.0f;
    engine::Node* stamp = standardStamp(this, scale);
    if (pumpkinCount > 0 && stamp && writeBackSaved) {
        // The icons are numbered from 1 and the highest number flies first.
        if (engine::Node* icon = stamp->getChildByName("mPumpkinNum_" + std::to_string(pumpkinCount))) {
            flyToCounter(icon, gd->getPumpkinRewardPos(), 0.0f, 0, 0);
        }
    }
    scheduleOnce(
        [this](float) {
            // The pumpkins were counted in by the build; each step shows the next one.
            if (pumpkinCount >= 1) {
                --pumpkinCount;
                addPumpkinNode();
            } else {
                addVideoBtn();
            }
        },
        kPumpkinInterval, "addVideoBtn");
}

void GameOver::addVideoBtn() {
    // The stamp flights and the button may be started once per page, so a second call returns
    // before it touches anything.
    if (m_videoStepDone) return;
    m_videoStepDone = true;
    GameData* gd = GameData::getInstance();
    const engine::Size w = win();
    const int mode = gd->getCurModel();

    float scale = 1.0f;
    engine::Node* stamp = writeBackSaved ? standardStamp(this, scale) : nullptr;
    if (stamp) {
        const engine::Vec2 counter = gd->getMoneyBtnPos(this);
        int shown = 0;
        // With 3 stamps and 1000 coins before them, the flights start at 0, 0.1 and 0.2 s and the
        // counter shows 1010, 1020 and then the real balance. The second bound keeps n - 1 inside
        // kStampCoins.
        for (int n = 1; n <= goldStampCount && n <= ResultRewards::kMaxStamps; ++n) {
            const float delay = kStampStagger * (n - 1);
            const bool last = n == goldStampCount;
            if (engine::Node* icon = stamp->getChildByName("mGoldNum_" + std::to_string(n))) {
                shown += ResultRewards::kStampCoins[n - 1];
                // The last arrival shows the real balance.
                const int balance = last ? 0 : saturating::add(moneyBeforeStamps, shown);
                flyToCounter(icon, counter, delay, ResultRewards::kStampCoins[n - 1], balance);
            }
            if (last) {
                // The title leaves together with the last stamp; its 0 coins keep the counter
                // untouched on arrival.
                if (engine::Node* title = stamp->getChildByName("mGoldNum_Title")) flyToCounter(title, counter, delay, 0, 0);
            }
        }
    }

    MySprite* button =
        xal_CreateMySprite("over/js1_pic_2.png", [this](engine::Ref* sender) { onVideoBtnCallback(sender); },
                           kClickEffectScale);
    button->setName("videoBtn");
    // With the pumpkins shut down the button takes the height where addPumpkinNode puts its
    // counter; otherwise it stands lower and leaves that place to the counter.
    button->setPosition(w.width * 0.5f, gd->getShutDownPumpkin() ? w.height * 0.63f : w.height * 0.58f - 80);
    button->setScale(0.0f);
    addChild(button, 1);
    // The first step grows the button from 0 and so serves as its entrance. Later rounds start
    // from the 1.0 on which the sequence ends, so the loop has no jump. A round takes 4 * 0.3 =
    // 1.2 s.
    button->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(kBreathStep, 1.025f), engine::ScaleTo::create(kBreathStep, 1.0f),
        engine::ScaleTo::create(kBreathStep, 0.975f), engine::ScaleTo::create(kBreathStep, 1.0f))));
    const engine::Size bs = button->getContentSize();
    const engine::Vec2 centre(bs.width / 2, bs.height / 2);
    engine::Sprite* mark = xal_CreateSprite("over/js1_bt_1.png");
    mark->setPosition(centre + engine::Vec2(100, 0));
    button->addChild(mark, kOnButtonZ);
    if (engine::Label* amount = gd->onLabelDi(std::to_string(coinReward), 54, engine::Color3B(114, 255, 180),
                                              centre + engine::Vec2(-43, -10), "over/fonts/BadComic-Italic.ttf")) {
        amount->setName("videoBtnAmount");
        button->addChild(amount, kOnButtonZ);
    }
    if (engine::Label* gain = engine::Label::createWithBMFont(gd->getRealPath("over/js1t_t_1.fnt"), "gainx3")) {
        gain->setPosition(centre + engine::Vec2(85, -6));
        button->addChild(gain, kOnButtonZ);
    }
    engine::Sprite* video = xal_CreateSprite("over/js1_bt_1_2.png");
    video->setPosition(centre + engine::Vec2(155, -6));
    button->addChild(video, kOnButtonZ);

    // What follows the button depends on the mode. Modes 1 and 2 get the figure, the status line
    // and a delayed home button. Mode 0 gets the song list, delayed for grade codes above 2 and at
    // once for the others. Other modes get nothing further here.
    if (mode == 1 || mode == 2) {
        engine::Node* hero = gd->onAddDragonBonesDaiji("home/BF", nullptr, "");
        if (hero) {
            hero->setPosition(w.width * 0.5f, w.height * 0.37f - 80);
            addChild(hero, 1);
            hero->setScale(0.0f);
            hero->runAction(engine::ScaleTo::create(kPopStep, kHeroScale));
            if (auto* display = dynamic_cast<engine::SkeletonDisplay*>(hero)) {
                display->getAnimation()->gotoAndPlayByTime(gd->getCurSongComplete() ? "yeah" : "deathloop", 0.0f, -1);
            }
            if ((gd->getCurSongComplete() && gd->isHotOpenHide()) || gd->getIsGoogleSH()) hero->setVisible(false);
        }
        addStatusText();
        scheduleOnce([this](float) { addHomeBtn(); }, kExitDelay, "addHomeBtn");
    } else if (mode == 0 && gradeNum > 2) {
        scheduleOnce([this](float) { addSongList(); }, kExitDelay, "addSongList");
    } else if (mode == 0) {
        // Only an S or S+ free-play result can be doubled.
        button->setVisible(false);
        addSongList();
    }
    // A result the store did not keep has no reward to double.
    if (!writeBackSaved) button->setVisible(false);
}

// Takes the song after the current one in the current mod, or else the first song of the mod at
// the next cover number. known turns true once the current mod is found, so 0 with known set means
// the end of the list, and 0 without it means that there was nothing to search. With ids {11, 12,
// 13}, index 0 gives 12 and index 2 goes on to the next mod.
int GameOver::nextModSongId(bool& known) {
    GameData* gd = GameData::getInstance();
    known = false;
    ModModel* mod = gd->getModModel(gd->getCurCoverNum());
    if (!mod) return 0;
    known = true;
    const int i = gd->getCurModModelIndex() + 1;
    if (i >= 0 && i < static_cast<int>(mod->ModSongIds.size())) return mod->ModSongIds[i];
    ModModel* next = gd->getModModel(gd->getCurCoverNum() + 1);
    return next && !next->ModSongIds.empty() ? next->ModSongIds.front() : 0;
}

void GameOver::findNextStorySong() {
    GameData* gd = GameData::getInstance();
    // Cleared first, so each early return below leaves 0, which addStatusText turns into the over
    // text.
    nextSongId = 0;
    StoryModel* story = gd->getStoryModelSongId(gd->getCurSong());
    if (!story) return;
    const std::vector<int>& songs = story->StorySongIds;
    int at = -1;
    for (size_t i = 0; i < songs.size() && at < 0; ++i)
        if (songs[i] == gd->getCurSong()) at = static_cast<int>(i);
    if (at < 0) return;
    if (at == 0 || at == static_cast<int>(songs.size()) - 1) {
        StoryModel* next = gd->getNextStoryModel(gd->getCurSong());
        if (next && !next->StorySongIds.empty()) nextSongId = next->StorySongIds.front();
        return;
    }
    // at + 1 is in range, because the last position has already returned above.
    nextSongId = songs[at + 1];
}

void GameOver::addStatusText() {
    GameData* gd = GameData::getInstance();
    const engine::Size w = win();
    std::string text = kFailText;
    if (gd->getCurSongComplete()) {
        int next = 0;
        bool known = true;
        if (gd->getCurModel() == 1) {
            next = nextModSongId(known);
        } else {
            findNextStorySong();
            next = nextSongId;
        }
        if (known && next == 0) {
            text = kOverText;
        } else if (known) {
            if (SongModel* song = gd->getSongByID(next)) text = "Next Song: " + song->getSongName();
        }
    }
    engine::Label* label = gd->onLabelDi(text, 60, engine::Color3B::WHITE,
                                         engine::Vec2(w.width * 0.5f, w.height * 0.37f - 200), "");
    if (!label) return;
    label->setName("mStatusText");
    addChild(label, 1);
    label->setScale(0.0f);
    label->runAction(engine::Sequence::create(engine::ScaleTo::create(kPopStep, 1.1f),
                                              engine::ScaleTo::create(kPopStep, 1.0f)));
}

// Starts the reward video. The guards come before the sound and the timer, so a refused tap leaves
// no poll running. The poll is scheduled before showVideo, so it is in place when the callback
// number changes. updateVideoCallback ends what begins here and calls removeVideoMc on each path
// that stops the poll.
void GameOver::onVideoBtnCallback(engine::Ref*) {
    GameData* gd = GameData::getInstance();
    // Doubled once per result: a later tap asks for nothing.
    if (videoRewardPaid) return;
    if (!gd->addVideoMc()) return;
    gd->playEffect("Sound/click.mp3", false);
    schedule([this](float dt) { updateVideoCallback(dt); }, kVideoPollInterval, "updateVideoCallback");
    gd->showVideo("ad_reward_click", "type;placement", "tribemoney;settlement");
}

// Polled until the callback number is 3, which leads to the payment, or 4, which closes without
// one; on other numbers the poll goes on.
void GameOver::updateVideoCallback(float) {
    GameData* gd = GameData::getInstance();
    const int code = gd->getVideoCallbackNum();
    if (code == 4) {
        gd->removeVideoMc();
        unschedule("updateVideoCallback");
        return;
    }
    if (code != 3) return;
    // Stopped before the payment, so that a later tick cannot pay the same video again.
    unschedule("updateVideoCallback");
    if (videoRewardPaid) {
        gd->removeVideoMc();
        return;
    }
    // Multiplied as long long, so a large reward cannot overflow int before toInt brings it back.
    const int amount = saturating::toInt(static_cast<long long>(kVideoRewardFactor) * coinReward);
    {
        // Saved before anything shows it; an unsaved credit leaves the page as it was.
        engine::StoreTransaction credit;
        gd->setCurMoney(saturating::add(gd->getCurMoney(), amount));
        // On a failed commit videoRewardPaid stays false and the button stays enabled, so the
        // player can ask for the video again.
        if (!credit.commit()) {
            gd->removeVideoMc();
            return;
        }
    }
    videoRewardPaid = true;
    engine::log::info(kTag, "video reward: " + std::to_string(amount) + " coins");

    auto* button = dynamic_cast<MySprite*>(getChildByName("videoBtn"));
    // Disabled at once, but hidden when the flight has finished; if the dialog cannot be created,
    // the button is hidden right away.
    if (button) button->setEnabled(false);
    if (CollectRewardDialog* flyIn = CollectRewardDialog::create()) {
        if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) scene->addChild(flyIn, kFlyInZ);
        flyIn->setHasBgMarsk(true);
        if (button) flyIn->setInitPos(worldCentre(button));
        flyIn->setEndPos(gd->getMoneyBtnPos(this));
        flyIn->setDelayTimes(kVideoRewardDelay);
        flyIn->setFinishCallback([this](engine::Node*) {
            GameData::getInstance()->updateMoney(this, false, 0);
            if (engine::Node* b = getChildByName("videoBtn")) b->setVisible(false);
        });
        flyIn->initView("song/img_tubiao12.png");
    } else if (button) {
        button->setVisible(false);
    }
    gd->removeVideoMc();
}

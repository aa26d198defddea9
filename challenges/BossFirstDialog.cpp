/*
 * Shows one of two views under a single mask node and leads from choosing a boss to a running
 * challenge. initView builds the mask and must come first, because the other methods find the
 * background, title, arrow, light and models again by node name and do nothing when the name is
 * missing. In the chooser a tap runs onBossArea, then chooseOneBoss, which moves the markers,
 * stores the boss and switches preview and animation. OK then starts the stored boss and hands
 * over to the BossDialog page. In the other modes a per-frame callback rewrites the title until
 * the waiting time is over.
 */
#include "challenges/BossFirstDialog.h"

#include "challenges/BossChallenge.h"
#include "challenges/BossDialog.h"
#include "challenges/BossPageKit.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "engine/SkeletonAnimation.h"
#include "engine/SkeletonDisplay.h"
#include "kit/MySprite.h"
#include "kit/XalUtils.h"
#include "startup/HttpDownLoadingHelper.h"
#include "state/GameData.h"
#include "state/models/SongModel.h"

namespace {

const char* const kTag = "boss";
const char* const kMaskName = "mBossFirstLayer";
const uint8_t kMaskOpacity = 150;
const int kMaskZ = 999;
const char* const kBackgroundName = "mBossFirstDi";
const char* const kTitleImgName = "mBossFirstTitleImg";
const char* const kTitleName = "mBossFirstTitle";
const char* const kArrowName = "mBossFirstChooseArrow";
const char* const kLightName = "mBossFirstChooseLight";
const char* const kBossLayerName = "mBossLayer";
const char* const kTitleChosen1 = "boss/NightmareChallenge2.png";
const char* const kTitleOther = "boss/NightmareChallenge.png";
const float kTitleSize = 31;
const float kOkCaptionSize = 58;
const float kOkScale = 0.8f;
const int kButtonZ = 999;
const int kModelZ = 1;
// Indexed by boss number, like kModelNames; slot 0 is a filler, since initDragonModel turns away
// numbers other than 1 and 2.
const float kModelScale[] = {0.0f, 0.5f, 0.7f};
// Skeletons of the two bosses under "home/".
const char* const kModelNames[] = {"", "home/BossDragon", "home/BossPhantom"};
const char* const kIdleAnimation = "daiji";
// Download states of a preview song. onShiTingBtn treats a value that is neither downloaded nor
// absent like a running download.
const int kPreviewDownloaded = 11;
const int kPreviewAbsent = -1;
const int kPreviewDownloading = 22;

GameData* gd() { return GameData::getInstance(); }

engine::Scene* runningScene() { return engine::Director::getInstance()->getRunningScene(); }

// Spots of boss b's elements on a background of size s (boss 2 mirrors boss 1).
float bossX(int b, const engine::Size& s) { return b == 1 ? 0.2f * s.width + 70 : 0.8f * s.width - 70; }
// On a background 1000 wide the arrow stands at x 265 for boss 1 and at 735 for boss 2, equally
// far from the two edges.
engine::Vec2 arrowAt(int b, const engine::Size& s) {
    return b == 1 ? engine::Vec2(0.2f * s.width + 65, s.height - 600) : engine::Vec2(0.8f * s.width - 65, s.height - 600);
}
// The two light offsets differ in size: on a width of 1000 the light stands at x 285 for boss 1
// and at 765 for boss 2.
engine::Vec2 lightAt(int b, const engine::Size& s) {
    return b == 1 ? engine::Vec2(0.2f * s.width + 85, s.height - 900) : engine::Vec2(0.8f * s.width - 35, s.height - 900);
}

}  // namespace

// Stops the countdown callback, which captures this view, before the node leaves the scene.
void BossFirstDialog::onExit() {
    unscheduleAllCallbacks();
    engine::Node::onExit();
}

// Can run again on the same view: the old mask goes first, with everything built on it. mMode is
// kept because the same OK button starts a challenge in the chooser but closes the boss page in
// the other modes.
void BossFirstDialog::initView(int mode) {
    mMode = mode;
    removeChildByName(kMaskName);
    GameData* data = gd();
    const bool noBoss = data->getMyChallengeBossType() == 0;
    const bool choose = mode == kChooseMode;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const engine::Color3B white(255, 255, 255);
    // A doubtful stored time is only logged; the view is built all the same.
    if (BossChallenge::isCycleTimeOdd(engine::clock::nowSeconds())) {
        engine::log::warn(kTag, "the stored boss time " + std::to_string(data->getBossChallengeLastTime()) +
                                    " cannot come from a start on this clock");
    }

    engine::Node* mask = bosspage::addMask(this, kMaskName, kMaskOpacity, kMaskZ);
    const char* backgroundPicture = choose ? "boss/bg_1.png" : noBoss ? "boss/bg_3.png" : "boss/bg_2.png";
    engine::Sprite* background = bosspage::addBackground(mask, kBackgroundName, backgroundPicture);
    const engine::Size bg = background->getContentSize();
    bosspage::addRulesButton(mask);

    engine::Sprite* titleImg = xal_CreateSprite(data->getRealPath(noBoss ? kTitleChosen1 : kTitleOther));
    titleImg->setName(kTitleImgName);
    titleImg->setPosition(win.width / 2, win.height - 160);
    mask->addChild(titleImg);

    // "BEGINS IN:" is a first text that the direct onUpdateBossTime call below replaces with the
    // countdown. The name lets that method find the label.
    bosspage::addText(mask, choose ? "choose an enemy to fight !" : "BEGINS IN:", bosspage::kTextFont, kTitleSize,
                      engine::Vec2(win.width / 2, win.height - 260), white, engine::Color4B(), 0)
        ->setName(kTitleName);

    MySprite* ok = bosspage::createCaptionButton("vip/dy_bt_1.png", [this](engine::Ref*) { onFightBtn(); },
                                                 kClickEffectNone, "OK", kOkCaptionSize, engine::Color4B(0, 0, 0, 255),
                                                 5, "mBossFirstFightBtnTitle");
    ok->setName("mBossFirstFightBtn");
    ok->setScale(kOkScale);
    ok->setIsSwallowTouch(false);
    ok->setPosition(bg.width / 2, 140);
    background->addChild(ok, kButtonZ);

    if (!choose) {
        bosspage::addText(background, "COME BACK LATER...", bosspage::kTextFont, kTitleSize,
                          engine::Vec2(bg.width / 2, 240), white, engine::Color4B(), 0)
            ->setName("mBossFirstTip");
    } else {
        bosspage::addBackButton(mask, "mBossFirstBackItem", [this](engine::Ref*) { onBackBtn(); }, kButtonZ);

        engine::Sprite* arrow = xal_CreateSprite("boss/choice.png");
        arrow->setName(kArrowName);
        arrow->setPosition(arrowAt(1, bg));
        background->addChild(arrow);
        engine::Sprite* light = xal_CreateSprite("boss/light.png");
        light->setName(kLightName);
        light->setPosition(lightAt(1, bg));
        background->addChild(light);

        const char* shadowNames[] = {"", "mBossFirstLeftBossShadow", "mBossFirstRightBossShadow"};
        const char* areaNames[] = {"", "mBossFirstLeftBoss", "mBossFirstRightBoss"};
        const char* areaPictures[] = {"", "boss/player2.png", "boss/player1.png"};
        for (int boss = 1; boss <= 2; ++boss) {
            engine::Sprite* shadow = xal_CreateSprite("boss/shadow.png");
            shadow->setName(shadowNames[boss]);
            shadow->setPosition(bossX(boss, bg), bg.height - 970);
            background->addChild(shadow);
            initDragonModel(background, boss);
            // boss is captured by value, so each area keeps its own number after the loop has
            // moved on.
            MySprite* area = xal_CreateMySprite(areaPictures[boss], [this, boss](engine::Ref*) { onBossArea(boss); },
                                                kClickEffectNone);
            area->setName(areaNames[boss]);
            // Fully transparent: the area gives the tap its place and size, while the model is
            // what the player sees.
            area->setOpacity(0);
            area->setIsSwallowTouch(false);
            area->setPosition(bossX(boss, bg), bg.height - 800);
            background->addChild(area);
        }
    }

    if (!choose) {
        schedule([this](float dt) { onUpdateBossTime(dt); }, "onUpdateBossTime");
        // Fills in the countdown without waiting for the first frame. It needs the title label
        // built above, and when the time is already over it takes the whole boss page off the
        // scene, so the lines after it use no member of this view.
        onUpdateBossTime(0);
    } else {
        // Boss 1 is preselected, matching the arrow and light placed above and the default of
        // mChosenBoss. animateOnly has to follow the loop, as it looks the models up by name.
        onShiTingBtn(1);
        animateOnly(1);
    }

    if (!data->getIsFirstOpenNightMare()) {
        data->setIsFirstOpenNightMare(true);
        bosspage::openRuleDialog();
    }
}

// Adds nothing for another boss number or when the model cannot be made; the chooser then works
// without it. The spot depends on the size of parent, so parent needs its picture already.
void BossFirstDialog::initDragonModel(engine::Node* parent, int b) {
    if (b != 1 && b != 2) return;
    engine::Node* model = gd()->onAddDragonBonesDaiji(kModelNames[b], parent, "");
    if (!model) return;
    const engine::Size s = parent->getContentSize();
    model->setPosition(bossX(b, s), s.height - 980);
    model->setScale(kModelScale[b]);
    model->setLocalZOrder(kModelZ);
    // animateOnly finds the models by exactly this name, "player1" or "player2".
    model->setName("player" + std::to_string(b));
    if (auto* display = dynamic_cast<engine::SkeletonDisplay*>(model)) {
        display->getAnimation()->gotoAndPlayByTime(kIdleAnimation, 0.0f, 0);
    }
    // Hidden only when both conditions hold; one of them alone leaves the model visible.
    model->setVisible(!(gd()->getCurSongComplete() && gd()->isHotOpenHide()));
}

void BossFirstDialog::animateOnly(int b) {
    engine::Node* mask = getChildByName(kMaskName);
    engine::Node* background = mask ? mask->getChildByName(kBackgroundName) : nullptr;
    if (!background) return;
    for (int boss = 1; boss <= 2; ++boss) {
        auto* display = background->getChildByName<engine::SkeletonDisplay*>("player" + std::to_string(boss));
        // A time scale of 0 freezes the model in its current pose instead of resetting it, so it
        // goes on from there when its boss is chosen again.
        if (display) display->getAnimation()->setTimeScale(boss == b ? 1.0f : 0.0f);
    }
}

void BossFirstDialog::onBossArea(int b) {
    if (gd()->onIsSwitchScene()) return;
    gd()->playEffect("Sound/click.mp3", false);
    chooseOneBoss(b);
}

// Without arrow and light, as in the countdown view, the choice stays unchanged.
void BossFirstDialog::chooseOneBoss(int b) {
    engine::Node* mask = getChildByName(kMaskName);
    engine::Node* background = mask ? mask->getChildByName(kBackgroundName) : nullptr;
    engine::Node* arrow = background ? background->getChildByName(kArrowName) : nullptr;
    engine::Node* light = background ? background->getChildByName(kLightName) : nullptr;
    if (!arrow || !light) return;
    const engine::Size bg = background->getContentSize();
    arrow->setPosition(arrowAt(b, bg));
    light->setPosition(lightAt(b, bg));
    auto* title = mask->getChildByName<engine::Sprite*>(kTitleImgName);
    if (!title) return;
    bosspage::takePicture(title, gd()->getRealPath(b == 1 ? kTitleChosen1 : kTitleOther));
    // From here on OK starts this boss.
    mChosenBoss = b;
    onShiTingBtn(b);
    animateOnly(b);
}

// Finds the song in two steps: the boss entry gives a csv id, and the special song with that id
// gives the song id used for the state and the file name. If either step fails, the current
// preview is left alone.
void BossFirstDialog::onShiTingBtn(int b) {
    GameData* data = gd();
    SongModel* entry = BossChallenge::bossSong(b);
    SongModel* song = entry ? data->getSpecialSongByID(entry->getSongCsvId()) : nullptr;
    if (!song) {
        engine::log::warn(kTag, "no special song for boss " + std::to_string(b) + "; no preview");
        return;
    }
    const int id = song->getSongId();
    // Choosing the boss whose preview is already current changes nothing.
    if (data->getCurShiTingId() == id) return;
    // Drops the song an earlier tap was waiting for; the branches below that still wait for a
    // download set their own id.
    data->setShowDownLoadSongId(-1);
    const int state = data->getShiTingId(id);
    if (state == kPreviewDownloaded) {
        data->setCurShiTingId(id);
    } else if (state == kPreviewAbsent) {
        const std::string file = std::to_string(id) + ".mp3";
        // The file can be on the device although the state says absent; then it is used directly
        // and nothing is downloaded.
        if (data->isHaveFileData(file, false)) {
            data->setCurShiTingId(id);
        } else {
            // Marked before the request, so a further tap during the download reaches the last
            // branch and starts no second one.
            data->setShiTingId(id, kPreviewDownloading);
            data->setShowDownLoadSongId(id);
            HttpDownLoadingHelper::DownloadMusicToSandBox(file);
        }
    } else {
        data->setShowDownLoadSongId(id);
    }
}

// Serves the OK button of both views. The preview is cleared in either case, even when no
// challenge starts afterwards.
void BossFirstDialog::onFightBtn() {
    GameData* data = gd();
    if (data->onIsSwitchScene()) return;
    data->setCurShiTingId(-1);
    data->playEffect("Sound/click.mp3", false);
    engine::Scene* scene = runningScene();
    if (mMode != kChooseMode) {
        if (scene) scene->removeChildByName(kBossLayerName);
        return;
    }
    // Only an available cycle can start; a page left open past the cool-down's end is fine,
    // one opened just before a start elsewhere is not.
    if (BossChallenge::cycleState(engine::clock::nowSeconds()) != BossChallenge::kAvailable) {
        engine::log::warn(kTag, "a challenge runs or cools down; none started");
        return;
    }
    // A refused start leaves the chooser open with its choice.
    if (!BossChallenge::startChallenge(mChosenBoss, engine::clock::nowSeconds())) return;
    // The mask removed next holds the button whose tap is being handled, and the page's initView
    // may drop this view as well. The extra reference keeps the object alive until release, after
    // which no member may be used.
    retain();
    removeChildByName(kMaskName);
    if (scene) {
        if (auto* page = scene->getChildByName<BossDialog*>(kBossLayerName)) page->initView(BossDialog::kStartedMode);
    }
    release();
}

void BossFirstDialog::onBackBtn() {
    GameData* data = gd();
    if (data->onIsSwitchScene()) return;
    data->setCurShiTingId(-1);
    data->playEffect("Sound/close.mp3", false);
    // Comes last, because an observer may remove the page, and this view with it, during the post.
    engine::NotificationCenter::getInstance()->postNotification("close_boss_challenge");
}

// Reads the clock on each call instead of adding up frame times, so a pause of the app does not
// delay the end. With a stored time of 1000, second 999 still shows a countdown and second 1000
// closes the page.
void BossFirstDialog::onUpdateBossTime(float) {
    engine::Node* mask = getChildByName(kMaskName);
    engine::Node* background = mask ? mask->getChildByName(kBackgroundName) : nullptr;
    auto* title = mask ? mask->getChildByName<engine::Label*>(kTitleName) : nullptr;
    if (!background || !title) return;
    const std::int64_t now = engine::clock::nowSeconds();
    if (now < GameData::getInstance()->getBossChallengeLastTime()) {
        title->setString(BossChallenge::coolDownCountdown(now));
        return;
    }
    // Removing the page can destroy this view, so nothing may follow here.
    if (engine::Scene* scene = runningScene()) scene->removeChildByName(kBossLayerName);
}

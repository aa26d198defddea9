/*
 * Runs the launch from the first frame to the home scene or the tutorial song. Entering the scene
 * asks for the configuration and builds the screen; the answer or a timeout decides between a
 * two-pass content update and going straight on. The endings of that phase post onHotUpdateClose,
 * which brings up the tap screen, except a skip, which does so directly. m_pass tells which
 * download pass runs and m_tapState whether a tap counts. GameData's pendingDownloadList is shared
 * with the download layer and the progress sum. Child nodes are looked up by the names initUI
 * gives them.
 */
#include "startup/SplashScene.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <new>

#include "bridge/AdData.h"
#include "bridge/FirebaseAnalyticsService.h"
#include "bridge/FunctionLibrary.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Random.h"
#include "engine/Scale9Sprite.h"
#include "engine/SkeletonAnimation.h"
#include "engine/SkeletonAnimationState.h"
#include "engine/SkeletonDisplay.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/UserDefault.h"
#include "home/HomeScene.h"
#include "kit/MultiLanguageManager.h"
#include "kit/MultiLanguageManagerLabel.h"
#include "kit/MySprite.h"
#include "kit/xalUIProgressBar.h"
#include "startup/DownLoadLayer.h"
#include "state/GameData.h"
#include "state/models/SplashTipListModel.h"
#include "stats/InformationManager.h"

namespace {

const char* const kTag = "splash";
const char* const kFont = "over/fonts/BadComic-Italic.ttf";
// onHotUpdateClean and onUpdateDeadline find the running download layer by this name, so no
// pointer to it is kept that could outlive it.
const char* const kDownloadLayerName = "downloadLayer";
// The one file of the first pass; downloadNext decides about the second pass once it has arrived.
const char* const kListFile = "resources/data/hotUpateList.csv";
// One pass of the splash armatures lasts this long, whatever their exported length.
const float kArmaturePass = 1.1764706f;
// The value the start-up hands the function bridge (it has no effect on this platform).
const int kBridgeInitValue = 1;

const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kStatusColour(58, 44, 90);
const engine::Color4B kLabelOutline(103, 52, 177, 255);
const engine::Color4B kSkipOutline(7, 7, 42, 255);

GameData* gd() { return GameData::getInstance(); }

void trackBoth(const char* event) {
    FirebaseAnalyticsService::getInstance()->trackEvent(event);
    FirebaseAnalyticsService::getInstance()->trackEventThinking(event);
}

void thinking(const char* event) { FirebaseAnalyticsService::getInstance()->trackEventThinking(event); }

engine::Label* makeLabel(const std::string& text, float size, engine::Color3B colour) {
    engine::Label* label = gd()->onLabelDi(text, size, colour, engine::Vec2::ZERO, kFont);
    return label;
}

// A child that is not there is passed over, so callers may name nodes whose creation failed in
// initUI, such as the bar or the skip button.
void setShown(engine::Node* parent, const char* name, bool visible) {
    if (engine::Node* node = parent->getChildByName(name)) node->setVisible(visible);
}

// The loading tip: a random row of the splash-tip table, never its last one.
std::string loadingTip() {
    const int count = gd()->getSplashTipListModelCount();
    // A single row would make the divisor below zero, so fewer than two rows give an empty tip.
    if (count < 2) return "";
    const int r = engine::random::range(0, INT_MAX);
    // With 10 rows the remainder of 9 gives 0 to 8, so row 9 is left out.
    SplashTipListModel* row = gd()->getSplashTipListModel(r % (count - 1));
    return row ? row->getSplashTipListModelDes() : "";
}

}  // namespace

// When init fails, the delete runs the destructor, which takes back the observers the constructor
// has already registered.
SplashScene* SplashScene::create() {
    auto* scene = new (std::nothrow) SplashScene();
    if (scene && scene->init()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

// The observers are in place before onEnter sends any request, so an early answer finds its
// listener. The lambdas hold a bare this, which is why the destructor must remove them all.
SplashScene::SplashScene() {
    auto* center = engine::NotificationCenter::getInstance();
    center->addObserver(this, [this](engine::Ref* o) { onProgressCallBack(o); }, "onProgressCallBack", nullptr);
    center->addObserver(this, [this](engine::Ref* o) { onHotUpdateSkip(o); }, "onHotUpdateSkip", nullptr);
    center->addObserver(this, [this](engine::Ref* o) { onHotUpdateRetry(o); }, "onHotUpdateRetry", nullptr);
    center->addObserver(this, [this](engine::Ref* o) { onHotUpdateClean(o); }, "onHotUpdateClean", nullptr);
    center->addObserver(this, [this](engine::Ref* o) { onJsonComplete(o); }, "onJsonComplete", nullptr);
    center->addObserver(this, [this](engine::Ref* o) { onHotUpdateClose(o); }, "onHotUpdateClose", nullptr);
}

SplashScene::~SplashScene() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    unscheduleAllCallbacks();
}

void SplashScene::onEnter() {
    CSceneEx::onEnter();
    // A scene can be entered more than once; a second run of ininAction would ask for the
    // configuration again and build the labels and buttons twice.
    if (m_entered) return;
    m_entered = true;
    ininAction();
}

void SplashScene::onExit() { CSceneEx::onExit(); }

// Empty on purpose of the override: a released key does nothing on the splash, and the base
// class's handling does not run.
void SplashScene::onKeyReleased(engine::KeyCode, engine::Event*) {}

void SplashScene::onKeyBack() {}

void SplashScene::ininAction() {
    AdData::getInstance()->onServerConfiguration("KRB_ServerConfig.json", "", "");
    m_fileCount = 0;
    // Raised before the list configuration is asked for, because onJsonComplete drops an answer
    // that finds this flag down.
    m_configurationPending = true;
    m_shownPercent = 0.0f;
    m_percentCap = 100.0f;
    GameData* data = gd();
    data->onServerConfiguration("KRB_ListServerConfig.json", "", "");
    // The update is switched off on the first launch and whenever isHotOpenHide says so;
    // onJsonComplete reads the flag back to choose its branch.
    data->setIsHotUpdate(!(data->isHotOpenHide() || data->getFirstGame()));
    initUI();

    // The timeout and onJsonComplete exclude each other: this callback removes the observer, and
    // an answer unschedules this callback.
    scheduleOnce(
        [this](float) {
            // No answer in time: this launch goes on without an update, and a late reply
            // changes nothing here.
            engine::NotificationCenter::getInstance()->removeObserver(this, "onJsonComplete");
            m_configurationPending = false;
            gd()->settleHotUpdate(false);
            doSth();
            onHotUpdateClean(nullptr);
            engine::NotificationCenter::getInstance()->postNotification("onHotUpdateClose");
        },
        kConfigurationTimeout, "doShowJson");
    // The first launch has its update switched off above, so it gets no skip button.
    if (!data->getFirstGame()) {
        scheduleOnce(
            [this](float) {
                // The skip button takes the place of the tip and the status line. The tip text
                // goes too, as it is a child of mLabel1.
                setShown(this, "mLabel1", false);
                setShown(this, "mLabel2", false);
                setShown(this, "mSkipBtn", true);
            },
            kSkipDelay, "doShowSkip");
    }
}

// Plays an animation so that one pass takes kArmaturePass seconds. The time scale is the
// animation's own duration divided by that: one of about 2.35 s runs at scale 2 and ends after
// about 1.18 s. A node that is no armature, or has no animation, is left alone.
void SplashScene::playScaled(engine::Node* node, const std::string& animation, int playTimes) {
    auto* display = dynamic_cast<engine::SkeletonDisplay*>(node);
    if (!display || !display->getAnimation()) return;
    engine::SkeletonAnimation* anim = display->getAnimation();
    engine::SkeletonAnimationState* state = anim->gotoAndPlayByTime(animation, 0.0f, playTimes);
    if (state) state->setTimeScale(anim->getAnimationDuration(animation) / kArmaturePass);
}

// Builds both faces of the splash at once, the progress face and the tap face, with most of their
// parts hidden. doUIVis later switches between them by name, so renaming a node here silently
// takes it out of that switch.
void SplashScene::initUI() {
    const engine::Size size = engine::Director::getInstance()->getWinSize();
    const float w = size.width;
    const float h = size.height;
    GameData* data = gd();
    const bool review = data->getIsGoogleSH();

    if (!getChildByName("mMcDialogLayer")) {
        engine::Scale9Sprite* backdrop = engine::Scale9Sprite::create("mask9.png", engine::Rect(2, 2, 2, 2));
        // Without the picture an empty sprite stands in, so the calls below have an object to work
        // on.
        if (!backdrop) backdrop = engine::Scale9Sprite::create();
        backdrop->setContentSize(size);
        backdrop->setPosition(w / 2, h / 2);
        backdrop->setName("mMcDialogLayer");
        addChild(backdrop, -1);
    }

    data->play2d("Sound/menu.mp3", true, 1.0f);
    data->setBgmNum(1);

    if (engine::Node* logo = data->onAddDragonBonesDaiji(review ? "intro/logo_ios" : "intro/Logo", this, "")) {
        logo->setPosition(w / 2, 0.82f * h - 30);
        playScaled(logo, review ? "logo" : "Logo", -1);
    }
    const std::string partnerName = review ? "home/Speaker" : "home/GF";
    // The partner is optional: when this check fails, the splash simply goes on without one.
    if (data->isDragonBonesStr(partnerName)) {
        if (engine::Node* partner = data->onAddDragonBonesDaiji(partnerName, this, "")) {
            partner->setPosition(w / 2, 0.5f * h - 190);
            partner->setScale(0.8f);
            playScaled(partner, "daiji", 0);
        }
    }
    if (engine::Node* text = data->onAddDragonBonesDaiji("intro/text", this, "")) {
        text->setName("mLoadingText");
        text->setPosition(w / 2, 0.2f * h - 30);
        playScaled(text, "loop", -1);
        // Hidden until doUIVis(true) shows the tap screen.
        text->setVisible(false);
    }

    // Common reference point for the bar, percentage, tip, status and skip button; moving it moves
    // them together. A 640 by 1136 window gives (305, 297.6).
    const engine::Vec2 bar(0.5f * w - 15, 0.35f * h - 100);
    if (xalUIProgressBar* progress = xalUIProgressBar::create("song/jz_pic_1_2.png", "song/jz_pic_1_1.png")) {
        progress->setName("bar");
        progress->setPosition(bar);
        progress->setPercentage(0);
        progress->setVisible(false);
        addChild(progress);
    }
    engine::Label* percent = makeLabel("0%", 24, kWhite);
    percent->enableOutline(kLabelOutline, 3);
    // setBar finds this label by name and rewrites its text along with the bar.
    percent->setName("mLabel");
    percent->setPosition(bar);
    percent->setVisible(false);
    addChild(percent);

    engine::Label* tipTitle = makeLabel("Did you know ?", 25, kWhite);
    tipTitle->setName("mLabel1");
    tipTitle->setPosition(bar + engine::Vec2(0, -55));
    addChild(tipTitle);

    engine::Label* status = makeLabel("Check Update ...", 20, kStatusColour);
    status->setName("mLabel2");
    status->setPosition(bar + engine::Vec2(0, 55));
    status->setVisible(false);
    addChild(status);

    engine::Label* tip = makeLabel(loadingTip(), 20, kWhite);
    tip->setName("mLabel3");
    // Anchored at its top edge and wrapped at a width of 300 with free height, so a longer tip
    // grows downwards, away from the title.
    tip->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    tip->setAlignment(engine::TextHAlignment::CENTER);
    tip->setDimensions(300, 0);
    const engine::Size titleSize = tipTitle->getContentSize();
    tip->setPosition(titleSize.width / 2, titleSize.height / 2 - 30);
    // A child of the title, so its position is relative to the title and it is shown and hidden
    // with mLabel1; doUIVis has no entry for it.
    tipTitle->addChild(tip);

    if (MySprite* skip = xal_CreateMySprite("vip/dy_bt_1.png", [this](engine::Ref*) { onSkip(); }, kClickEffectScale)) {
        skip->setName("mSkipBtn");
        skip->setScale(0.7f);
        skip->setPosition(bar + engine::Vec2(0, -125));
        engine::Label* label = makeLabel("SKIP", 58, kWhite);
        label->enableOutline(kSkipOutline, 4);
        const engine::Size skipSize = skip->getContentSize();
        label->setPosition(skipSize.width / 2, skipSize.height / 2);
        skip->addChild(label);
        skip->setVisible(false);
        // Drawn above kDownloadLayerZ, so a download layer does not cover the button.
        addChild(skip, 99999);
    }

    MySprite* tapLayer = MySprite::create("mask9.png", [this](engine::Ref*) { onTap(); }, kClickEffectNone);
    // The fallback needs no picture, so a missing mask9.png does not leave the player without a
    // way to tap on.
    if (!tapLayer) tapLayer = MySprite::createEmpty(size, [this](engine::Ref*) { onTap(); }, kClickEffectNone);
    if (tapLayer) {
        tapLayer->setName("mVideoMcSp");
        const engine::Size layerSize = tapLayer->getContentSize();
        if (layerSize.width > 0 && layerSize.height > 0) {
            // Stretches the picture to 105% of the window: a layer 32 wide in a 640 wide window
            // gets scale 21. The check above keeps an empty size from dividing by zero.
            tapLayer->setScaleX(1.05f * w / layerSize.width);
            tapLayer->setScaleY(1.05f * h / layerSize.height);
        }
        tapLayer->setTouchAreaSize(engine::Size(1.05f * w, 1.05f * h));
        tapLayer->setPosition(w / 2, h / 2);
        // Fully transparent, since the layer is there for its touches and not its picture; doUIVis
        // makes it available by the visible flag.
        tapLayer->setOpacity(0);
        tapLayer->setVisible(false);
        addChild(tapLayer, 99999);
    }

    // Tap states: 0 means too early, 1 means a tap is accepted, 2 means one has been taken. The
    // short delay keeps a tap made while the scene is appearing from counting.
    m_tapState = 0;
    scheduleOnce([this](float) { m_tapState = 1; }, data->getIosDelayenter() == 1 ? kTapDelayLong : kTapDelay,
                 "mCurType1");
}

// Switches between the tap screen (true) and the progress display (false). The skip button is
// hidden in both cases; only the doShowSkip timer brings it up.
void SplashScene::doUIVis(bool tapScreen) {
    setShown(this, "mVideoMcSp", tapScreen);
    setShown(this, "mLoadingText", tapScreen);
    for (const char* name : {"mLabel", "mLabel1", "mLabel2", "bar"}) setShown(this, name, !tapScreen);
    setShown(this, "mSkipBtn", false);
}

void SplashScene::onTap() {
    if (m_tapState != 1) return;
    unschedule("mVideoMcSpDone");
    gd()->playEffect("Sound/confirm.mp3", false);
    // From here further taps are ignored, so the timers below are set once. startGame puts the
    // state back to 1 when its saving fails.
    m_tapState = 2;
    if (auto* text = dynamic_cast<engine::SkeletonDisplay*>(getChildByName("mLoadingText"))) {
        if (engine::SkeletonAnimation* anim = text->getAnimation()) {
            anim->stop("");
            if (engine::SkeletonAnimationState* state = anim->gotoAndPlayByTime("confirm", 0.0f, -1)) {
                state->setTimeScale(0.8f);
            }
        }
    }
    gd()->onSplashScreen(this, 0.0f, 0.05f, 0.9f, "mask9_w.png");
    // The scene switch effect starts 1 s after the tap and startGame follows at 1.25 s, so the
    // effect is under way before the scene is replaced.
    scheduleOnce([](float) { gd()->onSwitchScene(false, true, 999, 0.1f); }, kCurtainDelay, "mCurType2");
    scheduleOnce([this](float dt) { startGame(dt); }, kStartDelay, "mCurType3");
}

void SplashScene::startGame(float) {
    // Guards against a second start; the flag is lowered again only when the first-launch
    // transaction does not commit.
    if (m_started) return;
    m_started = true;
    GameData* data = gd();
    data->stopAudioEngine(-1, true);
    // Clears the music number that initUI set to 1.
    data->setBgmNum(-1);
    engine::Scene* next = nullptr;
    if (data->getFirstGame()) {
        {
            // The first launch is marked over together with its starting ticket and diamonds.
            engine::StoreTransaction transaction;
            data->setFirstGame(false);
            data->setBossChallengeLastTime(0);
            data->setIsBossChallengeOpen(false);
            data->setCurrentTicket(1);
            data->setCurDiamond(10);
            if (!transaction.commit()) {
                // Still the first launch: the tap screen takes the next tap to try again.
                m_started = false;
                m_tapState = 1;
                return;
            }
        }
        // Sent only after the commit, so a failed try that the player repeats is not counted
        // twice.
        FirebaseAnalyticsService::getInstance()->trackEvent("rookie_entertutorial");
        data->setFirstGamePlay(true);
        data->setCurSong(kTutorialSong);
        data->setCurModel(0);
        // The tutorial song is built in, so the road into play enters the play scene at once.
        data->onGoToGameScene();
        return;
    } else {
        next = HomeScene::create();
    }
    if (!next) {
        engine::log::error(kTag, "the next scene could not be made");
        return;
    }
    engine::Director::getInstance()->replaceScene(next);
}

// Loads the start-up data and sends the login events. Every way out of the update phase calls it,
// whether the update succeeded, failed, was skipped or did not take place, so the atlases and
// language tables are loaded before the tap screen can be used.
void SplashScene::doSth() {
    // Once a launch: a retry of the update after the phase has ended must not count the
    // login twice or load the statistics again.
    if (m_sthDone) return;
    m_sthDone = true;
    ++m_startupLoads;
    GameData* data = gd();
    // The flag is cleared right after the event, so the new-user event is not repeated at the next
    // launch.
    if (data->getNewUser()) {
        trackBoth("rookie_firstpage");
        data->setNewUser(false);
    }
    data->setNewUserGo("only_ad");
    trackBoth("enter_firstpage");
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("song/songPlist.plist");
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Plist.plist");
    MultiLanguageManager::getInstance()->init("data/language_support.json");
    MultiLanguageManagerLabel::getInstance()->init("data/language.json");
    engine::TextureCache::getInstance()->addImage("mask9.png");
    engine::TextureCache::getInstance()->addImage("circle_progress.png");
    InformationManager::getInstance()->init();
    FunctionLibrary::getInstance()->initData(kBridgeInitValue);
    if (!data->getShutDownChristmas()) data->setTaskLoginNum(data->getTaskLoginNum() + 1);
}

// Shows a percentage on the bar and its label, held to m_percentCap. The label is rounded to a
// whole number: 42.7 reads "43%". Without a bar the label is left unchanged too.
void SplashScene::setBar(float percent) {
    auto* bar = dynamic_cast<xalUIProgressBar*>(getChildByName("bar"));
    if (!bar) return;
    const float value = percent < m_percentCap ? percent : m_percentCap;
    bar->setPercentage(value);
    if (auto* label = dynamic_cast<engine::Label*>(getChildByName("mLabel"))) {
        char text[32];
        std::snprintf(text, sizeof text, "%.0f%%", value);
        label->setString(text);
    }
}

void SplashScene::updateDownLoad(float percent) {
    // The capped value is kept even when there is no bar to draw it on, so getShownPercent still
    // reports it.
    m_shownPercent = percent < m_percentCap ? percent : m_percentCap;
    setBar(m_shownPercent);
}

// Adds names to the preload list. A count of -1 adds the pattern unchanged; otherwise the pattern
// must hold one integer format and is filled with 1 up to count - 1. "a_%d.png" with 4 adds
// a_1.png, a_2.png and a_3.png, and a count of 0 or 1 adds nothing.
void SplashScene::addLoadNextTextures(std::string pattern, int count) {
    if (count == -1) {
        m_preloadList.push_back(pattern);
        return;
    }
    for (int i = 1; i < count; ++i) {
        char name[512];
        std::snprintf(name, sizeof name, pattern.c_str(), i);
        m_preloadList.push_back(name);
    }
}

// ---- The content update -----------------------------------------------------------------

void SplashScene::onJsonComplete(engine::Ref*) {
    // Only the first answer counts; a repeated notification would otherwise start the update a
    // second time.
    if (!m_configurationPending) return;
    m_configurationPending = false;
    m_configurationAnswered = true;
    // Left running, the timeout would fire in the middle of an update, remove the download layer
    // and show the tap screen.
    unschedule("doShowJson");
    GameData* data = gd();
    engine::log::info(kTag, std::string("configuration answered: newest content version ") +
                                std::to_string(data->newMaxVersion) +
                                (data->getIsHotUpdate() ? ", updates on" : ", updates off"));
    // Both conditions are needed: with updates on but a newest version of 1, the launch goes
    // straight to the tap screen.
    if (data->getIsHotUpdate() && data->newMaxVersion > 1) {
        thinking("hotupdate_begin");
        doUIVis(false);
        downloadUpdate();
    } else {
        data->settleHotUpdate(false);
        doSth();
        onHotUpdateClean(nullptr);
        engine::NotificationCenter::getInstance()->postNotification("onHotUpdateClose");
    }
}

// Makes the layer and adds it to the scene, but does not start it: the caller sets the callbacks
// and then calls initView. The pending list must be filled beforehand, as it is handed to the
// layer here. Returns null on failure, and the caller then ends the update.
DownLoadLayer* SplashScene::addDownloadLayer(bool transparent) {
    auto* layer = new (std::nothrow) DownLoadLayer();
    if (!layer || !layer->init()) {
        delete layer;
        engine::log::error(kTag, "the download screen could not be made");
        return nullptr;
    }
    layer->autorelease();
    addChild(layer, kDownloadLayerZ);
    layer->downloadList = gd()->pendingDownloadList;
    layer->setName(kDownloadLayerName);
    // A download abandoned at the deadline stops by itself a while after.
    const double elapsed = engine::Director::getInstance()->getTotalTime() - m_updateStartedAt;
    // A pass begun at the start gets 60 + 60 = 120 s, one begun 20 s later 40 + 60 = 100 s. The
    // lower bound of 1 keeps the sum at 61 or more even past the deadline.
    layer->setTimeLimitSeconds(std::max(1.0, kUpdateDeadline - elapsed) + kAbandonedDownloadMargin);
    (void)transparent;
    return layer;
}

// Starts the update phase from its first pass, also after a dropped second pass. The start time is
// taken before the layer is made, because the layer's time limit is worked out from it.
void SplashScene::downloadUpdate() {
    m_passDropped = false;
    m_pass = Pass::First;
    m_updateStartedAt = engine::Director::getInstance()->getTotalTime();
    scheduleOnce([this](float) { onUpdateDeadline(); }, kUpdateDeadline, "updateDeadline");
    gd()->pendingDownloadList = {kListFile};
    // The count stays fixed while the pending list shrinks; onProgressCallBack compares the two.
    m_fileCount = static_cast<int>(gd()->pendingDownloadList.size());
    DownLoadLayer* layer = addDownloadLayer(true);
    if (!layer) {
        endUpdate(false, "hotupdate_fail");
        return;
    }
    layer->setSuccessCallback([this](engine::Ref*) {
        engine::log::info(kTag, "download hot update Success");
        downloadNext();
    });
    layer->setFailureCallback([this](engine::Ref*) {
        engine::log::warn(kTag, "download hot update Failure");
        endUpdate(false, "hotupdate_fail");
    });
    // The screen may finish inside initView (nothing to fetch) and remove itself.
    layer->retain();
    layer->initView(true);
    layer->setOpacity(0);
    layer->setVisible(false);
    layer->release();
}

// Runs when the first pass has succeeded. It ends the phase at once if the list is empty, the
// current version is up to date or no files are due; otherwise it starts the second pass under the
// deadline already running.
void SplashScene::downloadNext() {
    GameData* data = gd();
    data->addUpdateList();
    if (data->getHotUpateListModelCount() == 0) {
        endUpdate(true, "hotupdate_success");
        return;
    }
    data->setNewVersion();
    if (data->getCurrentVersion() >= data->getNewVersion()) {
        endUpdate(true, "hotupdate_success");
        return;
    }
    if (data->getNewVersion() <= 1) {
        endUpdate(false, "hotupdate_success");
        return;
    }
    if (auto* status = dynamic_cast<engine::Label*>(getChildByName("mLabel2"))) {
        status->setString("Resource Downloading...");
    }
    std::vector<std::string> files = data->getDownloadList(1, 0);
    if (files.empty()) {
        endUpdate(true, "hotupdate_success");
        return;
    }
    m_pass = Pass::Second;
    data->pendingDownloadList = files;
    // Renewed for this pass, so the bar measures the new files from the beginning instead of going
    // on from the first pass.
    m_fileCount = static_cast<int>(files.size());
    DownLoadLayer* layer = addDownloadLayer(false);
    if (!layer) {
        endUpdate(false, "hotupdate_fail");
        return;
    }
    // This ending does not go through endUpdate: the version check and initKey come first, then
    // the start-up loading, and settleHotUpdate is not called. A change to endUpdate may therefore
    // be needed here as well.
    layer->setSuccessCallback([this](engine::Ref*) {
        engine::log::info(kTag, "Success");
        thinking("hotupdate_success");
        GameData* state = gd();
        state->checkNowVersion();
        state->initKey();
        m_pass = Pass::None;
        unschedule("updateDeadline");
        doSth();
        state->pendingDownloadList.clear();
        engine::NotificationCenter::getInstance()->postNotification("onHotUpdateClose");
    });
    layer->setFailureCallback([this](engine::Ref*) {
        engine::log::warn(kTag, "Failure");
        endUpdate(false, "hotupdate_fail");
    });
    layer->retain();
    layer->initView(true);
    layer->setVisible(false);
    layer->release();
}

void SplashScene::endUpdate(bool keepHotUpdate, const char* event) {
    thinking(event);
    m_pass = Pass::None;
    unschedule("updateDeadline");
    // The argument can only keep updates on, not turn them on: the result is true only if the flag
    // was already set.
    gd()->settleHotUpdate(keepHotUpdate && gd()->getIsHotUpdate());
    doSth();
    gd()->pendingDownloadList.clear();
    // Posted last, when the start-up data is loaded and the pending list is empty;
    // onHotUpdateClose then shows the tap screen.
    engine::NotificationCenter::getInstance()->postNotification("onHotUpdateClose");
}

void SplashScene::onUpdateDeadline() {
    // A pass dropped in the background or skipped has ended already.
    if (m_pass == Pass::None) return;
    engine::log::warn(kTag, "the content update has not ended after " + std::to_string(static_cast<int>(kUpdateDeadline)) +
                                " s; the launch goes on without it");
    // Cleared before the layer goes, so nothing that runs during the removal sees a pass still
    // under way.
    m_pass = Pass::None;
    // Removed before its callbacks can run; files completed so far stay recorded.
    if (getChildByName(kDownloadLayerName)) removeChildByName(kDownloadLayerName);
    endUpdate(false, "hotupdate_fail");
}

void SplashScene::onHotUpdateClose(engine::Ref*) {
    doUIVis(true);
    // Otherwise an update that ends within the first 5 s would have the skip button appear over
    // the tap screen.
    if (isScheduled("doShowSkip")) unschedule("doShowSkip");
}

void SplashScene::onSkip() {
    thinking("hotupdate_fail");
    thinking("hotupdate_skip");
    onHotUpdateClean(nullptr);
    // Must follow onHotUpdateClean, which marks a running pass as dropped. Lowering the mark makes
    // the skip final: a later onHotUpdateRetry finds nothing to restart.
    m_passDropped = false;
    gd()->settleHotUpdate(false);
    doUIVis(true);
    doSth();
}

void SplashScene::onHotUpdateSkip(engine::Ref*) { onSkip(); }

void SplashScene::onHotUpdateRetry(engine::Ref*) {
    // Only a pass dropped on the way to the background starts again; an update phase that
    // has ended stays ended.
    if (!m_configurationAnswered || !m_passDropped) return;
    engine::log::info(kTag, "restarting the content download");
    downloadUpdate();
}

// Stops whatever pass is running and removes its layer. Only a running pass is marked as dropped,
// so calling this with no update under way does not make a later retry start one.
void SplashScene::onHotUpdateClean(engine::Ref*) {
    if (m_pass != Pass::None) m_passDropped = true;
    m_pass = Pass::None;
    gd()->pendingDownloadList.clear();
    if (getChildByName(kDownloadLayerName)) removeChildByName(kDownloadLayerName);
}

void SplashScene::onProgressCallBack(engine::Ref*) {
    // No pass has set a file count yet, and the sum below would divide by zero.
    if (m_fileCount <= 0) return;
    const float n = static_cast<float>(m_fileCount);
    const float remaining = static_cast<float>(gd()->pendingDownloadList.size());
    const float p = gd()->getCurDownLoadProgress();
    // Each file is worth 100 / n percent: finished files count in full, the current one by its own
    // progress. With 4 files, 3 still pending and the current one at 50, that is 12.5 + 25 = 37.5.
    const float value = (100.0f / n) * (p / 100.0f) + (100.0f / n) * (n - remaining);
    // The cap matters at the end: with none of 4 files pending and the last progress still at 100,
    // the sum is 25 + 100 = 125.
    m_shownPercent = value < m_percentCap ? value : m_percentCap;
    setBar(m_shownPercent);
}

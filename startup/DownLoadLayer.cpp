/*
 * Works through downloadList one file at a time. onDownLoadStr drops usable files from the front
 * and hands the first one that has to be fetched to onHotUpdateValue; its downloader reports to
 * onTaskEnded, and onSuccessCallBack then removes that file and enters onDownLoadStr again. An
 * empty list or a failure leads to finish. Reports are checked against m_task and m_closed before
 * they have an effect, so late ones fall away. Progress goes through a value in GameData to the
 * bar. The list and the callbacks must be set before initView, because the whole run can end
 * inside that call.
 */
#include "startup/DownLoadLayer.h"

#include <algorithm>
#include <cstdio>

#include "engine/Actions.h"
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/Downloader.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/FileUtils.h"
#include "engine/HttpResponse.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Random.h"
#include "engine/SpriteFrame.h"
#include "engine/TextureCache.h"
#include "kit/AppSettings.h"
#include "kit/MySprite.h"
#include "kit/XalUtils.h"
#include "kit/xalUIProgressBar.h"
#include "state/GameData.h"
#include "state/StringUtils.h"
#include "state/models/SplashTipListModel.h"
#include "startup/DownloadBounds.h"
#include "startup/WebTimeReply.h"

namespace {

const char* const kTag = "download";
const char* const kBackgroundPicture = "home/loading/BG.png";
const char* const kCirclePicture = "home/loading/Circle.png";
const char* const kBarPicture = "song/jz_pic_1_2.png";
const char* const kBarBackgroundPicture = "song/jz_pic_1_1.png";
const char* const kCloseButtonPicture = "mod/gst2_bt_1.png";
const char* const kPercentFont = "fonts/vcr.ttf";
const char* const kTextFont = "over/fonts/BadComic-Italic.ttf";
const char* const kLogoPicture = "home/loading/logo.png";
const char* const kRunnerPattern = "home/loading/bf/%d.png";
const char* const kUpdateList = "resources/data/hotUpateList.csv";
const char* const kUpdateListTest = "resources/data/hotUpateList_test.csv";
const float kBackgroundScale = 1.05f;
const float kCircleTurn = 60.0f;
const float kCircleTurnTime = 0.5f;
const float kPercentFontSize = 40.0f;

// "mp3" when the piece after the first "." (up to the next "." or the end) is exactly that.
bool isAudioPath(const std::string& path) {
    // "data/12.mp3" yields "mp3" and counts as audio; "data/v1.2.mp3" yields "2" and does not,
    // since just the piece after the first dot is compared.
    const size_t dot = path.find('.');
    if (dot == std::string::npos) return false;
    const size_t next = path.find('.', dot + 1);
    return path.substr(dot + 1, next == std::string::npos ? std::string::npos : next - dot - 1) == "mp3";
}

std::string loadingTip() {
    GameData* gd = GameData::getInstance();
    const int count = gd->getSplashTipListModelCount();
    // A single row would make the divisor below zero, so fewer than two rows give an empty tip.
    if (count < 2) return "";
    const int r = engine::random::range(0, 2147483647);
    SplashTipListModel* row = gd->getSplashTipListModel(r % (count - 1));
    return row ? row->getSplashTipListModelDes() : "";
}

// Turns "resources/home/a.png" into "home/a.png", the form in which onDownLoadStr asks getRealPath
// for a file. A path without a slash gives an empty string.
std::string withoutFirstSegment(const std::string& path) {
    const size_t slash = path.find('/');
    return slash == std::string::npos ? std::string() : path.substr(slash + 1);
}

}  // namespace

// m_self points at this screen without owning it. Download handlers hold a weak copy, lock it and
// test the inner pointer before touching the screen, so they neither prolong its life nor reach it
// once it is gone.
DownLoadLayer::DownLoadLayer() : m_self(std::make_shared<DownLoadLayer*>(this)) {
    auto* center = engine::NotificationCenter::getInstance();
    center->addObserver(this, [this](engine::Ref* sender) { onHttpRequest(sender); }, "onHttpRequest", this);
    center->addObserver(this, [this](engine::Ref* sender) { onFixedTimeRequest(sender); }, "onFixedTimeRequest", this);
}

// The shared pointer itself lives on until the destructor's body has ended, so a handler could
// still lock it during the calls below. Clearing the inner pointer first closes that gap.
DownLoadLayer::~DownLoadLayer() {
    *m_self = nullptr;
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    removeListener();
}

// Clearing the pointer makes a second call do nothing and lets initListener register a new
// listener afterwards.
void DownLoadLayer::removeListener() {
    if (!m_touchListener) return;
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(m_touchListener);
    m_touchListener = nullptr;
}

void DownLoadLayer::post(const char* name) { engine::NotificationCenter::getInstance()->postNotification(name, this); }

bool DownLoadLayer::init() { return engine::Layer::init(); }

void DownLoadLayer::onEnter() {
    initListener();
    engine::Layer::onEnter();
}

// m_closed is not set back to false anywhere, so a screen that has left the stage stays finished:
// create a new one instead of adding this one again. Setting m_task to 0 also turns away reports
// by number, as the numbers given out start at 1.
void DownLoadLayer::onExit() {
    m_closed = true;
    m_task = 0;
    engine::Layer::onExit();
}

void DownLoadLayer::initListener() {
    // onEnter may run more than once; the listener must be registered just once.
    if (m_touchListener) return;
    // While the screen is up nothing below it takes a touch.
    m_touchListener = engine::EventListenerTouchOneByOne::create();
    m_touchListener->setSwallowTouches(true);
    m_touchListener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_touchListener, this);
}

void DownLoadLayer::initView(bool hotUpdateMode) {
    m_hotUpdateMode = hotUpdateMode;
    m_updateScreen = hotUpdateMode;
    // Taken before the list shrinks: onProgressCallBack works out the finished files as this count
    // minus the files left, so files passed over as already present count as progress too.
    m_fileCount = static_cast<int>(downloadList.size());
    m_shownPercent = 0.0f;
    if (downloadList.empty()) {
        finish(m_successCallback);
        return;
    }
    buildView();
    // The view and this timer come before onDownLoadStr because that call may already finish and
    // remove the screen, after which nothing more may be set up on it.
    schedule([this](float dt) { updateLoadTime(dt); }, kLoadTimeInterval, "updateLoadTime");
    onDownLoadStr();
}

void DownLoadLayer::buildView() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Sprite* background = xal_CreateSprite(kBackgroundPicture);
    const engine::Size picture = background->getContentSize();
    // Width and height are scaled separately, so the picture fills the window with 5% to spare and
    // may be stretched. A window 480 wide and a picture 960 wide give 480 * 1.05 / 960 = 0.525. A
    // picture without a size keeps its scale, which avoids a division by zero.
    if (picture.width > 0 && picture.height > 0) {
        background->setScale(win.width * kBackgroundScale / picture.width,
                             win.height * kBackgroundScale / picture.height);
    }
    background->setPosition(win.width / 2, win.height / 2);
    addChild(background);

    engine::Sprite* logo = xal_CreateSprite(kLogoPicture);
    logo->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    // Anchored at its top left corner: 20 from the left edge, and 20 below the window's top once
    // that is raised by the drop height.
    logo->setPosition(20, win.height + GameData::getInstance()->getTopDropHeight() - 20);
    addChild(logo);

    engine::Sprite* circle = xal_CreateSprite(kCirclePicture);
    circle->setPosition(win.width / 2, win.height * 0.55f);
    // 60 degrees in half a second make one full turn every three seconds.
    circle->runAction(engine::RepeatForever::create(engine::RotateBy::create(kCircleTurnTime, kCircleTurn)));
    addChild(circle);

    // The runner loops its frames 1 to 14; frames whose picture is missing are left out.
    std::vector<engine::SpriteFrame*> frames;
    for (int i = 1; i <= kRunnerFrames; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, kRunnerPattern, i);
        if (engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(name)) {
            const engine::Size size = texture->getContentSize();
            frames.push_back(engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, size.width, size.height)));
        }
    }
    char first[64];
    std::snprintf(first, sizeof first, kRunnerPattern, 1);
    engine::Sprite* runner = xal_CreateSprite(first);
    runner->setPosition(win.width / 2, win.height * 0.55f);
    // Fourteen frames of 0.048 s make a loop of about 0.67 s. With no frame loaded the runner
    // stays a still picture, so no empty animation is built.
    if (!frames.empty()) {
        runner->runAction(engine::RepeatForever::create(
            engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, kRunnerFrameTime))));
    }
    addChild(runner);

    const engine::Vec2 barAt(win.width * 0.5f - 15, win.height * 0.3f);
    if (xalUIProgressBar* bar = xalUIProgressBar::create(kBarPicture, kBarBackgroundPicture)) {
        bar->setPosition(barAt);
        // setBar finds the bar and the percent label by the names "bar" and "mLabel"; change a
        // name in both places, or the display stops moving without an error.
        bar->setName("bar");
        bar->setPercentage(0);
        addChild(bar);
    }
    GameData* gd = GameData::getInstance();
    engine::Label* label = gd->onLabelDi("0%", kPercentFontSize, engine::Color3B(255, 255, 255), barAt, kPercentFont);
    label->enableOutline(engine::Color4B(103, 52, 177, 255), 3);
    label->setName("mLabel");
    addChild(label);

    engine::Label* title = gd->onLabelDi("Did you know ?", 25, engine::Color3B(255, 255, 255),
                                         barAt + engine::Vec2(0, -55), kTextFont);
    title->setName("mLabel1");
    addChild(title);
    engine::Label* status = gd->onLabelDi("Resource Downloading...", 20, engine::Color3B(58, 44, 90),
                                          barAt + engine::Vec2(0, 55), kTextFont);
    status->setName("mLabel2");
    addChild(status);
    // The tip is a child of the title, so its position counts from the title's own corner: centred
    // across the title and 30 below its middle. With the anchor on its top edge a tip of several
    // lines grows downward, away from the title.
    const engine::Size titleSize = title->getContentSize();
    engine::Label* tip = gd->onLabelDi(loadingTip(), 20, engine::Color3B(255, 255, 255),
                                       engine::Vec2(titleSize.width / 2, titleSize.height / 2 - 30), kTextFont);
    tip->setName("mLabel3");
    tip->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    tip->setAlignment(engine::TextHAlignment::CENTER);
    tip->setDimensions(300, 0);
    title->addChild(tip);

    m_closeButton = xal_CreateMySprite(kCloseButtonPicture, [this](engine::Ref* sender) { onClose(sender); },
                                       kClickEffectScale);
    m_closeButton->setTouchAreaSizeScale(2.0f);
    m_closeButton->setPosition(win.width * 0.9f, win.height * 0.952f);
    // Stays hidden until updateLoadTime has counted past kCloseButtonDelay. The plain pointer in
    // m_closeButton remains valid because the button is a child of this screen.
    m_closeButton->setVisible(false);
    addChild(m_closeButton);
}

// Leaving the loop with break means that the front file must be fetched; continue means that it
// was dropped and the next one is looked at. At most one download is started per call, and the
// rest of the list waits for onSuccessCallBack.
void DownLoadLayer::onDownLoadStr() {
    GameData* gd = GameData::getInstance();
    auto* files = engine::FileUtils::getInstance();
    while (!m_closed) {
        if (downloadList.empty()) {
            // With an empty list this goes straight to finish and does not come back here, so the
            // two methods cannot call each other without end. The screen may be gone afterwards,
            // hence the immediate return.
            onSuccessCallBack(nullptr);
            return;
        }
        const std::string path = downloadList.front();
        if (isAudioPath(path)) {
            // Audio is looked for under the writable folder with its full listed path, unlike the
            // other files, which go through GameData.
            if (!files->isReadable(files->getWritablePath() + path)) break;
            downloadList.erase(downloadList.begin());
            continue;
        }
        if (path == kUpdateList || path == kUpdateListTest) {
            // The update list is always fetched anew by the content update, and passed over
            // otherwise.
            if (m_hotUpdateMode) {
                // Clearing the mode changes the test for the files that follow: apart from audio
                // they are now judged by getRealPath instead of checkHasHotUpdate. m_updateScreen
                // keeps the fact that this is an update, which onSuccessCallBack still needs.
                m_hotUpdateMode = false;
                break;
            }
            if (!gd->pendingDownloadList.empty()) gd->pendingDownloadList.erase(gd->pendingDownloadList.begin());
            downloadList.erase(downloadList.begin());
            continue;
        }
        const bool usable = m_hotUpdateMode ? gd->checkHasHotUpdate(path)
                                            : !gd->getRealPath(withoutFirstSegment(path)).empty();
        if (!usable) break;
        // The pending list is shortened from its front, by position and not by name.
        if (m_hotUpdateMode && !gd->pendingDownloadList.empty()) {
            gd->pendingDownloadList.erase(gd->pendingDownloadList.begin());
        }
        gd->addNewCompleteHotUpdate(path);
        downloadList.erase(downloadList.begin());
    }
    if (!m_closed && !downloadList.empty()) onHotUpdateValue(downloadList.front(), "");
}

void DownLoadLayer::onHotUpdateValue(std::string path, std::string) {
    // A relative path only: nothing outside the writable folder is ever written.
    if (!isContainedRelativePath(path)) {
        engine::log::warn(kTag, "refused unsafe path " + path);
        onFailureCallBack(nullptr);
        return;
    }
    // The value is shared through GameData, so it starts again at zero; a reader would otherwise
    // see the last file's figure until the first report of this one.
    GameData::getInstance()->setCurDownLoadProgress(0);
    const size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string directory;
    if (slash != std::string::npos) {
        // Just the local folder loses its "test" parts, the address keeps the listed path:
        // "resources/test/data/a.csv" is requested as it stands and stored as
        // "resources/data/a.csv". A "test" in first place is kept.
        const std::vector<std::string> segments = split(path.substr(0, slash), "/");
        for (size_t i = 0; i < segments.size(); ++i) {
            // A "test" folder on the server holds the same files as the real one.
            if (i > 0 && segments[i] == "test") continue;
            directory += segments[i] + "/";
        }
    }
    const std::string& server = AppSettings::getInstance()->configServer;
    if (!AppSettings::serverIsSet(server, kTag, "configuration server", path)) {
        onFailureCallBack(nullptr);
        return;
    }
    // Joined without a separator, so the configured server must end in "/".
    const std::string url = server + path;
    const std::string local = engine::FileUtils::getInstance()->getWritablePath() + directory + name;

    // One downloader a file; its reports carry the file's number, so a report of a file this
    // screen no longer waits for (or of another screen's file) changes nothing.
    const unsigned task = ++m_nextTask;
    m_task = task;
    m_downloader.reset(new engine::Downloader());
    // Refused before its body where the server announces a length above the file's bound, and
    // cut off at the bound where it does not.
    m_downloader->setMaxFileSize(DownloadBounds::forFile(path));
    // Zero, the initial value, leaves the downloader's own limit in force.
    if (m_timeLimitSeconds > 0) m_downloader->setTimeLimitSeconds(m_timeLimitSeconds);
    // The handlers take the weak pointer and the task number by value and never a bare this,
    // because a report can arrive after the screen has been destroyed.
    std::weak_ptr<DownLoadLayer*> self = m_self;
    m_downloader->onTaskProgress = [self, task](const engine::DownloadTask&, int64_t, int64_t received,
                                                int64_t expected) {
        auto layer = self.lock();
        if (layer && *layer) (*layer)->onTaskProgress(task, received, expected);
    };
    m_downloader->onFileTaskSuccess = [self, task](const engine::DownloadTask& done) {
        // A copy set aside as too large has been replaced by a good one: nothing reads it again.
        const std::string aside = done.storagePath + GameData::kSetAsideSuffix;
        engine::FileUtils* files = engine::FileUtils::getInstance();
        if (files->isFileExist(aside)) files->removeFile(aside);
        auto layer = self.lock();
        if (layer && *layer) (*layer)->onTaskEnded(task, true);
    };
    m_downloader->onTaskError = [self, task](const engine::DownloadTask& failed, int, int, const std::string& text) {
        engine::log::warn(kTag, "downloadData errorStr " + text + " (" + failed.identifier + ")");
        auto layer = self.lock();
        if (layer && *layer) (*layer)->onTaskEnded(task, false);
    };
    m_downloader->createDownloadFileTask(url, local, path);
}

// The value is stored before onProgressCallBack runs, since that method reads it back from
// GameData. An unknown length (expected 0 or below) counts as 0%, and more bytes than announced
// stop at 100%.
void DownLoadLayer::onTaskProgress(unsigned task, int64_t received, int64_t expected) {
    if (task != m_task || m_closed) return;
    const float percent = expected > 0 ? static_cast<float>(received) * 100.0f / static_cast<float>(expected) : 0.0f;
    GameData::getInstance()->setCurDownLoadProgress(std::min(percent, 100.0f));
    onProgressCallBack(this);
    post("onProgressCallBack");
}

void DownLoadLayer::onTaskEnded(unsigned task, bool succeeded) {
    if (task != m_task || m_closed) return;
    // Cleared before anyone is told, so a second report of the same task is dropped by the test
    // above.
    m_task = 0;
    // Kept alive while observers and the handlers below run.
    retain();
    // Observers hear of the end first and still find the finished file at the front of
    // downloadList. If one of them closes the screen, the handler below sees m_closed and does
    // nothing.
    post(succeeded ? "onSuccessCallBack" : "onFailureCallBack");
    if (succeeded) {
        onSuccessCallBack(this);
    } else {
        onFailureCallBack(this);
    }
    release();
}

void DownLoadLayer::onSuccessCallBack(engine::Ref*) {
    if (m_closed) return;
    if (downloadList.empty()) {
        finish(m_successCallback);
        return;
    }
    // The front file has just arrived: it is done even where its local path differs from the
    // listed one (a "test" folder), which a fresh presence check would fetch again for ever.
    GameData* gd = GameData::getInstance();
    gd->addNewCompleteHotUpdate(downloadList.front());
    downloadList.erase(downloadList.begin());
    if (m_updateScreen && !gd->pendingDownloadList.empty()) gd->pendingDownloadList.erase(gd->pendingDownloadList.begin());
    onDownLoadStr();
}

// One failed file ends the whole run: the files behind it stay in the list and are not tried.
// Refused paths and an unset server arrive here as well.
void DownLoadLayer::onFailureCallBack(engine::Ref*) {
    if (m_closed) return;
    finish(m_failureCallback);
}

void DownLoadLayer::finish(const Callback& callback) {
    // Kept alive across the callback, which may replace the running scene.
    retain();
    // The parameter refers to a member of this screen. Running a copy keeps the function alive
    // even if the callback sets a new one on the screen.
    const Callback run = callback;
    if (run) run(this);
    // A callback that replaced the scene or closed the screen has already set m_closed, and the
    // removal is then skipped.
    if (!m_closed) {
        m_closed = true;
        removeFromParent();
    }
    release();
}

void DownLoadLayer::onProgressCallBack(engine::Ref*) {
    // Without files there is nothing to divide by.
    if (m_fileCount <= 0) return;
    const float n = static_cast<float>(m_fileCount);
    const float remaining = static_cast<float>(downloadList.size());
    const float p = GameData::getInstance()->getCurDownLoadProgress();
    // Each file is worth an equal share whatever its size, and the sum is halved, so downloads
    // fill the lower half of the bar. With 4 files, 3 left and the current one at 50%: (25 * 0.5 +
    // 25 * 1) * 0.5 = 18.75.
    updateDownLoad(((100.0f / n) * (p / 100.0f) + (100.0f / n) * (n - remaining)) * 0.5f);
}

void DownLoadLayer::onClose(engine::Ref* sender) {
    if (m_closed) return;
    // Set first, so that onExit, a second click or a late report during the removal finds the
    // screen closed.
    m_closed = true;
    m_task = 0;
    if (sender) GameData::getInstance()->playEffect("Sound/close.mp3", false);
    // Moved into a local because removeFromParent may destroy the screen; after that call no
    // member may be touched.
    std::function<void()> closed = std::move(m_closedCallback);
    m_closedCallback = nullptr;
    removeFromParent();
    if (closed) closed();
}

void DownLoadLayer::updateLoadTime(float dt) {
    m_elapsed += dt;
    // The timer fires about once a second and the comparison is strict, so a sum of exactly 15
    // waits for the next tick. Once past the delay the timer has done its work and is stopped.
    if (m_elapsed <= kCloseButtonDelay) return;
    if (m_closeButton && !m_closeButton->isVisible()) m_closeButton->setVisible(true);
    unschedule("updateLoadTime");
}

void DownLoadLayer::updateDownLoad(float percent) {
    // The bar never moves back: lower or equal values are dropped. The cap holds it at 49 although
    // the halved total can reach 50.
    if (percent <= m_shownPercent) return;
    m_shownPercent = std::min(percent, kPercentCap);
    setBar(m_shownPercent);
}

// Calling onHotUpdateValue directly skips the presence tests of onDownLoadStr, so the front file
// is fetched even if a copy exists. Its new task number makes reports of a download still running
// stale. An answer with an empty list counts as a failure.
void DownLoadLayer::onHttpRequest(engine::Ref*) {
    std::weak_ptr<DownLoadLayer*> self = m_self;
    requestWebTime(this, [self](bool answered) {
        auto layer = self.lock();
        if (!layer || !*layer || (*layer)->m_closed) return;
        if (answered && !(*layer)->downloadList.empty()) {
            (*layer)->onHotUpdateValue((*layer)->downloadList.front(), "");
        } else {
            (*layer)->onFailureCallBack(nullptr);
        }
    });
}

void DownLoadLayer::onHttpComplete(engine::HttpClient*, engine::HttpResponse* response) {
    if (m_closed) return;
    std::string body;
    // A missing or failed response leaves the body empty, and readJson then decides as for any
    // other reply.
    if (response && response->isSucceed()) {
        const std::vector<char>& data = *response->getResponseData();
        body.assign(data.begin(), data.end());
    }
    if (!readJson(body)) onFailureCallBack(nullptr);
}

// True means that the front file was handed on, not that its download started: onHotUpdateValue
// may already have reported a failure itself. The caller therefore reports one only on false.
bool DownLoadLayer::readJson(const std::string& body) {
    if (!isWebTimeReply(body) || downloadList.empty()) return false;
    onHotUpdateValue(downloadList.front(), "");
    return true;
}

void DownLoadLayer::onFixedTimeRequest(engine::Ref*) {
    scheduleOnce(
        [this](float) {
            // The screen can be closed between the request and the next frame, so the state is
            // tested when the timer runs and not when it is set.
            if (m_closed) return;
            if (downloadList.empty()) {
                onFailureCallBack(nullptr);
            } else {
                onHotUpdateValue(downloadList.front(), "");
            }
        },
        0.0f, "onFixedTimeRequest");
}

void DownLoadLayer::setBar(float percent) {
    auto* bar = dynamic_cast<xalUIProgressBar*>(getChildByName("bar"));
    // dynamic_cast gives null for a missing child and for one of another type. Without a bar the
    // label is left alone too and keeps its "0%".
    if (!bar) return;
    const float shown = std::min(percent, kPercentCap);
    bar->setPercentage(shown);
    if (auto* label = dynamic_cast<engine::Label*>(getChildByName("mLabel"))) {
        char text[16];
        // Rounded to a whole number: 18.75 is shown as "19%".
        std::snprintf(text, sizeof text, "%.0f%%", shown);
        label->setString(text);
    }
}

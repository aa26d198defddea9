#include "startup/DownLoadLayer.h"

#include <algorithm>
#include <cstdio>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Downloader.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "kit/AppSettings.h"
#include "kit/MySprite.h"
#include "kit/XalUtils.h"
#include "kit/xalUIProgressBar.h"
#include "state/GameData.h"
#include "state/StringUtils.h"

namespace {

const char* const kTag = "download";
const char* const kBackgroundPicture = "home/loading/BG.png";
const char* const kCirclePicture = "home/loading/Circle.png";
const char* const kBarPicture = "song/jz_pic_1_2.png";
const char* const kBarBackgroundPicture = "song/jz_pic_1_1.png";
const char* const kCloseButtonPicture = "mod/gst2_bt_1.png";
const char* const kPercentFont = "fonts/vcr.ttf";
const float kBackgroundScale = 1.05f;
const float kCircleTurn = 60.0f;
const float kCircleTurnTime = 0.5f;
const float kPercentFontSize = 40.0f;

// "mp3" when the piece after the first "." (up to the next "." or the end) is exactly that.
bool isAudioPath(const std::string& path) {
    const size_t dot = path.find('.');
    if (dot == std::string::npos) return false;
    const size_t next = path.find('.', dot + 1);
    return path.substr(dot + 1, next == std::string::npos ? std::string::npos : next - dot - 1) == "mp3";
}

std::string withoutFirstSegment(const std::string& path) {
    const size_t slash = path.find('/');
    return slash == std::string::npos ? std::string() : path.substr(slash + 1);
}

}  // namespace

DownLoadLayer::DownLoadLayer() : m_self(std::make_shared<DownLoadLayer*>(this)) {}

DownLoadLayer::~DownLoadLayer() {
    *m_self = nullptr;
    if (m_touchListener) engine::Director::getInstance()->getEventDispatcher()->removeEventListener(m_touchListener);
}

bool DownLoadLayer::init() { return engine::Layer::init(); }

void DownLoadLayer::onEnter() {
    initListener();
    engine::Layer::onEnter();
}

void DownLoadLayer::initListener() {
    if (m_touchListener) return;
    // While the screen is up nothing below it takes a touch.
    m_touchListener = engine::EventListenerTouchOneByOne::create();
    m_touchListener->setSwallowTouches(true);
    m_touchListener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_touchListener, this);
}

void DownLoadLayer::initView(bool hotUpdateMode) {
    m_hotUpdateMode = hotUpdateMode;
    m_fileCount = static_cast<int>(downloadList.size());
    m_shownPercent = 0.0f;
    if (downloadList.empty()) return;

    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Sprite* background = xal_CreateSprite(kBackgroundPicture);
    const engine::Size picture = background->getContentSize();
    if (picture.width > 0 && picture.height > 0) {
        background->setScale(win.width * kBackgroundScale / picture.width,
                             win.height * kBackgroundScale / picture.height);
    }
    background->setPosition(win.width / 2, win.height / 2);
    addChild(background);

    engine::Sprite* circle = xal_CreateSprite(kCirclePicture);
    circle->setPosition(win.width / 2, win.height * 0.55f);
    circle->runAction(engine::RepeatForever::create(engine::RotateBy::create(kCircleTurnTime, kCircleTurn)));
    addChild(circle);

    xalUIProgressBar* bar = xalUIProgressBar::create(kBarPicture, kBarBackgroundPicture);
    if (bar) {
        bar->setPosition(win.width * 0.5f - 15, win.height * 0.3f);
        bar->setName("bar");
        bar->setPercentage(0);
        addChild(bar);
        engine::Label* label = engine::Label::createWithTTF("0%", kPercentFont, kPercentFontSize);
        if (!label) label = engine::Label::createWithSystemFont("0%", "", kPercentFontSize);
        label->setPosition(bar->getPosition());
        label->setName("mLabel");
        addChild(label);
    }

    m_closeButton = xal_CreateMySprite(kCloseButtonPicture, [this](engine::Ref* sender) { onClose(sender); },
                                       kClickEffectScale);
    m_closeButton->setTouchAreaSizeScale(2.0f);
    m_closeButton->setPosition(win.width * 0.9f, win.height * 0.952f);
    m_closeButton->setVisible(false);
    addChild(m_closeButton);

    schedule([this](float dt) { updateLoadTime(dt); }, kLoadTimeInterval, "updateLoadTime");
    onDownLoadStr();
}

void DownLoadLayer::onDownLoadStr() {
    GameData* gd = GameData::getInstance();
    auto* files = engine::FileUtils::getInstance();
    while (!m_closed) {
        if (downloadList.empty()) {
            onSuccessCallBack(nullptr);
            return;
        }
        const std::string path = downloadList.front();
        if (isAudioPath(path)) {
            if (!files->isReadable(files->getWritablePath() + path)) break;
            downloadList.erase(downloadList.begin());
            continue;
        }
        const bool usable = m_hotUpdateMode ? gd->checkHasHotUpdate(path)
                                            : !gd->getRealPath(withoutFirstSegment(path)).empty();
        if (!usable) break;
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
    GameData::getInstance()->setCurDownLoadProgress(0);
    const size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string directory;
    if (slash != std::string::npos) {
        const std::vector<std::string> segments = split(path.substr(0, slash), "/");
        for (size_t i = 0; i < segments.size(); ++i) {
            // A "test" folder on the server holds the same files as the real one.
            if (i > 0 && segments[i] == "test") continue;
            directory += segments[i] + "/";
        }
    }
    const std::string url = AppSettings::getInstance()->configServer + path;
    const std::string local = engine::FileUtils::getInstance()->getWritablePath() + directory + name;

    if (!m_downloader) {
        m_downloader.reset(new engine::Downloader());
        std::weak_ptr<DownLoadLayer*> self = m_self;
        m_downloader->onTaskProgress = [self](const engine::DownloadTask&, int64_t, int64_t received,
                                              int64_t expected) {
            auto layer = self.lock();
            if (!layer || !*layer) return;
            float percent = expected > 0 ? static_cast<float>(received) * 100.0f / static_cast<float>(expected) : 0.0f;
            GameData::getInstance()->setCurDownLoadProgress(std::min(percent, 100.0f));
            (*layer)->onProgressCallBack(nullptr);
        };
        m_downloader->onFileTaskSuccess = [self](const engine::DownloadTask&) {
            auto layer = self.lock();
            if (layer && *layer) (*layer)->onSuccessCallBack(nullptr);
        };
        m_downloader->onTaskError = [self](const engine::DownloadTask& task, int, int, const std::string& text) {
            engine::log::warn(kTag, "downloadData errorStr " + text + " (" + task.identifier + ")");
            auto layer = self.lock();
            if (layer && *layer) (*layer)->onFailureCallBack(nullptr);
        };
    }
    m_downloader->createDownloadFileTask(url, local, path);
}

void DownLoadLayer::onSuccessCallBack(engine::Ref*) {
    if (m_closed) return;
    if (downloadList.empty()) {
        finish(m_successCallback);
        return;
    }
    // The front file has just arrived: it is done even where its local path differs from the
    // listed one (a "test" folder), which a fresh presence check would fetch again for ever.
    GameData::getInstance()->addNewCompleteHotUpdate(downloadList.front());
    downloadList.erase(downloadList.begin());
    onDownLoadStr();
}

void DownLoadLayer::onFailureCallBack(engine::Ref*) {
    if (m_closed) return;
    finish(m_failureCallback);
}

void DownLoadLayer::finish(const Callback& callback) {
    // Kept alive across the callback, which may replace the running scene.
    retain();
    const Callback run = callback;
    if (run) run(this);
    if (!m_closed) {
        m_closed = true;
        removeFromParent();
    }
    release();
}

void DownLoadLayer::onProgressCallBack(engine::Ref*) {
    if (m_fileCount <= 0) return;
    const float n = static_cast<float>(m_fileCount);
    const float remaining = static_cast<float>(downloadList.size());
    const float p = GameData::getInstance()->getCurDownLoadProgress();
    const float value = ((100.0f / n) * (p / 100.0f) + (100.0f / n) * (n - remaining)) * 0.5f;
    if (value > m_shownPercent) {
        m_shownPercent = std::min(value, kPercentCap);
        setBar(m_shownPercent);
    }
}

void DownLoadLayer::onClose(engine::Ref* sender) {
    if (m_closed) return;
    m_closed = true;
    if (sender) GameData::getInstance()->playEffect("Sound/close.mp3", false);
    removeFromParent();
}

void DownLoadLayer::updateLoadTime(float dt) {
    m_elapsed += dt;
    if (m_elapsed <= kCloseButtonDelay) return;
    if (m_closeButton && !m_closeButton->isVisible()) m_closeButton->setVisible(true);
    unschedule("updateLoadTime");
}

void DownLoadLayer::setBar(float percent) {
    auto* bar = dynamic_cast<xalUIProgressBar*>(getChildByName("bar"));
    if (!bar) return;
    const float shown = std::min(percent, kPercentCap);
    bar->setPercentage(shown);
    if (auto* label = dynamic_cast<engine::Label*>(getChildByName("mLabel"))) {
        char text[16];
        std::snprintf(text, sizeof text, "%.0f%%", shown);
        label->setString(text);
    }
}

#include "startup/HttpDownLoadingHelper.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>

#include "engine/Downloader.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/HttpResponse.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "kit/AppSettings.h"
#include "state/GameData.h"
#include "state/StringUtils.h"
#include "startup/DownloadBounds.h"
#include "startup/WebTimeReply.h"

namespace {

const char* const kTag = "download";
const float kStateDownloading = 22;

HttpDownLoadingHelper* sInstance = nullptr;

std::string dataFolder() { return engine::FileUtils::getInstance()->getWritablePath() + "data/"; }

float percentOf(int64_t received, int64_t expected) {
    if (expected <= 0) return 0.0f;
    const float percent = static_cast<float>(received) / static_cast<float>(expected) * 100.0f;
    return percent > 100.0f ? 100.0f : percent;
}

// The song id of a "%d.mp3" name, or -1.
int songIdOf(const std::string& name) {
    const size_t dot = name.find(".mp3");
    if (dot == std::string::npos || dot == 0) return -1;
    for (size_t i = 0; i < dot; ++i) {
        if (name[i] < '0' || name[i] > '9') return -1;
    }
    return textnum::toInt(name.substr(0, dot));
}

}  // namespace

HttpDownLoadingHelper* HttpDownLoadingHelper::getInstance() {
    if (!sInstance) {
        auto* helper = new (std::nothrow) HttpDownLoadingHelper();
        if (helper && helper->init()) {
            helper->autorelease();
            helper->retain();
            sInstance = helper;
        } else {
            delete helper;
        }
    }
    return sInstance;
}

void HttpDownLoadingHelper::resetForTests() {
    if (sInstance) sInstance->release();
    sInstance = nullptr;
}

void HttpDownLoadingHelper::DownloadMusicToSandBox(std::string name) {
    if (HttpDownLoadingHelper* helper = getInstance()) helper->DownloadMusicToSandBox(name, "", false, false);
}

bool HttpDownLoadingHelper::init() { return engine::Node::init(); }

void HttpDownLoadingHelper::DownloadMusicToSandBox(std::string name, std::string, bool, bool deferStart) {
    mFileName = name;
    mDeferStart = deferStart;
    // A new request of a file has its own retry; one still waiting is this request now.
    mRetried.erase(name);
    mRetryNames.erase(std::remove(mRetryNames.begin(), mRetryNames.end(), name), mRetryNames.end());
    if (mDeferStart) return;
    onChangeUrl();
    onDownloadSend();
}

void HttpDownLoadingHelper::onChangeUrl() {
    // The base address ends in "/", so the path begins with "//"; it is sent that way.
    mUrl = AppSettings::getInstance()->configServer + "/data/" + mFileName;
}

void HttpDownLoadingHelper::onDownloadSend() {
    // The name becomes a path under the writable "data/" folder: it must stay a plain file name.
    if (mFileName.empty() || mFileName.find('/') != std::string::npos || !isContainedRelativePath(mFileName)) {
        engine::log::warn(kTag, "song audio name refused: \"" + mFileName + "\"");
        return;
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string folder = dataFolder();
    const std::string local = folder + mFileName;
    const std::string name = mFileName;
    // Without a server the file fails at once, and with no server there is no retry either.
    if (!AppSettings::serverIsSet(AppSettings::getInstance()->configServer, kTag, "configuration server",
                                  "song audio " + name)) {
        GameData::getInstance()->updateDownLoadSongForProgress(local, -1.0f);
        return;
    }
    files->createDirectory(folder);

    // Each file has its own downloader. Its task and handlers outlive it, so nothing needs
    // to hold it until the end (and nothing is left behind when a report never comes).
    engine::Downloader downloader;
    downloader.setMaxFileSize(DownloadBounds::forFile(mFileName));
    downloader.onTaskProgress = [](const engine::DownloadTask& task, int64_t, int64_t received, int64_t expected) {
        GameData::getInstance()->updateDownLoadSongForProgress(task.storagePath, percentOf(received, expected));
    };
    downloader.onFileTaskSuccess = [](const engine::DownloadTask& task) {
        if (sInstance) sInstance->handleSuccess(task.storagePath);
    };
    downloader.onTaskError = [name](const engine::DownloadTask& task, int, int, const std::string& text) {
        if (sInstance) sInstance->handleError(name, task.storagePath, text);
    };
    downloader.createDownloadFileTask(mUrl, local, "");
}

void HttpDownLoadingHelper::handleSuccess(const std::string& localPath) {
    if (mDeferStart) return;
    GameData* gd = GameData::getInstance();
    gd->updateDownLoadSongForMap(localPath);
    const int shown = gd->getShowDownLoadSongId();
    if (shown != -1 && localPath == dataFolder() + std::to_string(shown) + ".mp3") {
        gd->setShowDownLoadSongId(-1);
        gd->setCurShiTingId(shown);
    }
    if (gd->getCurShiTingId() != -1) engine::NotificationCenter::getInstance()->postNotification("onShiTingAc");
}

void HttpDownLoadingHelper::handleError(const std::string& fileName, const std::string& localPath,
                                        const std::string& text) {
    // The downloader's error text never names the server, so it can go into the log.
    engine::log::warn(kTag, "song audio " + fileName + " failed: " + text);
    GameData::getInstance()->updateDownLoadSongForProgress(localPath, -1.0f);
    if (!mRetried.insert(fileName).second) return;
    mRetryNames.push_back(fileName);
    if (!mAskingTime) onHttpRequest();
}

void HttpDownLoadingHelper::onHttpRequest() {
    mAskingTime = requestWebTime(this, [this](bool answered) {
        mAskingTime = false;
        if (answered) {
            retryFailed();
        } else {
            mRetryNames.clear();
        }
    });
    if (!mAskingTime) mRetryNames.clear();
}

void HttpDownLoadingHelper::onHttpComplete(engine::HttpClient*, engine::HttpResponse* response) {
    if (!response || !response->isSucceed()) return;
    const std::vector<char>& data = *response->getResponseData();
    if (readJson(std::string(data.begin(), data.end()))) retryFailed();
}

void HttpDownLoadingHelper::retryFailed() {
    // Fetch the files that failed, not whatever was asked for since, and show each as running
    // again so its arrival marks it downloaded.
    std::vector<std::string> names;
    names.swap(mRetryNames);
    for (const std::string& name : names) {
        mFileName = name;
        const int songId = songIdOf(mFileName);
        if (songId != -1) GameData::getInstance()->setShiTingId(songId, static_cast<int>(kStateDownloading));
        onChangeUrl();
        onDownloadSend();
    }
}

bool HttpDownLoadingHelper::readJson(const std::string& body) { return isWebTimeReply(body); }

void HttpDownLoadingHelper::setDownLoadProgressCallback(const std::function<void(float)>& callback) {
    mProgressCallback = callback;
}

void HttpDownLoadingHelper::setDownLoadSuccessCallback(const std::function<void(int, int)>& callback) {
    mSuccessCallback = callback;
}

void HttpDownLoadingHelper::cleanDownLoadCallbacks() {
    mProgressCallback = nullptr;
    mSuccessCallback = nullptr;
}

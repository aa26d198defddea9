#include "startup/HttpDownLoadingHelper.h"

#include <memory>

#include "engine/Downloader.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "kit/AppSettings.h"
#include "state/GameData.h"

namespace {

const char* const kTag = "download";

void onProgress(const engine::DownloadTask& task, int64_t, int64_t received, int64_t expected) {
    const float percent = expected > 0 ? static_cast<float>(received) / static_cast<float>(expected) * 100.0f : 0.0f;
    GameData::getInstance()->updateDownLoadSongForProgress(task.identifier, percent);
}

void onSuccess(const engine::DownloadTask& task) {
    GameData* gd = GameData::getInstance();
    gd->updateDownLoadSongForMap(task.storagePath);
    const int shown = gd->getShowDownLoadSongId();
    if (shown != -1 && task.identifier == std::to_string(shown) + ".mp3") {
        gd->setShowDownLoadSongId(-1);
        gd->setCurShiTingId(shown);
    }
    if (gd->getCurShiTingId() != -1) engine::NotificationCenter::getInstance()->postNotification("onShiTingAc");
}

void onError(const engine::DownloadTask& task, int code, int internal, const std::string& text) {
    // The downloader's error text never names the server, so it can go into the log.
    engine::log::warn(kTag, "song audio " + task.identifier + " failed, code " + std::to_string(code) + "/" +
                                std::to_string(internal) + ": " + text);
    GameData::getInstance()->updateDownLoadSongForProgress(task.identifier, -1.0f);
}

engine::Downloader& downloader() {
    static std::unique_ptr<engine::Downloader> instance;
    if (!instance) {
        instance.reset(new engine::Downloader());
        instance->onTaskProgress = onProgress;
        instance->onFileTaskSuccess = onSuccess;
        instance->onTaskError = onError;
    }
    return *instance;
}

}  // namespace

void HttpDownLoadingHelper::DownloadMusicToSandBox(std::string name) {
    if (name.empty()) return;
    const std::string url = AppSettings::getInstance()->configServer + "data/" + name;
    const std::string local = engine::FileUtils::getInstance()->getWritablePath() + "data/" + name;
    downloader().createDownloadFileTask(url, local, name);
}

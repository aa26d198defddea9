#include "shop/ShopPreview.h"

#include "engine/NotificationCenter.h"
#include "startup/HttpDownLoadingHelper.h"
#include "state/GameData.h"
#include "state/models/SongModel.h"

namespace shoppreview {

namespace {
const int kDownloaded = 11;
const int kDownloading = 22;
}  // namespace

void toggle(int songId, const std::function<void()>& refresh) {
    GameData* gd = GameData::getInstance();
    SongModel* song = gd->getSongByID(songId);
    if (!song) return;
    const int id = song->getSongId();
    const int state = gd->getShiTingId(id);
    if (id == gd->getCurShiTingId()) {
        if (state == kDownloading) return;
        gd->setCurShiTingId(-1);
        if (refresh) refresh();
        return;
    }
    gd->setShowDownLoadSongId(-1);
    const std::string file = std::to_string(id) + ".mp3";
    if (state == kDownloading) {
        gd->setShowDownLoadSongId(id);
        return;
    }
    if (state == kDownloaded || gd->isHaveFileData(file, false)) {
        gd->setCurShiTingId(id);
        engine::NotificationCenter::getInstance()->postNotification("onShiTingAc");
        return;
    }
    gd->setShiTingId(id, kDownloading);
    gd->setShowDownLoadSongId(id);
    HttpDownLoadingHelper::DownloadMusicToSandBox(file);
}

}  // namespace shoppreview

/*
 * Turns a tap into one of four outcomes: stop, wait, play or download. The choice rests on state
 * kept in GameData: the song previewing now, the download state of the tapped song, and the song
 * whose audio is to play once it arrives.
 */
#include "startup/PreviewToggle.h"

#include <string>

#include "engine/NotificationCenter.h"
#include "startup/HttpDownLoadingHelper.h"
#include "state/GameData.h"
#include "state/models/SongModel.h"

namespace previewtoggle {

namespace {
const int kDownloaded = 11;
const int kDownloading = 22;
}  // namespace

void toggle(int songId, const std::function<void()>& onStop, const std::function<void(int)>& onDownloadStart) {
    GameData* gd = GameData::getInstance();
    SongModel* song = gd->getSongByID(songId);
    if (!song) return;
    const int id = song->getSongId();
    const int state = gd->getShiTingId(id);
    if (id == gd->getCurShiTingId()) {
        if (state == kDownloading) return;
        gd->setCurShiTingId(-1);
        if (onStop) onStop();
        return;
    }
    // Whatever download was to start a preview, the player has moved on from it.
    gd->setShowDownLoadSongId(-1);
    const std::string file = std::to_string(id) + ".mp3";
    if (state == kDownloading) {
        // No second request is sent; the running download is only marked again as the one to play.
        gd->setShowDownLoadSongId(id);
        return;
    }
    // The file check covers a song whose audio is here although its state does not say so.
    if (state == kDownloaded || gd->isHaveFileData(file, false)) {
        gd->setCurShiTingId(id);
        engine::NotificationCenter::getInstance()->postNotification("onShiTingAc");
        return;
    }
    gd->setShiTingId(id, kDownloading);
    gd->setShowDownLoadSongId(id);
    if (onDownloadStart) onDownloadStart(id);
    HttpDownLoadingHelper::DownloadMusicToSandBox(file);
}

}  // namespace previewtoggle

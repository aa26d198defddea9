// GameData: song previews on the music channel (a song's preview window repeated until
// stopped) and the bookkeeping of preview-audio downloads.
#include "state/GameData.h"

#include <algorithm>
#include <string>
#include <vector>

#include "bridge/FullAdsHandler.h"
#include "bridge/VideoAdsHandler.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Scheduler.h"
#include "state/CCDownLoadSongForProgress.h"
#include "state/models/SongModel.h"

namespace {

const char* const kTag = "preview";
// Each timer is identified by its key together with `this`. Scheduling and cancelling must use the
// same pair, or a timer of an earlier preview would keep running.
const char* const kDelayKey = "delayCurShiTing";
const char* const kUpdateKey = "updateCurShiTing";
// The file plays muted this long before it jumps to the window start.
const float kPreviewLeadIn = 0.2f;

// States kept per song in mShiTingStates. The failed value is also what getShiTingId answers for a
// song with no entry.
const int kStateDownloading = 22;
const int kStateDownloaded = 11;
const int kStateFailed = -1;

engine::AudioEngine* audio() { return engine::AudioEngine::getInstance(); }

engine::Scheduler* scheduler() { return engine::Director::getInstance()->getScheduler(); }

std::string audioName(int songId) { return std::to_string(songId) + ".mp3"; }

// The last path segment: a song's audio is matched by its whole file name, so the file of
// song 11 is never taken for that of song 1.
std::string fileNameOf(const std::string& file) {
    // Both separators are accepted: "data/11.mp3" and "data\11.mp3" give "11.mp3", and a name
    // without a separator is returned whole.
    const size_t slash = file.find_last_of("/\\");
    return slash == std::string::npos ? file : file.substr(slash + 1);
}

}  // namespace

// True for a song outside the built-in list, whether or not its file is present. setCurShiTingId
// uses it to choose between the writable folder and the search by file name.
bool GameData::isDownLoaDingSongString(int songId) {
    const std::vector<int>& builtIn = getBuiltInSongList();
    return std::find(builtIn.begin(), builtIn.end(), songId) == builtIn.end();
}

// Looks only in the writable data folder, and preloads only a file found readable there.
bool GameData::isHaveFileData(std::string name, bool preload) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string path = files->getWritablePath() + "data/" + name;
    if (!files->isReadable(path)) return false;
    if (preload) audio()->preloadBackgroundMusic(path);
    return true;
}

void GameData::cancelPreviewTimers() {
    scheduler()->unschedule(kDelayKey, this);
    scheduler()->unschedule(kUpdateKey, this);
}

// Stops the current preview and starts that of songId; -1 only stops. A windowed preview runs as a
// cycle: play muted, let delayCurShiTing jump to the window, then let updateCurShiTing call this
// again.
void GameData::setCurShiTingId(int songId) {
    mIsClickStSong = true;
    stopAudioEngine(0, false);
    mCurShiTingId = songId;
    mBgmNum = -1;
    // Done before the early return, so that stopping, or entering play, also ends the cycle of the
    // previous song.
    cancelPreviewTimers();
    if (songId == -1 || getIsGamePlay()) return;

    mShiTingStart = 0.0f;
    float end = 0.0f;
    if (SongModel* song = getSongByID(songId)) {
        const std::vector<float>& window = song->SongPreviewWindow;
        if (!window.empty()) mShiTingStart = window[0];
        if (window.size() >= 2) end = window[1];
    }
    mShiTingLength = end - mShiTingStart;
    // A window of {30, 45} gives start 30 and length 15. With no end, or an end not after the
    // start, the length is unusable and the whole file loops from its beginning instead.
    const bool windowed = end > 0.0f && mShiTingLength > 0.0f;

    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string path;
    if (isDownLoaDingSongString(songId)) {
        path = files->getWritablePath() + "data/" + audioName(songId);
        if (!files->isReadable(path)) path.clear();
    } else {
        path = files->fullPathForFilename("data/" + audioName(songId));
    }
    if (path.empty()) {
        engine::log::warn(kTag, "no audio for the preview of song " + std::to_string(songId));
        return;
    }

    // The player loops the file only when there is no window; otherwise the timers do the
    // repeating.
    audio()->playBackgroundMusic(path, !windowed);
    audio()->setBackgroundMusicVolume(getBgmVolume());
    mBgmNum = 1;
    if (!windowed) return;
    audio()->setBackgroundMusicVolume(0.0f);
    scheduler()->schedule([this](float dt) { delayCurShiTing(dt); }, this, kPreviewLeadIn,
                          engine::Scheduler::REPEAT_FOREVER, 0.0f, false, kDelayKey);
}

void GameData::delayCurShiTing(float) {
    // The timer was scheduled to repeat forever, so it must remove itself; otherwise the music
    // would jump back to the window start every 0.2 seconds.
    scheduler()->unschedule(kDelayKey, this);
    audio()->setBackgroundMusicPosition(mShiTingStart);
    audio()->setBackgroundMusicVolume(getBgmVolume());
    scheduler()->schedule([this](float dt) { updateCurShiTing(dt); }, this, mShiTingLength,
                          engine::Scheduler::REPEAT_FOREVER, 0.0f, false, kUpdateKey);
}

// The window has run out: starting the same song afresh stops the music, cancels this timer and
// repeats the lead-in.
void GameData::updateCurShiTing(float) { setCurShiTingId(mCurShiTingId); }

// A current preview alone is not enough: one of the ad callbacks must be set as well.
bool GameData::isShiting() {
    if (mCurShiTingId == -1) return false;
    if (FullAdsHandler::getInstance()->getFullCancelCallback()) return true;
    VideoAdsHandler* video = VideoAdsHandler::getInstance();
    return video->getVideoCancelCallback() || video->getVideoRewardedCallback();
}

void GameData::setShiTingId(int songId, int state) { mShiTingStates[songId] = state; }

int GameData::getShiTingId(int songId) const {
    const auto found = mShiTingStates.find(songId);
    return found == mShiTingStates.end() ? kStateFailed : found->second;
}

void GameData::updateDownLoadSongForMap(std::string file) {
    const std::string name = fileNameOf(file);
    for (auto& entry : mShiTingStates) {
        // Only a song marked as downloading moves on, so a late report cannot turn a failed entry
        // into a downloaded one.
        if (entry.second == kStateDownloading && name == audioName(entry.first)) entry.second = kStateDownloaded;
    }
}

void GameData::updateDownLoadSongForProgress(std::string file, float progress) {
    const std::string name = fileNameOf(file);
    std::vector<int> reached;
    for (auto& entry : mShiTingStates) {
        if (entry.second != kStateDownloading || name != audioName(entry.first)) continue;
        // A progress of exactly -1 reports failure. The state changes before the notification goes
        // out, so an observer asking getShiTingId already sees it. Other values leave the state
        // alone, even at the end: updateDownLoadSongForMap marks the song downloaded.
        if (progress == -1.0f) entry.second = kStateFailed;
        reached.push_back(entry.first);
    }
    // Observers may start or stop previews, which touches the map: post after the walk.
    for (int songId : reached) {
        engine::NotificationCenter::getInstance()->postNotification(
            "onShiTingProgress", CCDownLoadSongForProgress::create(songId, progress));
    }
}

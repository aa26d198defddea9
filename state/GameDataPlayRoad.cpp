// The road into play: every page that starts a song leaves through onGoToGameScene, which
// enters the play scene at once for a built-in song and otherwise fetches the song's files
// through the download screen first.
#include <algorithm>
#include <new>

#include "bridge/FirebaseAnalyticsService.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "play/GameScene.h"
#include "startup/DownLoadLayer.h"
#include "state/GameData.h"

namespace {

const char* const kTag = "road";
const int kDownloadScreenZ = 99999;
const int kSongKind = 3;
// Shown when the files came but the song still lacks some of them.
const char* const kIncompleteSongTip = "song_files_incomplete";

// Replaces the running scene with a new GameScene. When create() returns null it only logs, so the
// current scene stays on screen.
void enterPlayScene() {
    GameScene* scene = GameScene::create();
    if (!scene) {
        engine::log::error(kTag, "the play scene could not be made");
        return;
    }
    engine::Director::getInstance()->replaceScene(scene);
}

}  // namespace

// Takes the song from getCurSong(), so the caller has to choose it first, as playSongAfterCurtain
// does. notStarted may be empty, so each use tests it.
void GameData::onGoToGameScene(std::function<void()> notStarted) {
    setShowDownLoadSongId(-1);
    const int songId = getCurSong();
    engine::log::info(kTag, "go to game scene: song " + std::to_string(songId) + ", mode " +
                                std::to_string(getCurModel()));
    if (std::find(mBuiltInSongList.begin(), mBuiltInSongList.end(), songId) != mBuiltInSongList.end()) {
        enterPlayScene();
        return;
    }
    // Songs live in two tables, and one match is enough. This comes before any screen is made, so
    // an unknown id adds nothing to the page.
    if (!getSongByID(songId) && !getSpecialSongByID(songId)) {
        engine::log::warn(kTag, "song " + std::to_string(songId) + " is in no table; staying on the page");
        if (notStarted) notStarted();
        return;
    }
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    // A null running scene and a failed allocation both end as a null screen, so the one check
    // below handles them together with a failed init().
    DownLoadLayer* screen = running ? new (std::nothrow) DownLoadLayer() : nullptr;
    if (screen && !screen->init()) {
        // Plain delete is right only here: autorelease() has not been called yet, so this pointer
        // is the sole owner.
        delete screen;
        screen = nullptr;
    }
    if (!screen) {
        engine::log::error(kTag, "no download screen for song " + std::to_string(songId));
        if (notStarted) notStarted();
        return;
    }
    screen->autorelease();
    running->addChild(screen, kDownloadScreenZ);
    for (const std::string& path : getSongInHotUpateListModel(songId)) screen->downloadList.push_back("resources/" + path);
    // For song 12 this adds "data/12.mp3", the same relative name under which the preview code
    // looks for downloaded audio.
    screen->downloadList.push_back("data/" + std::to_string(songId) + ".mp3");
    // songId is captured by value because the current song may have changed by the time the
    // downloads finish.
    screen->setSuccessCallback([songId, notStarted](engine::Ref*) {
        GameData* gd = GameData::getInstance();
        gd->checkNowVersion();
        if (gd->checkFileisDownloadAll(std::to_string(songId), kSongKind, "")) {
            engine::log::info(kTag, "Success");
            enterPlayScene();
            return;
        }
        // The downloads worked but the song is still not whole: say so rather than leave the
        // player waiting for a song that never starts.
        engine::log::warn(kTag, "song " + std::to_string(songId) + " is incomplete after its downloads");
        gd->showTip(kIncompleteSongTip);
        if (notStarted) notStarted();
    });
    screen->setFailureCallback([notStarted](engine::Ref*) {
        engine::log::warn(kTag, "Failure");
        if (notStarted) notStarted();
    });
    if (notStarted) screen->setClosedCallback(notStarted);
    // Comes last, so whatever it starts finds the complete list and the callbacks in place.
    screen->initView(false);
}

void GameData::onClickPlaySong(std::string songName, std::string enterType) {
    // The four values are matched to the names in the call below by position: a new field must be
    // added at the same place in both strings.
    const std::string values = songName + ";" + enterType + ";" + mPlayGameModStr + ";" + mPlayGamePageStr;
    FirebaseAnalyticsService::getInstance()->trackEventThinking_String(
        "click_start_song", "songname;enter_type;game_mode;placement", values);
}

void GameData::playSongAfterCurtain(engine::Node* owner, int songId, std::function<void()> starting,
                                    std::function<void()> notStarted) {
    // Id 0 means a replay: the current song is left as it was and only the replay flag is set.
    if (songId != 0) {
        setCurSong(songId);
    } else {
        setIsReplay(true);
    }
    playEffect("Sound/song.mp3", false);
    onSwitchScene(false, true, 999, 0.1f);
    if (!owner) return;
    // The lambda keeps its own copies of both callbacks, since this method has returned when it
    // runs. starting runs before the road is taken, so it can still change what onGoToGameScene
    // reads.
    owner->scheduleOnce(
        [starting, notStarted](float) {
            if (starting) starting();
            GameData::getInstance()->onGoToGameScene(notStarted);
        },
        kSongStartDelay, "GameScene");
}

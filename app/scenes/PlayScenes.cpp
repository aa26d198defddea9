// Host scenes of gameplay: a song played from the road into play to the results scene.
#include <cstdio>
#include <string>

#include "app/HostScenes.h"
#include "app/PlayWatch.h"
#include "app/ResultsReport.h"
#include "engine/Director.h"
#include "play/GameScene.h"
#include "results/GameOver.h"
#include "state/GameData.h"
#include "state/models/ScenarioModel.h"

namespace {

// Without --song: a built-in song of the sample assets without guide pauses.
const int kDefaultSong = 1002;
// Without --started: past the first songs, so the pre-song layer opens and starts by itself.
const int kDefaultStartedSongs = 2;
const int kModMode = 1;
const int kLastSongId = 1000000;
const int kLastStarted = 1000000;

const char* verdict(int kind) {
    switch (kind) {
        case GameScene::kPerfect: return "perfect";
        case GameScene::kGood: return "good";
        case GameScene::kPassed: return "miss (passed)";
        default: return "miss (empty tap)";
    }
}

struct PlayRun {
    GameScene* watched = nullptr;
    bool reported = false;
    // The results page that follows: what it stored is printed once its rewards are shown.
    bool resultsReported = false;
    int resultsFrames = 0;
    // The road into play gave up on the song (no such song, its files not fetched).
    bool notStarted = false;
    bool chartChecked = false;
};
// The results page is followed this long at the most (its count-up and rewards take ~9 s).
const int kResultsFrameLimit = 60 * 20;
PlayRun run;

GameScene* playing() { return dynamic_cast<GameScene*>(engine::Director::getInstance()->getRunningScene()); }

bool openPlay(const HostOptions& options) {
    GameData* gd = GameData::getInstance();
    // Each within its range: checked when the options were read.
    const int id = options.number("song", kDefaultSong);
    const int mode = options.number("mode", 0);
    const int started = options.number("started", kDefaultStartedSongs);
    gd->devAutoPlay = options.has("autoplay");
    // A player past the first launch, who has started `started` songs before this one.
    gd->setFirstGame(false);
    gd->setStartGameNum(started);
    gd->setCurSong(id);
    gd->setCurModel(mode);
    // The story modes find the song's dialogue by its song id, the mod mode by the dialogue's own.
    ScenarioModel* scenario = gd->getScenarioModelForSongId(id);
    gd->setCurScenarioModel(mode == kModMode ? (scenario ? scenario->getIndex() : 0) : id);
    gd->setPlayGameModStr(mode == 0 ? "freeplay" : "storymode");
    std::printf("play: song %d%s\n", id, gd->devAutoPlay ? ", automatic play" : "");
    if (mode != 0 || options.has("started")) std::printf("play: mode %d, %d songs started before\n", mode, started);
    std::printf("results: before: %s\n", describeResultProgress(id).c_str());
    gd->onGoToGameScene([] { run.notStarted = true; });
    followPlay(options);
    return true;
}

void watchPlay(const HostOptions& options) {
    if (GameScene* scene = playing()) {
        if (!run.chartChecked && !scene->getChildByName("mLoadingDialog")) {
            run.chartChecked = true;
            if (scene->chartRows.empty()) {
                std::printf("play: song %d has no chart (no rows in data/%d.csv): no notes to play\n", scene->songId,
                            scene->songId);
            }
        }
        if (scene != run.watched) {
            run.watched = scene;
            if (options.verbose) {
                scene->judgementListener = [](const GameScene::Judgement& j) {
                    std::printf("judge: %8.3f s  lane %d  %+5.0f ms  %s\n", j.clock, j.lane, j.offsetMs, verdict(j.kind));
                };
            }
        }
        return;
    }
    GameOver* results = dynamic_cast<GameOver*>(engine::Director::getInstance()->getRunningScene());
    if (!results) return;
    // followPlay has printed the result the song handed over.
    run.reported = true;
    ++run.resultsFrames;
    if (!run.resultsReported && (results->exitsReached > 0 || run.resultsFrames >= kResultsFrameLimit)) {
        run.resultsReported = true;
        if (results->shownGrade.empty()) {
            std::printf("results: no grade shown (the challenge was not completed), stamps %d coins\n", results->stampCoinsPaid);
        } else {
            std::printf("results: grade %s shown after the count-up, stamps %d coins\n", results->shownGrade.c_str(),
                        results->stampCoinsPaid);
        }
        std::printf("results: after: %s\n", describeResultProgress(GameData::getInstance()->getCurSong()).c_str());
    }
}

void reportPlay(const HostOptions&) {
    if (run.reported) return;
    const std::string waitsFor = playWaitsFor();
    GameScene* scene = playing();
    if (scene && !waitsFor.empty()) {
        std::printf("play: waiting at %.3f s of song clock for a tap on %s\n", scene->songClock, waitsFor.c_str());
    } else if (scene) {
        std::printf("play: still playing at %.3f s of song clock: score %d, misses %d, combo %d\n", scene->songClock,
                    scene->score, scene->missCount, scene->combo);
    } else if (run.notStarted) {
        GameData* gd = GameData::getInstance();
        const int song = gd->getCurSong();
        const bool known = gd->getSongByID(song) || gd->getSpecialSongByID(song);
        std::printf("play: no song was played: %s\n",
                    known ? "its files could not be fetched" : "no such song in the song tables read now");
    } else {
        std::printf("play: no song was played\n");
    }
}

// Runs on past --seconds until the result is handed over and the results page has shown it.
bool stillPlaying(const HostOptions&) {
    if (!run.reported) return playing() != nullptr;
    return !run.resultsReported && run.resultsFrames < kResultsFrameLimit;
}

HostScene playScene() {
    HostScene scene{"play",
                    "a song from the road into play to the results (runs on until the hand-over)",
                    {{"song", true, "--song ID        the song to play (default 1002)", kWholeNumber, 0, kLastSongId},
                     {"autoplay", false, "--autoplay       every player note hit perfectly at its time"},
                     hostWords("mode", "--mode N         the play mode: 0 free play, 1 mod, 2 story, 4 story challenge (default 0); boss and daily challenge rounds are played from --scene boss and --scene daily", {"0", "1", "2", "4"}),
                     {"started", true, "--started N      songs started before this one; 0 or 1 show the newbie guide (default 2)", kWholeNumber, 0, kLastStarted}},
                    openPlay, watchPlay, reportPlay, stillPlaying, playLaneTapPoint};
    scene.waitsFor = playWaitsFor;
    return scene;
}

}  // namespace

HOST_SCENE(playScene());

#pragma once
// A fresh world for the play scene: GameData on the sample assets, charts given row by row,
// the scene entered through the road into play, and taps on lanes through the engine's touch
// input. Time moves by frames of a chosen length (1/60 s unless a test says otherwise).
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/ProgressTimer.h"
#include "engine/TextureCache.h"
#include "engine/testing/World.h"
#include "kit/AppSettings.h"
#include "kit/xalUIProgressBar.h"
#include "play/BlockSprite.h"
#include "play/GameScene.h"
#include "results/GameOver.h"
#include "state/GameData.h"
#include "state/RecordPool.h"
#include "state/models/BlockAttribute.h"
#include "state/models/SongModel.h"
#include "stats/InformationManager.h"

// One chart row as the tests write it: time in seconds, lane, singer (0 the player), hold
// length, speed (shares of the window height per second).
struct Row {
    float time;
    int lane = 0;
    int singer = 0;
    int length = 0;
    float speed = 1.0f;
    float bpm = 0.0f;
    int movie = -1;
    int shake = -1;
    int scene = -1;
    int camera = -1;
    float cameraSc = 0.0f;
};

// Frame lengths a phone may run at: steady rates, and uneven frames of 16 and 17 ms with a
// 50 ms spike now and then, and one laid over every other tap so that the tap lands inside it.
struct FramePace {
    const char* name;
    float frame;  // 0: the uneven pace
    // Frame i, the next tap (index tapIndex) untilTap seconds ahead (none when not positive).
    float length(int i, double untilTap = -1.0, size_t tapIndex = 0) const {
        if (frame > 0) return frame;
        if (tapIndex % 2 == 1 && untilTap > 0.0 && untilTap < 0.045) return 0.05f;
        if (i % 29 == 28) return 0.05f;
        return i % 2 == 0 ? 0.016f : 0.017f;
    }
    float first() const { return frame > 0 ? frame : 1.0f / 60; }
};
inline const FramePace kFramePaces[] = {{"30 fps", 1.0f / 30},   {"60 fps", 1.0f / 60},   {"90 fps", 1.0f / 90},
                                        {"120 fps", 1.0f / 120}, {"144 fps", 1.0f / 144}, {"uneven", 0.0f}};

class PlayWorld : public engine::testing::World {
protected:
    // A song of the sample catalogue that ships with the game (not the tutorial song).
    static constexpr int kSong = 1002;

    void SetUp() override {
        World::SetUp();
        AppSettings::resetForTests();
        GameData::resetForTests();
        InformationManager::resetForTests();
        setAssetRoot(RHYTHM_ASSETS);
        gd = GameData::getInstance();
        // Past the first songs, where misses are forgiven.
        gd->setStartGameNum(5);
        gd->setFirstGamePlay(false);
    }

    void TearDown() override {
        GameData::resetForTests();
        InformationManager::resetForTests();
        AppSettings::resetForTests();
        World::TearDown();
    }

    // Replaces the cached chart of songId with rows (kept alive by the world).
    void setChart(int songId, const std::vector<Row>& rows) {
        std::vector<BlockAttribute*> chart;
        int index = 0;
        for (const Row& r : rows) {
            auto* row = new BlockAttribute();
            row->setBlockIndex(index++);
            row->setBlockTime(r.time);
            row->setBlockSpeed(r.speed);
            row->setBlockTrack(r.lane);
            row->setBlockMusthit(r.singer);
            row->BlockSingers.push_back(r.singer);
            row->setBlockLength(r.length);
            row->setBlockBpm(r.bpm);
            row->setBlockMovie(r.movie);
            row->setBlockShake(r.shake);
            row->setBlockScene(r.scene);
            row->setBlockCamera(r.camera);
            row->setBlockCameraSc(r.cameraSc);
            pool.adopt(row);
            chart.push_back(row);
        }
        gd->setBlockAttributeMap(std::to_string(songId), chart);
    }

    void setStartHp(int songId, int hp) { gd->getSongByID(songId)->setSongHp(hp); }

    // Out of review mode, with the full tables it reads (every skin).
    void leaveReviewMode() {
        gd->setIsGoogleSH(false);
        gd->addOtherList();
        gd->addSongList();
    }

    // Enters the song through the road into play and runs to the first frame of play (the
    // clock has just started: the first update has not run yet).
    GameScene* enter(int songId = kSong, float frame = kFrame) {
        judgements.clear();
        gd->setCurSong(songId);
        gd->onGoToGameScene();
        step(frame);
        scene = dynamic_cast<GameScene*>(runningScene());
        if (!scene) return nullptr;
        const auto update = static_cast<engine::SEL_SCHEDULE>(&GameScene::onGameUpdate);
        for (int i = 0; i < 1000 && !scene->isScheduled(update); ++i) {
            // The first song waits for a tap on the guide.
            if (waitsForTheGuide()) tap(engine::Vec2(360, 640));
            step(frame);
        }
        clockStart = engine::Director::getInstance()->getTotalTime();
        return scene->isScheduled(update) ? scene : nullptr;
    }
    // Enters the song and runs until its ready countdown begins (the flow before it is done).
    GameScene* enterCountdown(int songId = kSong) {
        gd->setCurSong(songId);
        gd->onGoToGameScene();
        step(kFrame);
        scene = dynamic_cast<GameScene*>(runningScene());
        for (int i = 0; scene && i < 1000 && !scene->getChildByName("mReadyMc"); ++i) step(kFrame);
        return scene && scene->getChildByName("mReadyMc") ? scene : nullptr;
    }
    bool waitsForTheGuide() const {
        return scene->getChildByName("mNewbieGuideMc") && !scene->getChildByName("mReadyMc") &&
               !scene->getChildByName("mLoadingDialog") && !scene->getChildByName("mScenarioDialog");
    }

    // The loading screen's pictures arrive from the texture cache's worker: each frame gets
    // what the worker has finished by then, so a run does not depend on the machine's speed.
    void step(float frame) {
        engine::TextureCache::getInstance()->waitForWorkerForTests();
        engine::Director::getInstance()->mainLoop(frame);
    }
    void steps(int n, float frame = kFrame) {
        for (int i = 0; i < n; ++i) step(frame);
    }
    // Frames until the song clock reaches t, or play stops (the clock then stands still).
    void runUntilClock(float t, float frame = kFrame) {
        for (int i = 0; i < 60 * 120 && runningScene() == scene && !scene->isOver && scene->songClock + frame / 2 < t; ++i) {
            step(frame);
        }
        // The scene is gone: nothing of this test can go on.
        if (runningScene() != scene) throw std::runtime_error("the song ended before " + std::to_string(t) + " s");
    }
    // Frames until the results scene runs; false after two minutes of frames.
    GameOver* runToResults(float frame = kFrame) {
        for (int i = 0; i < 120 * 240; ++i) {
            if (auto* results = dynamic_cast<GameOver*>(runningScene())) return results;
            step(frame);
        }
        return nullptr;
    }

    engine::Vec2 lanePoint(int lane) const {
        const engine::Size win = engine::Director::getInstance()->getWinSize();
        return engine::Vec2(win.width * (0.125f + 0.25f * static_cast<float>(lane)), win.height * 0.15f);
    }
    void tapLane(int lane) { tap(lanePoint(lane)); }
    // A tap at director time `at` (see clockStart), given now: between the frame before it and
    // the frame that covers it.
    void tapLane(int lane, double at) { tap(lanePoint(lane), at); }
    void pressLane(int lane) { press(lanePoint(lane)); }

    // Every judgement the scene reports, in order.
    void recordJudgements() {
        scene->judgementListener = [this](const GameScene::Judgement& j) { judgements.push_back(j); };
    }

    GameData* gd = nullptr;
    GameScene* scene = nullptr;
    // Director time at which the song clock of the entered song started: a song that has not
    // stopped since is at clock t at director time clockStart + t.
    double clockStart = 0.0;
    RecordPool pool;
    std::vector<GameScene::Judgement> judgements;
};

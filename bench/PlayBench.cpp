// The cost of one play frame: a 2,000-row chart played through at its densest (spawn, scroll,
// note pass, four taps judged every frame, the visuals they start), timed frame by frame over
// the whole song and printed as shares of the 16.7 ms budget of a 60 fps frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/GLView.h"
#include "play/GameScene.h"
#include "state/GameData.h"
#include "state/RecordPool.h"
#include "state/models/BlockAttribute.h"

namespace {

const int kRows = 2000;
// 2,000 rows in 50 s: 40 a second, some 200 notes on screen at once, a tenth of them holds.
const float kRowsPerSecond = 40.0f;
const int kSong = 1002;
const float kFrame = 1.0f / 60.0f;
const double kBudgetMicros = 1e6 / 60.0;

void BM_PlayFrame(benchmark::State& state) {
    engine::Director* director = engine::Director::getInstance();
    if (!director->getOpenGLView()) {
        engine::GLView* view = engine::GLView::create("bench");
        view->setFrameSize(720, 1280);
        view->setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::SHOW_ALL);
        director->setOpenGLView(view);
    }
    GameData* gd = GameData::getInstance();
    RecordPool pool;
    std::vector<BlockAttribute*> chart;
    std::mt19937 random(11);
    for (int i = 0; i < kRows; ++i) {
        auto* row = new BlockAttribute();
        row->setBlockIndex(i);
        row->setBlockTime(1.0f + static_cast<float>(i) / kRowsPerSecond);
        row->setBlockSpeed(1.2f);
        row->setBlockTrack(static_cast<int>(random() % 4));
        const int singer = (i / 16) % 3 == 2 ? 1 : 0;
        row->setBlockMusthit(singer);
        row->BlockSingers.push_back(singer);
        row->setBlockLength(random() % 10 == 0 ? 2 : 0);
        pool.adopt(row);
        chart.push_back(row);
    }
    gd->setBlockAttributeMap(std::to_string(kSong), chart);
    gd->setCurSong(kSong);
    gd->devAutoPlay = false;
    // Past the first songs: no tutorial tips on the empty taps.
    gd->setStartGameNum(5);

    std::vector<double> frames;
    for (auto _ : state) {
        frames.clear();
        auto* scene = new GameScene();
        scene->init();
        scene->autorelease();
        director->replaceScene(scene);
        director->mainLoop(kFrame);
        const auto update = static_cast<engine::SEL_SCHEDULE>(&GameScene::onGameUpdate);
        while (!scene->isScheduled(update)) director->mainLoop(kFrame);
        engine::EventDispatcher* input = director->getEventDispatcher();
        while (scene->isScheduled(update)) {
            const auto start = std::chrono::steady_clock::now();
            director->mainLoop(kFrame);
            for (int lane = 0; lane < 4; ++lane) {
                // Kept alive so that the whole song is measured, misses and all.
                scene->hp = scene->startHp;
                const engine::Vec2 point = scene->laneTapPoint(lane);
                input->dispatchTouchBegan(lane, point);
                input->dispatchTouchEnded(lane, point);
            }
            frames.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
        // Out of play before the next song: the results scene takes over.
        for (int i = 0; i < 120; ++i) director->mainLoop(kFrame);
    }
    std::sort(frames.begin(), frames.end());
    const double median = frames.empty() ? 0 : frames[frames.size() / 2];
    const double worst = frames.empty() ? 0 : frames.back();
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["median_us"] = median;
    state.counters["worst_us"] = worst;
    state.counters["median_budget_pct"] = median / kBudgetMicros * 100.0;
    state.counters["worst_budget_pct"] = worst / kBudgetMicros * 100.0;
}
BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

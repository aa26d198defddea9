// The cost of one play frame, timed frame by frame over a whole song played through (spawn,
// scroll, note pass, four taps judged every frame, the visuals they start):
//  - BM_PlayFrame: a 2,000-row chart at its densest, printed as shares of the 16.7 ms budget
//    of a 60 fps frame;
//  - BM_PlayFrameNotesAlive/N: N notes alive together, all at one moment (spawned in one
//    frame, alive for 5 s, judged in one frame: four hit, the rest passed, each with its
//    judgement's visuals), printed as the cost of a note-frame (one note alive for one frame)
//    and as the cost a note of the costliest frame, the one that judges them all. A play frame
//    costs time linear in its notes: the note-frame cost at 32,000 stays within 1.5x of the
//    cost at 2,000;
//  - BM_HoldTailTakenAtOnce/N: a hold note whose N tail entries all fall due in one frame (a
//    long tail let go, or a slow frame), taken in one step: the cost an entry stays flat in N.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/GLView.h"
#include "play/BlockSprite.h"
#include "play/GameScene.h"
#include "state/GameData.h"
#include "state/RecordPool.h"
#include "state/models/BlockAttribute.h"

namespace {

const int kSong = 1002;
const float kFrame = 1.0f / 60.0f;
const double kBudgetMicros = 1e6 / 60.0;

struct Frame {
    double micros;
    size_t notesAlive;
};

// Plays `rows` rows from `start` s at `rowsPerSecond` (some 200 notes on screen at 40 a
// second; 0: all at `start`), a tenth of them holds, and times every frame of the song.
void ensureView() {
    engine::Director* director = engine::Director::getInstance();
    if (director->getOpenGLView()) return;
    engine::GLView* view = engine::GLView::create("bench");
    view->setFrameSize(720, 1280);
    view->setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::SHOW_ALL);
    director->setOpenGLView(view);
}

std::vector<Frame> playChart(int rows, float start, float rowsPerSecond) {
    engine::Director* director = engine::Director::getInstance();
    ensureView();
    GameData* gd = GameData::getInstance();
    RecordPool pool;
    std::vector<BlockAttribute*> chart;
    std::mt19937 random(11);
    for (int i = 0; i < rows; ++i) {
        auto* row = new BlockAttribute();
        row->setBlockIndex(i);
        row->setBlockTime(rowsPerSecond > 0 ? start + static_cast<float>(i) / rowsPerSecond : start);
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

    std::vector<Frame> frames;
    auto* scene = new GameScene();
    scene->init();
    scene->autorelease();
    director->replaceScene(scene);
    director->mainLoop(kFrame);
    const auto update = static_cast<engine::SEL_SCHEDULE>(&GameScene::onGameUpdate);
    while (!scene->isScheduled(update)) director->mainLoop(kFrame);
    engine::EventDispatcher* input = director->getEventDispatcher();
    while (scene->isScheduled(update)) {
        const auto begin = std::chrono::steady_clock::now();
        director->mainLoop(kFrame);
        for (int lane = 0; lane < 4; ++lane) {
            // Kept alive so that the whole song is measured, misses and all.
            scene->hp = scene->startHp;
            const engine::Vec2 point = scene->laneTapPoint(lane);
            input->dispatchTouchBegan(lane, point);
            input->dispatchTouchEnded(lane, point);
        }
        const double micros = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count();
        frames.push_back({micros, scene->noteSprites.size()});
    }
    // Out of play before the next song: the results scene takes over.
    for (int i = 0; i < 120; ++i) director->mainLoop(kFrame);
    return frames;
}

void BM_PlayFrame(benchmark::State& state) {
    std::vector<double> micros;
    for (auto _ : state) {
        // 2,000 rows in 50 s.
        for (const Frame& f : playChart(2000, 1.0f, 40.0f)) micros.push_back(f.micros);
    }
    std::sort(micros.begin(), micros.end());
    const double median = micros.empty() ? 0 : micros[micros.size() / 2];
    const double worst = micros.empty() ? 0 : micros.back();
    state.counters["frames"] = static_cast<double>(micros.size());
    state.counters["median_us"] = median;
    state.counters["worst_us"] = worst;
    state.counters["median_budget_pct"] = median / kBudgetMicros * 100.0;
    state.counters["worst_budget_pct"] = worst / kBudgetMicros * 100.0;
}
BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PlayFrameNotesAlive(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    double micros = 0;
    double noteFrames = 0;
    size_t peak = 0;
    size_t frameCount = 0;
    double worst = 0;
    for (auto _ : state) {
        // Spawned 5 s ahead, all alive together from 1 s to 6 s.
        for (const Frame& f : playChart(rows, 6.0f, 0.0f)) {
            // Frames of play with notes alive: before the first spawn and after the last
            // note the frame cost does not depend on the notes.
            if (f.notesAlive == 0) continue;
            micros += f.micros;
            worst = std::max(worst, f.micros);
            noteFrames += static_cast<double>(f.notesAlive);
            peak = std::max(peak, f.notesAlive);
            ++frameCount;
        }
    }
    state.counters["peak_alive"] = static_cast<double>(peak);
    state.counters["frames"] = static_cast<double>(frameCount);
    state.counters["note_frame_ns"] = noteFrames > 0 ? micros * 1000.0 / noteFrames : 0;
    state.counters["frame_us"] = frameCount > 0 ? micros / static_cast<double>(frameCount) : 0;
    state.counters["worst_frame_ns_a_note"] = peak > 0 ? worst * 1000.0 / static_cast<double>(peak) : 0;
}
BENCHMARK(BM_PlayFrameNotesAlive)->Arg(2000)->Arg(8000)->Arg(32000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_HoldTailTakenAtOnce(benchmark::State& state) {
    ensureView();
    const int length = static_cast<int>(state.range(0));
    double seconds = 0;
    for (auto _ : state) {
        engine::RefPtr<BlockSprite> note(BlockSprite::create());
        note->setBlockTime(1.0f);
        note->setBlockSpeed(1536.0f);
        note->setBlockLength(length);
        note->setPng("home/Block/block/left%d_%d.png", "home/Block/block/left%d_%d.png");
        const auto begin = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(note->onRemoveDueBlockLengthSp(1e9, 0.0f));
        const double taken = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        state.SetIterationTime(taken);
        seconds += taken;
        note = nullptr;
        // The pictures go with the pool, as at the end of a frame.
        engine::AutoreleasePool::getInstance()->clear();
    }
    state.counters["entry_ns"] = seconds * 1e9 / (static_cast<double>(state.iterations()) * (length + 1));
}
BENCHMARK(BM_HoldTailTakenAtOnce)->Arg(100)->Arg(1000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

// Start-up costs: the catalogue load of the sample asset set and the load of a 2,000-row
// chart, each next to a plain read of the same bytes from disk.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "state/GameData.h"

namespace {

const char* const kChartName = "bench2000";
const int kChartRows = 2000;

// Every table the catalogue load reads from the sample set.
const char* const kCatalogueFiles[] = {
    "data/splashtiplist.csv", "data/scenelist.csv",     "data/scenariolist.csv", "data/tasklist.csv",
    "data/christmasReward.csv", "data/herolist.csv",    "data/shopnotelist.csv", "data/pumpkinlist.csv",
    "data/challengbotlist.csv", "data/battlepasslist.csv", "data/shopmoneylist.csv", "data/shopgemlist.csv",
    "data/signInList.csv",    "data/modlist.csv",       "data/storylist.csv",    "data/newstorylist.csv",
    "data/songlist.csv",      "data/specialsonglist.csv", "data/tablist.csv",    "data/shopherolist.csv",
    "data/shopgflist.csv",    "data/topsong.csv",
};

std::string g_writable;

std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string chartPath() { return g_writable + "resources/data/" + kChartName + ".csv"; }

void writeChart() {
    std::mt19937 random(7);
    std::ostringstream text;
    text << "index,time,speed,track,singers,camera,length,bpm,movie,shake,scene,cameraSc\n";
    for (int i = 0; i < kChartRows; ++i) {
        text << i << ',' << 2000 + i * 125 << ",1.2," << random() % 4 << ',' << (i / 16) % 2 << ','
             << (i % 16 == 0 ? "1" : "") << ',' << (random() % 10 == 0 ? 2 : 0) << ',' << (i == 0 ? "120" : "")
             << ",,,,\n";
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->createDirectory(g_writable + "resources/data/");
    files->writeStringToFile(text.str(), chartPath());
}

void BM_CatalogueLoad(benchmark::State& state) {
    GameData* data = GameData::getInstance();
    data->setIsGoogleSH(false);
    for (auto _ : state) {
        data->addOtherList();
        data->addSongList();
    }
    state.counters["songs"] = data->getSongCount();
}
BENCHMARK(BM_CatalogueLoad)->Unit(benchmark::kMicrosecond);

void BM_CatalogueRead(benchmark::State& state) {
    size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const char* file : kCatalogueFiles) bytes += readWhole(std::string(RHYTHM_ASSETS) + "/" + file).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_CatalogueRead)->Unit(benchmark::kMicrosecond);

// The cache keeps every loaded row for the process, so the iteration count is fixed.
void BM_ChartLoad(benchmark::State& state) {
    GameData* data = GameData::getInstance();
    size_t rows = 0;
    for (auto _ : state) rows = data->loadSong(kChartName).size();
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_ChartLoad)->Unit(benchmark::kMicrosecond)->Iterations(200);

void BM_ChartRead(benchmark::State& state) {
    size_t bytes = 0;
    for (auto _ : state) {
        bytes = readWhole(chartPath()).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ChartRead)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    char pattern[] = "/tmp/rhythm-bench-XXXXXX";
    if (!mkdtemp(pattern)) {
        std::fprintf(stderr, "bench: cannot make a writable folder\n");
        return 1;
    }
    g_writable = std::string(pattern) + "/";
    engine::log::setMinimumLevel(engine::log::Level::Error);
    engine::FileUtils::getInstance()->setAssetRoot(RHYTHM_ASSETS);
    engine::FileUtils::getInstance()->setWritablePath(g_writable);
    writeChart();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(pattern, ignored);
    return 0;
}

// Start-up costs: the catalogue load of the sample asset set, of a catalogue whose every table
// is filled to the table bound, and the load of a 2,000-row chart, each next to the floor of a
// plain read(2) of the same files (open, read, close). The sample catalogue's load is to stay
// within twice its floor, the filled one within ten times: a table keeps 200 rows, and the
// rows past them cost no more than their bytes' count.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "kit/GCCsvHelper.h"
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
// An asset root whose catalogue tables are each filled to the table bound.
std::string g_fullAssets;

// The file's bytes by read(2) into a buffer made once: what any reader pays at the least. The
// buffer is 64-byte aligned: glibc places a large malloc'd block 16 bytes past a 32-byte
// boundary, and a read(2) into it runs several times slower here, which would flatter every
// ratio taken against it.
size_t readWhole(const std::string& path) {
    alignas(64) static char buffer[1 << 20];
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    size_t total = 0;
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0) total += static_cast<size_t>(n);
    ::close(fd);
    return total;
}

size_t readAll(const std::vector<std::string>& paths) {
    size_t bytes = 0;
    for (const std::string& file : paths) bytes += readWhole(file);
    return bytes;
}

std::vector<std::string> cataloguePaths(const std::string& root) {
    std::vector<std::string> paths;
    for (const char* file : kCatalogueFiles) paths.push_back(root + "/" + file);
    return paths;
}

// Each sample table again, its rows repeated in turn up to the table bound.
void writeFullTables() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->createDirectory(g_fullAssets + "/data");
    for (const char* file : kCatalogueFiles) {
        std::ifstream in(std::string(RHYTHM_ASSETS) + "/" + file, std::ios::binary);
        std::string header;
        std::getline(in, header);
        std::vector<std::string> rows;
        for (std::string line; std::getline(in, line);) {
            if (!line.empty()) rows.push_back(line);
        }
        std::string text = header + "\n";
        for (size_t i = 0; !rows.empty(); ++i) {
            const std::string& row = rows[i % rows.size()];
            if (text.size() + row.size() + 1 > GCCsvHelper::kMaxTableBytes) break;
            text += row + "\n";
        }
        files->writeStringToFile(text, g_fullAssets + "/" + file);
    }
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

// A launch reads the catalogue on a fresh game state (again when the update switch turns on).
// The tables keep the records of every load for their pages, so a fresh state is made, untimed,
// every few loads: otherwise the timing would grow with the records of thousands of loads.
void loadCatalogue(benchmark::State& state, const std::string& assetRoot) {
    const int kLoadsPerState = 8;
    engine::FileUtils::getInstance()->setAssetRoot(assetRoot);
    int loads = 0;
    GameData* data = GameData::getInstance();
    for (auto _ : state) {
        if (loads++ % kLoadsPerState == 0) {
            state.PauseTiming();
            GameData::resetForTests();
            data = GameData::getInstance();
            data->setIsGoogleSH(false);
            state.ResumeTiming();
        }
        data->addOtherList();
        data->addSongList();
    }
    state.counters["songs"] = data->getSongCount();
    engine::FileUtils::getInstance()->setAssetRoot(RHYTHM_ASSETS);
}

void readCatalogue(benchmark::State& state, const std::string& assetRoot) {
    const std::vector<std::string> paths = cataloguePaths(assetRoot);
    size_t bytes = 0;
    for (auto _ : state) {
        bytes = readAll(paths);
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_CatalogueLoad(benchmark::State& state) { loadCatalogue(state, RHYTHM_ASSETS); }
BENCHMARK(BM_CatalogueLoad)->Unit(benchmark::kMicrosecond);

void BM_CatalogueRead(benchmark::State& state) { readCatalogue(state, RHYTHM_ASSETS); }
BENCHMARK(BM_CatalogueRead)->Unit(benchmark::kMicrosecond);

// Every table at the bound: a broken or hostile download, or a table grown past its 200 rows.
void BM_FullCatalogueLoad(benchmark::State& state) { loadCatalogue(state, g_fullAssets); }
BENCHMARK(BM_FullCatalogueLoad)->Unit(benchmark::kMicrosecond);

void BM_FullCatalogueRead(benchmark::State& state) { readCatalogue(state, g_fullAssets); }
BENCHMARK(BM_FullCatalogueRead)->Unit(benchmark::kMicrosecond);

// The table reader alone on the same files: what the loaders add is the rest of the load.
void BM_CatalogueReader(benchmark::State& state) {
    size_t rows = 0;
    for (auto _ : state) {
        rows = 0;
        for (const char* file : kCatalogueFiles) {
            GCCsvHelper csv;
            csv.openAndResolveFile(file);
            rows += static_cast<size_t>(csv.getRowLength());
        }
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_CatalogueReader)->Unit(benchmark::kMicrosecond);

// The cache keeps every loaded row for the process, so the iteration count is fixed.
void BM_ChartLoad(benchmark::State& state) {
    GameData* data = GameData::getInstance();
    size_t rows = 0;
    for (auto _ : state) rows = data->loadSong(kChartName).size();
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_ChartLoad)->Unit(benchmark::kMicrosecond)->Iterations(200);

void BM_ChartRead(benchmark::State& state) {
    const std::string path = chartPath();
    size_t bytes = 0;
    for (auto _ : state) {
        bytes = readWhole(path);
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
    g_fullAssets = std::string(pattern) + "/full-assets";
    engine::log::setMinimumLevel(engine::log::Level::Error);
    engine::FileUtils::getInstance()->setAssetRoot(RHYTHM_ASSETS);
    engine::FileUtils::getInstance()->setWritablePath(g_writable);
    writeChart();
    writeFullTables();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(pattern, ignored);
    return 0;
}

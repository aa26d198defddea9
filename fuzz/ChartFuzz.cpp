// Song charts: a chart table read into note rows, each row as the table reader and the table
// loaders would give it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "state/GameData.h"
#include "tests/state/ChartReference.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    GameData* game = fuzz::setUpGame();
    const std::string path = fuzz::writeInput(data, size, "data/1001.csv");
    const std::vector<BlockAttribute*> rows = game->loadSong("1001");
    // The table reader hands out cells as C strings, so a NUL byte ends a cell there; the chart
    // loader reads whole cells. Charts hold no NUL bytes: such inputs are only read, not compared.
    if (size == 0 || std::memchr(data, '\0', size) == nullptr) {
        const std::vector<chartref::Row> expected = chartref::rowsOf(path);
        if (rows.size() != expected.size()) {
            std::fprintf(stderr, "chart: %zu rows, the table reader gives %zu\n", rows.size(), expected.size());
            std::abort();
        }
        for (size_t i = 0; i < rows.size(); ++i) {
            const std::string field = chartref::difference(*rows[i], expected[i]);
            if (!field.empty()) {
                std::fprintf(stderr, "chart: row %zu differs in %s\n", i, field.c_str());
                std::abort();
            }
        }
    }
    fuzz::endInput();
    return 0;
}

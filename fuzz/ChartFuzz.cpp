// Song charts: a chart table read into note rows.
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "state/GameData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static GameData* game = [] {
        fuzz::setUp();
        return GameData::getInstance();
    }();
    fuzz::writeInput(data, size, "data/1001.csv");
    game->loadSong("1001");
    fuzz::endInput();
    return 0;
}

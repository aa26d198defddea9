// The catalogue tables read at start-up: the first byte picks the table, the rest is its text;
// then the whole start-up load runs on it.
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "state/GameData.h"
#include "state/models/SongModel.h"

namespace {
const char* const kTables[] = {
    "songlist",     "specialsonglist", "tablist",       "modlist",        "storylist",  "newstorylist",
    "shopherolist", "shopgflist",      "topsong",       "splashtiplist",  "scenelist",  "scenariolist",
    "tasklist",     "christmasReward", "herolist",      "shopnotelist",   "pumpkinlist", "challengbotlist",
    "battlepasslist", "shopmoneylist", "shopgemlist",   "signInList",     "hotUpateList",
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    if (size == 0) return 0;
    const std::string table = std::string("data/") + kTables[data[0] % (sizeof kTables / sizeof *kTables)] + ".csv";
    fuzz::writeInput(data + 1, size - 1, table);
    fuzz::freshStore();
    GameData::resetForTests();
    GameData* game = GameData::getInstance();
    for (int i = 0; i < game->getSongCount(); ++i) {
        if (SongModel* song = game->getSongList()[i]) game->getSongByID(song->getSongId());
    }
    (void)game->refreshPassPortLevel(1000);
    GameData::resetForTests();
    fuzz::removeInput(table);
    fuzz::endInput();
    return 0;
}

// Song charts: "data/<name>.csv" read into BlockAttribute rows (the downloaded copy under the
// writable folder first) and cached by name for the rest of the process.
#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "kit/GCCsvHelper.h"
#include "state/GameData.h"
#include "state/StringUtils.h"
#include "state/models/BlockAttribute.h"

namespace {

const char* const kTag = "Charts";

// Columns of a chart row.
enum ChartColumn {
    kColIndex = 0,
    kColTime = 1,
    kColSpeed = 2,
    kColTrack = 3,
    kColSingers = 4,
    kColCamera = 5,
    kColLength = 6,
    kColBpm = 7,
    kColMovie = 8,
    kColShake = 9,
    kColScene = 10,
    kColCameraSc = 11,
};

void fillRow(BlockAttribute* row, int column, const std::string& cell) {
    using textnum::toFloat;
    using textnum::toInt;
    switch (column) {
        case kColIndex: row->setBlockIndex(toInt(cell)); break;
        case kColTime: {
            // Milliseconds in the file, seconds in memory.
            row->setBlockTime(textnum::narrowToFloat(textnum::toDouble(cell) / 1000.0));
            break;
        }
        case kColSpeed: row->setBlockSpeed(toFloat(cell)); break;
        case kColTrack: row->setBlockTrack(toInt(cell)); break;
        case kColSingers:
            for (const std::string& piece : split(cell, "_")) row->BlockSingers.push_back(toInt(piece));
            row->setBlockMusthit(row->BlockSingers.front());
            break;
        case kColCamera: row->setBlockCamera(toInt(cell)); break;
        case kColLength: row->setBlockLength(toInt(cell)); break;
        case kColBpm: row->setBlockBpm(toFloat(cell)); break;
        case kColMovie: row->setBlockMovie(toInt(cell)); break;
        case kColShake: row->setBlockShake(toInt(cell)); break;
        case kColScene: row->setBlockScene(toInt(cell)); break;
        case kColCameraSc: row->setBlockCameraSc(toFloat(cell)); break;
        default: break;
    }
}

}  // namespace

std::vector<BlockAttribute*> GameData::loadSong(const std::string& name) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // A downloaded chart wins whatever the content-update switch says.
    std::string path = files->getWritablePath() + "resources/data/" + name + ".csv";
    if (!files->isReadable(path)) path = "data/" + name + ".csv";

    std::vector<BlockAttribute*> rows;
    GCCsvHelper csv;
    if (csv.openAndResolveFile(path)) {
        const int columns = csv.getColLength();
        for (int r = 1; r < csv.getRowLength(); ++r) {
            BlockAttribute* row = new BlockAttribute();
            for (int c = 0; c < columns && c <= kColCameraSc; ++c) {
                const std::string cell = csv.getData(static_cast<unsigned>(r), static_cast<unsigned>(c));
                if (!cell.empty()) fillRow(row, c, cell);
            }
            mChartRows.adopt(row);
            rows.push_back(row);
        }
    }
    mBlockAttributeMap[name] = rows;
    return rows;
}

std::vector<BlockAttribute*> GameData::getBlockAttributeMap(std::string name) {
    std::vector<BlockAttribute*> rows = mBlockAttributeMap[name];
    if (rows.empty()) rows = loadSong(name);
    if (rows.empty()) rows = loadSong(name);
    engine::log::info(kTag, "Cur Song Count = " + std::to_string(rows.size()));
    return rows;
}

void GameData::setBlockAttributeMap(std::string name, std::vector<BlockAttribute*> rows) {
    mBlockAttributeMap[name] = rows;
}

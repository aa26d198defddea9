// Song charts: "data/<name>.csv" read into BlockAttribute rows (the downloaded copy under the
// writable folder first) and cached by name for the rest of the process.
//
// A chart is read in one pass over its bytes, without the per-field strings of the table
// reader: charts are the largest tables and are read as a song starts. The pass follows the
// table reader's syntax exactly (rows at line feeds, empty lines skipped, a carriage return at
// a line's end dropped, fields at ",", a field opening with '"' running to the next '"'), and
// the cells are read as the table loaders read them.
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "state/GameData.h"
#include "state/StringUtils.h"
#include "state/models/BlockAttribute.h"

namespace {

const char* const kTag = "Charts";
// The table reader tries a read this often before it takes a file as unreadable.
const int kReadAttempts = 3;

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

struct Cell {
    const char* text;
    size_t size;
    std::string str() const { return std::string(text, size); }
};

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// textnum::toInt on a cell.
int cellInt(const Cell& cell) {
    size_t i = 0;
    while (i < cell.size && isBlank(cell.text[i])) ++i;
    bool negative = false;
    if (i < cell.size && (cell.text[i] == '+' || cell.text[i] == '-')) {
        negative = cell.text[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < cell.size && isDigit(cell.text[i]); ++i) {
        value = value * 10 + (cell.text[i] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// textnum::toDouble on a cell. Plain decimals of up to 15 significant digits and 22 decimals
// are exact as integer / power of ten (both exact doubles, one correctly rounded division), so
// they give strtod's result; anything else goes to textnum::toDouble itself.
double cellDouble(const Cell& cell) {
    static const double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                     1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const char* p = cell.text;
    const char* end = cell.text + cell.size;
    while (p < end && isBlank(*p)) ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    unsigned long long mantissa = 0;
    int digits = 0;
    int decimals = 0;
    bool any = false;
    while (p < end && isDigit(*p)) {
        if (mantissa != 0 || *p != '0') ++digits;
        mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
        any = true;
        ++p;
        if (digits > 15) return textnum::toDouble(cell.str());
    }
    // "0x..." reads as 0, as the table loaders read it.
    if (any && p < end && (*p == 'x' || *p == 'X')) return textnum::toDouble(cell.str());
    if (p < end && *p == '.') {
        ++p;
        while (p < end && isDigit(*p)) {
            if (mantissa != 0 || *p != '0') ++digits;
            mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
            ++decimals;
            any = true;
            ++p;
            if (digits > 15 || decimals > 22) return textnum::toDouble(cell.str());
        }
    }
    if (!any) return textnum::toDouble(cell.str());
    if (p < end && (*p == 'e' || *p == 'E')) return textnum::toDouble(cell.str());
    const double value = static_cast<double>(mantissa) / kPowers[decimals];
    return negative ? -value : value;
}

float cellFloat(const Cell& cell) { return textnum::narrowToFloat(cellDouble(cell)); }

void fillRow(BlockAttribute* row, int column, const Cell& cell) {
    switch (column) {
        case kColIndex: row->setBlockIndex(cellInt(cell)); break;
        // Milliseconds in the file, seconds in memory.
        case kColTime: row->setBlockTime(textnum::narrowToFloat(cellDouble(cell) / 1000.0)); break;
        case kColSpeed: row->setBlockSpeed(cellFloat(cell)); break;
        case kColTrack: row->setBlockTrack(cellInt(cell)); break;
        case kColSingers: {
            // Every "_"-separated piece, empty ones included.
            size_t start = 0;
            for (size_t i = 0; i <= cell.size; ++i) {
                if (i == cell.size || cell.text[i] == '_') {
                    row->BlockSingers.push_back(cellInt(Cell{cell.text + start, i - start}));
                    start = i + 1;
                }
            }
            row->setBlockMusthit(row->BlockSingers.front());
            break;
        }
        case kColCamera: row->setBlockCamera(cellInt(cell)); break;
        case kColLength: row->setBlockLength(cellInt(cell)); break;
        case kColBpm: row->setBlockBpm(cellFloat(cell)); break;
        case kColMovie: row->setBlockMovie(cellInt(cell)); break;
        case kColShake: row->setBlockShake(cellInt(cell)); break;
        case kColScene: row->setBlockScene(cellInt(cell)); break;
        case kColCameraSc: row->setBlockCameraSc(cellFloat(cell)); break;
        default: break;
    }
}

// One line (without its line feed) into a row: the fields of the table reader, of which the
// non-empty ones in the chart's columns are read.
void readLine(const char* line, size_t size, BlockAttribute* row) {
    if (size > 0 && line[size - 1] == '\r') --size;
    size_t start = 0;
    size_t end = 0;
    int column = 0;
    while (end < size) {
        Cell cell{line + start, 0};
        if (start < size && line[start] == '"') {
            end = start + 1;
            while (end < size && line[end] != '"') ++end;
            cell = Cell{line + start + 1, end - start - 1};
            if (end == size) {
                engine::log::warn("csv", "resoleve the line error: no pair quote, line:" + std::string(line, size));
            }
        } else if (start >= size) {
            end = size;
        } else {
            end = start;
            while (end < size && line[end] != ',') ++end;
            cell = Cell{line + start, end - start};
        }
        if (column <= kColCameraSc && cell.size > 0) fillRow(row, column, cell);
        ++column;
        start = end + 1;
    }
}

}  // namespace

std::vector<BlockAttribute*> GameData::loadSong(const std::string& name) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // A downloaded chart wins whatever the content-update switch says.
    std::string path = files->getWritablePath() + "resources/data/" + name + ".csv";
    if (!files->isReadable(path)) path = "data/" + name + ".csv";

    std::vector<BlockAttribute*> rows;
    const std::string fullPath = files->fullPathForFilename(path);
    std::vector<unsigned char> bytes;
    if (fullPath.empty()) {
        engine::log::warn("csv", "table not found: " + path);
    } else {
        for (int attempt = 0; attempt < kReadAttempts && bytes.empty(); ++attempt) bytes = files->getDataFromFile(fullPath);
        if (bytes.empty()) engine::log::warn("csv", "table could not be read: " + path);
    }
    const char* text = reinterpret_cast<const char*>(bytes.data());
    const size_t size = bytes.size();
    bool header = true;
    size_t start = 0;
    while (start < size) {
        const void* feed = std::memchr(text + start, '\n', size - start);
        const size_t end = feed ? static_cast<size_t>(static_cast<const char*>(feed) - text) : size;
        if (end > start) {
            if (header) {
                header = false;
            } else {
                BlockAttribute* row = new BlockAttribute();
                readLine(text + start, end - start, row);
                mChartRows.adopt(row);
                rows.push_back(row);
            }
        }
        start = end + 1;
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

// Song charts: "data/<name>.csv" read into BlockAttribute rows (the downloaded copy under the
// writable folder first) and cached by name for the rest of the process.
//
// A chart is read in one pass over its bytes straight into rows, without the table reader's
// field index: charts are the largest tables and are read as a song starts. The pass follows the
// table reader's syntax exactly (rows at line feeds, empty lines skipped, a carriage return at
// a line's end dropped, fields at ",", a field opening with '"' running to the next '"'), and
// the cells are read as the table loaders read them. The rows are made side by side in the
// chart row store, as many as the chart has lines.
#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "kit/GCCsvHelper.h"
#include "state/CatalogueLoad.h"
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

struct Cell {
    const char* text;
    size_t size;
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int cellInt(const Cell& cell) { return textnum::toInt(std::string_view(cell.text, cell.size)); }
double cellDouble(const Cell& cell) { return textnum::toDouble(std::string_view(cell.text, cell.size)); }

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

// Where an unquoted field from `p` ends: at the next ',' or the line's end.
const char* fieldEnd(const char* p, const char* end) {
    const void* comma = std::memchr(p, ',', static_cast<size_t>(end - p));
    return comma ? static_cast<const char*>(comma) : end;
}

bool endsField(const char* p, const char* end) { return p == end || *p == ','; }

// Charts without quotes, nearly all of them, are read field by field while they are scanned.
// The plain forms of their cells are converted on the way: up to 9 digits for a whole number,
// up to 15 digits with an optional point for a fraction (exact, as cellDouble reads them). Any
// other cell is cut at its ',' and read by cellInt / cellDouble. Each reader gives where its
// field ends (its ',' or the line's end); the cell held something when that is past `p`. The
// byte at a line's end is its line feed or carriage return (or the end of a copy), never a
// digit, so the digit loops need not look for the end.
template <typename T>
struct Read {
    const char* end;
    T value;
};

// The cell from `p`, not plain where `q` stands.
Read<int> readIntCarefully(const char* p, const char* q, const char* end) {
    const char* e = fieldEnd(q, end);
    return Read<int>{e, cellInt(Cell{p, static_cast<size_t>(e - p)})};
}

inline Read<int> readInt(const char* p, const char* end) {
    const char* q = p;
    int v = 0;
    while (isDigit(*q) && q - p < 9) v = v * 10 + (*q++ - '0');
    if (endsField(q, end)) return Read<int>{q, v};
    return readIntCarefully(p, q, end);
}

Read<double> readDoubleCarefully(const char* p, const char* q, const char* end) {
    const char* e = endsField(q, end) ? q : fieldEnd(q, end);
    return Read<double>{e, e > p ? cellDouble(Cell{p, static_cast<size_t>(e - p)}) : 0.0};
}

inline Read<double> readDouble(const char* p, const char* end) {
    static const double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char* q = p;
    unsigned long long mantissa = 0;
    while (isDigit(*q)) mantissa = mantissa * 10 + static_cast<unsigned>(*q++ - '0');
    const char* point = q;
    long decimals = 0;
    if (*q == '.') {
        ++q;
        while (isDigit(*q)) mantissa = mantissa * 10 + static_cast<unsigned>(*q++ - '0');
        decimals = q - point - 1;
    }
    const long digits = (point - p) + decimals;
    if (endsField(q, end) && digits > 0 && digits <= 15) {
        const double value = static_cast<double>(mantissa);
        return Read<double>{q, decimals == 0 ? value : value / kPowers[decimals]};
    }
    return readDoubleCarefully(p, q, end);
}

const char* readSingers(const char* p, const char* end, BlockAttribute* row) {
    if (endsField(p, end)) return p;
    const char* q = p;
    for (;;) {
        const char* piece = q;
        int v = 0;
        while (isDigit(*q) && q - piece < 9) v = v * 10 + (*q++ - '0');
        if (endsField(q, end)) {
            row->BlockSingers.push_back(v);
            break;
        }
        if (*q != '_') {
            // Not plain: the whole cell again, the careful way.
            q = fieldEnd(q, end);
            row->BlockSingers.clear();
            fillRow(row, kColSingers, Cell{p, static_cast<size_t>(q - p)});
            return q;
        }
        row->BlockSingers.push_back(v);
        ++q;
    }
    row->setBlockMusthit(row->BlockSingers.front());
    return q;
}

// Steps over the ',' that ended a field; false at the line's end.
bool nextField(const char*& p, const char* end) {
    if (p == end) return false;
    ++p;
    return true;
}

// A whole-number or fraction field into the row when the cell holds something, then on to the
// next field (false at the line's end).
template <typename Set>
bool intField(const char*& p, const char* end, Set set) {
    const Read<int> cell = readInt(p, end);
    if (cell.end > p) set(cell.value);
    p = cell.end;
    return nextField(p, end);
}

template <typename Set>
bool floatField(const char*& p, const char* end, Set set) {
    const Read<double> cell = readDouble(p, end);
    if (cell.end > p) set(textnum::narrowToFloat(cell.value));
    p = cell.end;
    return nextField(p, end);
}

// One line of a chart without quotes (without its line feed or carriage return) into a row.
void readPlainLine(const char* p, const char* end, BlockAttribute* row) {
    if (!intField(p, end, [row](int v) { row->setBlockIndex(v); })) return;
    const Read<double> time = readDouble(p, end);
    // Milliseconds in the file, seconds in memory.
    if (time.end > p) row->setBlockTime(textnum::narrowToFloat(time.value / 1000.0));
    p = time.end;
    if (!nextField(p, end)) return;
    if (!floatField(p, end, [row](float v) { row->setBlockSpeed(v); })) return;
    if (!intField(p, end, [row](int v) { row->setBlockTrack(v); })) return;
    p = readSingers(p, end, row);
    if (!nextField(p, end)) return;
    if (!intField(p, end, [row](int v) { row->setBlockCamera(v); })) return;
    if (!intField(p, end, [row](int v) { row->setBlockLength(v); })) return;
    if (!floatField(p, end, [row](float v) { row->setBlockBpm(v); })) return;
    if (!intField(p, end, [row](int v) { row->setBlockMovie(v); })) return;
    if (!intField(p, end, [row](int v) { row->setBlockShake(v); })) return;
    if (!intField(p, end, [row](int v) { row->setBlockScene(v); })) return;
    floatField(p, end, [row](float v) { row->setBlockCameraSc(v); });
}

// One line (without its line feed or carriage return) into a row: the fields of the table
// reader, of which the non-empty ones in the chart's columns are read.
void readLine(const char* line, size_t size, BlockAttribute* row) {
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
    if (!isUsableDownload(path)) path = "data/" + name + ".csv";

    std::vector<BlockAttribute*> rows;
    std::vector<unsigned char> bytes;
    GCCsvHelper::readTable(path, bytes);
    const char* text = reinterpret_cast<const char*>(bytes.data());
    const size_t size = bytes.size();
    const size_t lines = GCCsvHelper::countRows(text, size);
    // The first line is the header.
    const size_t inFile = lines > 0 ? lines - 1 : 0;
    const size_t expected = std::min(inFile, kMaxChartRows);
    rows.reserve(expected);
    mChartRows.reserve(expected);
    const bool quoted = size > 0 && std::memchr(text, '"', size) != nullptr;
    bool header = true;
    size_t start = 0;
    while (start < size) {
        const void* feed = std::memchr(text + start, '\n', size - start);
        const size_t end = feed ? static_cast<size_t>(static_cast<const char*>(feed) - text) : size;
        if (end > start) {
            if (header) {
                header = false;
            } else if (rows.size() == kMaxChartRows) {
                reportCutTable(path, static_cast<int>(inFile), static_cast<int>(kMaxChartRows));
                break;
            } else {
                size_t length = end - start;
                if (text[start + length - 1] == '\r') --length;
                BlockAttribute* row = mChartRows.make();
                if (quoted) {
                    readLine(text + start, length, row);
                } else if (end < size) {
                    readPlainLine(text + start, text + start + length, row);
                } else {
                    // The last line, without a line feed after it.
                    const std::string last(text + start, length);
                    readPlainLine(last.c_str(), last.c_str() + length, row);
                }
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

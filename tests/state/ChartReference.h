#pragma once
// What a chart's rows must be: the rows as the table reader splits them and the table loaders'
// number reading converts them. The chart loader reads its bytes in a pass of its own; the
// chart read test and the chart fuzz target hold it to this.
#include <cstring>
#include <string>
#include <vector>

#include "kit/GCCsvHelper.h"
#include "state/StringUtils.h"
#include "state/models/BlockAttribute.h"

namespace chartref {

struct Row {
    int index = 0;
    float time = 0, speed = 0;
    int track = 0, musthit = 0, camera = -1, length = 0;
    float bpm = 0;
    int movie = -1, shake = -1, scene = -1;
    float cameraSc = 0;
    std::vector<int> singers;
};

inline std::vector<Row> rowsOf(const std::string& path) {
    std::vector<Row> rows;
    GCCsvHelper csv;
    if (!csv.openAndResolveFile(path)) return rows;
    for (int r = 1; r < csv.getRowLength(); ++r) {
        Row row;
        for (int c = 0; c < csv.getColLength() && c <= 11; ++c) {
            const std::string cell = csv.getData(static_cast<unsigned>(r), static_cast<unsigned>(c));
            if (cell.empty()) continue;
            switch (c) {
                case 0: row.index = textnum::toInt(cell); break;
                case 1: row.time = textnum::narrowToFloat(textnum::toDouble(cell) / 1000.0); break;
                case 2: row.speed = textnum::toFloat(cell); break;
                case 3: row.track = textnum::toInt(cell); break;
                case 4:
                    for (const std::string& piece : split(cell, "_")) row.singers.push_back(textnum::toInt(piece));
                    row.musthit = row.singers.front();
                    break;
                case 5: row.camera = textnum::toInt(cell); break;
                case 6: row.length = textnum::toInt(cell); break;
                case 7: row.bpm = textnum::toFloat(cell); break;
                case 8: row.movie = textnum::toInt(cell); break;
                case 9: row.shake = textnum::toInt(cell); break;
                case 10: row.scene = textnum::toInt(cell); break;
                case 11: row.cameraSc = textnum::toFloat(cell); break;
            }
        }
        rows.push_back(row);
    }
    return rows;
}

// Bit for bit, so that a float rounded the other way or a -0 that became 0 is caught.
inline bool sameFloat(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The first field in which a loaded row differs from the reference, or "" when none does.
inline std::string difference(const BlockAttribute& a, const Row& b) {
    if (a.getBlockIndex() != b.index) return "index";
    if (!sameFloat(a.getBlockTime(), b.time)) return "time";
    if (!sameFloat(a.getBlockSpeed(), b.speed)) return "speed";
    if (a.getBlockTrack() != b.track) return "track";
    if (a.BlockSingers != b.singers) return "singers";
    if (a.getBlockMusthit() != b.musthit) return "musthit";
    if (a.getBlockCamera() != b.camera) return "camera";
    if (a.getBlockLength() != b.length) return "length";
    if (!sameFloat(a.getBlockBpm(), b.bpm)) return "bpm";
    if (a.getBlockMovie() != b.movie) return "movie";
    if (a.getBlockShake() != b.shake) return "shake";
    if (a.getBlockScene() != b.scene) return "scene";
    if (!sameFloat(a.getBlockCameraSc(), b.cameraSc)) return "cameraSc";
    return "";
}

}  // namespace chartref

#pragma once
// Keeps one reference to every record a loader made, for as long as its owner lives. The
// tables and the chart cache never release records while the game runs (pages may hold them
// across a reload); the pool hands the references back when its owner goes away.
#include <vector>

#include "engine/Ref.h"

class RecordPool {
public:
    RecordPool() = default;
    RecordPool(const RecordPool&) = delete;
    RecordPool& operator=(const RecordPool&) = delete;
    ~RecordPool() {
        for (engine::Ref* record : mRecords) record->release();
    }

    // Takes over the creator's reference.
    void adopt(engine::Ref* record) { mRecords.push_back(record); }

private:
    std::vector<engine::Ref*> mRecords;
};

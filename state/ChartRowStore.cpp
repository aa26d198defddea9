#include "state/ChartRowStore.h"

#include <new>

#include "engine/Memory.h"
#include "state/models/BlockAttribute.h"

namespace {
// Rows of a run made without a size hint.
const size_t kRunRows = 256;
}  // namespace

ChartRowStore::~ChartRowStore() {
    for (Run& run : mRuns) {
        for (size_t i = 0; i < run.used; ++i) run.rows[i].~BlockAttribute();
        ::operator delete(run.rows);
    }
}

void ChartRowStore::addRun(size_t capacity) {
    mRuns.reserve(mRuns.size() + 1);
    auto* rows = static_cast<BlockAttribute*>(::operator new(capacity * sizeof(BlockAttribute)));
    // The rows of a run are made next (a chart reserves its own count), so its pages are mapped
    // at once instead of faulting one by one as the rows are written.
    engine::memory::prepareForWriting(rows, capacity * sizeof(BlockAttribute));
    mRuns.push_back(Run{rows, 0, capacity});
}

void ChartRowStore::reserve(size_t count) {
    if (count == 0) return;
    if (!mRuns.empty() && mRuns.back().capacity - mRuns.back().used >= count) return;
    addRun(count);
}

BlockAttribute* ChartRowStore::make() {
    if (mRuns.empty() || mRuns.back().used == mRuns.back().capacity) addRun(kRunRows);
    Run& run = mRuns.back();
    BlockAttribute* row = new (run.rows + run.used) BlockAttribute();
    ++run.used;
    return row;
}

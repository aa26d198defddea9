#pragma once
// A fixed table of at most 200 reference-counted records in file order, as every catalogue
// and statistics table is kept. A reload empties the table, but the records of earlier loads
// stay alive (pages may still hold them) until the table itself goes away.
#include "state/RecordPool.h"

template <typename T>
class CatalogueTable {
public:
    static constexpr int kMaxRows = 200;

    CatalogueTable() = default;
    CatalogueTable(const CatalogueTable&) = delete;
    CatalogueTable& operator=(const CatalogueTable&) = delete;

    int count() const { return mCount; }
    bool full() const { return mCount >= kMaxRows; }
    // The record at position i, null outside 0 .. count - 1.
    T* at(int i) const {
        if (i < 0 || i >= mCount || i >= kMaxRows) return nullptr;
        return mRows[i];
    }
    T** data() { return mRows; }

    // Empties the table; the records themselves are kept alive.
    void clear() { mCount = 0; }

    // Takes over the creator's reference. A full table deletes the record and says false.
    bool append(T* record) {
        if (full()) {
            record->release();
            return false;
        }
        mRows[mCount++] = record;
        mPool.adopt(record);
        return true;
    }

    // The first record, from position 0, for which match is true; null when none.
    template <typename Match>
    T* findFirst(Match match) const {
        for (int i = 0; i < mCount; ++i) {
            if (match(mRows[i])) return mRows[i];
        }
        return nullptr;
    }

private:
    T* mRows[kMaxRows] = {};
    int mCount = 0;
    RecordPool mPool;
};

#pragma once
// The one row reader of the catalogue and statistics tables, so every table treats its
// header, empty cells and capacity alike.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "kit/GCCsvHelper.h"
#include "state/CatalogueTable.h"
#include "state/GameData.h"

// The one log line of a table whose file holds more rows (header excluded) than it keeps.
inline void reportCutTable(const std::string& file, int rows, int kept) {
    engine::log::warn("catalogue", file + " holds " + std::to_string(rows) + " rows; a table keeps " +
                                       std::to_string(kept) + ", the rest are left out");
}

// Record fields read from the store over the table's defaults. The reader runs now and is
// kept, so a store transaction that rolls back can read the fields again in place.
using StoredReaders = std::vector<std::function<void()>>;
inline void readAndKeep(StoredReaders& readers, std::function<void()> read) {
    read();
    readers.push_back(std::move(read));
}

// Reads one table into `table`: row 0 is the header; each later row makes a record from its
// defaults, fill(record, column, cell) sets each non-empty cell in column order (a view into the
// file's bytes, valid for the call), then afterRow(record) runs. Rows past the table's capacity
// are never split, no cell of them read, no key touched; they are counted for the one log line.
// The file resolves through data's getRealPath.
template <typename T, typename Fill, typename AfterRow>
void loadCatalogueTable(GCCsvHelper& csv, GameData* data, const std::string& file, CatalogueTable<T>& table,
                        Fill fill, AfterRow afterRow) {
    table.clear();
    // The header and the rows the table keeps.
    if (!csv.openAndResolveFile(data->getRealPath(file), CatalogueTable<T>::kMaxRows + 1)) return;
    for (int row = 1; row < csv.getRowLength(); ++row) {
        T* record = new T();
        const int fields = csv.getFieldCount(static_cast<unsigned>(row));
        for (int column = 0; column < fields; ++column) {
            const std::string_view cell = csv.getCell(static_cast<unsigned>(row), static_cast<unsigned>(column));
            if (cell.empty()) continue;
            fill(record, column, cell);
        }
        afterRow(record);
        table.append(record);
    }
    if (csv.getFileRowLength() - 1 > table.count()) reportCutTable(file, csv.getFileRowLength() - 1, table.count());
}

template <typename T, typename Fill>
void loadCatalogueTable(GCCsvHelper& csv, GameData* data, const std::string& file, CatalogueTable<T>& table,
                        Fill fill) {
    loadCatalogueTable(csv, data, file, table, fill, [](T*) {});
}

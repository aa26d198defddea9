#pragma once
// The one row reader of the catalogue and statistics tables, so every table treats its
// header, empty cells and capacity alike.
#include <string>

#include "engine/Log.h"
#include "kit/GCCsvHelper.h"
#include "state/CatalogueTable.h"
#include "state/GameData.h"

// The one log line of a table whose file holds more rows (header excluded) than it keeps.
inline void reportCutTable(const std::string& file, int rows, int kept) {
    engine::log::warn("catalogue", file + " holds " + std::to_string(rows) + " rows; a table keeps " +
                                       std::to_string(kept) + ", the rest are left out");
}

// Reads one table into `table`: row 0 is the header; each later row makes a record from its
// defaults, fill(record, column, cell) sets each non-empty cell in column order, then
// afterRow(record) runs. Rows past the table's capacity are ignored entirely (no cell is
// read, no key touched) and logged once. The file resolves through data's getRealPath.
template <typename T, typename Fill, typename AfterRow>
void loadCatalogueTable(GCCsvHelper& csv, GameData* data, const std::string& file, CatalogueTable<T>& table,
                        Fill fill, AfterRow afterRow) {
    table.clear();
    if (!csv.openAndResolveFile(data->getRealPath(file))) return;
    const int columns = csv.getColLength();
    // One text for every cell in turn: a long cell costs no allocation of its own.
    std::string text;
    for (int row = 1; row < csv.getRowLength(); ++row) {
        if (table.full()) {
            reportCutTable(file, csv.getRowLength() - 1, table.count());
            break;
        }
        T* record = new T();
        for (int column = 0; column < columns; ++column) {
            const char* cell = csv.getData(static_cast<unsigned>(row), static_cast<unsigned>(column));
            if (*cell == '\0') continue;
            text.assign(cell);
            fill(record, column, text);
        }
        afterRow(record);
        table.append(record);
    }
}

template <typename T, typename Fill>
void loadCatalogueTable(GCCsvHelper& csv, GameData* data, const std::string& file, CatalogueTable<T>& table,
                        Fill fill) {
    loadCatalogueTable(csv, data, file, table, fill, [](T*) {});
}

// The CSV reader every table and chart goes through, fed a whole file.
#include <cstdint>
#include <cstring>

#include "fuzz/FuzzSupport.h"
#include "kit/GCCsvHelper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    GCCsvHelper csv;
    if (!csv.openAndResolveFile(fuzz::writeInput(data, size, "table.csv"))) return 0;
    // Every cell, and one past each edge, must read as text.
    for (int row = 0; row <= csv.getRowLength(); ++row) {
        for (int column = 0; column <= csv.getColLength(); ++column) {
            volatile size_t length = std::strlen(csv.getData(row, column));
            (void)length;
        }
    }
    return 0;
}

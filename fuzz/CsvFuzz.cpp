// The CSV reader every table and chart goes through, fed a whole file: below the size bound it
// must give the rows and fields of the reference reader (a string for every line and field),
// above it nothing.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "kit/GCCsvHelper.h"
#include "tests/kit/CsvReference.h"

namespace {
[[noreturn]] void fail(const char* what, int row, int column) {
    std::fprintf(stderr, "csv: %s at row %d, column %d\n", what, row, column);
    std::abort();
}
// Every split cell, and one past each edge. Cells are handed out as C strings, so the
// reference's text counts up to its first NUL.
void compareCells(const GCCsvHelper& csv, const csvref::Rows& expected) {
    for (int row = 0; row <= csv.getRowLength(); ++row) {
        for (int column = 0; column <= csv.getColLength(); ++column) {
            const char* cell = csv.getData(row, column);
            const bool inside = row < csv.getRowLength() && row < static_cast<int>(expected.size()) &&
                                column < static_cast<int>(expected[row].size());
            const char* want = inside ? expected[row][column].c_str() : "";
            if (std::strcmp(cell, want) != 0) fail("field differs", row, column);
            if (csv.getCell(row, column) != want) fail("cell view differs", row, column);
        }
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    GCCsvHelper csv;
    const bool read = csv.openAndResolveFile(fuzz::writeInput(data, size, "table.csv"));
    if (size == 0 || size > GCCsvHelper::kMaxTableBytes) {
        if (read || csv.getRowLength() != 0) fail("an empty or oversized file was read", 0, 0);
        return 0;
    }
    if (!read) fail("the file was not read", 0, 0);
    const csvref::Rows expected = csvref::rowsOf(std::string(reinterpret_cast<const char*>(data), size));
    if (csv.getRowLength() != static_cast<int>(expected.size())) fail("row count differs", csv.getRowLength(), 0);
    if (csv.getColLength() != csvref::columnsOf(expected)) fail("column count differs", 0, csv.getColLength());
    compareCells(csv, expected);
    // Only the first rows split (as many as the first byte says), the rest counted; then split
    // on to the end: the same rows, cell for cell.
    GCCsvHelper first;
    first.openAndResolveFile(fuzz::writeInput(data, size, "table.csv"), data[0] % (expected.size() + 1));
    if (first.getRowLength() != static_cast<int>(data[0] % (expected.size() + 1))) fail("split rows differ", 0, 0);
    if (first.getFileRowLength() != static_cast<int>(expected.size())) fail("counted rows differ", 0, 0);
    compareCells(first, expected);
    if (!expected.empty() && !first.splitThrough(static_cast<int>(expected.size()) - 1)) fail("rows missing", 0, 0);
    if (first.splitThrough(static_cast<int>(expected.size()))) fail("a row too many", 0, 0);
    if (first.getColLength() != csv.getColLength()) fail("column count differs after splitting on", 0, 0);
    compareCells(first, expected);
    return 0;
}

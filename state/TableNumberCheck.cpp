/*
 * Converts table cells to ints while counting those that are not whole numbers. Only the first bad
 * cell's place and opening text are kept, and report puts them with the count into a single
 * warning.
 */
#include "state/TableNumberCheck.h"

#include "engine/Log.h"
#include "state/StringUtils.h"

namespace {
const char* const kTag = "Tables";
// A broken cell can be long; the log line quotes its start.
const std::size_t kQuotedCellLength = 24;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
}  // namespace

bool TableNumberCheck::isWholeNumber(std::string_view cell) {
    std::size_t i = 0;
    std::size_t end = cell.size();
    while (i < end && isBlank(cell[i])) ++i;
    while (end > i && isBlank(cell[end - 1])) --end;
    if (i < end && (cell[i] == '+' || cell[i] == '-')) ++i;
    // Refuses empty and blank cells, and a sign with no digits after it.
    if (i == end) return false;
    for (; i < end; ++i) {
        if (cell[i] < '0' || cell[i] > '9') return false;
    }
    // Size is not checked: a number beyond int passes here and saturates in textnum::toInt.
    return true;
}

int TableNumberCheck::read(int column, std::string_view cell) {
    if (!isWholeNumber(cell)) {
        if (mBadCells == 0) {
            mFirstRow = mRow;
            mFirstColumn = column;
            mFirstCell = std::string(cell.substr(0, kQuotedCellLength));
        }
        ++mBadCells;
    }
    // A bad cell still gives a value: "12a" is counted and reads as 12.
    return textnum::toInt(cell);
}

void TableNumberCheck::report() const {
    if (mBadCells == 0) return;
    engine::log::warn(kTag, mTable + ": " + std::to_string(mBadCells) + " number cell(s) are not whole numbers, first \"" +
                                mFirstCell + "\" at row " + std::to_string(mFirstRow) + ", column " +
                                std::to_string(mFirstColumn) + "; they read as their leading digits or 0");
}
